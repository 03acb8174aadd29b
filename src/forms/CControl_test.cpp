/*
 * Feeds Qt events, window messages and property values to controls and checks what they raise, in
 * which order and with which arguments. ControlTest shows a window with a recording control and a
 * line edit, so that focus has somewhere to go and the parent can receive what the control passes
 * on. Simulated mouse clicks go to the control's viewport and keys to the control itself. The
 * control's records grow through a test, so a test that needs a fresh count clears them first. The
 * plain Control tests build their own controls and cover initial state, creation parameters,
 * bounds, drop registration, streaming and posted messages.
 */
#include "forms/CControl.h"

#include <gtest/gtest.h>

#include <QMenu>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <memory>

#include "drawing/CGraphics.h"
#include "drawing/SystemColors.h"
#include "forms/UnhandledException.h"
#include "forms/testing/RecordingControl.h"
#include "framework/reflection/ClassRegistration.h"
#include "platform/TFiler.h"

namespace zelqo {
namespace {

using testing::RecordingControl;
using Log = std::vector<std::string>;

// A parent that records the keys and wheel turns its child passes on.
class RecordingParent : public QWidget {
 public:
  int KeysPressed = 0;
  int KeysReleased = 0;
  int Wheels = 0;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    ++KeysPressed;
    // Accepting ends the event's way up the parents, so this widget is the last one to see it.
    e->accept();
  }
  void keyReleaseEvent(QKeyEvent* e) override {
    ++KeysReleased;
    e->accept();
  }
  void wheelEvent(QWheelEvent* e) override {
    ++Wheels;
    e->accept();
  }
};

// A shown window holding one recording control, with a line edit to take the focus.
class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Parent_ = std::make_unique<RecordingParent>();
    auto* layout = new QVBoxLayout(Parent_.get());
    // The parent widget owns the control, the line edit and the layout and deletes them with
    // itself. The raw pointers kept in the fixture are valid just as long as Parent_.
    Control_ = new RecordingControl(Parent_.get());
    Edit_ = new QLineEdit(Parent_.get());
    layout->addWidget(Control_);
    layout->addWidget(Edit_);
    Parent_->resize(300, 300);
    Parent_->show();
    // A fatal failure here keeps the test body from running, so no test sends input to a window
    // that never appeared.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Parent_.get()));
    Control_->setFocus();
  }
  // Points given with the viewport as target are client coordinates, which is what the recorded
  // mouse locations are compared with.
  QWidget* View() { return Control_->viewport(); }

  std::unique_ptr<RecordingParent> Parent_;
  RecordingControl* Control_ = nullptr;
  QLineEdit* Edit_ = nullptr;
};

