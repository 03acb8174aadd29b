#include "framework/resources/GdiplusStatus.h"

#include "framework/io/internal/Assertions.h"
#include "framework/system/CException.h"

namespace zelqo {

void GdiplusStatusCheck(GdiplusStatus status) {
  switch (status) {
    case GdiplusStatus::Ok: return;
    case GdiplusStatus::GenericError:
    case GdiplusStatus::Win32Error: throw ExternalException(u"GdiplusGenericError");
    case GdiplusStatus::InvalidParameter: throw ArgumentException(u"GdiplusInvalidParameter");
    case GdiplusStatus::OutOfMemory: throw OutOfMemoryException(u"GdiplusOutOfMemory");
    case GdiplusStatus::ObjectBusy: throw InvalidOperationException(u"GdiplusObjectBusy");
    case GdiplusStatus::InsufficientBuffer: throw OutOfMemoryException(u"GdiplusInsufficientBuffer");
    case GdiplusStatus::NotImplemented: throw internal::NotImplementedWithMessage(u"GdiplusNotImplemented");
    case GdiplusStatus::WrongState: throw InvalidOperationException(u"GdiplusWrongState");
    case GdiplusStatus::Aborted: throw ExternalException(u"GdiplusAborted");
    case GdiplusStatus::FileNotFound: throw FileNotFoundException(u"GdiplusFileNotFound");
    case GdiplusStatus::ValueOverflow: throw OverflowException(u"GdiplusOverflow");
    case GdiplusStatus::AccessDenied: throw ExternalException(u"GdiplusAccessDenied");
    case GdiplusStatus::UnknownImageFormat: throw ArgumentException(u"GdiplusUnknownImageFormat");
    case GdiplusStatus::FontFamilyNotFound: throw ArgumentException(u"GdiplusFontFamilyNotFound");
    case GdiplusStatus::FontStyleNotFound: throw ArgumentException(u"GdiplusFontStyleNotFound");
    case GdiplusStatus::NotTrueTypeFont: throw ArgumentException(u"GdiplusNotTrueTypeFont_NoName");
    case GdiplusStatus::UnsupportedGdiplusVersion: throw ExternalException(u"GdiplusUnsupportedGdiplusVersion");
    case GdiplusStatus::GdiplusNotInitialized: throw ExternalException(u"GdiplusNotInitialized");
    case GdiplusStatus::PropertyNotFound: throw ArgumentException(u"GdiplusPropertyNotFoundError");
    case GdiplusStatus::PropertyNotSupported: throw ArgumentException(u"GdiplusPropertyNotSupportedError");
  }
  throw ExternalException(u"GdiplusUnknown");
}

}  // namespace zelqo
