#include "app/windows/WindowFocus.h"

#include <QApplication>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

namespace zelqo {

namespace {

bool Inside(const QWidget& window, const QWidget* widget) {
  return widget && (widget == &window || window.isAncestorOf(widget));
}

bool TakesFocus(const QWidget& window, const QWidget* widget) {
  return widget && widget != &window && window.isAncestorOf(widget) && widget->isVisible() &&
         widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus;
}

QWidget* FirstTabStop(QWidget& window) {
  for (QWidget* widget = window.nextInFocusChain(); widget && widget != &window; widget = widget->nextInFocusChain())
    if (TakesFocus(window, widget) && (widget->focusPolicy() & Qt::TabFocus)) return widget;
  return nullptr;
}

void Focus(QWidget* widget) {
  if (widget && !widget->hasFocus()) widget->setFocus(Qt::ActiveWindowFocusReason);
}

// Notes the control each child had last while in front; gives it back when the child comes
// forward. Qt's own choice on activation is the child's first Tab stop (a tab bar of a pane),
// made before the child's activation is told: it is overruled once the activation is done.
class ChildKeys : public QObject {
 public:
  explicit ChildKeys(QMdiArea& area) : QObject(&area), Area_(&area) {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) { FocusChanged(old, now); });
    connect(&area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* child) { Activated(child); });
  }

 private:
  // Only what the planner reached in the child in front counts: Qt's choice comes while the
  // child is not yet in front, and a child sent behind hands its focus on to hidden controls.
  void FocusChanged(QWidget*, QWidget* now) {
    QMdiSubWindow* child = Area_->activeSubWindow();
    if (child && child->widget() && now && now->isVisible() && Inside(*child->widget(), now)) Left_[child] = now;
  }

  void Activated(QMdiSubWindow* child) {
    if (!child) return;
    const bool clicked = QGuiApplication::mouseButtons() != Qt::NoButton;
    QPointer<QMdiSubWindow> shown(child);
    QTimer::singleShot(0, this, [this, shown, clicked] {
      if (!shown || Area_->activeSubWindow() != shown || !shown->widget()) return;
      QWidget& window = *shown->widget();
      if (clicked && Inside(window, QApplication::focusWidget())) return;
      const QPointer<QWidget> left = Left_.value(shown.data());
      if (TakesFocus(window, left))
        Focus(left);
      else
        FocusFirstControl(window);
    });
  }

  QMdiArea* Area_;
  QHash<QMdiSubWindow*, QPointer<QWidget>> Left_;
};

}  // namespace

void FocusFirstControl(QWidget& window) {
  auto* named = dynamic_cast<IFirstControl*>(&window);
  QWidget* target = named ? named->FirstControl() : nullptr;
  Focus(TakesFocus(window, target) ? target : FirstTabStop(window));
}

void KeepKeysWithActiveChild(QMdiArea& area) { new ChildKeys(area); }

void ShowToolWindow(QWidget& window, QWidget& firstControl) {
  window.show();
  // Floating in a dock, the dock is the window to bring forward.
  QWidget* frame = window.window();
  frame->show();
  frame->raise();
  frame->activateWindow();
  firstControl.setFocus(Qt::ActiveWindowFocusReason);
}

FocusReturn::FocusReturn(QWidget* window) : Window_(window), Focus_(QApplication::focusWidget()) {
  if (!Window_ || !Inside(*Window_, Focus_)) Focus_ = nullptr;
}

FocusReturn::~FocusReturn() {
  if (!Window_ || !Window_->isVisible()) return;
  QWidget* focus = QApplication::focusWidget();
  // The focus moved on to a control (a tool window the command opened): it stays there. The
  // window's frame or the main window is no control.
  if (focus && focus->isVisible() && !focus->isAncestorOf(Window_)) return;
  if (TakesFocus(*Window_, Focus_))
    Focus(Focus_);
  else
    FocusFirstControl(*Window_);
}

}  // namespace zelqo
