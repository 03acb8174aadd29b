/*
 * Drives the drop-down and date editors with real key presses and mouse clicks, and checks the
 * value, the popup, the focus and what the sink and the owner receive. The list tests start from
 * an empty cell and the items A, B, C, so the first Down or Alt+Down already takes A. The date
 * tests run under a fixed clock, so today is 5 March 2010. Keys for the owner are posted, so tests
 * that count them process events first.
 */
#include "grid/editors/TDropDownEditor.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QTableView>
#include <QTest>

#include "forms/KeyCodes.h"
#include "framework/collections/CArrayList.h"
#include "framework/testing/FixedClock.h"
#include "grid/TTreeControl.h"
#include "grid/editors/TDateTimePopup.h"
#include "grid/editors/TTreeControlPopup.h"
#include "grid/testing/EditorTestBench.h"

namespace zelqo {
namespace {

CObject Text(const char16_t* s) { return CObject::FromCString(CString(s)); }

class DropDownEditor : public testing::EditorTestBench {
 protected:
  void SetUp() override {
    EditorTestBench::SetUp();
    for (const char16_t* item : {u"A", u"B", u"C"}) PickList->Add(Text(item));
    Cell->Value = CObject();
  }

  // The list is set between New and BeginEdit, which works because New already makes the popup.
  Ref<TDropDownEditor> BeginWithList() {
    Ref<TDropDownEditor> editor = TCellEditor::New<TDropDownEditor>(Owner, Sink);
    editor->set_PickList(PickList);
    Editor = editor;
    editor->BeginEdit(Part, CellRect, Style, testing::CellPicture(CellRect.Width(), CellRect.Height()));
    return editor;
  }

  TTreeControlPopup* Popup(const Ref<TDropDownEditor>& editor) {
    return dynamic_cast<TTreeControlPopup*>(editor->get_Popup());
  }

