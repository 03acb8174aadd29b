#include "app/windows/project/OwnedWindow.h"

#include <QMdiSubWindow>

namespace zelqo {

TOwnedWindow::TOwnedWindow(platform::TComponent* owner, QWidget* window)
    : platform::TComponent(owner), Window_(window) {
  // The guard may still hold a window that is being destroyed.
  Closed_ = QObject::connect(window, &QObject::destroyed, [this] {
    Window_.clear();
    delete this;
  });
}

TOwnedWindow::~TOwnedWindow() {
  QObject::disconnect(Closed_);
  QWidget* window = Window_.data();
  if (!window) return;
  // An MDI child goes with the frame around it.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()); frame && frame->widget() == window)
    window = frame;
  delete window;
}

}  // namespace zelqo
