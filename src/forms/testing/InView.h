// Whether a control shows whole in its window: its rectangle cut by every parent's up to the
// window equals its own; and the scrolling a person does to bring it there (every scroll area
// around it moved until it shows, as its scroll bars let them).
//
//   ScrollIntoView(*field);
//   EXPECT_TRUE(ShownWhole(*field));
#pragma once

#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

namespace zelqo::testing {

inline bool ShownWhole(const QWidget& widget) {
  QRect shown = widget.rect();
  const QWidget* child = &widget;
  for (const QWidget* parent = widget.parentWidget(); parent && !child->isWindow();
       child = parent, parent = parent->parentWidget())
    shown = shown.translated(child->pos()).intersected(parent->rect());
  return shown.size() == widget.size();
}

// The bar moved as little as shows [start, start + extent) in a view of that length; the start
// where the extent is longer.
inline void ScrollBarTo(QScrollBar& bar, int start, int extent, int view) {
  int value = bar.value();
  if (start + extent > value + view) value = start + extent - view;
  if (start < value) value = start;
  bar.setValue(value);
}

// By the scroll bars, as a person drags them: QScrollArea::ensureWidgetVisible would show only
// an edit's cursor.
inline void ScrollIntoView(QWidget& widget) {
  for (QWidget* parent = widget.parentWidget(); parent && !parent->isWindow(); parent = parent->parentWidget()) {
    auto* area = qobject_cast<QScrollArea*>(parent);
    if (!area || !area->widget()) continue;
    const QRect wanted(widget.mapTo(area->widget(), QPoint(0, 0)), widget.size());
    const QSize view = area->viewport()->size();
    ScrollBarTo(*area->horizontalScrollBar(), wanted.x(), wanted.width(), view.width());
    ScrollBarTo(*area->verticalScrollBar(), wanted.y(), wanted.height(), view.height());
  }
}

}  // namespace zelqo::testing
