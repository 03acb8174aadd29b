// Where the pointer is, in screen coordinates: QCursor::pos by default; tests install a
// source of their own (the offscreen platform has no pointer to read).
//
// Thread rules: GUI thread only.
#pragma once

#include <functional>

#include "framework/drawing/CPoint.h"

namespace zelqo {

using CursorPositionSource = std::function<CPoint()>;

// Installs source (empty: QCursor::pos) and answers the previous one.
CursorPositionSource SetCursorPositionSource(CursorPositionSource source);
CPoint CursorPosition();

}  // namespace zelqo
