/*
 * Runs a Qt widget by window messages. Most Qt event handlers pack their event into a TMessage and
 * hand it to WndProc, which picks a Wm method; that builds the event arguments and calls an On
 * method, which calls the stored handler. Dispatch also reports whether DefWndProc left the
 * message undealt with, and the wheel and key entries use this to pass the event on. Press,
 * double-click and tab-stop facts live as bits in state. Settings that depend on the window are
 * applied once Qt has created it, and again by RecreateHandle.
 */
#include "forms/CControl.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QWheelEvent>

#include "drawing/SystemColors.h"
#include "forms/KeyCodes.h"
#include "forms/UnhandledException.h"
#include "forms/dragdrop/DragExecutor.h"
#include "forms/services/CursorPosition.h"
#include "framework/serialization/CTypeSerializer.h"
#include "framework/system/CException.h"
#include "platform/StoredProperties.h"

namespace zelqo {

namespace {

// A message posted through Qt's event queue.
class PostedMessageEvent : public QEvent {
 public:
  // Holds its own copy of the message, because the event is handled after PostMessage has
  // returned.
  explicit PostedMessageEvent(const TMessage& message) : QEvent(Type()), Message(message) {}
  static QEvent::Type Type() {
    // Registered once and kept: registerEventType() gives a new number on each call, and
    // customEvent must recognise the number used when posting.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }
  TMessage Message;
};

constexpr int32_t InitialControlStyles = 0x43302;
constexpr int32_t InitialState = 0x2000E;
constexpr int32_t InitialState2 = 8;
constexpr int32_t InitialWidth = 100;
constexpr int32_t InitialHeight = 150;

// Mouse-message key-state bits.
constexpr uint64_t MK_XBUTTON1 = 0x20;
constexpr uint64_t MK_XBUTTON2 = 0x40;

// Packs the held buttons with Shift and Control into the form a mouse message carries in WParam.
// Alt has no bit here. ButtonsOfKeyState reads the button bits back.
uint64_t MouseKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  uint64_t state = 0;
  if (buttons & Qt::LeftButton) state |= MK_LBUTTON;
  if (buttons & Qt::RightButton) state |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) state |= MK_MBUTTON;
  if (buttons & Qt::XButton1) state |= MK_XBUTTON1;
  if (buttons & Qt::XButton2) state |= MK_XBUTTON2;
  if (modifiers & Qt::ShiftModifier) state |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier) state |= MK_CONTROL;
  return state;
}

MouseButtons ButtonsOfKeyState(uint64_t state) {
  MouseButtons buttons = MouseButtons::None;
  if (state & MK_LBUTTON) buttons = buttons | MouseButtons::Left;
  if (state & MK_RBUTTON) buttons = buttons | MouseButtons::Right;
  if (state & MK_MBUTTON) buttons = buttons | MouseButtons::Middle;
  if (state & MK_XBUTTON1) buttons = buttons | MouseButtons::XButton1;
  if (state & MK_XBUTTON2) buttons = buttons | MouseButtons::XButton2;
  return buttons;
}

// The button of a button message: the messages run down, up, double click for the left,
// right and middle button in turn.
MouseButtons ButtonOfMessage(uint32_t msg) {
  static constexpr MouseButtons Buttons[] = {MouseButtons::Left, MouseButtons::Right, MouseButtons::Middle};
  // The right button's double click lies five after WM_LBUTTONDOWN, and 5 / 3 = 1 picks Right.
  // Only the nine button messages may come in, which the case labels in WndProc ensure.
  return Buttons[(msg - WM_LBUTTONDOWN) / 3];
}

bool IsDialogKey(int vk) {
  // The four arrow keys have consecutive codes from VK_LEFT to VK_DOWN, so a range test covers
  // them.
  return vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE || (vk >= VK_LEFT && vk <= VK_DOWN);
}

POINTL ScreenPoint(QWidget* w, const QPointF& local) {
  QPoint p = w->mapToGlobal(local.toPoint());
  return POINTL{p.x(), p.y()};
}

// Runs at the end of a mouse up whatever happens before it.
template <class F>
struct Finally {
  F Action;
  ~Finally() { Action(); }
};
// Lets the lambda's type be deduced from the braces, which C++17 does not do for an aggregate
// without this guide.
template <class F>
Finally(F) -> Finally<F>;

}  // namespace

CControl::CControl(QWidget* parent) : QAbstractScrollArea(parent), platform::TComponent(nullptr) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setMouseTracking(true);
  // The viewport is a widget of its own and the one under the pointer, so it needs tracking too.
  // Without tracking Qt reports moves only while a button is held.
  viewport()->setMouseTracking(true);
  setContextMenuPolicy(Qt::PreventContextMenu);
  // With this policy Qt delivers the right button as plain press and release events, and the menu
  // is asked for from the release instead.
  viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
  setFocusPolicy(Qt::StrongFocus);
  resize(InitialWidth, InitialHeight);
  BackColor_ = SystemColors::Window();
  Cursor_ = Cursors::Default();
  Align_ = new ControlAlign(this);
  DragManager_ = MakeRef<TDragManager>(this);
  window = std::make_unique<ControlNativeWindow>(this);
  state = InitialState;
  state2 = InitialState2;
  SetStyle(InitialControlStyles, true);
}

CControl::~CControl() {
  if (DropTargetRegistered_) RegisterDropTarget(false);
  // The manager is reference counted and was given a pointer to this control. Another holder could
  // keep it alive longer than the control, so it is detached while the control still exists.
  if (auto* manager = dynamic_cast<TDragManager*>(DragManager_.get())) manager->Detach();
}

// --- messages ---

