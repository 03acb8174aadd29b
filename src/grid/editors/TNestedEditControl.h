// TNestedEditControl: the frameless single-line edit box inside an editor's panel
// ("__NestedEditControl__"). Its keys go to KeyDown first, as window-message key arguments
// (virtual-key code, key data); a handler that sets Handled or SuppressKeyPress keeps the key
// from the edit box; so does Tab (Shift+Tab), which a handler that sets Handled keeps from the
// dialog's focus chain. Losing the focus raises Leave before the edit box's own handling.
//
// Keys never travel on to the panel or the tree: the edit box answers every key it is sent,
// so a key reaches the tree only when an editor posts it there.
//
// Lifetime: a child widget of its panel, deleted with it. GUI thread only.
#pragma once

#include <QLineEdit>

#include "forms/ControlEventArgs.h"
#include "framework/system/EventHandler.h"

namespace zelqo {

class TNestedEditControl : public QLineEdit, public TObject {
 public:
  explicit TNestedEditControl(QWidget* parent = nullptr);

  void set_KeyDown(const KeyEventHandler& h) { KeyDown_ = h; }
  void set_Leave(const EventHandlerProc& h) { Leave_ = h; }

 protected:
  virtual void DoLeave();
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  KeyEventHandler KeyDown_;
  EventHandlerProc Leave_;
};

}  // namespace zelqo
