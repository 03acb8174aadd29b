#include "framework/resources/CImage.h"

#include "framework/resources/internal/PixelFormats.h"

namespace zelqo {

int32_t CImage::Flags() const noexcept { return internal::HasAlphaChannel(Format_) ? ImageFlagsHasAlpha : 0; }

}  // namespace zelqo
