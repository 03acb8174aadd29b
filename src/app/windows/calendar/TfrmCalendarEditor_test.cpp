/*
 * Drives the calendar editor as a planner would, by typing, clicking and triggering actions, and
 * checks its trees, its message boxes, the master calendar list and what the service stores. Some
 * tests open the editor directly on a cloned list through OpenEditor, so calendars added to the
 * master list must be there before that call. Others install a shell and a Runner and then call
 * EditCalendars, which runs the dialogs through that Runner before it returns. In both cases edits
 * stay in the clone until OK or MergeCalendarUpdates carries them to the master list. Boxes
 * collects the messages shown and Sent the requests made, so each expectation on them covers the
 * whole test unless it clears them.
 */
#include "app/windows/calendar/TfrmCalendarEditor.h"

#include <gtest/gtest.h>

#include "app/testing/OtherClient.h"
#include "app/windows/testing/PlannerKeys.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <regex>
#include <string>
#include <vector>

#include "app/testing/FakeShell.h"
#include "app/widgets/TCalendarGridControl.h"
#include "app/widgets/TTimeOfDayEdit.h"
#include "app/windows/calendar/CalendarMasterDataEditor.h"
#include "app/windows/calendar/CalendarRuleEdits.h"
#include "app/windows/calendar/TfrmAddCalendar.h"
#include "app/windows/calendar/TfrmRulesEditor.h"
#include "app/windows/calendar/TfrmWorkingHourEditor.h"
#include "app/windows/task/testing/GridTyping.h"
#include "app/windows/resourceload/dialogs/TfrmAvailabilityGraph.h"
#include "graph/TAvailabilityGraphLine.h"
#include "app/windows/resource/TfrmResourceEditor.h"
#include "app/windows/resource/testing/ResourceFixture.h"
#include "data/IDataModel.h"
#include "data/TVirtualDatasetDataModel.h"
#include "framework/collections/ICloneable.h"
#include "framework/system/CException.h"
#include "grid/TTreeControl.h"
#include "projectmodel/CalendarRule.h"
#include "projectmodel/Factory.h"
#include "remote/mapping/WireValues.h"

namespace zelqo {
namespace {

namespace demo = testing::demo;
using Lines = std::vector<std::string>;

// Builds a calendar that belongs to no list yet; the caller adds it. The tests pass negative IDs,
// the range the editor itself uses for calendars the service has not numbered. A null parent makes
// a top-level calendar.
Ref<ICalendar> NewCalendar(int64_t id, const char16_t* description, const Ref<ICalendar>& parent) {
  Ref<ICalendar> calendar = Factory::Instance()->CreateCalendar(CObject(id));
  calendar->set_Description(CString(description));
  calendar->set_Parent(parent);
  return calendar;
}

// The stop is the midnight after the day, so FixedDay(-5, 10 March 2010) runs from 10 March 0:00
// to 11 March 0:00. The working flag is left as the factory sets it.
Ref<ICalendarRule> FixedDay(int64_t id, const CDateTime& day) {
  Ref<ICalendarRule> rule = Factory::Instance()->CreateCalendarRule(CObject(id));
  rule->set_Start(day);
  rule->set_Stop(day.AddDays(1));
  rule->set_RuleType(CalendarRuleType_FixedPeriod);
  return rule;
}

// EncodeWorkingHourRule turns the two times of day into a rule, which then gets the caller's ID. A
// stop of one whole day, as the "Always" calendar uses, gives 24 working hours.
Ref<ICalendarRule> WorkingHours(int64_t id, const CTimeSpan& from, const CTimeSpan& to) {
  Ref<ICalendarRule> rule = TCalendarRule::EncodeWorkingHourRule(from, to);
  rule->set_ID(CObject(id));
  rule->set_Working(true);
  return rule;
}

// Holds an editor working on its own clone of the master calendars. Tests look calendars up in
// Copy to see what the editor did, and in MasterCalendars() to see what was merged; the two lists
// hold different objects under the same IDs.
class CalendarEditorTest : public testing::ResourceFixture {
 protected:
  Ref<ICalendarList> MasterCalendars() { return App()->get_Calendars(); }

  // The editor on a copy of the master calendars, as the master data module makes it.
  void OpenEditor() {
    // The clone is taken here, once. A calendar added to the master list after this line has no
    // row in the editor.
    Copy = Query<ICalendarList>(Query<ICloneable>(MasterCalendars())->Clone().ToInterface());
    Editor = std::make_unique<TfrmCalendarEditor>();
    Editor->set_CalendarList(Copy);
    Editor->show();
    // Lets the pending events of showing the window run, so the trees are filled before a test
    // selects a row.
    QApplication::processEvents();
  }
  // Looks the calendar up in Copy because the editor's rows stand for the copy's objects;
  // set_Selected throws for a calendar that has no row.
  void Select(int64_t id) { Editor->set_Selected(Copy->Lookup(CObject(id))); }
  // Column 1 is the description. The action update is called by hand so that the enabled states
  // belong to this row when the test reads them right afterwards.
  void SelectRow(int32_t row) {
    Editor->Calendars->SelectCell(row, 1, false);
    QApplication::processEvents();
    Editor->ActionList1Update();
  }
  // The rules tree's texts in view order, groups unindented, rules indented by two blanks.
  Lines RulesShown() {
    Lines shown;
    Ref<IDataModel> model = Editor->RulesDataset->DataModel();
    Ref<IDataModelColumn> description = model->get_Columns()->FindColumn(CString(u"Description"));
    Ref<IViewRowList> rows = Editor->RulesDataset->DataModelView()->get_Rows();
    for (int32_t i = 0; i < rows->Count(); ++i) {
      Ref<IDataRow> row = rows->get_RowView(i)->get_Row();
      CObject value;
      // The text is asked of the editor's own handler for the Description field, the same for
      // group rows and rule rows, so the result includes the group headings and the "no data"
      // line.
      Editor->RulesDatasetGetFieldValue(Editor->RulesDataset, description.get(), row.get(), value);
      // Level 0 is a calendar's group and anything deeper is a rule or placeholder. The two blanks
      // added here are the ones Working and Off start with, so whole lists can be compared.
      shown.push_back((row->get_Level() > 0 ? "  " : "") + value.ToString().ToUtf8());
    }
    return shown;
  }
  std::vector<Lines> SentWithNewIDs() {
    std::vector<Lines> sent = Sent();
    for (Lines& request : sent)
      for (std::string& line : request) line = std::regex_replace(line, std::regex(" -[0-9]+$"), " new");
    return sent;
  }

