// What a planner types into the project window's grid: every editable column of the window
// gets a row of inputs (a valid value, the sortable form of a date, empty, words, numbers,
// a 5,000-character text, non-Latin text), each typed with key events into the cell's own
// editor, Return, the row left. Each is taken, or refused with a message while the cell keeps
// its value; nothing reaches the crash report. What was taken is saved and read back by
// another client exactly.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/testing/OtherClient.h"
#include "app/windows/project/TfrmDockableGantt.h"
#include "app/windows/project/testing/BarsAtGridDates.h"
#include "app/windows/project/testing/ProjectWindowFixture.h"
#include "app/windows/testing/MessageBoxPrompt.h"
#include "app/windows/testing/PlannerKeys.h"
#include "forms/testing/ReportedErrors.h"
#include "gantt/TGanttControl.h"
#include "framework/system/Exception.h"
#include "grid/column/TTreeColumn.h"
#include "service/testing/SeedAccounts.h"

namespace zelqo {
namespace {

using namespace testing;

// 5,000 characters: longer than any column, any box and any caption.
const QString LongText = QString(5000, QLatin1Char('x'));

// What typing one text into a cell gives: the cell shows Shown afterwards, or (Shown null)
// the message Refusal was shown and the cell kept what it showed before.
struct Typed {
  QString Text;
  const char* Shown;
  const char* Refusal;
};

Typed Taken(const QString& text, const char* shown) { return {text, shown, nullptr}; }
Typed Refused(const QString& text, const char* message) { return {text, nullptr, message}; }
Typed TakenAsTyped(const QString& text) { return {text, "", nullptr}; }

// The refusals every date field shares: text that is no date, and the calendar's first day,
// which is the empty date.
std::vector<Typed> DateRefusals() {
  return {
      Refused(QStringLiteral("hello"), "Cannot convert string 'hello' to a date"),
      Refused(QStringLiteral("-2"), "Cannot convert string '-2' to a date"),
      Refused(QStringLiteral("99999999999999"), "Cannot convert string '99999999999999' to a date"),
      Refused(QStringLiteral("1/1/0001"), "Cannot convert string '1/1/0001' to a date after 1/1/0001"),
      Refused(LongText, "Cannot convert string 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…' to a date"),
      Refused(QStringLiteral("Grüße"), "Cannot convert string 'Grüße' to a date"),
      Refused(QStringLiteral("計画"), "Cannot convert string '計画' to a date"),
      Refused(QStringLiteral("שלום"), "Cannot convert string 'שלום' to a date"),
      Refused(QStringLiteral("😀"), "Cannot convert string '😀' to a date"),
  };
}

// The rows of a date: the culture's form, the sortable form, empty clears the date; the last
// one taken stays for the rows after it.
std::vector<Typed> DateCases(std::vector<Typed> taken, std::vector<Typed> refused = {}) {
  for (Typed& refusal : DateRefusals()) refused.push_back(refusal);
  taken.insert(taken.end(), refused.begin(), refused.end());
  return taken;
}

// The rows of each editable column, by its property; a column the window adds needs its own.
std::map<std::string, std::vector<Typed>> Cases() {
  return {
      {"Description",
       {
           TakenAsTyped(QStringLiteral("Bench v2")),
           TakenAsTyped(QString()),
           TakenAsTyped(QStringLiteral("-2")),
           TakenAsTyped(QStringLiteral("99999999999999")),
           TakenAsTyped(LongText),
           TakenAsTyped(QStringLiteral("Grüße")),
           TakenAsTyped(QStringLiteral("計画")),
           TakenAsTyped(QStringLiteral("שלום")),
           TakenAsTyped(QStringLiteral("😀 Bench")),
       }},
      {"Duration",
       {
           // Working days of eight hours.
           Taken(QStringLiteral("3"), "3.00:00:00"),
           Taken(QStringLiteral("1.04:00"), "1.04:00:00"),
           Refused(QString(), "Cannot convert string '' to a duration"),
           Refused(QStringLiteral("hello"), "Cannot convert string 'hello' to a duration"),
           Refused(QStringLiteral("-2"), "A task's duration cannot be negative (-16:00:00)."),
           Refused(QStringLiteral("99999999999999"), "Cannot convert string '99999999999999' to a duration"),
           Refused(LongText,
                   "Cannot convert string 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…' to a duration"),
           Refused(QStringLiteral("計画"), "Cannot convert string '計画' to a duration"),
           Refused(QStringLiteral("😀"), "Cannot convert string '😀' to a duration"),
       }},
      {"Constraint",
       {
           Taken(QStringLiteral("Must start on"), "Must start on"),
           Taken(QStringLiteral("As soon as possible"), "As soon as possible"),
           Refused(QString(), "Cannot convert string '' to a constraint"),
           Refused(QStringLiteral("hello"), "Cannot convert string 'hello' to a constraint"),
           Refused(QStringLiteral("-2"), "Cannot convert string '-2' to a constraint"),
           Refused(LongText,
                   "Cannot convert string 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…' to a constraint"),
           Refused(QStringLiteral("שלום"), "Cannot convert string 'שלום' to a constraint"),
       }},
      {"ConstraintDate", DateCases({Taken(QStringLiteral("1/11/2027 8:00 AM"), "1/11/2027 8:00:00 AM"),
                                    Taken(QStringLiteral("2027-02-22"), "2/22/2027 12:00:00 AM"),
                                    Taken(QString(), ""),
                                    Taken(QStringLiteral("2027-02-22 14:30"), "2/22/2027 2:30:00 PM")})},
      // The task's stop is 9 March 2026, 17:00: a start after it is refused, as a stop before the
      // start (3 March, 14:30, the start's last row) is.
      {"Start", DateCases({Taken(QStringLiteral("3/2/2026 8:00 AM"), "3/2/2026 8:00:00 AM"),
                           Taken(QStringLiteral("2026-03-03"), "3/3/2026 12:00:00 AM"),
                           Taken(QString(), ""),
                           Taken(QStringLiteral("2026-03-03 14:30"), "3/3/2026 2:30:00 PM")},
                          {Refused(QStringLiteral("3/10/2026"),
                                   "Cannot convert string '3/10/2026 12:00:00 AM' to a date not after the stop "
                                   "3/9/2026 5:00:00 PM")})},
      {"Stop", DateCases({Taken(QStringLiteral("3/20/2026 8:00 AM"), "3/20/2026 8:00:00 AM"),
                          Taken(QStringLiteral("2026-03-03 14:30"), "3/3/2026 2:30:00 PM"),
                          Taken(QString(), ""),
                          Taken(QStringLiteral("2026-03-11 17:00"), "3/11/2026 5:00:00 PM")},
                         {Refused(QStringLiteral("2026-03-02"),
                                  "Cannot convert string '3/2/2026 12:00:00 AM' to a date not before the start "
                                  "3/3/2026 2:30:00 PM")})},
  };
}

class GanttTypingTest : public ProjectWindowFixture {
 protected:
  void SetUp() override {
    ProjectWindowFixture::SetUp();
    // The crash report is for faults of the program: a value typed never reaches it.
    CrashReports.emplace(testing::ReportedErrors::FailTheTest);
    // The modules' messages show as boxes too, in one list with the windows'.
    SetUserPrompt(MakeRef<MessageBoxPrompt>());
    Window = Gantt(Open());
    Window->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window->window()));
  }
  void TearDown() override {
    CrashReports.reset();
    ProjectWindowFixture::TearDown();
  }

