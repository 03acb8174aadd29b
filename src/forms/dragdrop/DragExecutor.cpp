/*
 * Runs a drag through a replaceable executor, or through QDrag when none is installed. While exec
 * blocks, an application event filter puts Escape and button changes to the drop source, and each
 * change of action reaches it as feedback. The action Qt ends with becomes the answer, translated
 * by the same conversion functions that other callers use for buttons, modifiers and actions.
 */
#include "forms/dragdrop/DragExecutor.h"

#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QMouseEvent>
#include <utility>

#include "forms/UnhandledException.h"
#include "forms/ole/DataObjectEx.h"

namespace zelqo {

namespace {

DragExecutor& Executor() {
  static DragExecutor executor;
  return executor;
}

// Watches the application during a drag: Escape and button changes ask the drop source
// whether to go on; a cancel ends the drag.
class DragWatcher : public QObject {
 public:
  DragWatcher(QDrag& drag, IDropSource* source) : Drag_(drag), Source_(source) {}

 protected:
  // Returns false on every path, so the application still gets the events watched here. Of the
  // source's answers only cancel is acted on; the drop itself is left to Qt's loop.
  bool eventFilter(QObject*, QEvent* e) override {
    bool escape = false;
    // A key event carries no buttons, so the application's current state is used; a button event
    // replaces it with its own, which already counts the press or release.
    Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    switch (e->type()) {
      case QEvent::KeyPress:
        escape = static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape;
        if (!escape) return false;
        break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
        buttons = static_cast<QMouseEvent*>(e)->buttons();
        break;
      default:
        return false;
    }
    HRESULT answer = ole::S_OK;
    GuardQtEntry([&] { answer = Source_->QueryContinueDrag(escape, DragKeyState(buttons, QGuiApplication::keyboardModifiers())); });
    if (answer == ole::DRAGDROP_S_CANCEL) Drag_.cancel();
    return false;
  }

 private:
  QDrag& Drag_;
  IDropSource* Source_;
};

uint32_t RunQDrag(const DragRequest& request) {
  auto* drag = new QDrag(request.Source);
  // The drag takes ownership of the mime data, which in turn holds a counted reference to the data
  // object.
  drag->setMimeData(new DataObjectMimeData(request.Data));
  IDropSource* source = request.DropSource;
  QObject::connect(drag, &QDrag::actionChanged, drag, [source](Qt::DropAction action) {
    if (source) GuardQtEntry([&] { source->GiveFeedback(PlatformEffectOf(action)); });
  });
  DragWatcher watcher(*drag, source);
  if (source) qApp->installEventFilter(&watcher);
  Qt::DropAction done = drag->exec(QtDropActions(request.AllowedEffects));
  if (source) qApp->removeEventFilter(&watcher);
  drag->deleteLater();
  return PlatformEffectOf(done);
}

}  // namespace

DragExecutor SetDragExecutor(DragExecutor executor) { return std::exchange(Executor(), std::move(executor)); }

uint32_t ExecuteDrag(const DragRequest& request) {
  if (const DragExecutor& executor = Executor()) return executor(request);
  return RunQDrag(request);
}

uint32_t DragKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  uint32_t state = 0;
  if (buttons & Qt::LeftButton) state |= MK_LBUTTON;
  if (buttons & Qt::RightButton) state |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) state |= MK_MBUTTON;
  if (modifiers & Qt::ShiftModifier) state |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier) state |= MK_CONTROL;
  if (modifiers & Qt::AltModifier) state |= MK_ALT;
  return state;
}

// 3 gives copy and move. Scroll has no Qt action and is dropped, and 0 gives the empty set, which
// equals IgnoreAction.
Qt::DropActions QtDropActions(uint32_t effects) {
  Qt::DropActions actions;
  if (effects & DROPEFFECT_COPY) actions |= Qt::CopyAction;
  if (effects & DROPEFFECT_MOVE) actions |= Qt::MoveAction;
  if (effects & DROPEFFECT_LINK) actions |= Qt::LinkAction;
  return actions;
}

uint32_t PlatformEffectOf(Qt::DropAction action) {
  switch (action) {
    case Qt::CopyAction:
      return DROPEFFECT_COPY;
    case Qt::MoveAction:
    // Here the target does the moving itself, but the protocol has just one word for a move.
    case Qt::TargetMoveAction:
      return DROPEFFECT_MOVE;
    case Qt::LinkAction:
      return DROPEFFECT_LINK;
    default:
      return DROPEFFECT_NONE;
  }
}

Ref<IDataObject> DataObjectOf(const QMimeData* mime) {
  // The cast also yields null for a null mime, which therefore gets a new, empty data object too.
  if (auto* ours = dynamic_cast<const DataObjectMimeData*>(mime)) return ours->Data();
  return MakeRef<DataObjectEx>();
}

}  // namespace zelqo
