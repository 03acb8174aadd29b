#include "app/windows/internal/NarrowDropDown.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QHelpEvent>
#include <QPointer>
#include <QScreen>
#include <QToolTip>

#include <algorithm>

#include "app/windows/WindowPlacement.h"

namespace zelqo::internal {

namespace {

// Draws with the list's own delegate; asks for at most the set width, and gives a shortened
// item's whole text as its tool tip.
class TNarrowItems : public QAbstractItemDelegate {
 public:
  TNarrowItems(QAbstractItemDelegate* items, int widest, QObject* parent)
      : QAbstractItemDelegate(parent), Items_(items), Widest_(widest) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (Items_) Items_->paint(painter, option, index);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (!Items_) return {};
    QSize size = Items_->sizeHint(option, index);
    size.setWidth(std::min(size.width(), Widest_));
    return size;
  }
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    if (!Items_) return false;
    if (event && view && event->type() == QEvent::ToolTip && !index.data(Qt::ToolTipRole).isValid() &&
        Items_->sizeHint(option, index).width() > view->visualRect(index).width()) {
      QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view, view->visualRect(index));
      return true;
    }
    return Items_->helpEvent(event, view, option, index);
  }

 private:
  QPointer<QAbstractItemDelegate> Items_;
  int Widest_;
};

// The list's pop-up, as it shows: cut to the set width (never narrower than its box) and placed
// below the box again, inside the screen (Qt sizes it by its longest item's text, cut only at
// the screen's width).
class TNarrowPopup : public QObject {
 public:
  TNarrowPopup(QComboBox& list, int widest) : QObject(&list), List_(list), Widest_(widest) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    auto* popup = qobject_cast<QWidget*>(watched);
    const int widest = std::max(Widest_, List_.width());
    if (!popup || popup->width() <= widest) return false;
    QRect place = popup->geometry();
    place.setWidth(widest);
    const QScreen* screen = List_.screen();
    const QRect work = screen ? screen->availableGeometry() : place;
    place.moveLeft(Inside(List_.mapToGlobal(QPoint(0, 0)).x(), widest, work.left(), work.right()));
    popup->setGeometry(place);
    return false;
  }

 private:
  QComboBox& List_;
  int Widest_;
};

}  // namespace

void KeepDropDownNarrow(QComboBox& list, int widest) {
  QAbstractItemView* view = list.view();
  if (!view || dynamic_cast<TNarrowItems*>(view->itemDelegate())) return;
  view->setTextElideMode(Qt::ElideRight);
  view->setItemDelegate(new TNarrowItems(view->itemDelegate(), widest, &list));
  if (QWidget* popup = view->parentWidget()) popup->installEventFilter(new TNarrowPopup(list, widest));
}

}  // namespace zelqo::internal