  TTreeControl* Grid() const { return Window->TreeControl; }
  int32_t ColumnOf(const char16_t* property) {
    Ref<ITreeColumnList> columns = Grid()->get_Columns();
    for (int32_t i = 0; i < columns->Count(); ++i)
      if (columns->get_Item_column(i)->get_PropertyName() == CString(property)) return i;
    return -1;
  }
  // What the task's cell shows.
  std::string Shown(int64_t task, int32_t column) {
    Ref<ITreeCell> cell = Grid()->get_View()->get_Row(TreeRowOf(Window, task))->get_Cells()->get_Item_cell(column);
    Ref<ICellContentList> parts = cell->get_Content();
    for (int32_t i = 0; i < parts->Count(); ++i)
      if (Ref<ICellData> data = Query<ICellData>(parts->get_Item_content(i))) return data->get_DisplayText().ToUtf8();
    return "<no data part>";
  }
  static void Key(Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget(), key);
    Settle();
  }
  // Makes the task's cell current, opens its editor with F2, types over its text and presses
  // Return; false when no editor opened.
  bool Type(int64_t task, int32_t column, const QString& text) {
    Grid()->setFocus();
    Grid()->set_Current(TreeRowOf(Window, task));
    Grid()->set_Column(column);
    Key(Qt::Key_F2);
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!Grid()->IsEditing() || edit == nullptr) return false;
    edit->selectAll();
    if (text.isEmpty()) Key(Qt::Key_Delete);
    TypeText(text);
    Key(Qt::Key_Return);
    return true;
  }
  // Leaves the row with the arrow key, which ends its edit (an editor still open goes).
  void LeaveRow() {
    if (Grid()->IsEditing()) Key(Qt::Key_Escape);
    Grid()->setFocus();
    Key(Qt::Key_Up);
  }

  // The messages shown since the count of them was before.
  std::vector<std::string> MessagesSince(size_t before) const {
    std::vector<std::string> shown;
    for (size_t i = before; i < Boxes.size(); ++i) shown.push_back(Boxes[i].Caption.ToUtf8());
    return shown;
  }

  TfrmDockableGantt* Window = nullptr;
  std::optional<testing::ReportedErrors> CrashReports;
};