  Ref<IList> PickList = MakeRef<CArrayList>();
};

// From the empty value Down takes item 0. Later steps search from the current position: at A (0)
// Down tries 1, and at C (2) it would start at 3, which is past the end, so C stays.
TEST_F(DropDownEditor, UpAndDownStepThroughTheListWithoutOpeningIt) {
  Ref<TDropDownEditor> editor = BeginWithList();
  const struct {
    Qt::Key Key;
    const char16_t* Value;
  } steps[] = {
      {Qt::Key_Down, u"A"},  // an empty cell takes the first item
      {Qt::Key_Down, u"B"}, {Qt::Key_Down, u"C"},
      {Qt::Key_Down, u"C"},  // the last item stays
      {Qt::Key_Up, u"B"},    {Qt::Key_Up, u"A"},
      {Qt::Key_Up, u"A"},  // the first item stays
  };
  for (const auto& step : steps) {
    QTest::keyClick(Edit(), step.Key);
    EXPECT_EQ(editor->get_Value(), Text(step.Value));
    EXPECT_EQ(Edit()->text(), QString::fromUtf16(step.Value));
  }
  EXPECT_FALSE(editor->PopupShowing());
  EXPECT_TRUE(editor->get_Modified());
  // Messages to the owner are posted, so a count taken before the queue runs would be zero even if
  // the arrows had been passed on.
  QCoreApplication::processEvents();
  // The pick list takes the arrows: the owner sees none of them.
  EXPECT_EQ(Owner->Count(WM_KEYDOWN), 0);
  EXPECT_TRUE(Sink->Count("Ended") == 0 && Sink->Count("Cancelled") == 0);
}

// The first Down takes A. The second tries B at 1, is refused, and takes C at 2; Up from C is
// refused at 1 and lands on A at 0.
TEST_F(DropDownEditor, ItemsTheParsingRefusesAreSkippedAndCannotBeTaken) {
  Ref<TDropDownEditor> editor = BeginWithList();
  Sink->Parse = [](CObject& value) { return !(value == Text(u"B")); };
  QTest::keyClick(Edit(), Qt::Key_Down);
  QTest::keyClick(Edit(), Qt::Key_Down);
  EXPECT_EQ(editor->get_Value(), Text(u"C"));
  QTest::keyClick(Edit(), Qt::Key_Up);
  EXPECT_EQ(editor->get_Value(), Text(u"A"));
  QTest::keyClick(Edit(), Qt::Key_Down, Qt::AltModifier);
  // The popup's selection can stand on the refused B, but closing with a take leaves the value at
  // A.
  Popup(editor)->SelectRow(1);
  Popup(editor)->ClosePopup(true);
  EXPECT_EQ(editor->get_Value(), Text(u"A"));
}

// Two presses of Down bring the value to B at index 1. Alt+Down then opens the popup with row 1
// current and leaves the value alone.
TEST_F(DropDownEditor, AltDownOpensThePopupBelowThePanelOnTheValuesRow) {
  Ref<TDropDownEditor> editor = BeginWithList();
  QTest::keyClick(Edit(), Qt::Key_Down);
  QTest::keyClick(Edit(), Qt::Key_Down);
  QTest::keyClick(Edit(), Qt::Key_Down, Qt::AltModifier);
  TTreeControlPopup* popup = Popup(editor);
  ASSERT_TRUE(editor->PopupShowing());
  TEditPanel* panel = editor->get_EditPanel();
  // ShowDropDown maps the panel's bottom left corner through its parent; mapping (0, height)
  // through the panel itself must give the same screen point.
  EXPECT_EQ(popup->pos(), panel->mapToGlobal(QPoint(0, panel->height())));
  EXPECT_EQ(popup->size(), QSize(200, 150));
  EXPECT_TRUE(popup->windowFlags().testFlag(Qt::Tool));
  EXPECT_TRUE(popup->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(popup->get_Tree()->objectName(), QStringLiteral("__TreePopup__"));
  EXPECT_FALSE(popup->get_Tree()->get_Options().Contains(TreeOption_ShowHeaders));
  EXPECT_TRUE(popup->get_Tree()->get_Options().Contains(TreeOption_ReadOnly));
  EXPECT_EQ(popup->get_Tree()->get_Current(), 1);
  EXPECT_EQ(editor->get_Value(), Text(u"B"));
  EXPECT_TRUE(Edit()->hasFocus());
  // Down with the popup showing moves its selection too.
  QTest::keyClick(Edit(), Qt::Key_Down);
  // The step from B takes C, and TakeItem selects row 2 because the popup is showing.
  EXPECT_EQ(popup->get_Tree()->get_Current(), 2);
}

// Alt+Down on the empty cell takes A and opens the popup, so the later value C can only come from
// the click.
TEST_F(DropDownEditor, AClickInThePopupTakesTheCurrentRowAndGivesTheFocusBack) {
  Ref<TDropDownEditor> editor = BeginWithList();
  QTest::keyClick(Edit(), Qt::Key_Down, Qt::AltModifier);
  TTreeControlPopup* popup = Popup(editor);
  ASSERT_TRUE(editor->PopupShowing());
  // The window manager activates a window that is clicked.
  popup->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(popup));
  // The focus has moved to the popup, which get_ContainsFocus counts as part of the editor, so the
  // edit goes on.
  EXPECT_EQ(Sink->Count("Ended"), 0);
  // The click selects the row under it (C) and takes it.
  TTreeControl* tree = popup->get_Tree();
  const CRectangle row2 = tree->GetCellRectangle(tree->get_View()->get_Row(2)->get_Cells()->get_Item_cell(0));
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(row2.X() + 5, row2.Y() + row2.Height() / 2));
  EXPECT_FALSE(editor->PopupShowing());
  EXPECT_EQ(editor->get_Value(), Text(u"C"));
  EXPECT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  EXPECT_TRUE(Edit()->hasFocus());
  // Taking an item closes the popup but does not end the edit; the edit box stays open with the
  // new value.
  EXPECT_EQ(Sink->Count("Ended"), 0);
}

// Opening has already taken A. Row 2 is only selected, so Escape must leave A and not C.
TEST_F(DropDownEditor, EscapeInThePopupClosesItWithoutTaking) {
  Ref<TDropDownEditor> editor = BeginWithList();
  QTest::keyClick(Edit(), Qt::Key_Down, Qt::AltModifier);
  TTreeControlPopup* popup = Popup(editor);
  popup->SelectRow(2);
  // The key is sent straight to the popup's tree, because the keyboard focus stays in the edit box
  // while the popup shows.
  popup->get_Tree()->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_FALSE(editor->PopupShowing());
  EXPECT_EQ(editor->get_Value(), Text(u"A"));
  EXPECT_TRUE(Edit()->hasFocus());
}

TEST_F(DropDownEditor, TheButtonTogglesThePopup) {
  Ref<TDropDownEditor> editor = BeginWithList();
  TEditPanel* panel = editor->get_EditPanel();
  panel->Layout();
  // No other control is added here, so the button is item 0. Its bounds are relative to the panel,
  // which is why its right edge is compared with the cell's width alone.
  const CRectangle button = editor->get_Controls()->get_Item_content(0)->get_Bounds();
  EXPECT_EQ(button.Right(), CellRect.Width());
  const QPoint middle(button.X() + button.Width() / 2, button.Y() + button.Height() / 2);
  QTest::mouseClick(panel, Qt::LeftButton, {}, middle);
  EXPECT_TRUE(editor->PopupShowing());
  EXPECT_TRUE(Edit()->hasFocus());
  QTest::mouseClick(panel, Qt::LeftButton, {}, middle);
  EXPECT_FALSE(editor->PopupShowing());
}

// Opening takes A and records it as taken, so EndEdit finds no typed text and goes past the text
// editor's parsing.
TEST_F(DropDownEditor, EndEditHidesThePopupWithoutParsing) {
  Ref<TDropDownEditor> editor = BeginWithList();
  QTest::keyClick(Edit(), Qt::Key_Down, Qt::AltModifier);
  // Opening the popup has itself parsed an item; clearing the log leaves only what EndEdit causes.
  Sink->Log.clear();
  Sink->Holder = nullptr;
  EXPECT_TRUE(editor->EndEdit());
  EXPECT_FALSE(editor->PopupShowing());
  EXPECT_EQ(Sink->Log, (std::vector<std::string>{"Ended"}));
}

// Escape arrives at the edit box and goes through the virtual CancelEdit, which hides the popup
// first. The focus then moves to the owner, but the running key handler's count keeps EditLeave
// from also ending the edit, hence no Ended.
TEST_F(DropDownEditor, CancelHidesThePopup) {
  Ref<TDropDownEditor> editor = BeginWithList();
  QTest::keyClick(Edit(), Qt::Key_Down, Qt::AltModifier);
  QTest::keyClick(Edit(), Qt::Key_Escape);
  EXPECT_FALSE(editor->PopupShowing());
  EXPECT_EQ(Sink->Count("Cancelled"), 1);
  EXPECT_EQ(Sink->Count("Ended"), 0);
}

// No pick list is set, so get_PickList gives nil and Down takes the text editor's path, which
// posts it to the owner once.
TEST_F(DropDownEditor, WithoutAListTheArrowsReachTheOwner) {
  Ref<TDropDownEditor> editor = TCellEditor::New<TDropDownEditor>(Owner, Sink);
  Editor = editor;
  editor->BeginEdit(Part, CellRect, Style, testing::CellPicture(CellRect.Width(), CellRect.Height()));
  QTest::keyClick(Edit(), Qt::Key_Down);
  QCoreApplication::processEvents();
  EXPECT_EQ(Owner->Count(WM_KEYDOWN), 1);
}

// --- the date editor ---

class DateEditor : public testing::EditorTestBench {
 protected:
  void SetUp() override {
    EditorTestBench::SetUp();
    Cell->Value = CObject();
    // With this format the edit box shows 17 March 2010 as 3/17/2010, the text a test below
    // expects.
    Part->set_Format(CString(u"d"));
  }