void CControl::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_PAINT:
      // Without the user-paint style the message goes to DefWndProc, and no OnPaint path is
      // entered from here.
      if (GetStyle(ControlStyles_UserPaint))
        WmPaint(m);
      else
        DefWndProc(m);
      break;
    case WM_MOUSEMOVE:
      WmMouseMove(m);
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      WmMouseDown(m, ButtonOfMessage(m.Msg), 1);
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      WmMouseUp(m, ButtonOfMessage(m.Msg), 1);
      break;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      WmMouseDown(m, ButtonOfMessage(m.Msg), 2);
      // Set after the press has been handled and kept until the button comes up, where WmMouseUp
      // reads it to raise a double click in place of a second click.
      if (GetStyle(ControlStyles_StandardDoubleClick)) state |= STATE_DOUBLECLICKFIRED;
      break;
    case WM_MOUSEWHEEL:
      WmMouseWheel(m);
      break;
    case WM_MOUSEHOVER: {
      DefWndProc(m);
      OnMouseHover(EventArgs::Empty());
      break;
    }
    case WM_MOUSELEAVE:
      DefWndProc(m);
      OnMouseLeave(EventArgs::Empty());
      break;
    case CM_MOUSEENTER: {
      EventArgs e;
      OnMouseEnter(&e);
      break;
    }
    case CM_MOUSELEAVE: {
      EventArgs e;
      OnMouseLeave(&e);
      break;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      WmKeyDown(m);
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      WmKeyUp(m);
      break;
    case WM_CHAR:
      WmChar(m);
      break;
    case CM_WANTSPECIALKEY:
      DefWndProc(m);
      // A result of 1 tells the sender that the control wants the key; DefWndProc leaves the
      // result as it was, so otherwise the sender's 0 stands.
      if (IsInputKey(static_cast<int32_t>(m.WParam))) m.Result = 1;
      break;
    case WM_SETFOCUS: {
      EventArgs e;
      OnGotFocus(&e);
      DefWndProc(m);
      break;
    }
    case WM_KILLFOCUS:
      OnLostFocus(EventArgs::Empty());
      DefWndProc(m);
      break;
    case WM_SIZE: {
      EventArgs e;
      OnResize(&e);
      break;
    }
    case WM_NCDESTROY:
      // The drop registration is withdrawn before the default handling, while the window still
      // counts as created.
      if (AllowDrop_ && IsHandleCreated()) RegisterDropTarget(false);
      DefWndProc(m);
      break;
    default:
      DefWndProc(m);
      break;
  }
}

void CControl::DefWndProc(TMessage& m) {
  // Only three messages have a default action here. For the others DefaultCalled_ is set, and that
  // flag is how Dispatch learns that the control left the message alone.
  switch (m.Msg) {
    case WM_RBUTTONUP: {
      // The platform asks for the context menu when the right button comes up.
      CPoint screen = PointToScreen(CPoint{SignedLow(m.LParam), SignedHigh(m.LParam)});
      // The button message carries client coordinates while WM_CONTEXTMENU expects screen
      // coordinates, hence the conversion before sending.
      SendMessage(WM_CONTEXTMENU, reinterpret_cast<uintptr_t>(this), MakeLParam(screen.X, screen.Y));
      break;
    }
    case WM_CONTEXTMENU:
      WmContextMenu(m);
      break;
    case WM_NCPAINT:
      // WParam holds the address of the painter that event() opened for the frame; with 0 nothing
      // is drawn.
      if (auto* painter = reinterpret_cast<QPainter*>(m.WParam)) drawFrame(painter);
      break;
    default:
      DefaultCalled_ = true;
      break;
  }
}

int64_t CControl::SendMessage(uint32_t msg, uint64_t wParam, int64_t lParam) {
  // The message is fully handled before this returns, so its parameters may hold addresses of the
  // caller's local variables, as in UpdateNonClientArea.
  TMessage m{msg, wParam, lParam, 0};
  WndProc(m);
  return m.Result;
}

void CControl::PostMessage(uint32_t msg, uint64_t wParam, int64_t lParam) {
  // Qt takes ownership of the event and deletes it after delivery. The result is lost, and any
  // address in the parameters must still be valid when the queue gets to it.
  QCoreApplication::postEvent(this, new PostedMessageEvent(TMessage{msg, wParam, lParam, 0}));
}

bool CControl::Dispatch(TMessage& message) {
  // Dispatches can nest, for instance when a handler calls DoEvents. The outer value is put aside
  // and restored afterwards: if the outer message had already set the flag and the inner one is
  // handled, the inner call returns false and the outer one still finds true.
  const bool outer = std::exchange(DefaultCalled_, false);
  WndProc(message);
  return std::exchange(DefaultCalled_, outer);
}

void CControl::WmMouseDown(TMessage& m, enum MouseButtons button, int32_t clicks) {
  // Read before focus or default handling can run other code, so that the comparison below notices
  // buttons changed meanwhile.
  const enum MouseButtons before = MouseButtons();
  state |= STATE_MOUSEPRESSED;
  if (!GetStyle(ControlStyles_UserMouse))
    DefWndProc(m);
  else if (button == MouseButtons::Left && GetStyle(ControlStyles_Selectable) && focusPolicy() != Qt::NoFocus)
    Focus();
  // A handler that changed the buttons (a dialog it opened) ends the press here.
  if (MouseButtons() != before) return;
  // Capture is Qt's implicit grab of the pressed button.
  if (isEnabled()) {
    // LParam holds x in its low word and y in its high word, both signed. During a press the
    // pointer may lie left of or above the control, and the coordinates are then negative.
    MouseEventArgs e(button, clicks, SignedLow(m.LParam), SignedHigh(m.LParam), 0);
    OnMouseDown(&e);
  }
}

