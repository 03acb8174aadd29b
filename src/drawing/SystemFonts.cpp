/*
 * Makes each default font on its first request and hands out that same one until Release drops it;
 * a request after Release makes a new font.
 */
#include "drawing/SystemFonts.h"

#include "framework/threading/Lock.h"

namespace zelqo {

namespace {

constexpr float kDefaultSize = 11.0f;

Ref<Font> DefaultFont_;
Ref<Font> DefaultBoldFont_;

Ref<Font> Shared(Ref<Font>& slot, FontStyle style) {
  if (!slot) {
    Ref<IInterface> guard = Lock();
    if (!slot) slot = MakeRef<CFont>(CString(u"Tahoma"), kDefaultSize, style, GraphicsUnit::Pixel);
  }
  return slot;
}

}  // namespace

Ref<Font> SystemFonts::DefaultFont() { return Shared(DefaultFont_, FontStyle::Regular); }
Ref<Font> SystemFonts::DefaultBoldFont() { return Shared(DefaultBoldFont_, FontStyle::Bold); }

void SystemFonts::Release() {
  DefaultFont_ = nullptr;
  DefaultBoldFont_ = nullptr;
}

}  // namespace zelqo
