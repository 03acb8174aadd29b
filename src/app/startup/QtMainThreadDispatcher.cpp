#include "app/startup/QtMainThreadDispatcher.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>

#include <exception>
#include <thread>

namespace zelqo {

void QtMainThreadDispatcher::Post(std::function<void()> work) {
  QCoreApplication* application = QCoreApplication::instance();
  if (!application) return;
  QMetaObject::invokeMethod(application, std::move(work), Qt::QueuedConnection);
}

void QtMainThreadDispatcher::RunAside(const std::function<void()>& work) {
  QCoreApplication* application = QCoreApplication::instance();
  if (!application) {
    work();
    return;
  }
  QEventLoop loop;
  std::exception_ptr failure;
  std::thread aside([&] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    // The loop may not have started yet: the queued quit waits for it.
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  // Paints and timers, no clicks or keys: no second command starts inside this one.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  aside.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace zelqo
