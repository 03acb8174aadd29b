/*
 * Gives paint handlers a graphics to draw on: the caller's own, or one made over the painter when
 * first asked for and kept until Dispose or destruction.
 */
#include "forms/ControlEventArgs.h"

#include "drawing/CGraphics.h"

namespace zelqo {

PaintEventArgs::PaintEventArgs(QPainter* dc, const CRectangle& clipRect) : _dc(dc), _ClipRect(clipRect) {}

PaintEventArgs::PaintEventArgs(CGraphics* graphics, const CRectangle& clipRect)
    : _ClipRect(clipRect), _graphics(graphics) {}

PaintEventArgs::~PaintEventArgs() { Dispose(); }

CGraphics* PaintEventArgs::Graphics() {
  if (!_graphics && _dc) {
    // No palette to select: surfaces are 32-bit.
    _ownedGraphics = CGraphics::FromHdc(_dc);
    _ownedGraphics->SetPageUnit(GraphicsUnit::Pixel);
    _savedGraphicsState = _ownedGraphics->Save();
    _graphics = _ownedGraphics.get();
  }
  return _graphics;
}

void PaintEventArgs::Dispose() {
  // Without an owned graphics there is nothing to free, and a caller's graphics stays readable.
  if (!_ownedGraphics) return;
  _graphics = nullptr;
  _ownedGraphics.reset();
}

}  // namespace zelqo
