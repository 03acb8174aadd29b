#include "app/widgets/internal/RefusingClick.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace zelqo::internal {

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

void IgnoreRefusingClick() { new RefusingClickFilter(); }

}  // namespace zelqo::internal