void CControl::WmMouseUp(TMessage& m, enum MouseButtons button, int32_t clicks) {
  // The bits are still read below, so they cannot be cleared first. Leaving it to a destructor
  // clears them also when a handler throws; otherwise the next release could be taken for a click
  // or a double click.
  Finally clearPress{[this] { state &= ~(STATE_DOUBLECLICKFIRED | STATE_MOUSEPRESSED | STATE_VALIDATIONCANCELLED); }};
  const int32_t x = SignedLow(m.LParam);
  const int32_t y = SignedHigh(m.LParam);
  // Worked out before any menu or handler runs, since either may move the control.
  const CPoint screen = PointToScreen(CPoint{x, y});
  if (!GetStyle(ControlStyles_UserMouse))
    DefWndProc(m);
  else if (button == MouseButtons::Right)
    SendMessage(WM_CONTEXTMENU, reinterpret_cast<uintptr_t>(this), MakeLParam(screen.X, screen.Y));
  // A release counts as a click only when the topmost widget under the pointer is this control or
  // its viewport. Dragging off before letting go, or releasing over a child widget, gives a mouse
  // up without a click.
  QWidget* under = QApplication::widgetAt(QPoint(screen.X, screen.Y));
  const bool clickDue = GetStyle(ControlStyles_StandardClick) && (state & STATE_MOUSEPRESSED) &&
                        !(state & STATE_DISPOSED) && (under == this || under == viewport());
  if (clickDue && !(state & STATE_VALIDATIONCANCELLED)) {
    // A double click thus arrives as press, click, second press, double click: the second release
    // raises no further click.
    if (state & STATE_DOUBLECLICKFIRED) {
      MouseEventArgs e(button, 2, x, y, 0);
      OnDoubleClick(&e);
      OnMouseDoubleClick(&e);
    } else {
      MouseEventArgs e(button, clicks, x, y, 0);
      OnClick(&e);
      OnMouseClick(&e);
    }
  }
  // Raised after the click events, and also when no click was due. Its click count is 1 even after
  // a double click, because WndProc passes 1 for every release.
  MouseEventArgs e(button, clicks, x, y, 0);
  OnMouseUp(&e);
}

void CControl::WmMouseMove(TMessage& m) {
  if (!GetStyle(ControlStyles_UserMouse)) DefWndProc(m);
  MouseEventArgs e(ButtonsOfKeyState(m.WParam), 0, SignedLow(m.LParam), SignedHigh(m.LParam), 0);
  OnMouseMove(&e);
}

void CControl::WmMouseWheel(TMessage& m) {
  // Unlike the other mouse messages the wheel carries screen coordinates, so they are converted
  // for the event. The wheel's turn sits in the high word of WParam.
  CPoint client = PointToClient(CPoint{SignedLow(m.LParam), SignedHigh(m.LParam)});
  HandledMouseEventArgs e(MouseButtons::None, 0, client.X, client.Y, SignedHigh(static_cast<int64_t>(m.WParam)));
  OnMouseWheel(&e);
  m.Result = e.Handled() ? 0 : 1;
  if (!e.Handled()) DefWndProc(m);
}

void CControl::WmKeyDown(TMessage& m) {
  KeyEventArgs e(static_cast<int32_t>(m.WParam), static_cast<int32_t>(m.LParam));
  OnKeyDown(&e);
  // Kept for keyPressEvent, which sends no WM_CHAR for this key when it is set. Handled alone
  // stops the default handling, but the characters still follow.
  SuppressKeyPress_ = e.SuppressKeyPress();
  if (e.SuppressKeyPress() || e.Handled())
    m.Result = 0;
  else
    DefWndProc(m);
}

void CControl::WmKeyUp(TMessage& m) {
  KeyEventArgs e(static_cast<int32_t>(m.WParam), static_cast<int32_t>(m.LParam));
  OnKeyUp(&e);
  if (e.SuppressKeyPress())
    m.Result = 0;
  else
    DefWndProc(m);
}

void CControl::WmChar(TMessage& m) {
  KeyPressEventArgs e(static_cast<char16_t>(m.WParam));
  OnKeyPress(&e);
  if (e.Handled())
    m.Result = 0;
  else
    DefWndProc(m);
}

void CControl::WmContextMenu(TMessage& m) {
  // Expects screen coordinates. A popup menu takes them as they are, while Qt's
  // customContextMenuRequested signal is given a position in the viewport and needs them mapped
  // back.
  QPoint screen(SignedLow(m.LParam), SignedHigh(m.LParam));
  if (PopupMenu_)
    PopupMenu_->popup(screen);
  else
    emit customContextMenuRequested(viewport()->mapFromGlobal(screen));
}

// --- Qt entries ---

bool CControl::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::KeyPress: {
      // Tab and Shift+Tab reach the control only when it takes them as input.
      auto* key = static_cast<QKeyEvent*>(e);
      // Qt reports Shift+Tab as a key of its own, Key_Backtab, so both are tested and both are
      // asked about as VK_TAB. Left to the base class, Tab would move the focus before
      // keyPressEvent saw it.
      if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && IsInputKey(VK_TAB)) {
        keyPressEvent(key);
        return true;
      }
      break;
    }
    case QEvent::Paint: {
      // The frame area.
      GuardQtEntry([&] {
        // Painting of the viewport comes in through paintEvent; this event is for the scroll area
        // around it. The base class is not called, so the frame appears only if WM_NCPAINT draws
        // it, which DefWndProc does.
        QPainter painter(this);
        TMessage m{WM_NCPAINT, reinterpret_cast<uintptr_t>(&painter), 0, 0};
        Dispatch(m);
      });
      return true;
    }
    case QEvent::Polish:
    case QEvent::Show:
    case QEvent::WinIdChange: {
      // The base class goes first, so that the check sees the window state after Qt's own
      // handling. Several events lead here because any of them may be the first after creation;
      // CheckHandleCreated acts only once.
      bool handled = QAbstractScrollArea::event(e);
      GuardQtEntry([this] { CheckHandleCreated(); });
      return handled;
    }
    default:
      break;
  }
  return QAbstractScrollArea::event(e);
}