  Ref<TDateTimeEditor> BeginDate() {
    Ref<TDateTimeEditor> editor = Begin<TDateTimeEditor>();
    return editor;
  }

  QCalendarWidget* Calendar(const Ref<TDateTimeEditor>& editor) {
    // The cast holds because the date editor's CreatePopup makes a TDateTimePopup.
    return static_cast<TDateTimePopup*>(editor->get_Popup())->get_Calendar();
  }

  // Clicks the calendar's cell of date, which the calendar shows (the month shown or a day
  // of the next one), with the popup activated first, as the window manager does.
  void ClickDay(const Ref<TDateTimeEditor>& editor, QDate date) {
    QWidget* popup = editor->get_Popup();
    popup->activateWindow();
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on to its own
    // checks.
    ASSERT_TRUE(QTest::qWaitForWindowActive(popup));
    QCalendarWidget* calendar = Calendar(editor);
    auto* view = calendar->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    // A shown header takes up row 0 or column 0 of the calendar's model, so the search for day
    // numbers starts after it.
    const int firstRow = calendar->horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader ? 0 : 1;
    const int firstColumn = calendar->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
    std::vector<QModelIndex> candidates;
    for (int row = firstRow; row < view->model()->rowCount(); ++row)
      for (int column = firstColumn; column < view->model()->columnCount(); ++column) {
        QModelIndex index = view->model()->index(row, column);
        if (index.data().toInt() == date.day()) candidates.push_back(index);
      }
    ASSERT_FALSE(candidates.empty());
    // A day number shows twice at most: once in the month and once at a neighbour's edge.
    const bool shownMonth = date.month() == calendar->monthShown();
    // In the shown month a low day such as 2 comes first, and its double belongs to the next
    // month; a high day such as 30 may first appear as the previous month's, so the last match is
    // right. A date in the next month is the last match too: with March shown, 2 April comes after
    // 2 March.
    const QModelIndex index = shownMonth && date.day() < 15 ? candidates.front() : candidates.back();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
  }

