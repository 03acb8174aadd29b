/*
 * Wraps Qt's event delivery in a catch-all that passes the current exception to
 * HandleUnhandledException and returns false to the caller.
 */
#include "app/startup/TApplication.h"

#include "forms/UnhandledException.h"

namespace zelqo {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    HandleUnhandledException(std::current_exception());
    return false;
  }
}

}  // namespace zelqo
