#include "app/windows/internal/TBandRows.h"

#include <QWidget>

#include <algorithm>

namespace zelqo::internal {

namespace {
// Between two rows of bands.
constexpr int RowGap = 2;
}  // namespace

TBandRows::TBandRows(QWidget* parent, int spacing) : QLayout(parent) {
  setContentsMargins(0, 0, 0, 0);
  setSpacing(spacing);
}

TBandRows::~TBandRows() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void TBandRows::addItem(QLayoutItem* item) { Items_.append(item); }

QLayoutItem* TBandRows::takeAt(int index) {
  if (index < 0 || index >= Items_.size()) return nullptr;
  return Items_.takeAt(index);
}

int TBandRows::heightForWidth(int width) const {
  const QMargins margins = contentsMargins();
  return Arrange(QRect(0, 0, width, 0).marginsRemoved(margins), false) + margins.top() + margins.bottom();
}

QSize TBandRows::sizeHint() const {
  int width = 0, height = 0, shown = 0;
  for (QLayoutItem* item : Items_) {
    if (item->isEmpty()) continue;
    const QSize hint = item->sizeHint();
    width += hint.width();
    height = std::max(height, hint.height());
    ++shown;
  }
  const QMargins margins = contentsMargins();
  return {width + std::max(shown - 1, 0) * spacing() + margins.left() + margins.right(),
          height + margins.top() + margins.bottom()};
}

QSize TBandRows::minimumSize() const {
  QSize widest;
  for (QLayoutItem* item : Items_)
    if (!item->isEmpty()) widest = widest.expandedTo(item->minimumSize());
  const QMargins margins = contentsMargins();
  return widest + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void TBandRows::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  Arrange(rect.marginsRemoved(contentsMargins()), true);
}

int TBandRows::Arrange(const QRect& area, bool place) const {
  int top = area.top();
  int index = 0;
  const int count = static_cast<int>(Items_.size());
  while (index < count) {
    // One row: the bands from index on while they fit across (at least one).
    int x = area.left(), height = 0, end = index;
    for (; end < count; ++end) {
      QLayoutItem* item = Items_[end];
      if (item->isEmpty()) continue;
      const int width = std::min(item->sizeHint().width(), area.width());
      if (x > area.left() && x + width > area.right() + 1) break;
      height = std::max(height, item->sizeHint().height());
      x += width + spacing();
    }
    if (place) {
      x = area.left();
      for (int i = index; i < end; ++i) {
        QLayoutItem* item = Items_[i];
        if (item->isEmpty()) continue;
        const int width = std::min(item->sizeHint().width(), area.width());
        item->setGeometry(QRect(x, top, width, height));
        x += width + spacing();
      }
    }
    index = end;
    top += height + (index < count ? RowGap : 0);
  }
  return top - area.top();
}

}  // namespace zelqo::internal