TEST_F(ControlTest, ADoubleClickRaisesDownClickUpDownDoubleClickUp) {
  QTest::mouseClick(View(), Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseDClick(View(), Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseRelease(View(), Qt::LeftButton, {}, QPoint(10, 10));

  EXPECT_EQ(Control_->Log, (Log{"MouseDown", "Click", "MouseClick", "MouseUp", "MouseDown", "DoubleClick",
                                "MouseDoubleClick", "MouseUp"}));
  // Eight log entries but six argument records, since Click and DoubleClick carry no mouse data.
  // The records are MouseDown, MouseClick, MouseUp, MouseDown, MouseDoubleClick, MouseUp, so index
  // 3 is the second press and index 4 the double click.
  ASSERT_EQ(Control_->Mouse.size(), 6u);
  EXPECT_EQ(Control_->Mouse[0].Clicks(), 1);
  EXPECT_EQ(Control_->Mouse[3].Clicks(), 2);
  EXPECT_EQ(Control_->Mouse[4].Clicks(), 2);
  EXPECT_EQ(Control_->Mouse[0].Button(), MouseButtons::Left);
  EXPECT_EQ(Control_->Mouse[0].Location(), (CPoint{10, 10}));
}

TEST_F(ControlTest, ASecondPressInDoubleClickTimeIsTheDoubleClickAndQtsOwnEventIsDropped) {
  // The order a real pointer gives: press, release, press, double click, release.
  auto send = [&](QEvent::Type type, Qt::MouseButtons buttons, ulong time) {
    QMouseEvent e(type, QPointF(10, 10), View()->mapToGlobal(QPointF(10, 10)), Qt::LeftButton, buttons, {});
    // Explicit timestamps make the result independent of how fast the test runs: the second press
    // comes 20 ms after the first.
    e.setTimestamp(time);
    QApplication::sendEvent(View(), &e);
  };
  send(QEvent::MouseButtonPress, Qt::LeftButton, 100000);
  send(QEvent::MouseButtonRelease, {}, 100010);
  send(QEvent::MouseButtonPress, Qt::LeftButton, 100020);
  // The press before this one has already been taken as the double click. If this event were
  // handled too, the log would show a third MouseDown or a second DoubleClick.
  send(QEvent::MouseButtonDblClick, Qt::LeftButton, 100020);
  send(QEvent::MouseButtonRelease, {}, 100030);
  EXPECT_EQ(Control_->Log, (Log{"MouseDown", "Click", "MouseClick", "MouseUp", "MouseDown", "DoubleClick",
                                "MouseDoubleClick", "MouseUp"}));
}

TEST_F(ControlTest, AReleaseOutsideTheControlRaisesMouseUpWithoutAClick) {
  QTest::mousePress(View(), Qt::LeftButton, {}, QPoint(10, 10));
  // QTest delivers the release to the viewport whatever the point is, so the point alone decides
  // that no click follows.
  QTest::mouseRelease(View(), Qt::LeftButton, {}, QPoint(-500, -500));
  EXPECT_EQ(Control_->Log, (Log{"MouseDown", "MouseUp"}));
}

TEST_F(ControlTest, AClickThatRaisesReachesTheHandlerAndTheNextClickStillComes) {
  int reported = 0;
  // The handler is one for the whole program, so the previous one is kept and put back once the
  // clicks are done. The lambda refers to a local counter and must not stay installed after the
  // test.
  UnhandledExceptionHandler previous = SetUnhandledExceptionHandler([&](std::exception_ptr) { ++reported; });
  Control_->RaiseInClick = true;
  QTest::mouseClick(View(), Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(reported, 1);
  // The exception cuts the release handling short, so both bits have to be cleared on that path as
  // well. Otherwise the next press would start from the state of the failed one.
  EXPECT_EQ(Control_->get_State() & (CControl::STATE_MOUSEPRESSED | CControl::STATE_DOUBLECLICKFIRED), 0);
  Control_->RaiseInClick = false;
  Control_->Log.clear();
  QTest::mouseClick(View(), Qt::LeftButton, {}, QPoint(10, 10));
  SetUnhandledExceptionHandler(previous);
  EXPECT_EQ(Control_->Log, (Log{"MouseDown", "Click", "MouseClick", "MouseUp"}));
}

TEST_F(ControlTest, MovingWithoutAButtonRaisesMouseMoveWithNoButtons) {
  QTest::mouseMove(View(), QPoint(20, 30));
  ASSERT_FALSE(Control_->Mouse.empty());
  const MouseEventArgs& move = Control_->Mouse.back();
  EXPECT_EQ(Control_->Log.back(), "MouseMove");
  EXPECT_EQ(move.Button(), MouseButtons::None);
  EXPECT_EQ(move.Location(), (CPoint{20, 30}));
}

TEST_F(ControlTest, AnUnhandledWheelGoesOnToTheParent) {
  for (bool handled : {true, false}) {
    Control_->HandleWheel = handled;
    QPointF at(10, 10);
    // The angle delta of 120 is one wheel notch, 15 degrees in Qt's eighths of a degree. Delta is
    // expected to hand on the vertical part unchanged.
    QWheelEvent wheel(at, View()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(View(), &wheel);
    // Qt hands an ignored wheel event from the pointer on to the parent.
    EXPECT_EQ(wheel.isAccepted(), handled) << handled;
    EXPECT_EQ(Control_->Mouse.back().Delta(), 120);
    EXPECT_EQ(Control_->Mouse.back().Location(), (CPoint{10, 10}));
  }
}

TEST_F(ControlTest, ARightButtonReleaseAsksOnceForTheContextMenuAtItsPoint) {
  std::vector<QPoint> requests;
  QObject::connect(Control_, &QWidget::customContextMenuRequested, [&](const QPoint& p) { requests.push_back(p); });
  QTest::mouseClick(View(), Qt::RightButton, {}, QPoint(15, 25));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0], QPoint(15, 25));
}

TEST_F(ControlTest, APopupMenuTakesTheContextMenuRequest) {
  int requests = 0;
  QObject::connect(Control_, &QWidget::customContextMenuRequested, [&](const QPoint&) { ++requests; });
  QMenu menu;
  menu.addAction(QStringLiteral("Delete"));
  Control_->set_PopupMenu(&menu);
  QTest::mouseClick(View(), Qt::RightButton, {}, QPoint(15, 25));
  // The click has returned while the menu is still open, so showing it does not block until a
  // choice is made. The test therefore has to hide it itself.
  EXPECT_TRUE(menu.isVisible());
  EXPECT_EQ(requests, 0);
  menu.hide();
}

struct ChangeCounter {
  void Changed(TObject*, EventArgs*) { ++Changes; }
  int Changes = 0;
};

TEST_F(ControlTest, TabStopDecidesWhetherTabFocusesTheControl) {
  ChangeCounter counter;
  Control_->set_TabStopChanged(EventHandlerProc::Of<&ChangeCounter::Changed>(&counter));
  EXPECT_TRUE(Control_->get_TabStop());
  Control_->set_TabStop(false);
  // The property starts as true, so the first call is a change and this one is not.
  Control_->set_TabStop(false);
  EXPECT_EQ(counter.Changes, 1) << "only a change is announced";
  EXPECT_FALSE(Control_->focusPolicy() & Qt::TabFocus);
  Control_->set_TabStop(true);
  EXPECT_TRUE(Control_->focusPolicy() & Qt::TabFocus);
}

TEST_F(ControlTest, ShowHintIsTakenFromAParentControlOnlyWhileParentShowHintIsSet) {
  RecordingControl parent;
  parent.set_ShowHint(true);
  auto* child = new RecordingControl(&parent);
  EXPECT_TRUE(child->get_ParentShowHint());
  child->set_ParentShowHint(true);
  EXPECT_TRUE(child->get_ShowHint());
  child->set_ShowHint(false);
  EXPECT_FALSE(child->get_ParentShowHint()) << "its own ShowHint stops following the parent";
}

TEST_F(ControlTest, AnAlignedControlFillsItsParentAndVisibleHidesIt) {
  QWidget form;
  form.resize(120, 80);
  auto* control = new RecordingControl(&form);
  control->set_Align(TAlign::alClient);
  // The form is never shown and no events are processed in between, so the alignment must take
  // effect inside the setter.
  EXPECT_EQ(control->geometry(), QRect(0, 0, 120, 80));
  EXPECT_EQ(control->get_Align(), TAlign::alClient);
  control->set_Visible(false);
  EXPECT_FALSE(control->get_Visible());
  EXPECT_TRUE(control->isHidden());
}

TEST_F(ControlTest, QtKeysArriveAsVirtualKeyCodes) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // The expected virtual key code. Letters and digits match their ASCII values, such as 65 for A
    // and 48 for 0. The modifier takes part in the choice: 5 with the keypad modifier gives 0x65,
    // not the 53 of the digit row.
    int32_t code;
  } cases[] = {
      {Qt::Key_A, {}, 65},       {Qt::Key_0, {}, 48},      {Qt::Key_Return, {}, 13},
      {Qt::Key_Escape, {}, 27},  {Qt::Key_F2, {}, 113},    {Qt::Key_Delete, {}, 46},
      {Qt::Key_Up, {}, 38},      {Qt::Key_Down, {}, 40},   {Qt::Key_5, Qt::KeypadModifier, 0x65},
      {Qt::Key_Semicolon, {}, 0xBA},
  };
  for (const Case& c : cases) {
    Control_->KeysDown.clear();
    QTest::keyClick(Control_, c.key, c.modifiers);
    ASSERT_EQ(Control_->KeysDown.size(), 1u) << c.key;
    EXPECT_EQ(Control_->KeysDown[0].KeyCode, c.code) << c.key;
    // KeyValue must equal the bare code too, so the keypad modifier may not leave extra bits in
    // it.
    EXPECT_EQ(Control_->KeysDown[0].KeyValue, c.code) << c.key;
  }
}

