// TScrollBarOptions: which scroll bars a buffered control's window has. Visible decides the
// bars the window is created with; AlwaysVisible is read by the deriving controls when they
// set their ranges (a bar it names stays shown, disabled, when there is nothing to scroll).
// A control that publishes Scrollbars stores both in its form file by their enumeration
// names ("Scrollbars.Visible" = "ScrollStyle_Horizontal").
//
// Lifetime: a plain object owned by its control; the owner outlives it.
// Thread rules: GUI thread only.
#pragma once

#include <cstdint>

#include "framework/system/BaseInterface.h"
#include "framework/system/TypeInfo.h"
#include "platform/TPersistent.h"

namespace zelqo {

class CControl;

enum class ScrollStyleFlag : uint8_t {
  ScrollStyle_None = 0,
  ScrollStyle_Both = 1,
  ScrollStyle_Vertical = 2,
  ScrollStyle_Horizontal = 3,
};

extern TypeInfo ScrollStyleFlagTypeInfo;

// Window style bits of the scroll bars and the border.
inline constexpr int32_t WS_HSCROLL = 0x100000;
inline constexpr int32_t WS_VSCROLL = 0x200000;
inline constexpr int32_t WS_BORDER = 0x800000;
inline constexpr int32_t WS_EX_CLIENTEDGE = 0x200;

class TScrollBarOptions : public TObject, public platform::TPersistent {
 public:
  // owner: the control whose window the options shape; not owned.
  explicit TScrollBarOptions(CControl* owner) : Owner_(owner) {}

  virtual ScrollStyleFlag get_AlwaysVisible() const { return AlwaysVisible_; }
  // Both setters store a changed value and re-apply the owner's window when it exists.
  virtual void set_AlwaysVisible(ScrollStyleFlag value);
  virtual ScrollStyleFlag get_Visible() const { return Visible_; }
  virtual void set_Visible(ScrollStyleFlag value);
  // The scroll-bar window-style bits of Visible.
  virtual int32_t GetWindowStyle() const;
  // Visible and AlwaysVisible by their names, each when it is not a new object's.
  void DefineProperties(platform::TFiler& filer) override;

  // Whether the flag names the vertical (or the horizontal) bar.
  static bool NamesVertical(ScrollStyleFlag flag) noexcept;
  static bool NamesHorizontal(ScrollStyleFlag flag) noexcept;

 private:
  void RecreateOwner();

  ScrollStyleFlag AlwaysVisible_ = ScrollStyleFlag::ScrollStyle_None;
  ScrollStyleFlag Visible_ = ScrollStyleFlag::ScrollStyle_Both;
  CControl* Owner_;
};

}  // namespace zelqo
