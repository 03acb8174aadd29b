// The GDI+ status codes that image decoding and the drawing classes report, and the one
// rule that turns a failed status into the framework's exception.
//
//   GdiplusStatusCheck(bitmap->GetLastStatus());   // raises unless Ok
#pragma once

#include <cstdint>

namespace zelqo {

// The published GDI+ status numbers; callers compare against them.
enum class GdiplusStatus : int32_t {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,  // also: a known image format whose data is damaged or cut short
  OutOfMemory = 3,       // also: an image larger than the decoder accepts
  ObjectBusy = 4,
  InsufficientBuffer = 5,
  NotImplemented = 6,
  Win32Error = 7,
  WrongState = 8,
  Aborted = 9,
  FileNotFound = 10,
  ValueOverflow = 11,
  AccessDenied = 12,
  UnknownImageFormat = 13,  // neither PNG nor JPEG
  FontFamilyNotFound = 14,
  FontStyleNotFound = 15,
  NotTrueTypeFont = 16,
  UnsupportedGdiplusVersion = 17,
  GdiplusNotInitialized = 18,
  PropertyNotFound = 19,
  PropertyNotSupported = 20,
};

// Returns for Ok; raises the exception of the status with its message key
// ("GdiplusGenericError", ...), ExternalException "GdiplusUnknown" for a number outside the
// table.
void GdiplusStatusCheck(GdiplusStatus status);

}  // namespace zelqo
