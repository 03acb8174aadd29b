// Confining the pointer to a rectangle of the screen (the platform's cursor clip). On X11 the
// program grabs the pointer through the xcb connection Qt holds, with a confining window
// over the rectangle: the server keeps the pointer inside it, also when it is warped there
// from elsewhere. The empty rectangle lifts the clip. A display server that cannot confine
// the pointer (Wayland, offscreen) refuses with NotSupportedException naming the reason.
//
//   PointerClip::Set(CRectangle::Create(10, 10, 50, 50));  // screen coordinates
//   PointerClip::Set(CRectangle::Empty());                 // free again
//
// Lifetime: the confining window lives while a clip is set and goes with the lifted clip
// (or with the application). Thread rules: GUI thread only.
#pragma once

#include "framework/drawing/CRectangle.h"

namespace zelqo {

class PointerClip {
 public:
  // The rectangle set, or the empty one.
  static CRectangle Get();
  static void Set(const CRectangle& rect);
};

}  // namespace zelqo