bool CControl::viewportEvent(QEvent* e) {
  switch (e->type()) {
    case QEvent::Resize:
      GuardQtEntry([this] {
        // The viewport is the client area, so the message gives the size without frame margins.
        // The base class still gets the event afterwards.
        TMessage m{WM_SIZE, 0, MakeLParam(viewport()->width(), viewport()->height()), 0};
        Dispatch(m);
      });
      break;
    case QEvent::ContextMenu:
      // The right button's release asks for the context menu (WM_CONTEXTMENU), never Qt.
      e->accept();
      return true;
    default:
      break;
  }
  return QAbstractScrollArea::viewportEvent(e);
}

void CControl::paintEvent(QPaintEvent* e) {
  GuardQtEntry([&] {
    QPainter painter(viewport());
    QRect rect = e->rect();
    // Both parameters are addresses of locals in this function. They end with the dispatch, so a
    // handler must not keep them or post the message on.
    TMessage m{WM_PAINT, reinterpret_cast<uintptr_t>(&painter), reinterpret_cast<intptr_t>(&rect), 0};
    Dispatch(m);
  });
}

void CControl::TranslateMouse(QMouseEvent* e, uint32_t messageBase, bool doubleClick) {
  // Accepted before the button is looked at, so presses of the extra buttons end here as well
  // instead of going to the parent.
  e->accept();
  uint32_t offset;
  switch (e->button()) {
    case Qt::LeftButton:
      offset = 0;
      break;
    case Qt::RightButton:
      offset = WM_RBUTTONDOWN - WM_LBUTTONDOWN;
      break;
    case Qt::MiddleButton:
      offset = WM_MBUTTONDOWN - WM_LBUTTONDOWN;
      break;
    default:
      return;  // the extra buttons have no messages
  }
  const QPoint p = e->position().toPoint();
  // Each button has its messages in the same order, so one offset serves all. A right release is
  // WM_LBUTTONUP plus the distance between the two down messages, which gives WM_RBUTTONUP.
  const uint32_t msg = (doubleClick ? WM_LBUTTONDBLCLK : messageBase) + offset;
  GuardQtEntry([&] {
    // Qt's buttons() includes the button just pressed on a press, but no longer includes the one
    // just released on a release.
    TMessage m{msg, MouseKeyState(e->buttons(), e->modifiers()), MakeLParam(p.x(), p.y()), 0};
    Dispatch(m);
  });
}

void CControl::mousePressEvent(QMouseEvent* e) {
  // The platform sends a double-click message in place of the second press; Qt sends the
  // press and then a double-click event, which is then swallowed.
  const QStyleHints* hints = QGuiApplication::styleHints();
  const QPoint pos = e->position().toPoint();
  // A second press needs the same button, a short enough time and a small enough distance,
  // measured with Qt's own settings.
  const bool secondPress = e->button() == LastPressButton_ &&
                           e->timestamp() - LastPressTime_ < static_cast<uint64_t>(hints->mouseDoubleClickInterval()) &&
                           (pos - LastPressPos_).manhattanLength() <= hints->mouseDoubleClickDistance();
  // After a pair the button is forgotten, so a third quick press starts afresh: four quick presses
  // give down, double, down, double.
  LastPressButton_ = secondPress ? Qt::NoButton : e->button();
  LastPressTime_ = e->timestamp();
  LastPressPos_ = pos;
  // Written on every press, so a mark from an earlier pair cannot swallow a later event.
  SwallowDoubleClick_ = secondPress;
  TranslateMouse(e, WM_LBUTTONDOWN, secondPress);
}

void CControl::mouseDoubleClickEvent(QMouseEvent* e) {
  if (std::exchange(SwallowDoubleClick_, false)) {
    e->accept();
    return;
  }
  // Reached when Qt sees a double click that mousePressEvent did not take for one. The message is
  // still sent, and the button is forgotten so that the next press is not paired again.
  LastPressButton_ = Qt::NoButton;
  TranslateMouse(e, WM_LBUTTONDOWN, true);
}

void CControl::mouseReleaseEvent(QMouseEvent* e) { TranslateMouse(e, WM_LBUTTONUP, false); }

void CControl::mouseMoveEvent(QMouseEvent* e) {
  e->accept();
  const QPoint p = e->position().toPoint();
  GuardQtEntry([&] {
    TMessage m{WM_MOUSEMOVE, MouseKeyState(e->buttons(), e->modifiers()), MakeLParam(p.x(), p.y()), 0};
    Dispatch(m);
  });
}

void CControl::wheelEvent(QWheelEvent* e) {
  bool passOn = false;
  GuardQtEntry([&] {
    const QPoint screen = e->globalPosition().toPoint();
    // One notch is 120 in both; the vertical wheel is the platform's wheel.
    const int delta = e->angleDelta().y();
    // The step through uint16_t keeps a negative turn inside its word: -120 becomes 0xFF88 in bits
    // 16 to 31, with the key state below. Without it the sign would fill all the higher bits too.
    const uint64_t wParam =
        (static_cast<uint64_t>(static_cast<uint16_t>(delta)) << 16) | MouseKeyState(e->buttons(), e->modifiers());
    TMessage m{WM_MOUSEWHEEL, wParam, MakeLParam(screen.x(), screen.y()), 0};
    passOn = Dispatch(m);
  });
  // An unhandled wheel goes on to the parent, as the platform passes it on.
  if (passOn)
    e->ignore();
  else
    e->accept();
}