  // Empty until OpenEditor runs. Tests that go through EditCalendars leave it and Copy empty and
  // reach their editor as the dialog passed to the Runner.
  std::unique_ptr<TfrmCalendarEditor> Editor;
  Ref<ICalendarList> Copy;
};

// --- views ---

// A rule row's text as the rules tree shows it (indented).
std::string Working(int from, int to) {
  // Takes whole hours only: Working(8, 12) ends in "between 8:00 and 12:00".
  return "  Resources are normally working between " + std::to_string(from) + ":00 and " + std::to_string(to) + ":00";
}
std::string Off(const char* when) { return std::string("  Resources are not working on ") + when; }

TEST_F(CalendarEditorTest, TheRulesViewShowsEachAncestorsGroupRootFirst) {
  // The new calendar hangs below Standard (Christmas), which hangs below Standard, so its rules
  // view has three groups. It has no rules of its own, which brings out the placeholder line.
  MasterCalendars()->Add(CObject(NewCalendar(-5, u"Late shift", MasterCalendars()->Lookup(CObject(demo::StandardChristmas)))));
  OpenEditor();
  Select(-5);
  Editor->rbAllRules->click();
  EXPECT_EQ(RulesShown(), (Lines{"Rules for calendar 'Standard'", Working(8, 12), Working(13, 17), Off("Sunday"),
                                 Off("Saturday"), "Rules for calendar 'Standard (Christmas)'",
                                 Off("every December 24th"), Off("every December 25th"), Off("every December 26th"),
                                 "Rules for calendar 'Late shift'", "  (no data to display)"}));
  // Christmas Day 2010 is a Saturday.
  Editor->CalendarGrid->set_Date(CDateTime::Create(2010, 12, 25));
  // The per-date view keeps the rules that apply to the grid's day. On Saturday 25 December 2010
  // Standard loses its Sunday rule and the Christmas calendar keeps one of three, while the group
  // without rules stays with its placeholder.
  Editor->rbRulesPerDate->click();
  EXPECT_EQ(RulesShown(), (Lines{"Rules for calendar 'Standard'", Working(8, 12), Working(13, 17), Off("Saturday"),
                                 "Rules for calendar 'Standard (Christmas)'", Off("every December 25th"),
                                 "Rules for calendar 'Late shift'", "  (no data to display)"}));
}

TEST_F(CalendarEditorTest, TheCalendarTreeShowsTheHierarchyWithItsColumns) {
  OpenEditor();
  ASSERT_EQ(Editor->windowTitle().toStdString(), "Calendar editor");
  Ref<IViewRowList> rows = Editor->CalendarDataset->DataModelView()->get_Rows();
  ASSERT_EQ(rows->Count(), 2);
  EXPECT_EQ(rows->get_RowView(0)->get_Row()->get_Level(), 0);
  EXPECT_EQ(rows->get_RowView(1)->get_Row()->get_Level(), 1);
  Ref<IDataModelColumn> id = Editor->CalendarDataset->DataModel()->get_Columns()->FindColumn(CString(u"ID"));
  CObject value;
  // Reads the ID field of the second row through the dataset's handler, which shows that the row
  // one level down is the Christmas calendar and not merely some child.
  Editor->CalendarDatasetGetFieldValue(Editor->CalendarDataset, id.get(), rows->get_RowView(1)->get_Row().get(), value);
  EXPECT_EQ(value, CObject(demo::StandardChristmas));
  EXPECT_EQ(Editor->Calendars->get_Columns()->get_Item_column(2)->get_Caption().ToUtf8(), "Import?");
  // Only the add-calendar dialog makes calendars.
  EXPECT_FALSE(Editor->Calendars->get_AllowUserToAddRows());
}

TEST_F(CalendarEditorTest, SelectingACalendarWithoutARowFails) {
  OpenEditor();
  // This calendar was never added to Copy, so the dataset has no row for it and the selection is
  // refused with an exception instead of being ignored.
  EXPECT_THROW(Editor->set_Selected(NewCalendar(-9, u"Elsewhere", nullptr)), ArgumentException);
  Select(demo::StandardChristmas);
  // Refs are compared, so the editor has to answer with the copy's own object; the current row
  // must follow to 1, the place of the child under Standard.
  EXPECT_EQ(Editor->get_Selected(), Copy->Lookup(CObject(demo::StandardChristmas)));
  EXPECT_EQ(Editor->Calendars->get_Current(), 1);
}

// Pixels of a part of an image that lean to one colour channel: the colour of text drawn there.
int CountPixels(const QImage& image, const QRect& area, bool (*match)(const QColor&)) {
  // QRect's bottom and right are the last pixels inside the rectangle, hence the inclusive loops.
  // The area must lie within the image.
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) count += match(QColor(image.pixel(x, y))) ? 1 : 0;
  return count;
}
// Red must lead both other channels by more than 40: (200, 150, 150) counts, (200, 165, 150) does
// not. Greys and white have no leading channel and fall out.
bool Reddish(const QColor& c) { return c.red() > c.green() + 40 && c.red() > c.blue() + 40; }
// Asks for a wider lead than Reddish, more than 60 over red and over green, so (100, 100, 170)
// counts and (100, 100, 160) does not.
bool Bluish(const QColor& c) { return c.blue() > c.red() + 60 && c.blue() > c.green() + 60; }
// Channels within 11 of red and a red below 200: (128, 128, 128) and black count, while a white or
// very light background does not.
bool Greyish(const QColor& c) {
  return c.red() < 200 && std::abs(c.red() - c.green()) < 12 && std::abs(c.red() - c.blue()) < 12;
}

TEST_F(CalendarEditorTest, GraphShowsTheChosenCalendarsAvailability) {
  OpenEditor();
  Select(demo::Standard);
  Editor->ActionList1Update();
  ASSERT_TRUE(Editor->acShowGraph->isEnabled());
  QString title;
  const IGraphLine* shown = nullptr;
  // The Runner takes the place of showing the dialog modally: it gets the dialog, looks at it and
  // returns the result. It has to be set before the action is triggered, because the dialog runs
  // inside trigger().
  Runner = [&](QDialog& dialog) {
    title = dialog.windowTitle();
    // The raw pointer is kept for its identity and is not followed after the dialog is gone. Had
    // another dialog opened, it would stay null and the last expectation would fail.
    if (auto* graph = dynamic_cast<TfrmAvailabilityGraph*>(&dialog)) shown = graph->Line()->get_Data().get();
    return int{QDialog::Accepted};
  };
  Editor->acShowGraph->trigger();
  EXPECT_EQ(title, QStringLiteral("Availability graph"));
  ASSERT_TRUE(Editor->get_AvailabilityProfile());
  // The cast brings the profile to the same base type as the stored pointer, so the comparison is
  // between addresses of the same subobject. The graph must show the editor's own profile, not one
  // computed anew.
  EXPECT_EQ(shown, static_cast<IGraphLine*>(Editor->get_AvailabilityProfile().get()));
}

TEST_F(CalendarEditorTest, TheMonthGridShowsEachDaysWorkingTime) {
  Ref<ICalendar> shifts = NewCalendar(-5, u"Shifts", nullptr);
  // From 8:00 to 15:05 is 7 hours 5 minutes, which checks that the minutes are written with two
  // digits, "7:05".
  shifts->get_Rules()->Add(WorkingHours(-6, CTimeSpan::Create(8, 0, 0), CTimeSpan::Create(15, 5, 0)));
  Ref<ICalendar> always = NewCalendar(-7, u"Always", nullptr);
  // The four-argument Create starts with days, so this rule runs from 0:00 to 24:00, and a full
  // day has to read "24:00" and not "0:00".
  always->get_Rules()->Add(WorkingHours(-8, CTimeSpan(), CTimeSpan::Create(1, 0, 0, 0)));
  MasterCalendars()->Add(CObject(shifts));
  MasterCalendars()->Add(CObject(always));
  OpenEditor();
  Editor->resize(1100, 700);
  TCalendarGridControl* grid = Editor->CalendarGrid;
  // March 2010 starts on a Monday: Monday the 1st and Sunday the 7th lie in row 1.
  grid->set_Date(CDateTime::Create(2010, 3, 10));
  const CDateTime monday = CDateTime::Create(2010, 3, 1);
  const CDateTime sunday = CDateTime::Create(2010, 3, 7);
  // Standard gives 8:00 on Monday from 8 to 12 plus 13 to 17, and nothing on Sunday. The rule of
  // "Always" names no weekday, so it fills Sunday too.
  const struct {
    int64_t Calendar;
    CDateTime Day;
    const char* Text;
  } days[] = {
      {demo::Standard, monday, "8:00"}, {demo::Standard, sunday, "0:00"}, {-5, monday, "7:05"}, {-7, sunday, "24:00"}};
  for (const auto& d : days) {
    SCOPED_TRACE(d.Text);
    Select(d.Calendar);
    ASSERT_TRUE(Editor->get_AvailabilityProfile());
    // The profile is asked for the span from midnight to midnight, which checks the text on its
    // own; the pixels below then check that the grid paints it in the right colour.
    const CTimeSpan working = Editor->get_AvailabilityProfile()->CalcWorkingHours(d.Day, d.Day.AddDays(1));
    EXPECT_EQ(WorkingTimeText(working).ToUtf8(), d.Text);
    const QImage image = grid->grab().toImage();
    // Weeks start on Monday here, so Monday is column 0 and Sunday column 6. The rectangle is in
    // the grid's coordinates, which are also those of the grabbed image.
    const QRect cell = grid->CellRect(d.Day == monday ? 0 : 6, 1);
    // The day number is looked for in the left 25 pixels and the working time from pixel 30 on, so
    // the blue of the number cannot be counted as part of the time.
    const QRect number(cell.left(), cell.top(), 25, cell.height());
    const QRect time(cell.left() + 30, cell.top(), cell.width() - 30, cell.height());
    EXPECT_GT(CountPixels(image, number, &Bluish), 0);
    // Days without working time are written in red and the others in grey. Both colours are
    // checked for each day, one present and the other absent.
    const bool idle = std::string(d.Text) == "0:00";
    EXPECT_EQ(CountPixels(image, time, &Reddish) > 0, idle);
    EXPECT_EQ(CountPixels(image, time, &Greyish) > 0, !idle);
  }
}

// --- enabling ---

TEST_F(CalendarEditorTest, TheTreeActionsFollowTheRowLevels) {
  // Rows: Standard, Standard/Christmas, Standard/Christmas/Late, Spare, Other.
  MasterCalendars()->Add(CObject(NewCalendar(-5, u"Late", MasterCalendars()->Lookup(CObject(demo::StandardChristmas)))));
  MasterCalendars()->Add(CObject(NewCalendar(-6, u"Spare", nullptr)));
  MasterCalendars()->Add(CObject(NewCalendar(-7, u"Other", nullptr)));
  OpenEditor();
  // The rows have levels 0, 1, 2, 0, 0. The table fits these rules: outdent needs a level above 0,
  // indent a row above that is at least as deep, and moving up or down a direct neighbour of the
  // same level. Row 3 has level 2 above it and level 0 below, so it can be indented and moved down
  // but not up.
  const struct {
    int32_t Row;
    bool Outdent, Indent, MoveUp, MoveDown;
  } cases[] = {
      {0, false, false, false, false},  // the first row; Christmas below is deeper
      {1, true, false, false, false},   // the row above is shallower
      {2, true, false, false, false},
      {3, false, true, false, true},    // under the deeper Late: indent, but no move up
      {4, false, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Row);
    SelectRow(c.Row);
    EXPECT_EQ(Editor->acOutdent->isEnabled(), c.Outdent);
    EXPECT_EQ(Editor->acIndent->isEnabled(), c.Indent);
    EXPECT_EQ(Editor->acMoveUp->isEnabled(), c.MoveUp);
    EXPECT_EQ(Editor->acMoveDown->isEnabled(), c.MoveDown);
    EXPECT_TRUE(Editor->acDelete->isEnabled());
    EXPECT_TRUE(Editor->acAddRule->isEnabled());
  }
  // Indenting Spare under the deeper Late makes Standard, the nearest row of its level, its parent.
  SelectRow(3);
  Editor->acIndent->trigger();
  EXPECT_EQ(Copy->Lookup(CObject(int64_t{-6}))->get_Parent(), Copy->Lookup(CObject(demo::Standard)));
  EXPECT_EQ(Editor->get_Selected(), Copy->Lookup(CObject(int64_t{-6})));
  // Spare is still selected after the indent, so this acts on it again and takes it from level 1
  // back to the top, where a calendar has no parent.
  Editor->acOutdent->trigger();
  EXPECT_FALSE(Copy->Lookup(CObject(int64_t{-6}))->get_Parent());
  // Moving changes the tree's order only.
  SelectRow(4);
  Editor->acMoveUp->trigger();
  EXPECT_EQ(Editor->Calendars->get_Current(), 3);
  EXPECT_EQ(Editor->get_Selected(), Copy->Lookup(CObject(int64_t{-7})));
  // The calendar is now in row 3 of the tree but still at index 4 of the list, so code that uses a
  // row number as a list index would pick the wrong calendar after a move.
  EXPECT_EQ(Copy->get_Item_calendar(4), Copy->Lookup(CObject(int64_t{-7})));
}

TEST_F(CalendarEditorTest, RuleActionsNeedARuleRow) {
  OpenEditor();
  Select(demo::Standard);
  Editor->rbAllRules->click();
  // Row 0 is the group heading. It has a calendar to add a rule to but no rule to edit, so only
  // adding is enabled.
  Editor->RulesTreeView->SelectCell(0, 0, false);
  Editor->ActionList1Update();
  EXPECT_TRUE(Editor->acAddRule->isEnabled());
  EXPECT_FALSE(Editor->aceditRule->isEnabled());
  Editor->RulesTreeView->SelectCell(1, 0, false);
  Editor->ActionList1Update();
  EXPECT_TRUE(Editor->aceditRule->isEnabled());
  // Row 1 is the first rule of Standard. SelectedRule maps the tree's row to the rule, without
  // counting the heading.
  EXPECT_EQ(Editor->SelectedRule()->get_ID(), CObject(int64_t{3001}));
  Editor->acDeleteRule->trigger();
  // Standard starts with four rules, two working periods and two days off, so three are left.
  EXPECT_EQ(Copy->Lookup(CObject(demo::Standard))->get_Rules()->Count(), 3);
}

// --- in-place edits of the calendar tree ---

// Types text into the description cell of a calendar row, presses Return and leaves the
// row, which posts it.
void TypeDescription(TfrmCalendarEditor& editor, int32_t row, const QString& text) {
  editor.activateWindow();
  editor.Calendars->setFocus();
  editor.Calendars->SelectCell(row, 1, false);
  QApplication::processEvents();
  editor.Calendars->EditActiveCell();
  // A failed ASSERT returns from this helper only, and the calling test goes on; its own
  // expectations then fail as well. This is also why the helper has to return void.
  ASSERT_TRUE(editor.Calendars->IsEditing());
  auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_TRUE(edit);
  // Selects the old name so that the first key replaces it instead of adding to it.
  edit->selectAll();
  testing::TypeText(text);
  // Return takes the text out of the cell editor, while the row's edit may still be open. EndEdit
  // on the next line closes that too.
  QTest::keyClick(edit, Qt::Key_Return);
  editor.Calendars->EndEdit();
  // The tree reloads once the row edit is over.
  QApplication::processEvents();
}

// Posts a calendar row with another Parent field. The model writes an interface as its
// text, so the field is written through the dataset, as a bound control does.
void PostParent(TfrmCalendarEditor& editor, const Ref<ICalendar>& calendar, const Ref<ICalendar>& parent) {
  Ref<IRowList> rows = editor.CalendarDataset->DataModel()->get_Rows();
  Ref<IDataRow> found;
  // Rows are matched by object and not by ID, so the calendar has to come from the editor's list;
  // the master's object with the same ID would not be found.
  for (int32_t i = 0; i < rows->Count() && !found; ++i)
    if (Query<ICalendar>(rows->get_Row(i)->get_Data().ToInterface()).get() == calendar.get()) found = rows->get_Row(i);
  ASSERT_TRUE(found);
  // The order matters: the dataset edits its current row, a field can be set once Edit has begun,
  // and Post hands the change to the editor. A null parent is written as an empty value, which
  // means top level.
  editor.CalendarDataset->SetRow(found);
  editor.CalendarDataset->Edit();
  editor.CalendarDataset->FieldByName(CString(u"Parent"))->SetValue(parent ? CObject(parent) : CObject());
  editor.CalendarDataset->Post();
  QApplication::processEvents();
}

// Each calendar row as "level description", in view order.
Lines TreeShown(TfrmCalendarEditor& editor) {
  Lines shown;
  Ref<IViewRowList> rows = editor.CalendarDataset->DataModelView()->get_Rows();
  for (int32_t i = 0; i < rows->Count(); ++i) {
    Ref<IDataRow> row = rows->get_RowView(i)->get_Row();
    // The level comes from the view, so "2 Late" says the calendar sits two steps below a
    // top-level one, whatever its Parent property holds.
    shown.push_back(std::to_string(row->get_Level()) + " " +
                    Query<ICalendar>(row->get_Data().ToInterface())->get_Description().ToUtf8());
  }
  return shown;
}

TEST_F(CalendarEditorTest, ADescriptionTypedInTheTreeRenamesTheCopyAndMergesIntoTheMasterList) {
  OpenEditor();
  TypeDescription(*Editor, 1, QStringLiteral("Holidays"));
  EXPECT_EQ(Copy->Lookup(CObject(demo::StandardChristmas))->get_Description().ToUtf8(), "Holidays");
  EXPECT_EQ(TreeShown(*Editor), (Lines{"0 Standard", "1 Holidays"}));
  EXPECT_EQ(Editor->get_Selected(), Copy->Lookup(CObject(demo::StandardChristmas))) << "the row stays current";
  ASSERT_GT(Editor->get_Updates()->Count(), 0);
  EXPECT_EQ(MasterCalendars()->Lookup(CObject(demo::StandardChristmas))->get_Description().ToUtf8(),
            "Standard (Christmas)")
      << "the master list waits for OK";
  // Merging is called directly here in place of the OK button. It has to find the master's
  // calendar by ID and change it there, leaving the fields that were not edited.
  Editor->MergeCalendarUpdates(MasterCalendars());
  Ref<ICalendar> merged = MasterCalendars()->Lookup(CObject(demo::StandardChristmas));
  EXPECT_EQ(merged->get_Description().ToUtf8(), "Holidays");
  EXPECT_EQ(merged->get_Parent(), MasterCalendars()->Lookup(CObject(demo::Standard))) << "the parent kept";
  EXPECT_EQ(merged->get_Rules()->Count(), 3) << "the rules kept";
}

// A calendar renamed to nothing (empty or blanks) in the tree is refused as the new-calendar
// dialog refuses it, whichever way the cell is left, and the name stays: left with a click on
// another row, the empty name was stored.
TEST_F(CalendarEditorTest, ACalendarRenamedToNothingInTheTreeIsRefusedAndKeepsItsName) {
  const struct {
    const char* Name;
    const char* Typed;
    bool ClickAnotherRow;
  } cases[] = {
      {"empty, Return", "", false},
      {"blanks, Return", "   ", false},
      {"empty, a click on another row", "", true},
      {"blanks, a click on another row", "   ", true},
  };
  OpenEditor();
  TTreeControl* tree = Editor->Calendars;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The messages add up over the cases, and each case expects exactly one of its own.
    Boxes.clear();
    Editor->activateWindow();
    tree->setFocus();
    tree->SelectCell(0, 1, false);
    QApplication::processEvents();
    tree->EditActiveCell();
    ASSERT_TRUE(tree->IsEditing());
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(edit);
    edit->selectAll();
    // Typing an empty text sends no keys at all, so without this Backspace the "empty" cases would
    // leave the old name in the field and nothing would be refused.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, QString::fromUtf8(c.Typed));
    if (c.ClickAnotherRow) {
      // Aims at the middle of the description cell in row 1. The click goes to the viewport
      // because the tree's cells are drawn there, and leaving row 0 this way is what has to bring
      // up the same refusal as Return.
      const CRectangle r = tree->GetCellRectangle(tree->get_View()->get_Row(1)->get_Cells()->get_Item_cell(1));
      QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(r.X() + r.Width() / 2, r.Y() + r.Height() / 2));
    } else {
      QTest::keyClick(edit, Qt::Key_Return);
    }
    QApplication::processEvents();
    EXPECT_EQ(Boxes, (Lines{"Name must be entered"}));
    // Return keeps the editor open on the refused text; Escape drops it.
    if (tree->IsEditing()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    tree->EndEdit();
    QApplication::processEvents();
    EXPECT_EQ(Copy->Lookup(CObject(demo::Standard))->get_Description().ToUtf8(), "Standard");
    EXPECT_EQ(TreeShown(*Editor), (Lines{"0 Standard", "1 Standard (Christmas)"}));
    // A refused name must leave no update behind, or a later OK would send a calendar that did not
    // change.
    EXPECT_EQ(Editor->get_Updates()->Count(), 0);
  }
}

