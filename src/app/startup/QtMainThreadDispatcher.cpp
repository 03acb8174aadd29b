#include "app/startup/QtMainThreadDispatcher.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace zelqo {

void QtMainThreadDispatcher::Post(std::function<void()> work) {
  QCoreApplication* application = QCoreApplication::instance();
  if (!application) return;
  QMetaObject::invokeMethod(application, std::move(work), Qt::QueuedConnection);
}

}  // namespace zelqo
