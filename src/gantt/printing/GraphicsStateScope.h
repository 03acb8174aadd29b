// Saves a graphics' state (transform, clip, modes) and restores it when the scope ends,
// also when drawing throws.
//
//   GraphicsStateScope scope(graphics);
//   graphics.SetClip(page);               // undone at the end of the scope
//
// Lifetime: a stack object over a graphics that outlives it. Thread rules: the caller's.
#pragma once

#include "drawing/CGraphics.h"

namespace zelqo {

class GraphicsStateScope {
 public:
  explicit GraphicsStateScope(CGraphics& graphics) : Graphics_(graphics), State_(graphics.Save()) {}
  ~GraphicsStateScope() { Graphics_.Restore(State_); }
  GraphicsStateScope(const GraphicsStateScope&) = delete;
  GraphicsStateScope& operator=(const GraphicsStateScope&) = delete;

 private:
  CGraphics& Graphics_;
  uint32_t State_;
};

}  // namespace zelqo
