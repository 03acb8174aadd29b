// CBitmap: the bitmap class of the drawing layer, kept free of any GUI toolkit in the core.
// It keeps the bytes of the image file it was made from and decodes them (PNG or JPEG) into
// our own pixel buffer, which the GUI layer wraps without copying.
//
//   Ref<CBitmap> bmp = MakeRef<CBitmap>(imageFileBytes);
//   if (bmp->GetLastStatus() == ImageStatus::Ok) Draw(bmp->Pixels());
//
// Bytes that hold no decodable image leave the bitmap in a failed status (GetLastStatus);
// construction never raises for them. A failed bitmap has no pixels and a size of 0 x 0.
//
// Lifetime: reference-counted; a resource value (CObject) holding a bitmap shares it.
// Thread rules: immutable after construction.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "framework/resources/PixelBuffer.h"
#include "framework/system/BaseInterface.h"

namespace zelqo {

class CBitmap : public TBaseInterfacedObject {
 public:
  // A copy of the complete image file.
  explicit CBitmap(std::span<const uint8_t> imageFile);
  explicit CBitmap(std::vector<uint8_t>&& imageFile);

  ImageStatus GetLastStatus() const noexcept { return Status_; }
  int32_t Width() const noexcept { return Pixels_.Width; }
  int32_t Height() const noexcept { return Pixels_.Height; }
  const PixelBuffer& Pixels() const noexcept { return Pixels_; }
  // The image file the bitmap was made from.
  const std::vector<uint8_t>& ImageBytes() const noexcept { return Bytes_; }

 private:
  std::vector<uint8_t> Bytes_;
  PixelBuffer Pixels_;
  ImageStatus Status_;
};

}  // namespace zelqo
