/*
 * Keeps a widget against a side of its parent, or over the whole of it, by setting its geometry
 * again whenever the parent changes. Set stores the alignment, chooses the parent to watch and
 * places the widget at once. After that eventFilter drives Place from two sources: the parent's
 * resizes and the widget's own moves to another parent.
 */
#include "forms/services/ControlAlign.h"

#include <QEvent>

namespace zelqo {

namespace {
constexpr const char16_t* AlignNames[] = {u"alNone", u"alTop", u"alBottom", u"alLeft", u"alRight", u"alClient"};
}  // namespace

constinit TypeInfo AlignTypeInfo{u"TAlign", TypeKind::Enumeration, nullptr, AlignNames};

ControlAlign::ControlAlign(QWidget* widget) : QObject(widget), Widget_(widget) {
  // A widget moved to another parent follows that one.
  widget->installEventFilter(this);
}

void ControlAlign::Set(TAlign value) {
  Align_ = value;
  Watch(value == TAlign::alNone ? nullptr : Widget_->parentWidget());
  Place();
}

void ControlAlign::Watch(QWidget* parent) {
  // Filters one parent at a time; the old one is let go first, or its resizes would still arrive
  // here.
  if (Watched_ == parent) return;
  if (Watched_) Watched_->removeEventFilter(this);
  Watched_ = parent;
  if (parent) parent->installEventFilter(this);
}

void ControlAlign::Place() {
  QWidget* parent = Widget_->parentWidget();
  if (Align_ == TAlign::alNone || !parent) return;
  const QRect area = parent->contentsRect();
  QRect r = Widget_->geometry();
  switch (Align_) {
    case TAlign::alTop: r = QRect(area.left(), area.top(), area.width(), r.height()); break;
    // QRect's bottom is its last row, hence the + 1: in an area 250 high, a widget 40 high goes to
    // 249 + 1 - 40 = 210.
    case TAlign::alBottom: r = QRect(area.left(), area.bottom() + 1 - r.height(), area.width(), r.height()); break;
    case TAlign::alLeft: r = QRect(area.left(), area.top(), r.width(), area.height()); break;
    case TAlign::alRight: r = QRect(area.right() + 1 - r.width(), area.top(), r.width(), area.height()); break;
    case TAlign::alClient: r = area; break;
    case TAlign::alNone: break;
  }
  Widget_->setGeometry(r);
}

bool ControlAlign::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Watched_ && event->type() == QEvent::Resize) Place();
  if (watched == Widget_ && event->type() == QEvent::ParentChange && Align_ != TAlign::alNone) {
    Watch(Widget_->parentWidget());
    Place();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace zelqo
