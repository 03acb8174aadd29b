// Where the keyboard is when a window opens or comes forward, and after a command. An MDI
// child brought forward with the keyboard (Enter on the desktop's list, Ctrl+Tab, the Window
// menu) gives the focus back to the control that had it when the planner left the child, or,
// new, to its first working control (named by the window through IFirstControl), else to its
// first Tab stop; brought forward with a click, it keeps the control clicked. A command whose
// end leaves no control with the focus (the cell editor it closed, a dialog gone) gives it
// back to where it was.
//
//   KeepKeysWithActiveChild(*MdiArea);             // the main window, once
//   { const FocusReturn back(Host()); Delete(); }  // the tool bar's Delete
//   ShowToolWindow(*window, *window->Grid);        // a tool window takes the keys it shows
//
// GUI thread only.
#pragma once

#include <QPointer>
#include <QWidget>

class QMdiArea;

namespace zelqo {

class IFirstControl {
 public:
  virtual ~IFirstControl() = default;
  // The control the keyboard starts in; null: the window's first Tab stop.
  virtual QWidget* FirstControl() = 0;
};

// Gives the focus to window's first working control.
void FocusFirstControl(QWidget& window);

// For as long as area lives.
void KeepKeysWithActiveChild(QMdiArea& area);

// Shows the tool window in front, active, with firstControl focused.
void ShowToolWindow(QWidget& window, QWidget& firstControl);

class FocusReturn {
 public:
  // window: the window whose control had the focus, or where the focus goes when that
  // control has gone; nothing is given back once window has gone.
  explicit FocusReturn(QWidget* window);
  ~FocusReturn();
  FocusReturn(const FocusReturn&) = delete;
  FocusReturn& operator=(const FocusReturn&) = delete;

 private:
  QPointer<QWidget> Window_;
  QPointer<QWidget> Focus_;
};

}  // namespace zelqo
