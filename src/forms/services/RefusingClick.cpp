#include "forms/services/RefusingClick.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>

namespace zelqo {

namespace {

class RefusingClickFilter : public QObject {
 public:
  // The application's child: freed with it should no release come.
  RefusingClickFilter() : QObject(QCoreApplication::instance()) { QCoreApplication::instance()->installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        return true;
      case QEvent::MouseButtonRelease:
        QCoreApplication::instance()->removeEventFilter(this);
        deleteLater();
        return false;
      default:
        return false;
    }
  }
};

}  // namespace

void IgnoreRefusingClick() {
  // A box that waited for its own click took the press's release with it.
  if (QGuiApplication::mouseButtons() == Qt::NoButton) return;
  new RefusingClickFilter();
}

}  // namespace zelqo