TEST_F(ControlTest, AltIsBit29OfTheKeyData) {
  QTest::keyClick(Control_, Qt::Key_A, Qt::AltModifier);  // Alt down, A, A up, Alt up
  QTest::keyClick(Control_, Qt::Key_A);
  // Alt itself arrives as a key down. Index 0 is Alt, index 1 is A with Alt held, and index 2 is
  // the plain A of the second click.
  ASSERT_EQ(Control_->KeysDown.size(), 3u);
  EXPECT_EQ(Control_->KeysDown[1].KeyCode, 65);
  EXPECT_TRUE(Control_->KeysDown[1].Alt());
  EXPECT_FALSE(Control_->KeysDown[2].Alt());
  EXPECT_EQ(Control_->KeysDown[2].KeyData & 0xFFFF, 1);  // repeat count
}

TEST_F(ControlTest, AHandledKeyDownStaysWithTheControlAndSuppressionAlsoStopsTheKeyPress) {
  struct Case {
    bool handled, suppress;
    // Presses the parent is expected to get. A handled key down keeps the key from the parent but
    // its KeyPress still comes, while suppression stops both even though Handled stays false.
    int parentKeys;
    size_t keyPresses;
  } cases[] = {{false, false, 1, 1}, {true, false, 0, 1}, {false, true, 0, 0}};
  for (const Case& c : cases) {
    Control_->HandleKeyDown = c.handled;
    Control_->SuppressKeyPress = c.suppress;
    Control_->KeysPressed.clear();
    Parent_->KeysPressed = 0;
    QTest::keyPress(Control_, Qt::Key_A, {});
    // Each pass ends with a release, so the next press starts as a new one and not as a key still
    // held.
    QTest::keyRelease(Control_, Qt::Key_A, {});
    EXPECT_EQ(Parent_->KeysPressed, c.parentKeys) << c.handled << c.suppress;
    EXPECT_EQ(Control_->KeysPressed.size(), c.keyPresses) << c.handled << c.suppress;
  }
}

