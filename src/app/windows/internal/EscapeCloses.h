// Escape in a tool window's grid closes the window once the grid has nothing of its own to
// cancel (no open editor, no row edit): the grid takes the key without handling it, so it
// never reached the window.
//
//   grid->installEventFilter(new internal::EscapeCloses(*this, *grid));   // owned by the window
#pragma once

#include <QKeyEvent>
#include <QObject>
#include <QWidget>

#include "grid/TTreeControl.h"

namespace zelqo::internal {

class EscapeCloses : public QObject {
 public:
  EscapeCloses(QWidget& window, TTreeControl& grid) : QObject(&window), Window_(&window), Grid_(&grid) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched != Grid_ || e->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(e);
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
    if (Grid_->IsEditing() || Grid_->IsNew() || Grid_->IsEdit()) return false;
    Window_->close();
    return true;
  }

 private:
  QWidget* Window_;
  TTreeControl* Grid_;
};

}  // namespace zelqo::internal
