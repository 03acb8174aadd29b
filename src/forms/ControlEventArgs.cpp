#include "forms/ControlEventArgs.h"

#include "drawing/CGraphics.h"

namespace zelqo {

PaintEventArgs::PaintEventArgs(QPainter* dc, const CRectangle& clipRect) : _dc(dc), _ClipRect(clipRect) {}

PaintEventArgs::~PaintEventArgs() = default;

CGraphics* PaintEventArgs::Graphics() {
  if (!_graphics) _graphics = CGraphics::FromHdc(_dc);
  return _graphics.get();
}

}  // namespace zelqo
