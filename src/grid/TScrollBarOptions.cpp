/*
 * Keeps the two scroll-bar choices of a control and turns Visible into window style bits. A setter
 * that really changes a value has the owner recreate its window, since the bars are part of the
 * style the window is created with. Reading a form goes through the same setters.
 */
#include "grid/TScrollBarOptions.h"

#include "forms/CControl.h"
#include "platform/StoredProperties.h"

namespace zelqo {

namespace {
// The names stand in the order of the enum's values: index 2 is ScrollStyle_Vertical, whose value
// is 2. A new flag needs its name at the matching position.
constexpr const char16_t* ScrollStyleNames[] = {u"ScrollStyle_None", u"ScrollStyle_Both", u"ScrollStyle_Vertical",
                                                u"ScrollStyle_Horizontal"};
}  // namespace

constinit TypeInfo ScrollStyleFlagTypeInfo{u"ScrollStyleFlag", TypeKind::Enumeration, nullptr,
                                           ScrollStyleNames};

void TScrollBarOptions::set_AlwaysVisible(ScrollStyleFlag value) {
  if (AlwaysVisible_ == value) return;
  AlwaysVisible_ = value;
  RecreateOwner();
}

void TScrollBarOptions::set_Visible(ScrollStyleFlag value) {
  if (Visible_ == value) return;
  Visible_ = value;
  RecreateOwner();
}

int32_t TScrollBarOptions::GetWindowStyle() const {
  switch (Visible_) {
    case ScrollStyleFlag::ScrollStyle_Both:
      // The two bits combine to 0x300000. None falls out of the switch and gives 0.
      return WS_HSCROLL | WS_VSCROLL;
    case ScrollStyleFlag::ScrollStyle_Vertical:
      return WS_VSCROLL;
    case ScrollStyleFlag::ScrollStyle_Horizontal:
      return WS_HSCROLL;
    case ScrollStyleFlag::ScrollStyle_None:
      break;
  }
  return 0;
}

bool TScrollBarOptions::NamesVertical(ScrollStyleFlag flag) noexcept {
  return flag == ScrollStyleFlag::ScrollStyle_Both || flag == ScrollStyleFlag::ScrollStyle_Vertical;
}

bool TScrollBarOptions::NamesHorizontal(ScrollStyleFlag flag) noexcept {
  return flag == ScrollStyleFlag::ScrollStyle_Both || flag == ScrollStyleFlag::ScrollStyle_Horizontal;
}

void TScrollBarOptions::RecreateOwner() {
  // Before the window exists there is nothing to recreate.
  if (Owner_ && Owner_->IsHandleCreated()) Owner_->RecreateHandle();
}

void TScrollBarOptions::DefineProperties(platform::TFiler& filer) {
  const auto names = ScrollStyleFlagTypeInfo.EnumNames;
  // The defaults given here, Both and None, must equal the member initializers in the header. If
  // they differed, a value left out of the form as a default would come back as another one.
  platform::DefineStoredEnum(filer, u"Visible", static_cast<int32_t>(Visible_),
                             static_cast<int32_t>(ScrollStyleFlag::ScrollStyle_Both), names,
                             [this](int32_t v) { set_Visible(static_cast<ScrollStyleFlag>(v)); });
  platform::DefineStoredEnum(filer, u"AlwaysVisible", static_cast<int32_t>(AlwaysVisible_),
                             static_cast<int32_t>(ScrollStyleFlag::ScrollStyle_None), names,
                             [this](int32_t v) { set_AlwaysVisible(static_cast<ScrollStyleFlag>(v)); });
}

}  // namespace zelqo