void CControl::keyPressEvent(QKeyEvent* e) {
  bool passOn = false;
  const int vk = VirtualKeyFromQt(e->key(), e->modifiers());
  GuardQtEntry([&] {
    const int64_t keyData = KeyDataFromQt(e, false);
    TMessage down{(e->modifiers() & Qt::AltModifier) ? WM_SYSKEYDOWN : WM_KEYDOWN, static_cast<uint64_t>(vk), keyData, 0};
    // Cleared before each key, because WmKeyDown may not run for this message and an earlier key's
    // value would then drop its characters.
    SuppressKeyPress_ = false;
    passOn = Dispatch(down);
    // Leaves only the lambda; the decision below on passing the event on is still made.
    if (SuppressKeyPress_) return;
    // Sends one WM_CHAR per UTF-16 unit, so a character outside the basic plane arrives as two
    // messages. Their outcome is not looked at: only the key-down message decides whether the
    // event goes on.
    for (QChar c : e->text()) {
      TMessage ch{WM_CHAR, c.unicode(), keyData, 0};
      Dispatch(ch);
    }
  });
  // A dialog key the control takes as input never goes on to the dialog.
  if (passOn && !(IsDialogKey(vk) && IsInputKey(vk)))
    QAbstractScrollArea::keyPressEvent(e);
  else
    e->accept();
}

void CControl::keyReleaseEvent(QKeyEvent* e) {
  // The platform sends no key-up while a key repeats.
  if (e->isAutoRepeat()) {
    // Accepted, so the repeated releases do not reach the parent either.
    e->accept();
    return;
  }
  bool passOn = false;
  GuardQtEntry([&] {
    const int vk = VirtualKeyFromQt(e->key(), e->modifiers());
    TMessage up{(e->modifiers() & Qt::AltModifier) ? WM_SYSKEYUP : WM_KEYUP, static_cast<uint64_t>(vk), KeyDataFromQt(e, true), 0};
    passOn = Dispatch(up);
  });
  if (passOn)
    QAbstractScrollArea::keyReleaseEvent(e);
  else
    e->accept();
}

void CControl::focusInEvent(QFocusEvent* e) {
  // The base class is called whatever the message led to, so plain SendMessage is enough and
  // DefaultCalled_ is not asked for.
  GuardQtEntry([this] { SendMessage(WM_SETFOCUS, 0, 0); });
  QAbstractScrollArea::focusInEvent(e);
}

void CControl::focusOutEvent(QFocusEvent* e) {
  GuardQtEntry([this] { SendMessage(WM_KILLFOCUS, 0, 0); });
  QAbstractScrollArea::focusOutEvent(e);
}

void CControl::enterEvent(QEnterEvent* e) {
  GuardQtEntry([this] { SendMessage(CM_MOUSEENTER, 0, 0); });
  QAbstractScrollArea::enterEvent(e);
}

void CControl::leaveEvent(QEvent* e) {
  GuardQtEntry([this] { SendMessage(CM_MOUSELEAVE, 0, 0); });
  QAbstractScrollArea::leaveEvent(e);
}

void CControl::contextMenuEvent(QContextMenuEvent* e) { e->accept(); }

void CControl::dragEnterEvent(QDragEnterEvent* e) {
  if (!DropTargetRegistered_) {
    e->ignore();
    return;
  }
  GuardQtEntry([&] {
    Ref<IDropTarget> target = Query<IDropTarget>(DragManager_);
    Ref<IDataObject> data = DataObjectOf(e->mimeData());
    uint32_t effect = 0;
    for (Qt::DropAction a : {Qt::CopyAction, Qt::MoveAction, Qt::LinkAction})
      if (e->possibleActions() & a) effect |= PlatformEffectOf(a);
    target->DragEnter(data.get(), DragKeyState(e->buttons(), e->modifiers()), ScreenPoint(viewport(), e->position()),
                      effect);
  });
  // Accepted whatever the target answered: Qt sends move events only after an accepted enter, and
  // the real answer is given for each move in dragMoveEvent.
  e->acceptProposedAction();
}

void CControl::dragMoveEvent(QDragMoveEvent* e) {
  if (!DropTargetRegistered_) {
    e->ignore();
    return;
  }
  // Collects the effects the source allows, goes through the target, and what it holds afterwards
  // decides Qt's answer.
  uint32_t effect = 0;
  GuardQtEntry([&] {
    Ref<IDropTarget> target = Query<IDropTarget>(DragManager_);
    for (Qt::DropAction a : {Qt::CopyAction, Qt::MoveAction, Qt::LinkAction})
      if (e->possibleActions() & a) effect |= PlatformEffectOf(a);
    target->DragOver(DragKeyState(e->buttons(), e->modifiers()), ScreenPoint(viewport(), e->position()), effect);
  });
  Qt::DropActions actions = QtDropActions(effect);
  if (actions == Qt::IgnoreAction) {
    e->ignore();
    return;
  }
  // Qt takes a single action. If several remain, move wins over copy and copy over link, so copy
  // and move together give move.
  e->setDropAction(actions & Qt::MoveAction ? Qt::MoveAction : actions & Qt::CopyAction ? Qt::CopyAction : Qt::LinkAction);
  e->accept();
}

void CControl::dragLeaveEvent(QDragLeaveEvent* e) {
  if (DropTargetRegistered_) GuardQtEntry([&] { Query<IDropTarget>(DragManager_)->DragLeave(); });
  e->accept();
}