  // 2010-03-05, noon UTC, the zone at UTC.
  FixedClock Clock{CDateTime::Create(2010, 3, 5, 12, 0, 0, 0), CTimeSpan()};
  // Declared after Clock, so it is destroyed before the clock it refers to.
  ScopedClock Installed{Clock};
};

// The empty value counts as today, 5 March, so the click on 17 March stays in the same month and
// closes the calendar.
TEST_F(DateEditor, AnEmptyCellOpensOnTodayAndAClickInTheMonthSetsTheDateAndCloses) {
  Ref<TDateTimeEditor> editor = BeginDate();
  QTest::keyClick(Edit(), Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(editor->PopupShowing());
  EXPECT_EQ(Calendar(editor)->selectedDate(), QDate(2010, 3, 5));
  EXPECT_EQ(editor->get_Popup()->pos(), editor->get_EditPanel()->mapToGlobal(QPoint(0, CellRect.Height())));
  EXPECT_TRUE(Edit()->hasFocus());
  ClickDay(editor, QDate(2010, 3, 17));
  EXPECT_EQ(editor->get_Value(), CDateTime::Create(2010, 3, 17).ToCObject());
  EXPECT_EQ(Edit()->text(), QStringLiteral("3/17/2010"));
  EXPECT_FALSE(editor->PopupShowing());
  EXPECT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  EXPECT_TRUE(Edit()->hasFocus());
  EXPECT_EQ(Sink->Count("Ended"), 0);
}

// The previous value lies in March and the clicked day in April, so DateClicked sets the date
// without closing.
TEST_F(DateEditor, AClickInAnotherMonthSetsTheDateAndKeepsTheCalendarOpen) {
  Cell->Value = CDateTime::Create(2010, 3, 17).ToCObject();
  Ref<TDateTimeEditor> editor = BeginDate();
  QTest::keyClick(Edit(), Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(editor->PopupShowing());
  EXPECT_EQ(Calendar(editor)->selectedDate(), QDate(2010, 3, 17));
  ClickDay(editor, QDate(2010, 4, 2));
  EXPECT_EQ(editor->get_Value(), CDateTime::Create(2010, 4, 2).ToCObject());
  EXPECT_TRUE(editor->PopupShowing());
}

// The calendar popup offers no pick list, so both arrows are posted to the owner, in the order
// they were pressed.
TEST_F(DateEditor, UpAndDownReachTheOwnerAsKeyPresses) {
  Ref<TDateTimeEditor> editor = BeginDate();
  QTest::keyClick(Edit(), Qt::Key_Up);
  QTest::keyClick(Edit(), Qt::Key_Down);
  QCoreApplication::processEvents();
  ASSERT_EQ(Owner->Count(WM_KEYDOWN), 2);
  EXPECT_EQ(Owner->Messages[0].WParam, static_cast<uint64_t>(VK_UP));
  EXPECT_EQ(Owner->Messages[1].WParam, static_cast<uint64_t>(VK_DOWN));
  EXPECT_FALSE(editor->PopupShowing());
  EXPECT_FALSE(editor->get_PickList());
}

// The clock stands at noon, yet the fallback rows expect midnight, since only the date part of now
// is used. The unset date is CDateTime::MinValue, which DateOf treats like an empty value. The
// text 4/2/2010 is read month first, as 2 April.
TEST(DateOfValue, ReadsDatesAndTextsAndFallsBackToToday) {
  FixedClock clock(CDateTime::Create(2010, 3, 5, 12, 0, 0, 0), CTimeSpan());
  ScopedClock installed(clock);
  const struct {
    const char* Name;
    CObject Value;
    CDateTime Date;
  } cases[] = {
      {"null", CObject(), CDateTime::Create(2010, 3, 5)},
      {"date", CDateTime::Create(2011, 7, 9).ToCObject(), CDateTime::Create(2011, 7, 9)},
      {"unset date", CDateTime::MinValue().ToCObject(), CDateTime::Create(2010, 3, 5)},
      {"text", Text(u"4/2/2010"), CDateTime::Create(2010, 4, 2)},
      {"text that is no date", Text(u"soon"), CDateTime::Create(2010, 3, 5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(TDateTimePopup::DateOf(c.Value), c.Date);
  }
}

}  // namespace
}  // namespace zelqo