TEST_F(ControlTest, AKeyUpHandlerThatSetsOnlyHandledStopsNothing) {
  // A handled key down would keep the event from the parent. For a key up the same flag has no
  // such effect, so the parent still counts the release.
  Control_->HandleKeyUp = true;
  QTest::keyClick(Control_, Qt::Key_A);
  EXPECT_EQ(Parent_->KeysReleased, 1);
  EXPECT_EQ(Control_->KeysUp, std::vector<int32_t>{65});
}

TEST_F(ControlTest, AnAutoRepeatedKeyGivesRepeatedKeyDownsAndOneKeyUp) {
  QKeyEvent first(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), false);
  QApplication::sendEvent(Control_, &first);
  // Qt can report a held key as pairs of release and press, each marked as auto repeat. With two
  // pairs the control gets three presses and three releases in all, and the two marked releases
  // must not count as key ups.
  for (int i = 0; i < 2; ++i) {
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), true);
    QApplication::sendEvent(Control_, &release);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), true);
    QApplication::sendEvent(Control_, &press);
  }
  QKeyEvent last(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), false);
  QApplication::sendEvent(Control_, &last);

  ASSERT_EQ(Control_->KeysDown.size(), 3u);
  EXPECT_EQ(Control_->KeysUp.size(), 1u);
  // Bit 30 of the key data tells whether the key was already down, so it is clear for the first
  // press and set for the repeated ones.
  EXPECT_FALSE(Control_->KeysDown[0].KeyData & (1 << 30));
  EXPECT_TRUE(Control_->KeysDown[2].KeyData & (1 << 30));  // repeated
}