// A name typed into the tree and taken with Return is the calendar's at once, with the row
// still current: the rules view's head kept the old name until another calendar was chosen,
// and an Escape after the Return (the row's edit still open) undid the rename.
TEST_F(CalendarEditorTest, ANameTakenWithReturnHeadsTheRulesAtOnceAndEscapeKeepsIt) {
  // The case's name is also the text typed, so the second case renames "Return" to "Return, then
  // Escape" and starts from the first one's result. That gives each case a new name to look for.
  const struct {
    const char* Name;
    bool EscapeAfter;
  } cases[] = {{"Return", false}, {"Return, then Escape", true}};
  OpenEditor();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString name = QString::fromUtf8(c.Name);
    Editor->activateWindow();
    Editor->Calendars->setFocus();
    SelectRow(0);
    QTest::keyClick(Editor->Calendars, Qt::Key_F2);
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(edit);
    edit->selectAll();
    QTest::keyClicks(edit, name);
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
    if (c.EscapeAfter) {
      // Sent to whatever has the focus after Return, the cell editor being closed by then or not.
      // An Escape at this point must not roll back the name already taken.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      QApplication::processEvents();
    }
    const std::string expected = name.toStdString();
    // front() on an empty list is undefined, so the test stops here if the rules view shows
    // nothing.
    ASSERT_FALSE(RulesShown().empty());
    EXPECT_EQ(RulesShown().front(), "Rules for calendar '" + expected + "'");
    EXPECT_EQ(Copy->Lookup(CObject(demo::Standard))->get_Description().ToUtf8(), expected);
    EXPECT_EQ(TreeShown(*Editor), (Lines{"0 " + expected, "1 Standard (Christmas)"}));
    EXPECT_EQ(Editor->Calendars->get_Current(), 0);
  }
}