// A stop typed into A1's cell shows at once, while A1's row is still in edit: in the bar of
// A1 and in the summary row A above it, whose stop is its children's latest. The bar kept the
// old stop, and A its old one, until the row was left.
TEST_F(GanttTypingTest, ADateTypedIntoACellShowsInTheBarAndTheSummaryAboveAtOnce) {
  const int32_t stop = ColumnOf(u"Stop");
  ASSERT_TRUE(Type(workbench::A1, stop, QStringLiteral("3/12/2026 5:00 PM")));
  EXPECT_TRUE(Grid()->IsEdit()) << "the row's edit went on";
  Window->grab();
  QApplication::processEvents();
  EXPECT_EQ(Shown(workbench::A1, stop), "3/12/2026 5:00:00 PM");
  EXPECT_EQ(Shown(workbench::A, stop), "3/12/2026 5:00:00 PM");
  EXPECT_EQ(BarsOffTheirGridDates(Window), std::vector<std::string>{});
}

TEST_F(GanttTypingTest, EveryValueTypedIntoAnEditableColumnIsTakenOrRefusedWithAMessage) {
  const std::map<std::string, std::vector<Typed>> cases = Cases();
  Ref<ITreeColumnList> columns = Grid()->get_Columns();
  int32_t tried = 0;
  for (int32_t column = 0; column < columns->Count(); ++column) {
    Ref<ITreeColumn> treeColumn = columns->get_Item_column(column);
    const std::string property = treeColumn->get_PropertyName().IsNull() ? "" : treeColumn->get_PropertyName().ToUtf8();
    if (property.empty() || treeColumn->get_ReadOnly()) continue;
    const auto rows = cases.find(property);
    ASSERT_NE(rows, cases.end()) << "the column " << property << " has no row of inputs";
    ++tried;
    for (const Typed& c : rows->second) {
      SCOPED_TRACE(property + " <- '" + c.Text.left(20).toStdString() + "'");
      const std::string before = Shown(workbench::B, column);
      const size_t messages = Boxes.size();
      ASSERT_TRUE(Type(workbench::B, column, c.Text));
      if (c.Shown) {
        EXPECT_FALSE(Grid()->IsEditing());
        EXPECT_EQ(MessagesSince(messages), std::vector<std::string>{});
        LeaveRow();
        const std::string expected = *c.Shown ? std::string(c.Shown) : c.Text.toStdString();
        EXPECT_EQ(Shown(workbench::B, column), expected);
      } else {
        EXPECT_EQ(MessagesSince(messages), std::vector<std::string>{c.Refusal});
        LeaveRow();
        EXPECT_EQ(Shown(workbench::B, column), before);
        EXPECT_EQ(MessagesSince(messages).size(), 1u);
      }
    }
  }
  EXPECT_EQ(tried, 6);
}

// Text the cell refuses, left without Return (a click on another row, the focus moved to
// another control): the refusal is told once, the text goes and the cell keeps its value.
TEST_F(GanttTypingTest, ARefusedTextLeftWithoutReturnIsToldOnceAndGoes) {
  const int32_t duration = ColumnOf(u"Duration");
  const std::string before = Shown(workbench::B, duration);
  const struct {
    const char* Name;
    std::function<void()> Leave;
  } ways[] = {
      {"a click on another row",
       [&] {
         const int32_t row = TreeRowOf(Window, workbench::A1);
         const CRectangle r = Grid()->GetCellRectangle(Grid()->get_View()->get_Row(row)->get_Cells()->get_Item_cell(duration));
         QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier,
                           QPoint(r.X() + r.Width() / 2, r.Y() + r.Height() / 2));
       }},
      {"the focus moved to the chart", [&] { Window->GanttChart->setFocus(); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.Name);
    Grid()->setFocus();
    Grid()->set_Current(TreeRowOf(Window, workbench::B));
    Grid()->set_Column(duration);
    Key(Qt::Key_F2);
    ASSERT_TRUE(Grid()->IsEditing());
    qobject_cast<QLineEdit*>(QApplication::focusWidget())->selectAll();
    TypeText(QStringLiteral("hello"));
    const size_t messages = Boxes.size();
    way.Leave();
    Settle();
    EXPECT_EQ(MessagesSince(messages), std::vector<std::string>{"Cannot convert string 'hello' to a duration"});
    EXPECT_FALSE(Grid()->IsEditing());
    EXPECT_EQ(Shown(workbench::B, duration), before);
    // Nothing later tells it again.
    LeaveRow();
    EXPECT_EQ(MessagesSince(messages).size(), 1u);
  }
}