TEST_F(ControlTest, TabReachesTheControlOnlyWhenItIsAnInputKey) {
  // A widget reports hasFocus() only while its window is active, so without this the focus checks
  // below would fail whatever Tab did.
  Parent_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Parent_.get()));
  Control_->setFocus();
  Control_->InputKeys = true;
  QTest::keyClick(Control_, Qt::Key_Tab);
  ASSERT_EQ(Control_->KeysDown.size(), 1u);
  EXPECT_EQ(Control_->KeysDown[0].KeyCode, 9);
  EXPECT_TRUE(Control_->hasFocus());

  Control_->InputKeys = false;
  QTest::keyClick(Control_, Qt::Key_Tab);
  // Still the one entry from the first Tab. This time Qt used the key to move the focus to the
  // line edit and the control saw no key down.
  EXPECT_EQ(Control_->KeysDown.size(), 1u);
  EXPECT_TRUE(Edit_->hasFocus());
}

TEST_F(ControlTest, TheWindowsShortcutsStayWithItsActionsWhateverTheControlTakes) {
  Parent_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Parent_.get()));
  Control_->setFocus();
  Control_->InputKeys = true;
  int saves = 0;
  QAction save(Parent_.get());
  save.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  Parent_->addAction(&save);
  QObject::connect(&save, &QAction::triggered, [&] { ++saves; });
  QTest::keyClick(Control_, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(saves, 1);
  // Looks for S alone and does not ask for an empty list, because the Ctrl key may be recorded as
  // a key down of its own.
  for (const KeyEventArgs& e : Control_->KeysDown) EXPECT_NE(e.KeyCode, 'S');
}

TEST_F(ControlTest, ModifierKeysReadTheKeysHeld) {
  QTest::keyPress(Control_, Qt::Key_Control, Qt::ControlModifier);
  // ModifierKeys is static, so it answers without any event at hand. The release below passes no
  // modifier, which brings the value back to 0.
  EXPECT_EQ(CControl::ModifierKeys(), 0x20000);
  QTest::keyRelease(Control_, Qt::Key_Control, Qt::NoModifier);
  EXPECT_EQ(CControl::ModifierKeys(), 0);
}

TEST_F(ControlTest, LeavingRaisesMouseLeaveOnce) {
  // Showing the window can already have raised mouse events if the pointer happens to lie over it,
  // so the log starts empty here.
  Control_->Log.clear();
  QEnterEvent enterEvent(QPointF(5, 5), QPointF(5, 5), Control_->mapToGlobal(QPointF(5, 5)));
  QApplication::sendEvent(Control_, &enterEvent);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(Control_, &leave);
  EXPECT_EQ(Control_->Log, (Log{"MouseEnter", "MouseLeave"}));
}

TEST_F(ControlTest, PaintingFillsTheBackColorAndCallsOnPaintWithTheRectangle) {
  class Painted : public CControl {
   public:
    using CControl::CControl;
    std::vector<CRectangle> Clips;
    bool GraphicsOverDc = false;

   protected:
    void OnPaint(PaintEventArgs* e) override {
      Clips.push_back(e->ClipRectangle());
      // Graphics must wrap the very painter that Dc returns, so that drawing through either one
      // goes to the same target. The null check comes first, so a missing Graphics fails the test
      // and does not crash it.
      GraphicsOverDc = e->Graphics() && e->Graphics()->GetHdc() == e->Dc();
      e->Dc()->fillRect(0, 0, 5, 5, Qt::blue);
    }
  } control;
  control.resize(40, 30);
  control.set_BackColor(CColor::FromArgb(0xFFFF0000u));
  const QImage image = control.grab().toImage();
  // OnPaint draws nothing at this point, so the red must come from the background layer that ran
  // before it.
  EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::blue));
  ASSERT_FALSE(control.Clips.empty());
  EXPECT_EQ(control.Clips.back().Width(), 40);
  EXPECT_EQ(control.Clips.back().Height(), 30);
  EXPECT_TRUE(control.GraphicsOverDc);
}

TEST_F(ControlTest, TheCursorPropertySetsTheClientAreasCursor) {
  Control_->set_Cursor(Cursors::SizeWE());
  EXPECT_EQ(View()->cursor().shape(), Qt::SizeHorCursor);
  EXPECT_EQ(Control_->get_Cursor()->get_Handle(), -9);
}