TEST_F(CalendarEditorTest, ANewParentPostedFromTheTreeMovesTheCalendarAndMerges) {
  MasterCalendars()->Add(CObject(NewCalendar(-5, u"Late", nullptr)));
  OpenEditor();
  ASSERT_EQ(TreeShown(*Editor), (Lines{"0 Standard", "1 Standard (Christmas)", "0 Late"}));
  Ref<ICalendar> late = Copy->Lookup(CObject(int64_t{-5}));
  PostParent(*Editor, late, Copy->Lookup(CObject(demo::StandardChristmas)));
  EXPECT_EQ(late->get_Parent(), Copy->Lookup(CObject(demo::StandardChristmas)));
  EXPECT_EQ(TreeShown(*Editor), (Lines{"0 Standard", "1 Standard (Christmas)", "2 Late"}));
  // And back to the top.
  PostParent(*Editor, Copy->Lookup(CObject(demo::StandardChristmas)), nullptr);
  // Late was not touched by the second post. It moves from level 2 to level 1 because its parent
  // went to the top and took it along.
  EXPECT_EQ(TreeShown(*Editor), (Lines{"0 Standard", "0 Standard (Christmas)", "1 Late"}));
  Editor->MergeCalendarUpdates(MasterCalendars());
  EXPECT_FALSE(MasterCalendars()->Lookup(CObject(demo::StandardChristmas))->get_Parent());
  // The merged parent has to be the master's Christmas calendar and not the copy's object of the
  // same ID, otherwise the master list would point into the editor's clone.
  EXPECT_EQ(MasterCalendars()->Lookup(CObject(int64_t{-5}))->get_Parent(),
            MasterCalendars()->Lookup(CObject(demo::StandardChristmas)));
}

