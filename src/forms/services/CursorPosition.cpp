/*
 * Answers the pointer's place from an installed source or, when that is empty, as at first, from
 * Qt; both functions share one static source.
 */
#include "forms/services/CursorPosition.h"

#include <QCursor>
#include <utility>

namespace zelqo {

namespace {
CursorPositionSource& Source() {
  static CursorPositionSource source;
  return source;
}
}  // namespace

CursorPositionSource SetCursorPositionSource(CursorPositionSource source) {
  return std::exchange(Source(), std::move(source));
}

CPoint CursorPosition() {
  if (const CursorPositionSource& source = Source()) return source();
  QPoint p = QCursor::pos();
  return CPoint{p.x(), p.y()};
}

}  // namespace zelqo