TEST_F(ControlTest, FocusRaisesGotFocusAndLeave) {
  class Focused : public RecordingControl {
   public:
    using RecordingControl::RecordingControl;
    void OnGotFocus(EventArgs* e) override {
      Log.push_back("GotFocus");
      // The base method still has to run, because the override replaces the handler and adds no
      // more than the log entry.
      CControl::OnGotFocus(e);
    }
  };
  struct Listener : TObject {
    int Left = 0;
    void Leave(TObject*, EventArgs*) { ++Left; }
  } listener;
  auto* focused = new Focused(Parent_.get());
  focused->set_Leave(EventHandlerProc::Of<&Listener::Leave>(&listener));
  // The focus events are sent straight to the control, so the test depends neither on an active
  // window nor on the real focus.
  QFocusEvent in(QEvent::FocusIn);
  QApplication::sendEvent(focused, &in);
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(focused, &out);
  EXPECT_EQ(focused->Log, (Log{"GotFocus"}));
  EXPECT_EQ(listener.Left, 1);
}

TEST(Control, ANewControlStartsWithTheDocumentedState) {
  CControl control;
  EXPECT_EQ(control.get_BackColor(), SystemColors::Window());
  EXPECT_EQ(control.width(), 100);
  EXPECT_EQ(control.height(), 150);
  EXPECT_EQ(control.get_ControlStyle(), 0x43302);
  // The same value in decimal: 4 * 65536 + 0x3302 = 262144 + 13058 = 275202.
  EXPECT_EQ(control.get_ControlStyle(), 275202);
  EXPECT_EQ(control.get_State(), 0x2000E);
  EXPECT_EQ(control.get_State2(), 8);
  EXPECT_EQ(control.get_Cursor()->get_Handle(), 0);
  // Without tracking, Qt sends move events just while a button is held, and moves with no button
  // would be lost.
  EXPECT_TRUE(control.hasMouseTracking());
}

TEST(Control, DoubleBufferedSetsTwoStylesAndClearsOne) {
  CControl control;
  control.set_DoubleBuffered(true);
  // 0x2000 is already part of the initial 0x43302, so switching on adds 0x20000 and gives 0x63302.
  // Switching off clears 0x20000 alone, which is why 0x2000 is still expected afterwards.
  EXPECT_EQ(control.get_ControlStyle() & 0x22000, 0x22000);
  EXPECT_TRUE(control.get_DoubleBuffered());
  control.set_DoubleBuffered(false);
  EXPECT_EQ(control.get_ControlStyle() & 0x20000, 0);
  EXPECT_EQ(control.get_ControlStyle() & 0x2000, 0x2000);
}

TEST(Control, CreateParamsFollowParentAndReadingOrder) {
  constexpr int32_t ChildAndSiblings = 0x44000000;  // WS_CHILD | WS_CLIPSIBLINGS
  QWidget parent;
  struct Case {
    const char* what;
    QWidget* parent;
    RightToLeft rtl;
    // The parent is passed on as the widget's address in integer form, or 0 where there is none.
    intptr_t expectedParent;
    bool child;
    bool rtlBits;
  } cases[] = {
      {"no parent", nullptr, RightToLeft::No, 0, false, false},
      {"with parent", &parent, RightToLeft::No, reinterpret_cast<intptr_t>(&parent), true, false},
      {"right to left", nullptr, RightToLeft::Yes, 0, false, true},
  };
  for (const Case& c : cases) {
    CControl control(c.parent);
    control.set_RightToLeft(c.rtl);
    CreateParams* cp = control.GetCreateParams();
    EXPECT_EQ(cp->parent, c.expectedParent) << c.what;
    EXPECT_EQ((cp->style & ChildAndSiblings) == ChildAndSiblings, c.child) << c.what;
    // The mask covers three bits, WS_EX_RIGHT, WS_EX_RTLREADING and WS_EX_LEFTSCROLLBAR. A true
    // case needs all three together.
    EXPECT_EQ((cp->exStyle & 0x7000) == 0x7000, c.rtlBits) << c.what;
    EXPECT_EQ(cp->style & (WS_TABSTOP | WS_VISIBLE), WS_TABSTOP | WS_VISIBLE) << c.what;
    EXPECT_EQ(cp->classStyle, 8) << c.what;
    EXPECT_EQ(cp->width, 100) << c.what;
    EXPECT_EQ(cp->ToString().View(), u"CreateParams");
  }
}