TEST_F(CalendarEditorTest, OKSendsACalendarRenamedInTheTreeAsOneModifiedCalendar) {
  testing::FakeShellScope shell;
  // EditCalendars gets its editor through the shell, so the editor has to be in place before that
  // call. The scope lasts for the rest of the test.
  shell.Shell->Editor = CreateCalendarMasterDataEditor(nullptr);
  Runner = [](QDialog& dialog) {
    auto& editor = dynamic_cast<TfrmCalendarEditor&>(dialog);
    editor.show();
    QApplication::processEvents();
    TypeDescription(editor, 0, QStringLiteral("Day shift"));
    // OK closes the dialog and sets its result, which the Runner returns as the modal loop would.
    // Without it EditCalendars would not merge or send anything.
    editor.Button1->click();
    return editor.result();
  };
  Master->EditCalendars(nullptr);
  // One request with one line: the rename must not send the child calendar or the rules as
  // separate changes.
  EXPECT_EQ(Sent(), (std::vector<Lines>{{"Calendar Modified " + std::to_string(demo::Standard)}}));
  EXPECT_EQ(MasterCalendars()->Lookup(CObject(demo::Standard))->get_Description().ToUtf8(), "Day shift");
}

// Names with an emoji (two UTF-16 units), Hebrew, CJK and 5,000 characters, typed into the
// tree, reach the service as typed.
TEST_F(CalendarEditorTest, NamesTypedInTheTreeAreStoredExactly) {
  const QString names[] = {QStringLiteral("Shift 😀"), QStringLiteral("שלום 計画"), QString(5000, QLatin1Char('n'))};
  for (const QString& name : names) {
    // Each name gets a new shell and a new editor, opened on the master list as the previous round
    // left it, so every round renames the same calendar again.
    testing::FakeShellScope shell;
    shell.Shell->Editor = CreateCalendarMasterDataEditor(nullptr);
    Runner = [&](QDialog& dialog) {
      auto& editor = dynamic_cast<TfrmCalendarEditor&>(dialog);
      editor.show();
      QApplication::processEvents();
      TypeDescription(editor, 0, name);
      editor.Button1->click();
      return editor.result();
    };
    Master->EditCalendars(nullptr);
    // A separate client with its own login reads the calendar back, so the comparison is with what
    // the service holds and not with this program's memory.
    testing::OtherClient other(Service->Url());
    ASSERT_TRUE(other.LoggedIn);
    Ref<contract::Calendar> stored = other.Calendar(demo::Standard);
    ASSERT_TRUE(stored);
    // Compares UTF-16 units, so a split emoji or a cut name would show. Only the first 20 units go
    // into the failure message, as one of the names has 5,000.
    EXPECT_EQ(std::u16string(stored->get_Description().View()), name.toStdU16String()) << name.left(20).toStdString();
  }
}

// --- delete, rules, merge ---

TEST_F(CalendarEditorTest, ACalendarInUseIsNotDeleted) {
  Ref<ICalendar> shared = NewCalendar(-5, u"Std", nullptr);
  MasterCalendars()->Add(CObject(shared));
  Ref<IProject> project = Master->DataModuleOf(CObject(int64_t{100}))->Project();
  // Short names are set so that the whole message can be compared. The project and the resource
  // point at the master's calendar while the editor deletes from its copy, and the use has to be
  // found all the same.
  project->set_Description(CString(u"P1"));
  project->set_Calendar(shared);
  Ref<IResource> resource = App()->get_Resources()->Lookup(CObject(demo::Ann));
  resource->set_Description(CString(u"R1"));
  resource->set_Calendar(shared);
  OpenEditor();
  Select(-5);
  Editor->acDelete->trigger();
  EXPECT_EQ(Boxes, (Lines{"Calendar 'Std' cannot be removed because this calendar is used by:\r\n\r\n  Projects: "
                          "'P1'\r\n  Resources: 'R1'\r\n\r\nPlease remove these references before removing this "
                          "calendar."}));
  // The refusal leaves the calendar in the copy and records no update, so OK would have nothing to
  // delete.
  EXPECT_TRUE(Copy->Lookup(CObject(int64_t{-5})));
  EXPECT_EQ(Editor->get_Updates()->Count(), 0);
}

