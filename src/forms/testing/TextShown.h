// Whether a line edit shows a text whole: the text's width against the room the style lays
// out for it inside the frame (the edit's contents rectangle less its text margins and the
// two pixels Qt keeps on either side), for checks that no text is cut at a box's edge.
#pragma once

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace zelqo::testing {

inline int TextRoom(const QLineEdit& edit) {
  QStyleOptionFrame option;
  option.initFrom(&edit);
  option.rect = edit.rect();
  option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
  const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
  const QMargins margins = edit.textMargins();
  // QLineEdit's horizontal margin, on both sides.
  constexpr int Margin = 2;
  return contents.width() - margins.left() - margins.right() - 2 * Margin;
}

inline bool ShowsWhole(const QLineEdit& edit, const QString& text) {
  return edit.fontMetrics().horizontalAdvance(text) <= TextRoom(edit);
}

}  // namespace zelqo::testing
