// TOwnedWindow: a window among the components of its owner (the application object): freeing
// the owner frees the window (an MDI child with its frame), and a window closed first leaves
// its owner.
//
//   new TOwnedWindow(&application, host);     // application.Components(i)->Window() == host
//
// GUI thread only.
#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include "platform/TComponent.h"

namespace zelqo {

class TOwnedWindow : public platform::TComponent {
 public:
  TOwnedWindow(platform::TComponent* owner, QWidget* window);
  ~TOwnedWindow() override;

  // The window; null once it is gone.
  QWidget* Window() const { return Window_.data(); }

 private:
  QPointer<QWidget> Window_;
  QMetaObject::Connection Closed_;
};

}  // namespace zelqo