TEST_F(CalendarEditorTest, AnUnusedCalendarIsDeleted) {
  MasterCalendars()->Add(CObject(NewCalendar(-5, u"Spare", nullptr)));
  OpenEditor();
  Select(-5);
  Editor->acDelete->trigger();
  EXPECT_TRUE(Boxes.empty());
  EXPECT_FALSE(Copy->Lookup(CObject(int64_t{-5})));
  // With nothing using it the calendar goes without a message, and the one update recorded is what
  // later tells the merge to remove it.
  EXPECT_EQ(Editor->get_Updates()->Count(), 1);
}

TEST_F(CalendarEditorTest, ARuleOnAnExistingStartIsRefusedWithTheOverlapMessage) {
  OpenEditor();
  Select(demo::Standard);
  const CDateTime day = CDateTime::Create(2010, 3, 10);
  // The rule dialog is prepared over the grid's day, so this date makes the new rule start where
  // the existing one does.
  Editor->CalendarGrid->set_Date(day);
  Ref<ICalendarRule> existing = FixedDay(-5, day);
  Copy->Lookup(CObject(demo::Standard))->get_Rules()->Add(existing);
  Editor->RulesTreeView->SelectCell(0, 0, false);
  // The rule dialog accepted as prepared: no recurrence over the grid's day.
  Runner = [](QDialog& dialog) {
    dialog.accept();
    return dialog.result();
  };
  Editor->acAddRule->trigger();
  ASSERT_EQ(Boxes.size(), 1U);
  EXPECT_EQ(Boxes[0], "The rule you're trying to add overlaps with rule '" + existing->get_Text().ToUtf8() +
                          "'.\r\nThis is not allowed and the rule is not added to the calendar.");
  // Standard's four rules plus the one added directly above; had the refused rule been taken there
  // would be six.
  EXPECT_EQ(Copy->Lookup(CObject(demo::Standard))->get_Rules()->Count(), 5);
}

TEST_F(CalendarEditorTest, AnEditedRuleOnAnotherRulesStartKeepsTheOriginal) {
  OpenEditor();
  Select(demo::Standard);
  Editor->rbAllRules->click();
  Ref<ICalendarRuleList> rules = Copy->Lookup(CObject(demo::Standard))->get_Rules();
  const CDateTime first = CDateTime::Create(2010, 3, 10);
  rules->Add(FixedDay(-5, first));
  rules->Add(FixedDay(-6, first.AddDays(3)));
  // Rows: the group, Morning, Afternoon, Sunday, Saturday, then the two fixed days.
  Editor->RulesTreeView->SelectCell(6, 0, false);
  ASSERT_EQ(Editor->SelectedRule()->get_ID(), CObject(int64_t{-6}));
  // The dialog's period is moved onto the day of rule -5 and accepted, so the dialog itself raises
  // no objection and the clash comes up when the editor puts the rule back into the list.
  Runner = [first](QDialog& dialog) {
    auto& rule = dynamic_cast<TfrmRulesEditor&>(dialog);
    rule.set_RuleStart(first);
    rule.set_RuleStop(first.AddDays(1));
    dialog.accept();
    return dialog.result();
  };
  // The expected message is taken from the list itself, by adding a third rule on the same start
  // and catching the exception. If nothing were thrown, the text would stay empty and the test
  // would stop, since the count below would be wrong too.
  std::string duplicate;
  try {
    rules->Add(FixedDay(-7, first));
  } catch (const Exception& e) {
    duplicate = e.GetMessage().ToUtf8();
  }
  ASSERT_FALSE(duplicate.empty());
  Editor->aceditRule->trigger();
  EXPECT_EQ(Boxes, Lines{duplicate});
  // Four rules of Standard and two fixed days. Both are looked up by ID, so neither the edited
  // rule nor the one it collided with may be lost.
  ASSERT_EQ(rules->Count(), 6);
  EXPECT_TRUE(rules->Lookup(CObject(int64_t{-6})));
  EXPECT_TRUE(rules->Lookup(CObject(int64_t{-5})));
}

// Answers the add-calendar dialog with a name and the rule dialog as prepared (a fixed
// period over the grid's day); the calendar made is kept in calendarID.
ModalRunner AddCalendarAndRuleDialogs(int64_t& calendarID, const ModalRunner& other = {}) {
  return [&calendarID, other](QDialog& dialog) {
    if (auto* add = dynamic_cast<TfrmAddCalendar*>(&dialog)) {
      add->edName->setText(QStringLiteral("Night"));
      add->Button1->click();
      if (add->get_Calendar()) calendarID = add->get_Calendar()->get_ID().ToInt64();
      return add->result();
    }
    if (dynamic_cast<TfrmRulesEditor*>(&dialog)) {
      dialog.accept();
      return dialog.result();
    }
    return other ? other(dialog) : int{QDialog::Rejected};
  };
}

// Needs a Runner that answers both dialogs. The new calendar becomes the selected one, so the
// rules tree then shows its group; the heading row is chosen and the actions updated before a rule
// is added to it.
void AddCalendarWithRule(TfrmCalendarEditor& editor) {
  editor.acAddNew->trigger();
  editor.RulesTreeView->SelectCell(0, 0, false);
  editor.ActionList1Update();
  editor.acAddRule->trigger();
}

TEST_F(CalendarEditorTest, ANewCalendarAndItsRuleMergeWithTheirLocalIDs) {
  OpenEditor();
  int64_t calendarID = 0;
  Runner = AddCalendarAndRuleDialogs(calendarID);
  AddCalendarWithRule(*Editor);
  ASSERT_LT(calendarID, 0);
  EXPECT_EQ(Editor->get_Selected()->get_ID(), CObject(calendarID));
  Ref<ICalendarRule> copied = Copy->Lookup(CObject(calendarID))->get_Rules()->get_Item_rule(0);
  // Taken before the merge, because the merge gives the copy's rule the merged rule's ID and the
  // old one could not be read afterwards.
  const CObject copiedID = copied->get_ID();
  Editor->MergeCalendarUpdates(MasterCalendars());
  Ref<ICalendar> night = MasterCalendars()->Lookup(CObject(calendarID));
  ASSERT_TRUE(night);
  EXPECT_EQ(night->get_Description().ToUtf8(), "Night");
  ASSERT_EQ(night->get_Rules()->Count(), 1);
  const CObject mergedID = night->get_Rules()->get_Item_rule(0)->get_ID();
  // The merged rule gets a fresh negative ID, different from the copy's rule and from the
  // calendar, since the service has not numbered it yet.
  EXPECT_LT(mergedID.ToInt64(), 0);
  EXPECT_NE(mergedID, copiedID);
  EXPECT_NE(mergedID, CObject(calendarID));
  // Later events about the copy's rule find the merged one.
  EXPECT_EQ(copied->get_ID(), mergedID);
}