// A 5,000-character name is shown shortened: its column stays narrow enough for the columns
// after it to be seen in the grid.
TEST_F(GanttTypingTest, ALongNameLeavesTheOtherColumnsInView) {
  ASSERT_TRUE(Type(workbench::B, ColumnOf(u"Description"), LongText));
  LeaveRow();
  Grid()->grab();
  Ref<ITreeLayoutColumnList> columns = Grid()->get_Layout()->get_Columns();
  int32_t left = 0;
  for (int32_t i = 0; i < columns->Count(); ++i) {
    Ref<ITreeLayoutColumn> column = columns->get_Item_layoutColumn(i);
    if (column->get_Column()->get_PropertyName() == CString(u"Duration")) break;
    left += column->get_Width();
  }
  EXPECT_LT(left, Grid()->viewport()->width()) << "the duration column starts inside the grid";
}

// An editor opened and closed with Return, nothing typed, changes nothing: the value is not
// read back from the text that shows it (a duration in days read so shrank to a third each
// time, a constraint was refused by its number), and nothing is told.
TEST_F(GanttTypingTest, ReturnInAnEditorWithNothingTypedChangesNothing) {
  Ref<ITreeColumnList> columns = Grid()->get_Columns();
  int32_t tried = 0;
  for (int64_t task : {workbench::B, workbench::A2a}) {
    for (int32_t column = 0; column < columns->Count(); ++column) {
      Ref<ITreeColumn> treeColumn = columns->get_Item_column(column);
      if (treeColumn->get_PropertyName().IsNull() || treeColumn->get_ReadOnly()) continue;
      SCOPED_TRACE(std::to_string(task) + " " + treeColumn->get_PropertyName().ToUtf8());
      const std::string before = Shown(task, column);
      Grid()->setFocus();
      Grid()->set_Current(TreeRowOf(Window, task));
      Grid()->set_Column(column);
      Key(Qt::Key_F2);
      ASSERT_TRUE(Grid()->IsEditing());
      Key(Qt::Key_Return);
      EXPECT_FALSE(Grid()->IsEditing());
      LeaveRow();
      EXPECT_EQ(Shown(task, column), before);
      ++tried;
    }
  }
  EXPECT_EQ(tried, 12);
  EXPECT_EQ(MessagesSince(0), std::vector<std::string>{});
  EXPECT_FALSE(Window->get_GanttData()->DataChanged());
}

TEST_F(GanttTypingTest, WhatWasTypedIsStoredAndReadBackExactlyByAnotherClient) {
  const struct {
    int64_t Task;
    QString Name;
  } names[] = {
      {workbench::A1, LongText}, {workbench::A2, QStringLiteral("Grüße 計画")},
      {workbench::A2a, QStringLiteral("שלום")}, {workbench::B, QStringLiteral("😀 Bench")},
  };
  const int32_t name = ColumnOf(u"Description");
  for (const auto& n : names) {
    ASSERT_TRUE(Type(n.Task, name, n.Name));
    LeaveRow();
  }
  ASSERT_TRUE(Type(workbench::B, ColumnOf(u"ConstraintDate"), QStringLiteral("2026-03-20 08:00")));
  LeaveRow();
  ASSERT_TRUE(Type(workbench::B, ColumnOf(u"Duration"), QStringLiteral("3")));
  LeaveRow();
  // The window enables its commands when idle.
  Window->UpdateActions();
  ASSERT_TRUE(Window->acSaveChanges->isEnabled());
  Window->acSaveChanges->trigger();
  ASSERT_FALSE(Window->get_GanttData()->DataChanged());

  OtherClient other(Service->Url(), StoredLogin{service::testing::OwnerEmail, service::testing::OwnerDigest},
                    appseed::WorksSpaceId);
  ASSERT_TRUE(other.LoggedIn);
  for (const auto& n : names) {
    Ref<contract::Task> stored = other.Task(workbench::Project, n.Task);
    ASSERT_TRUE(stored);
    const std::u16string expected = n.Name.toStdU16String();
    EXPECT_EQ(std::u16string(stored->get_Description().View()), expected) << n.Task;
  }
  Ref<contract::Task> b = other.Task(workbench::Project, workbench::B);
  EXPECT_EQ(b->get_ConstraintDate()->get_Ticks(), At(3, 20, 8).Ticks());
  EXPECT_EQ(b->get_Duration()->get_Ticks(), 24 * CTimeSpan::TicksPerHour);
}


}  // namespace
}  // namespace zelqo
