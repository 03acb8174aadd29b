// The flag and enumeration records of the control layer and the creation parameters of a
// control's window.
#pragma once

#include <cstdint>

#include "framework/system/BaseInterface.h"
#include "framework/system/CObject.h"
#include "framework/system/CString.h"
#include "framework/system/Type.h"

namespace zelqo {

// Mouse buttons as bits.
enum class MouseButtons : int32_t {
  None = 0,
  Left = 0x100000,
  Right = 0x200000,
  Middle = 0x400000,
  XButton1 = 0x800000,
  XButton2 = 0x1000000,
};
constexpr MouseButtons operator|(MouseButtons a, MouseButtons b) {
  return static_cast<MouseButtons>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr MouseButtons operator&(MouseButtons a, MouseButtons b) {
  return static_cast<MouseButtons>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}

// Modifier keys as ModifierKeys answers them.
enum : int32_t { Keys_Shift = 0x10000, Keys_Control = 0x20000, Keys_Alt = 0x40000 };

enum class ImageLayout : int32_t { None = 0, Tile = 1, Center = 2, Stretch = 3, Zoom = 4 };

enum class RightToLeft : int16_t { No = 0, Yes = 1 };

enum class BoundsSpecified : uint8_t { None = 0, X = 1, Y = 2, Width = 4, Height = 8, All = 15 };
constexpr BoundsSpecified operator&(BoundsSpecified a, BoundsSpecified b) {
  return static_cast<BoundsSpecified>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
constexpr BoundsSpecified operator|(BoundsSpecified a, BoundsSpecified b) {
  return static_cast<BoundsSpecified>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}

enum class ScrollEventType : int32_t {
  SmallDecrement = 0,
  SmallIncrement = 1,
  LargeDecrement = 2,
  LargeIncrement = 3,
  ThumbPosition = 4,
  ThumbTrack = 5,
  First = 6,
  Last = 7,
  EndScroll = 8,
};

enum class TScrollOrientation { HorizontalScroll, VerticalScroll };

enum class BorderStyleFlag { BorderStyle_None, BorderStyle_Fixed3D, BorderStyle_FixedSingle };

// Control-style bits.
enum ControlStyles : int32_t {
  ControlStyles_ContainerControl = 0x1,
  ControlStyles_UserPaint = 0x2,
  ControlStyles_Opaque = 0x4,
  ControlStyles_ResizeRedraw = 0x10,
  ControlStyles_StandardClick = 0x100,
  ControlStyles_Selectable = 0x200,
  ControlStyles_UserMouse = 0x400,
  ControlStyles_SupportsTransparentBackColor = 0x800,
  ControlStyles_StandardDoubleClick = 0x1000,
  ControlStyles_AllPaintingInWmPaint = 0x2000,
  ControlStyles_DoubleBuffer = 0x10000,
  ControlStyles_OptimizedDoubleBuffer = 0x20000,
  ControlStyles_UseTextForAccessibility = 0x40000,
};

// Window style bits that GetCreateParams sets.
inline constexpr int32_t WS_TABSTOP = 0x10000;
inline constexpr int32_t WS_CLIPCHILDREN = 0x2000000;
inline constexpr int32_t WS_DISABLED = 0x8000000;
inline constexpr int32_t WS_VISIBLE = 0x10000000;
inline constexpr int32_t WS_CLIPSIBLINGS = 0x4000000;
inline constexpr int32_t WS_CHILD = 0x40000000;
inline constexpr int32_t WS_POPUP = static_cast<int32_t>(0x80000000u);
inline constexpr int32_t WS_EX_CONTROLPARENT = 0x10000;
inline constexpr int32_t WS_EX_LAYOUTRTL = 0x400000;
// Right-to-left reading, right alignment and the left scroll bar.
inline constexpr int32_t WS_EX_RIGHTTOLEFT_ALL = 0x7000;
inline constexpr int32_t CS_DBLCLKS = 8;

// The creation parameters of a control's window.
class CreateParams : public TObject {
 public:
  static Type GetType() { return Type::FromClass<CreateParams>(); }
  CString caption;
  CString className;
  int32_t classStyle = 0;
  int32_t exStyle = 0;
  int32_t height = 0;
  CObject param;
  intptr_t parent = 0;  // the parent's window (its QWidget*), 0 for none
  int32_t style = 0;
  int32_t width = 0;
  int32_t x = 0;
  int32_t y = 0;

  CString ToString() override { return CString(u"CreateParams"); }
};

// The companion object of a window; nothing routes messages through it.
class NativeWindow : public TObject {
 public:
  static Type GetType() { return Type::FromClass<NativeWindow>(); }
  virtual void DefWndProc() {}
  virtual void OnHandleChange() {}
};

}  // namespace zelqo