TEST_F(CalendarEditorTest, OKSendsTheNewCalendarAsOneInsertedCalendar) {
  testing::FakeShellScope shell;
  shell.Shell->Editor = CreateCalendarMasterDataEditor(nullptr);
  int64_t calendarID = 0;
  // The nested order is the editor first, through this runner, and then the two small dialogs,
  // answered by the outer one while the editor is still open.
  Runner = AddCalendarAndRuleDialogs(calendarID, [](QDialog& dialog) {
    auto& editor = dynamic_cast<TfrmCalendarEditor&>(dialog);
    editor.show();
    QApplication::processEvents();
    AddCalendarWithRule(editor);
    editor.Button1->click();
    return editor.result();
  });
  Master->EditCalendars(nullptr);
  ASSERT_LT(calendarID, 0);
  EXPECT_EQ(Sent(), (std::vector<Lines>{{"Calendar Inserted " + std::to_string(calendarID)}}));
  // The service's answer gives the calendar its own ID; the rule went with it.
  ASSERT_EQ(MasterCalendars()->Count(), 3);
  // Taken by position, the third after the two demo calendars, because the local ID is replaced
  // once the service has answered.
  Ref<ICalendar> night = MasterCalendars()->get_Item_calendar(2);
  EXPECT_EQ(night->get_Description().ToUtf8(), "Night");
  EXPECT_EQ(night->get_Rules()->Count(), 1);
}

TEST_F(CalendarEditorTest, CancelLeavesTheMasterCalendarsAsTheyWere) {
  testing::FakeShellScope shell;
  shell.Shell->Editor = CreateCalendarMasterDataEditor(nullptr);
  Runner = [](QDialog& dialog) {
    auto& editor = dynamic_cast<TfrmCalendarEditor&>(dialog);
    // Changes the editor's list directly, removing a calendar and a rule, so that Cancel has
    // something real to throw away. If the clone shared its rules with the master list, the count
    // of 4 below would show it.
    editor.get_CalendarList()->RemoveAt(1);
    editor.get_CalendarList()->get_Item_calendar(0)->get_Rules()->RemoveAt(0);
    editor.Button2->click();
    return editor.result();
  };
  Master->EditCalendars(MasterCalendars()->Lookup(CObject(demo::Standard)));
  EXPECT_EQ(MasterCalendars()->Count(), 2);
  EXPECT_EQ(MasterCalendars()->Lookup(CObject(demo::Standard))->get_Rules()->Count(), 4);
  EXPECT_TRUE(Sent().empty());
}

// Cancel in the working-hours dialog leaves the calendar's hours as they were, whatever was
// typed: a period that OK refused, a time taken, a new period. The dialog edited the calendar's
// own rules: the calendar showed the typed hours at once, reopening showed them, and the
// editor's OK saved them.
TEST_F(CalendarEditorTest, CancelInTheWorkingHoursDialogLeavesTheCalendarsHoursAsTheyWere) {
  // Column 0 is a period's start and column 1 its stop. Rows 0 and 1 hold 8 to 12 and 13 to 17,
  // and row 2 is the line for a new period. In the first case 12:30 is typed as the stop of the
  // period starting at 13:00.
  const struct {
    const char* Name;
    int32_t Row, Column;
    // Typed key by key into whatever has the focus: "\t" Tab, "\r" Return.
    const char* Keys;
    // OK's refusal before Cancel; none: Cancel at once.
    const char* Refusal;
  } cases[] = {
      {"a stop before its start, refused at OK", 1, 1, "12:30\r",
       "The working period 13:00:00 - 12:30:00 stops before it starts"},
      {"a stop taken", 0, 1, "11:00\r", nullptr},
      {"a new period", 2, 0, "18:00\t19:30\r", nullptr},
  };
  OpenEditor();
  Select(demo::Standard);
  Editor->rbAllRules->click();
  Editor->RulesTreeView->SelectCell(1, 0, false);
  const Lines before = RulesShown();
  // Entry 0 is the group heading, so the first working period is entry 1, the row selected above
  // for the dialog.
  ASSERT_EQ(before[1], Working(8, 12));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Boxes.clear();
    Runner = [&](QDialog& dialog) {
      auto& hours = dynamic_cast<TfrmWorkingHourEditor&>(dialog);
      EXPECT_NE(testing::OpenCellEditor(hours.WorkingHoursControl, c.Row, c.Column), nullptr);
      for (const char key : std::string(c.Keys)) {
        // The focus is asked for again at each key, because Tab moves it from the start to the
        // stop cell and Return can close the cell's editor.
        if (key == '\t' || key == '\r')
          QTest::keyClick(QApplication::focusWidget(), key == '\t' ? Qt::Key_Tab : Qt::Key_Return);
        else
          QTest::keyClick(QApplication::focusWidget(), key);
        testing::Settle();
      }
      if (c.Refusal) {
        // OK has to refuse and leave the dialog open, otherwise the Cancel that follows would be
        // pressed on a dialog already accepted.
        QTest::mouseClick(hours.btnOK, Qt::LeftButton);
        EXPECT_EQ(Boxes, (Lines{c.Refusal}));
        EXPECT_TRUE(hours.isVisible());
      }
      QTest::mouseClick(hours.btnCancel, Qt::LeftButton);
      return hours.result();
    };
    Editor->acWorkingHours->trigger();
    EXPECT_EQ(RulesShown(), before);
    // Reopened, the dialog shows the calendar's hours.
    Lines reopened;
    // Replaces the first Runner, so the second opening only reads the cells. It must show the
    // stored hours and nothing of what was typed before Cancel.
    Runner = [&](QDialog& dialog) {
      auto& hours = dynamic_cast<TfrmWorkingHourEditor&>(dialog);
      for (int32_t row = 0; row < 2; ++row)
        reopened.push_back(testing::ShownText(hours.WorkingHoursControl, row, 0) + " - " +
                           testing::ShownText(hours.WorkingHoursControl, row, 1));
      return int{QDialog::Rejected};
    };
    Editor->acWorkingHours->trigger();
    EXPECT_EQ(reopened, (Lines{"08:00:00 - 12:00:00", "13:00:00 - 17:00:00"}));
  }
}

TEST_F(CalendarEditorTest, TheEditorOpensOnTheCalendarItIsAskedFor) {
  testing::FakeShellScope shell;
  shell.Shell->Editor = CreateCalendarMasterDataEditor(nullptr);
  Ref<ICalendar> selected;
  Runner = [&](QDialog& dialog) {
    selected = dynamic_cast<TfrmCalendarEditor&>(dialog).get_Selected();
    return int{QDialog::Rejected};
  };
  Master->EditCalendars(MasterCalendars()->Lookup(CObject(demo::StandardChristmas)));
  ASSERT_TRUE(selected);
  // Compared by ID, because the call is given the master's calendar while the editor selects the
  // object in its own clone.
  EXPECT_EQ(selected->get_ID(), CObject(demo::StandardChristmas));
}