void CControl::dropEvent(QDropEvent* e) {
  if (!DropTargetRegistered_) {
    e->ignore();
    return;
  }
  GuardQtEntry([&] {
    Ref<IDropTarget> target = Query<IDropTarget>(DragManager_);
    Ref<IDataObject> data = DataObjectOf(e->mimeData());
    // By now one action has been settled, so only that one is passed, not all that the source
    // allows.
    uint32_t effect = PlatformEffectOf(e->dropAction());
    target->Drop(data.get(), DragKeyState(e->buttons(), e->modifiers()), ScreenPoint(viewport(), e->position()), effect);
  });
  e->acceptProposedAction();
}

void CControl::customEvent(QEvent* e) {
  if (e->type() != PostedMessageEvent::Type()) return;
  // No Qt event waits to be passed on, so the message goes straight to WndProc without Dispatch.
  GuardQtEntry([&] { WndProc(static_cast<PostedMessageEvent*>(e)->Message); });
}

// --- window ---

bool CControl::IsHandleCreated() const { return testAttribute(Qt::WA_WState_Created); }

void CControl::CheckHandleCreated() {
  if (HandleCreated_ || !IsHandleCreated()) return;
  // Set before the work starts, so that events raised during it cannot begin it a second time.
  HandleCreated_ = true;
  CreateWindowHandle();
}

void CControl::CreateWindowHandle() {
  // Also run again by RecreateHandle, so each step must bear repeating. Style-dependent settings
  // come first and the frame margins last.
  ApplyCreateParams();
  AfterHandleCreated();
  if (AllowDrop_) RegisterDropTarget(true);
  UpdateNonClientArea();
}

void CControl::ApplyCreateParams() {
  const CreateParams* params = GetCreateParams();
  // Replaces the policy set in the constructor: without the tab-stop style the control takes focus
  // by click but is skipped by Tab.
  setFocusPolicy(params->style & WS_TABSTOP ? Qt::StrongFocus : Qt::ClickFocus);
  setLayoutDirection(params->exStyle & WS_EX_RIGHTTOLEFT_ALL ? Qt::RightToLeft : Qt::LeftToRight);
}

void CControl::RecreateHandle() {
  // Before creation nothing needs redoing, since CheckHandleCreated will apply the current
  // settings. Qt's window itself is not destroyed here; only what was derived from the settings is
  // applied again.
  if (!IsHandleCreated()) return;
  if (AllowDrop_) RegisterDropTarget(false);
  CreateWindowHandle();
}

void CControl::RegisterDropTarget(bool on) {
  DropTargetRegistered_ = on;
  setAcceptDrops(on);
  // The viewport must accept drops as well, since it covers the client area. The drag handlers
  // test DropTargetRegistered_ and refuse while it is false.
  viewport()->setAcceptDrops(on);
}

void CControl::UpdateNonClientArea() {
  // Both rectangles start equal, so if no handler changes them all margins are 0. For a window 100
  // wide, left is 0 and right is 99; a client area from 2 to 97 gives margins of 2 on both sides.
  NcCalcSizeParams params{rect(), rect()};
  SendMessage(WM_NCCALCSIZE, 0, reinterpret_cast<intptr_t>(&params));
  setViewportMargins(params.Client.left() - params.Window.left(), params.Client.top() - params.Window.top(),
                     params.Window.right() - params.Client.right(), params.Window.bottom() - params.Client.bottom());
}

void CControl::AfterHandleCreated() {
  if (state & STATE_DISPOSED) throw ObjectDisposedException(ClassName());
  // During handle creation the mirrored bit is left as it is.
  if (state & STATE_CREATINGHANDLE) return;
  if (GetCreateParams()->exStyle & WS_EX_LAYOUTRTL)
    state |= STATE_MIRRORED;
  else
    state &= ~STATE_MIRRORED;
}

CreateParams* CControl::GetCreateParams() {
  // One block is made on first use and filled again on each call. The returned pointer stays owned
  // by the control, and the next call overwrites what it points to.
  if (!createParams_) createParams_ = std::make_unique<CreateParams>();
  CreateParams& cp = *createParams_;
  cp.style = WS_CLIPCHILDREN;
  cp.exStyle = 0;
  cp.classStyle = CS_DBLCLKS;
  cp.caption = Text_;
  cp.x = x();
  cp.y = y();
  cp.width = width();
  cp.height = height();
  if (GetStyle(ControlStyles_ContainerControl)) cp.exStyle |= WS_EX_CONTROLPARENT;
  cp.parent = 0;
  // The top-level bit outweighs a Qt parent: such a control gets neither a parent handle nor the
  // child styles.
  if (!(state & STATE_TOPLEVEL) && parentWidget()) {
    cp.parent = reinterpret_cast<intptr_t>(parentWidget());
    cp.style |= WS_CHILD | WS_CLIPSIBLINGS;
  }
  if (state & STATE_TABSTOP) cp.style |= WS_TABSTOP;
  if (state & STATE_VISIBLE) cp.style |= WS_VISIBLE;
  if (!isEnabled()) cp.style |= WS_DISABLED;
  if (RightToLeft_ == RightToLeft::Yes) cp.exStyle |= WS_EX_RIGHTTOLEFT_ALL;
  return createParams_.get();
}

bool CControl::IsInputChar(char16_t) { return false; }

// With no key claimed, Tab moves the focus, and an arrow, Return or Escape that was left unhandled
// goes on to Qt's handler.
bool CControl::IsInputKey(int32_t) { return false; }

void CControl::Focus() { setFocus(Qt::OtherFocusReason); }

// Only queues a repaint; several calls before the next paint event are merged into one.
void CControl::Invalidate() { viewport()->update(); }

// Handlers of other events, including this control's own, may run before this returns, so callers
// must expect changed state.
void CControl::DoEvents() { QCoreApplication::processEvents(); }

bool CControl::ContainsFocus() const {
  QWidget* focused = QApplication::focusWidget();
  // isAncestorOf() does not count the widget itself, hence the separate comparison.
  return focused && (focused == this || isAncestorOf(focused));
}