class MoveResizeCounter : public QObject {
 public:
  int Moves = 0;
  int Resizes = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Move) ++Moves;
    if (e->type() == QEvent::Resize) ++Resizes;
    // Returning false lets the event go on to the control, so counting does not change its
    // behaviour.
    return false;
  }
};

TEST(Control, SetBoundsCoreWithNothingChangedMovesAndResizesNothing) {
  QWidget host;
  CControl control(&host);
  control.setGeometry(5, 6, 70, 80);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  // Delivers what showing the window left in the queue, before the filter is installed, so those
  // events are not counted.
  QCoreApplication::processEvents();
  MoveResizeCounter counter;
  control.installEventFilter(&counter);
  control.SetBoundsCore(5, 6, 70, 80, BoundsSpecified::All);
  // With None all four numbers are ignored, even though each differs from the current bounds.
  control.SetBoundsCore(99, 99, 99, 99, BoundsSpecified::None);
  EXPECT_EQ(counter.Moves, 0);
  EXPECT_EQ(counter.Resizes, 0);
  // Width alone is taken over. The zeros for position and height are ignored, so (5, 6, 70, 80)
  // becomes (5, 6, 50, 80) with one resize and no move.
  control.SetBoundsCore(0, 0, 50, 0, BoundsSpecified::Width);
  EXPECT_EQ(control.geometry(), QRect(5, 6, 50, 80));
  EXPECT_EQ(counter.Resizes, 1);
  EXPECT_EQ(counter.Moves, 0);
}

TEST(Control, AllowDropRegistersTheDropTargetOnceTheWidgetExists) {
  QWidget host;
  CControl control(&host);
  control.set_AllowDrop(true);
  EXPECT_FALSE(control.viewport()->acceptDrops());  // no widget yet: registered on creation
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  EXPECT_TRUE(control.IsHandleCreated());
  EXPECT_TRUE(control.viewport()->acceptDrops());
  control.set_AllowDrop(false);
  // The widget exists by now, so the change reaches the viewport at once.
  EXPECT_FALSE(control.viewport()->acceptDrops());
}

// A control with one published text property, as a form streams it.
class CaptionControl : public CControl {
 public:
  CString get_Caption() { return Caption_; }
  void set_Caption(const CString& value) { Caption_ = value; }

 private:
  CString Caption_;
};

TEST(Control, APublishedTextIsStoredOnlyWhenNotEmpty) {
  // The registration does not end with the control objects, so the test takes it out again as its
  // last step.
  RegisterClass<CaptionControl, TObject>().Property(u"Caption", &CaptionControl::get_Caption,
                                                    &CaptionControl::set_Caption);
  CaptionControl control;
  std::string empty;
  platform::TWriter(empty).WriteProperties(control);
  EXPECT_EQ(empty.find("Caption_"), std::string::npos);

  control.set_Caption(CString(u"Gantt"));
  std::string stored;
  platform::TWriter(stored).WriteProperties(control);
  EXPECT_NE(stored.find("Caption_"), std::string::npos);

  // A new control starts with an empty caption, so the text found after reading can have come from
  // nowhere but the stream.
  CaptionControl reread;
  platform::TReader(stored).ReadProperties(reread);
  EXPECT_EQ(reread.get_Caption().View(), u"Gantt");
  UnregisterClass<CaptionControl>();
}

TEST(Control, PostedMessagesArriveThroughTheEventQueue) {
  class Counter : public CControl {
   public:
    int Seen = 0;
    void WndProc(TMessage& m) override {
      if (m.Msg == WM_USER + 7) ++Seen;
      CControl::WndProc(m);
    }
  } control;
  control.PostMessage(WM_USER + 7, 1, 2);
  // Posting just queues the message. Nothing has been delivered until DoEvents runs the queue.
  EXPECT_EQ(control.Seen, 0);
  CControl::DoEvents();
  EXPECT_EQ(control.Seen, 1);
  // Sending skips the queue: WndProc has run by the time the call returns, so the count is 2
  // without another DoEvents.
  EXPECT_EQ(control.SendMessage(WM_USER + 7, 0, 0), 0);
  EXPECT_EQ(control.Seen, 2);
}

}  // namespace
}  // namespace zelqo
