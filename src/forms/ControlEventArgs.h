// The argument classes of the control events and their handler types. The control creates
// one argument object per raise and frees it afterwards; a handler changes the public
// fields (Handled, SuppressKeyPress) to answer.
#pragma once

#include <QPainter>
#include <cstdint>
#include <memory>

#include "forms/ControlTypes.h"
#include "framework/drawing/CPoint.h"
#include "framework/drawing/CRectangle.h"
#include "framework/system/EventArgs.h"
#include "framework/system/EventHandler.h"

namespace zelqo {

class CGraphics;

class MouseEventArgs : public EventArgs {
 public:
  MouseEventArgs(MouseButtons button, int32_t clicks, int32_t x, int32_t y, int32_t delta)
      : _button(button), _clicks(clicks), _delta(delta), _x(x), _y(y) {}

  MouseButtons Button() const noexcept { return _button; }
  int32_t Clicks() const noexcept { return _clicks; }
  int32_t Delta() const noexcept { return _delta; }
  int32_t X() const noexcept { return _x; }
  int32_t Y() const noexcept { return _y; }
  CPoint Location() const noexcept { return CPoint{_x, _y}; }

 private:
  MouseButtons _button;
  int32_t _clicks;
  int32_t _delta;
  int32_t _x;
  int32_t _y;
};

class HandledMouseEventArgs : public MouseEventArgs {
 public:
  HandledMouseEventArgs(MouseButtons button, int32_t clicks, int32_t x, int32_t y, int32_t delta,
                        bool defaultHandledValue = false)
      : MouseEventArgs(button, clicks, x, y, delta), _Handled(defaultHandledValue) {}

  bool Handled() const noexcept { return _Handled; }
  void SetHandled(bool value) noexcept { _Handled = value; }

 private:
  bool _Handled;
};

class KeyEventArgs : public EventArgs {
 public:
  // charCode: the key message's virtual-key code; keyData: its key-data word (repeat count,
  // scan code in bits 16-23, bit 29 Alt, bit 30 repeated, bit 31 released).
  KeyEventArgs(int32_t charCode, int32_t keyData)
      : KeyCode(charCode), KeyValue(static_cast<uint16_t>(charCode)), KeyData(keyData) {}

  bool Handled() const noexcept { return _handled; }
  void SetHandled(bool value) noexcept {
    if (_handled != value) _handled = value;
  }
  bool SuppressKeyPress() const noexcept { return _suppressKeyPress; }
  void SetSuppressKeyPress(bool value) noexcept {
    if (_suppressKeyPress != value) _suppressKeyPress = value;
  }
  bool Alt() const noexcept { return (KeyData & (1 << 29)) != 0; }

  int32_t KeyCode;
  uint16_t KeyValue;
  int32_t KeyData;

 private:
  bool _suppressKeyPress = false;
  bool _handled = false;
};

class KeyPressEventArgs : public EventArgs {
 public:
  explicit KeyPressEventArgs(char16_t keyChar) : KeyChar(keyChar) {}

  bool Handled() const noexcept { return _handled; }
  void SetHandled(bool value) noexcept { _handled = value; }

  char16_t KeyChar;

 private:
  bool _handled = false;
};

// The surface of a paint and the rectangle to paint: either a device context (a painter),
// over which Graphics makes a graphics on first use, or a graphics that stays its owner's.
class PaintEventArgs : public EventArgs {
 public:
  PaintEventArgs(QPainter* dc, const CRectangle& clipRect);
  PaintEventArgs(CGraphics* graphics, const CRectangle& clipRect);
  // Dispose.
  ~PaintEventArgs() override;
  PaintEventArgs(const PaintEventArgs&) = delete;
  PaintEventArgs& operator=(const PaintEventArgs&) = delete;

  const CRectangle& ClipRectangle() const noexcept { return _ClipRect; }
  // Over a device context: made on the first read with the page unit pixel, its state saved.
  CGraphics* Graphics();
  // The device context; nil for arguments over a graphics.
  QPainter* Dc() const noexcept { return _dc; }
  // Between the paint layers: nothing to reset, each layer gets the same graphics.
  void ResetGraphics() {}
  // Frees a graphics made over the device context (the painter gets its state back); a
  // later Graphics makes a new one.
  void Dispose();

 private:
  QPainter* _dc = nullptr;
  CRectangle _ClipRect;
  CGraphics* _graphics = nullptr;
  std::unique_ptr<CGraphics> _ownedGraphics;  // made over _dc
  uint32_t _savedGraphicsState = 0;
};

class ScrollEventArgs : public EventArgs {
 public:
  ScrollEventArgs(ScrollEventType type, int32_t oldValue, int32_t newValue, TScrollOrientation orientation)
      : NewValue(newValue), OldValue(oldValue), ScrollOrientation(orientation), ScrollType(type) {}

  int32_t NewValue;
  int32_t OldValue;
  TScrollOrientation ScrollOrientation;
  ScrollEventType ScrollType;
};

using MouseEventHandler = EventProc<MouseEventArgs>;
using KeyEventHandler = EventProc<KeyEventArgs>;
using KeyPressEventHandler = EventProc<KeyPressEventArgs>;

}  // namespace zelqo