void CControl::SetBoundsCore(int32_t x, int32_t y, int32_t width, int32_t height, BoundsSpecified specified) {
  auto given = [specified](BoundsSpecified part) { return (specified & part) == part; };
  const QRect current = geometry();
  // Values whose flag is missing are ignored. With only Width given as 200, a control of 100 by
  // 150 keeps its place and becomes 200 by 150.
  const QRect wanted(given(BoundsSpecified::X) ? x : current.x(), given(BoundsSpecified::Y) ? y : current.y(),
                     given(BoundsSpecified::Width) ? width : current.width(),
                     given(BoundsSpecified::Height) ? height : current.height());
  // Moving and resizing are done apart and only on a real change, so an untouched part raises no
  // event.
  if (wanted.topLeft() != current.topLeft()) move(wanted.topLeft());
  if (wanted.size() != current.size()) resize(wanted.size());
}

void CControl::SetStyle(int32_t bits, bool value) {
  if (value)
    controlStyle |= bits;
  else
    controlStyle &= ~bits;
}

// --- properties ---

void CControl::set_ParentShowHint(bool value) {
  ParentShowHint_ = value;
  // The parent's value is copied at this moment only. With false, or under a parent that is not a
  // CControl, ShowHint_ keeps its value.
  if (auto* parent = value ? dynamic_cast<CControl*>(parentWidget()) : nullptr) ShowHint_ = parent->ShowHint_;
}

void CControl::set_TabStop(bool value) {
  if (get_TabStop() == value) return;
  if (value)
    state |= STATE_TABSTOP;
  else
    state &= ~STATE_TABSTOP;
  // The same choice ApplyCreateParams makes from the style, which GetCreateParams derives from
  // this bit, so both agree when the handle is created later.
  setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus);
  OnTabStopChanged(EventArgs::Empty());
}

void CControl::set_AllowDrop(bool value) {
  AllowDrop_ = value;
  // Before the window exists the wish is only stored, and CreateWindowHandle registers the target
  // later.
  if (IsHandleCreated()) RegisterDropTarget(value);
}

void CControl::set_BackColor(const CColor& value) {
  BackColor_ = value;
  Invalidate();
}

void CControl::set_BorderStyle(BorderStyleFlag value) {
  if (BorderStyle_ == value) return;
  BorderStyle_ = value;
  // Goes through creation again so that WM_NCCALCSIZE is sent and the margins can follow the new
  // border.
  if (IsHandleCreated()) RecreateHandle();
}

CRectangle CControl::get_Bounds() const { return CRectangle::Create(x(), y(), width(), height()); }

void CControl::set_Bounds(const CRectangle& value) {
  SetBoundsCore(value.X(), value.Y(), value.Width(), value.Height(), BoundsSpecified::All);
}

CRectangle CControl::get_ClientRectangle() const {
  return CRectangle::Create(0, 0, viewport()->width(), viewport()->height());
}

void CControl::set_Cursor(const Ref<Cursor>& value) {
  const int16_t handle = value ? value->get_Handle() : 0;
  // Cursors are compared by handle, so another object with the same handle is not stored. A null
  // value counts as handle 0.
  if (Cursor_ && Cursor_->get_Handle() == handle) return;
  Cursor_ = value;
  viewport()->setCursor(QCursorOf(handle));
}

void CControl::set_DoubleBuffered(bool value) {
  if (value == get_DoubleBuffered()) return;
  // Switching on sets two styles, but switching off takes back only the buffer style.
  if (value)
    controlStyle |= ControlStyles_OptimizedDoubleBuffer | ControlStyles_AllPaintingInWmPaint;
  else
    controlStyle &= ~ControlStyles_OptimizedDoubleBuffer;
}

// This is the client area's corner on the screen, whereas get_Bounds is relative to the parent.
CPoint CControl::get_Location() const { return PointToScreen(CPoint{0, 0}); }

CPoint CControl::get_MousePosition() { return CursorPosition(); }

bool CControl::get_IsMirrored() {
  // AfterHandleCreated has not set the bit yet, so it is worked out anew on each call; later the
  // stored bit is used.
  if (!IsHandleCreated()) {
    if (GetCreateParams()->exStyle & WS_EX_LAYOUTRTL)
      state |= STATE_MIRRORED;
    else
      state &= ~STATE_MIRRORED;
  }
  return (state & STATE_MIRRORED) != 0;
}

void CControl::set_RightToLeft(enum RightToLeft value) {
  if (RightToLeft_ == value) return;
  RightToLeft_ = value;
  if (IsHandleCreated()) ApplyCreateParams();
}

int32_t CControl::ModifierKeys() {
  const Qt::KeyboardModifiers held = QGuiApplication::keyboardModifiers();
  int32_t keys = 0;
  if (held & Qt::ShiftModifier) keys |= Keys_Shift;
  if (held & Qt::ControlModifier) keys |= Keys_Control;
  if (held & Qt::AltModifier) keys |= Keys_Alt;
  return keys;
}

enum MouseButtons CControl::MouseButtons() {
  // Goes through the message form and back, so the result follows the same mapping as the buttons
  // in mouse messages.
  return ButtonsOfKeyState(MouseKeyState(QGuiApplication::mouseButtons(), {}));
}

CPoint CControl::PointToClient(const CPoint& p) const {
  QPoint q = viewport()->mapFromGlobal(QPoint(p.X, p.Y));
  return CPoint{q.x(), q.y()};
}

CPoint CControl::PointToScreen(const CPoint& p) const {
  QPoint q = viewport()->mapToGlobal(QPoint(p.X, p.Y));
  return CPoint{q.x(), q.y()};
}

