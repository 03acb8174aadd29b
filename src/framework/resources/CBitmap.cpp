#include "framework/resources/CBitmap.h"

namespace zelqo {

CBitmap::CBitmap(std::span<const uint8_t> imageFile) : CBitmap(std::vector<uint8_t>(imageFile.begin(), imageFile.end())) {}

CBitmap::CBitmap(std::vector<uint8_t>&& imageFile)
    : Bytes_(std::move(imageFile)), Status_(DecodeImage(Bytes_, Pixels_)) {}

}  // namespace zelqo