TEST_F(CalendarEditorTest, TheResourceEditorsEditButtonOpensItOnTheResourcesCalendar) {
  testing::FakeShellScope shell;
  shell.Shell->Editor = CreateCalendarMasterDataEditor(nullptr);
  TfrmResourceEditor resources;
  resources.set_ResourceClassList(App()->get_ResourceClasses());
  // The resource editor also works on a clone, so its calendar references have to lead to the
  // right calendar in an editor opened on yet another list.
  resources.set_ResourceList(Query<IResourceList>(Query<ICloneable>(App()->get_Resources())->Clone().ToInterface()));
  resources.show();
  resources.Resources->SelectCell(0, 1, false);  // Ann, on "Standard"
  QApplication::processEvents();
  std::string opened;
  Runner = [&](QDialog& dialog) {
    // The name is read while the dialog exists. It stays empty if no calendar editor opens, and
    // then the expectation below fails.
    if (auto* editor = dynamic_cast<TfrmCalendarEditor*>(&dialog)) opened = editor->get_Selected()->ToString().ToUtf8();
    return int{QDialog::Rejected};
  };
  resources.btnEditCalendar->click();
  EXPECT_EQ(opened, "Standard");
}

// --- what a planner types, read back by another program ---

// Types text over a time field's text, as a planner does after clicking into it.
void TypeTime(QLineEdit* field, const char* text) {
  // The keys go straight to the given field, so this needs no active window, unlike TypeIntoField.
  // The selected text is replaced, which also clears a time that was refused before.
  field->setFocus();
  field->selectAll();
  QTest::keyClicks(field, QString::fromUtf8(text));
}

// Types text as keys into field, focused in its active window as a planner's click leaves it;
// answers whether the field had the focus when the keys went.
bool TypeIntoField(QWidget* field, const QString& text) {
  // TypeText is given no target, so the window is made active and the field focused first. The
  // focus is noted before the keys are sent, and a false answer tells the caller that the text may
  // have gone elsewhere.
  field->window()->activateWindow();
  field->setFocus();
  QApplication::processEvents();
  const bool focused = QApplication::focusWidget() == field;
  testing::TypeText(text);
  return focused;
}

// A new calendar named in the add-calendar dialog with an emoji (two UTF-16 units), Hebrew
// and CJK, and the times and description of its rule typed into the rule dialog, reach the
// service as typed; a time no clock shows is refused first and nothing of it is stored.
TEST_F(CalendarEditorTest, ANewCalendarsNameAndItsRulesTimesAreStoredAsTyped) {
  testing::FakeShellScope shell;
  shell.Shell->Editor = CreateCalendarMasterDataEditor(nullptr);
  const QString name = QStringLiteral("Night 😀 שלום 夜勤");
  const QString description = QStringLiteral("Stocktaking 🎄 מלאי 棚卸");
  const CDateTime day = CDateTime::Create(2010, 3, 10);
  Runner = [&](QDialog& dialog) {
    if (auto* add = dynamic_cast<TfrmAddCalendar*>(&dialog)) {
      add->show();
      EXPECT_TRUE(TypeIntoField(add->edName, name));
      add->Button1->click();
      return add->result();
    }
    if (auto* rule = dynamic_cast<TfrmRulesEditor*>(&dialog)) {
      rule->show();
      rule->rbNoRecur->click();
      // Neither 25 hours nor 61 minutes exist on a clock. OK must show one message and keep the
      // dialog open, so the same dialog can be corrected and accepted below.
      TypeTime(rule->dtpNoRecurranceFromTime, "25:61");
      rule->btnOK->click();
      EXPECT_TRUE(rule->isVisible());
      TypeTime(rule->dtpNoRecurranceFromTime, "7:45");
      TypeTime(rule->dtpNoRecurranceToTime, "16:30");
      EXPECT_TRUE(TypeIntoField(rule->edDescription, description));
      rule->btnOK->click();
      return rule->result();
    }
    auto& editor = dynamic_cast<TfrmCalendarEditor&>(dialog);
    editor.show();
    QApplication::processEvents();
    // Set before the rule is added, because the rule dialog takes its day from the grid.
    editor.CalendarGrid->set_Date(day);
    AddCalendarWithRule(editor);
    editor.Button1->click();
    return editor.result();
  };
  Master->EditCalendars(nullptr);
  EXPECT_EQ(Boxes, Lines{"Cannot convert string '25:61' to a time of day (0:00 to 23:59)"});
  ASSERT_EQ(MasterCalendars()->Count(), 3);
  const int64_t id = MasterCalendars()->get_Item_calendar(2)->get_ID().ToInt64();
  testing::OtherClient other(Service->Url());
  ASSERT_TRUE(other.LoggedIn);
  Ref<contract::Calendar> stored = other.Calendar(id);
  ASSERT_TRUE(stored);
  EXPECT_EQ(std::u16string(stored->get_Description().View()), name.toStdU16String());
  ASSERT_EQ(stored->get_Rules()->get_Count(), 1);
  Ref<contract::CalendarRule> rule = stored->get_Rules()->get_Items(0);
  EXPECT_TRUE(WireDateToDateTime(rule->get_Start()) == day + CTimeSpan::Create(7, 45, 0));
  // The prepared period runs to the next day, and typing a time replaces only the time of day. So
  // the rule starts on 10 March at 7:45 and stops on 11 March at 16:30.
  EXPECT_TRUE(WireDateToDateTime(rule->get_Stop()) == day.AddDays(1) + CTimeSpan::Create(16, 30, 0));
  EXPECT_EQ(std::u16string(rule->get_Description().View()), description.toStdU16String());
}

// A name of 5,000 characters of mixed scripts, pasted (one input event), is stored whole, unit
// for unit.
TEST_F(CalendarEditorTest, ANewCalendarsNameOf5000CharactersIsStoredWhole) {
  testing::FakeShellScope shell;
  shell.Shell->Editor = CreateCalendarMasterDataEditor(nullptr);
  // Each repeat has four characters in five UTF-16 units, as the emoji takes two, and 1000 repeats
  // give 5000 units. A cut at a wrong place could split an emoji, which the comparison by unit
  // would catch.
  const QString name = QStringLiteral("A\U0001F600\u05E9\u8A08").repeated(1000);
  ASSERT_EQ(name.size(), 5000);
  Runner = [&](QDialog& dialog) {
    if (auto* add = dynamic_cast<TfrmAddCalendar*>(&dialog)) {
      add->show();
      TypeIntoField(add->edName, name);
      add->Button1->click();
      return add->result();
    }
    auto& editor = dynamic_cast<TfrmCalendarEditor&>(dialog);
    editor.show();
    QApplication::processEvents();
    editor.acAddNew->trigger();
    editor.Button1->click();
    return editor.result();
  };
  Master->EditCalendars(nullptr);
  ASSERT_EQ(MasterCalendars()->Count(), 3);
  testing::OtherClient other(Service->Url());
  ASSERT_TRUE(other.LoggedIn);
  // The ID is read from the master list after EditCalendars has returned, when the service's own
  // number has replaced the local one.
  Ref<contract::Calendar> stored = other.Calendar(MasterCalendars()->get_Item_calendar(2)->get_ID().ToInt64());
  ASSERT_TRUE(stored);
  // Compared inside EXPECT_TRUE, so a failure does not print two texts of 5,000 units.
  EXPECT_TRUE(std::u16string(stored->get_Description().View()) == name.toStdU16String());
}

}  // namespace
}  // namespace zelqo