CRectangle CControl::RectangleToScreen(const CRectangle& r) const {
  CPoint topLeft = PointToScreen(CPoint{r.X(), r.Y()});
  CPoint bottomRight = PointToScreen(CPoint{r.Right(), r.Bottom()});
  return CRectangle::FromLTRB(topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y);
}

DragDropEffectFlag CControl::DoDragDrop(const Ref<IDataObject>& data, DragDropEffectFlags allowedEffects) {
  Ref<IDropSource> source = Query<IDropSource>(DragManager_);
  // The request gets the source's bare pointer; the local reference above holds the source until
  // the drag call returns.
  DragRequest request{this, data, source.get(), PlatformEffects(allowedEffects)};
  return EffectFlagFromPlatform(ExecuteDrag(request));
}

void CControl::DefineProperties(platform::TFiler& filer) {
  platform::TComponent::DefineProperties(filer);
  platform::DefineStoredEnum(filer, u"Align", static_cast<int32_t>(get_Align()), static_cast<int32_t>(TAlign::alNone),
                             AlignTypeInfo.EnumNames, [this](int32_t v) { set_Align(static_cast<TAlign>(v)); });
  DefineSerializableProperties(*this, filer);
}

// --- handlers ---

void CControl::OnBackgroundImageChanged(EventArgs* e) {
  Invalidate();
  if (EventBackgroundImage_) EventBackgroundImage_(this, e);
  // Children may sit on the viewport or directly on the control, so both lists are walked. Each
  // child's OnParentBackgroundImageChanged leads back into this method, which carries the change
  // down the whole tree.
  for (QObject* child : viewport()->children())
    if (auto* control = dynamic_cast<CControl*>(child)) control->OnParentBackgroundImageChanged(e);
  for (QObject* child : children())
    if (auto* control = dynamic_cast<CControl*>(child)) control->OnParentBackgroundImageChanged(e);
}

void CControl::OnBackgroundImageLayoutChanged(EventArgs* e) {
  Invalidate();
  if (EventBackgroundImageLayout_) EventBackgroundImageLayout_(this, e);
}

void CControl::OnClick(EventArgs* e) {
  // An unset handler is skipped. The arguments are often a local of the Wm method that called, so
  // a handler must not keep the pointer.
  if (Click_) Click_(this, e);
}

void CControl::OnDoubleClick(EventArgs* e) {
  if (DoubleClick_) DoubleClick_(this, e);
}

void CControl::OnGiveFeedback(GiveFeedbackEventArgs*) {}

void CControl::OnQueryContinueDrag(QueryContinueDragEventArgs*) {}

void CControl::OnGotFocus(EventArgs*) {}

void CControl::OnLostFocus(EventArgs* e) {
  if (LostFocus_) LostFocus_(this, e);
}

void CControl::OnKeyDown(KeyEventArgs* e) {
  if (KeyDown_) KeyDown_(this, e);
}

void CControl::OnKeyUp(KeyEventArgs* e) {
  if (KeyUp_) KeyUp_(this, e);
}

void CControl::OnKeyPress(KeyPressEventArgs* e) {
  if (KeyPress_) KeyPress_(this, e);
}

void CControl::OnMouseClick(MouseEventArgs* e) {
  if (MouseClick_) MouseClick_(this, e);
}

void CControl::OnMouseDoubleClick(MouseEventArgs* e) {
  if (MouseDoubleClick_) MouseDoubleClick_(this, e);
}

void CControl::OnMouseDown(MouseEventArgs* e) {
  if (MouseDown_) MouseDown_(this, e);
}

void CControl::OnMouseEnter(EventArgs* e) {
  if (MouseEnter_) MouseEnter_(this, e);
}

void CControl::OnMouseMove(MouseEventArgs* e) {
  if (MouseMove_) MouseMove_(this, e);
}

void CControl::OnMouseLeave(EventArgs* e) {
  if (MouseLeave_) MouseLeave_(this, e);
}

void CControl::OnMouseHover(EventArgs* e) {
  if (MouseHover_) MouseHover_(this, e);
}

void CControl::OnMouseUp(MouseEventArgs* e) {
  if (MouseUp_) MouseUp_(this, e);
}

void CControl::OnMouseWheel(HandledMouseEventArgs* e) {
  if (MouseWheel_) MouseWheel_(this, e);
}

void CControl::OnPaint(PaintEventArgs*) {}

void CControl::OnParentBackgroundImageChanged(EventArgs* e) { OnBackgroundImageChanged(e); }

void CControl::OnResize(EventArgs* e) {
  // Invalidate only queues the repaint, so changes made by the resize handler below still show in
  // it.
  if (GetStyle(ControlStyles_ResizeRedraw) || (state & STATE_EXCEPTIONWHILEPAINTING)) Invalidate();
  if (Resize_) Resize_(this, e);
}

void CControl::OnTabStopChanged(EventArgs* e) {
  if (TabStopChanged_) TabStopChanged_(this, e);
}

void CControl::OnDragEnter(DragEventArgs* e) {
  // The manager goes first, so the control's own handler sees what it left in the arguments and
  // has the last word. The other three drag methods keep this order.
  DragManager_->OnDragEnter(e);
  if (dragEnter_) dragEnter_(this, e);
}

void CControl::OnDragLeave(EventArgs* e) {
  DragManager_->OnDragLeave(e);
  if (dragLeave_) dragLeave_(this, e);
}

void CControl::OnDragOver(DragEventArgs* e) {
  DragManager_->OnDragOver(e);
  if (dragOver_) dragOver_(this, e);
}

void CControl::OnDragDrop(DragEventArgs* e) {
  DragManager_->OnDragDrop(e);
  if (dragDrop_) dragDrop_(this, e);
}

}  // namespace zelqo
