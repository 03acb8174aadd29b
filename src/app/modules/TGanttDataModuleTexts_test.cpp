// Durations in working days and the task dataset's texts: codes as the master data module's
// words, typed words back to codes, the owner by its description, the calculated deltas.
#include <gtest/gtest.h>

#include <string>

#include "app/testing/GanttFixture.h"
#include "data/dataset/TDataSet.h"

namespace zelqo {
namespace {

using testing::GanttFixture;
namespace gantt = testing::gantt;

CTimeSpan Hours(int64_t h, int64_t m = 0) { return CTimeSpan(h * CTimeSpan::TicksPerHour + m * CTimeSpan::TicksPerMinute); }
CDateTime March(int32_t day, int32_t hour, int32_t minute = 0) { return CDateTime::Create(2026, 3, day, hour, minute, 0, 0); }

// Holds one loaded project and drives its dataset as a grid would: select a row, read a field's
// display text, or type into it. Dataset is a plain pointer obtained from Module, so a test that
// replaces Module must fetch Dataset again.
class GanttTexts : public GanttFixture {
 protected:
  void SetUp() override {
    GanttFixture::SetUp();
    Module = Loaded(gantt::FrameProject);  // 8 hours a day
    Dataset = Module->DataModelViewDataset;
  }
  // Changes made as a load makes them: nothing recorded.
  template <class F>
  void Quietly(F&& change) {
    // The true passed to EndUpdate is what keeps the changes out of the cache. Refresh follows the
    // closed bracket, so that the dataset reads the finished values.
    Module->BeginUpdate();
    change();
    Module->EndUpdate(true);
    Dataset->Refresh();
  }
  // The row is made visible in the view before the dataset is set to it, since a task may sit
  // below a collapsed parent.
  void Select(int64_t taskID) {
    Ref<IDataRow> row = TaskOf(*Module, taskID)->get_Row();
    Module->ProjectDataModel->DataModelView()->MakeRowVisible(row.get());
    Dataset->SetRow(row);
  }
  TField* Field(const char16_t* name) { return Dataset->FieldByName(name); }
  std::string Shown(int64_t taskID, const char16_t* field) {
    Select(taskID);
    return Field(field)->DisplayText().ToUtf8();
  }
  // Edits a field as a user does. A text refused with EAbort cancels the edit and leaves the
  // stored value; another exception, or one raised by Post, escapes and fails the test.
  void Type(int64_t taskID, const char16_t* field, const char16_t* text) {
    Select(taskID);
    Dataset->Edit();
    try {
      Field(field)->SetText(text);
    } catch (const EAbort&) {
      Dataset->Cancel();
      return;
    }
    Dataset->Post();
  }

  Ref<TGanttDataModule> Module;
  TDataModelViewDataset* Dataset = nullptr;
};

TEST_F(GanttTexts, DurationsShowInWorkingDaysAndParseBack) {
  // The factor is 24 h / 8 h = 3, and a stored duration is multiplied by it for display: 8 h
  // becomes 24 h, shown as one day, and 4 h becomes 12:00:00. Parsing divides again, so 03:00:00
  // is stored as 1 h.
  ASSERT_EQ(Module->DurationFactor(), 3.0);
  EXPECT_EQ(Module->FormatDuration(Hours(8)).ToUtf8(), "1.00:00:00");
  EXPECT_EQ(Module->FormatDuration(Hours(4)).ToUtf8(), "12:00:00");
  EXPECT_EQ(Module->FormatDuration(Hours(1)).ToUtf8(), "03:00:00");
  CTimeSpan parsed;
  ASSERT_TRUE(Module->ParseDuration(u"03:00:00", parsed));
  EXPECT_EQ(parsed, Hours(1));

  // A failed parse returns false and also tells the user through one message box. The count is
  // asserted first because Boxes[0] must exist.
  ASSERT_FALSE(Module->ParseDuration(u"abc", parsed));
  ASSERT_EQ(Prompt.Prompt->Boxes.size(), 1u);
  EXPECT_EQ(Prompt.Prompt->Boxes[0].Text, "Cannot convert string 'abc' to a duration");

  Ref<TGanttDataModule> unscaled = Loaded(gantt::OrdersProject);  // no hours per day
  EXPECT_EQ(unscaled->DurationFactor(), 1.0);
  ASSERT_TRUE(unscaled->ParseDuration(u"8:00:00", parsed));
  EXPECT_EQ(parsed, Hours(8));
}

TEST_F(GanttTexts, SummariesAndTasksWithRequirementsShowTheirBracketedWorkingTime) {
  Ref<ITask> cut = TaskOf(*Module, gantt::CutTask), weld = TaskOf(*Module, gantt::WeldTask);
  Ref<ITask> summary = TaskOf(*Module, gantt::SummaryTask);
  // With Start equal to Stop in both children the summary spans no time, and its text is null
  // rather than a bracketed zero.
  Quietly([&] {
    for (const Ref<ITask>& t : {cut, weld}) {
      t->set_Start(March(3, 8));
      t->set_Stop(March(3, 8));
    }
  });
  EXPECT_TRUE(Module->FormatDuration(summary).IsNull());
  // From 3 March 8:00 to 4 March 17:00 the calendar counts 16 working hours, and 16 h times 3 is
  // 48 h, hence two days. The brackets mark a time worked out from dates instead of a stored
  // Duration.
  Quietly([&] { weld->set_Stop(March(4, 17)); });  // two working days of eight hours
  EXPECT_EQ(Module->FormatDuration(summary).ToUtf8(), "[2.00:00:00]");
  EXPECT_EQ(Module->FormatDuration(cut).ToUtf8(), "1.00:00:00");  // a plain task: its Duration

  Ref<TGanttDataModule> direction = Loaded(gantt::DirectionProject);
  Ref<ITask> check = TaskOf(*direction, 401);
  // Quietly brackets only the fixture's Module, so this second module needs its own pair of calls.
  direction->BeginUpdate();
  check->set_Start(March(2, 8));
  check->set_Stop(March(2, 17));
  direction->EndUpdate(true);
  // One day from 8:00 to 17:00 counts as eight working hours, shown as one day in brackets
  // although the task is no summary.
  EXPECT_EQ(direction->FormatDuration(check).ToUtf8(), "[1.00:00:00]");
}

TEST_F(GanttTexts, CodesReadAsWordsAndTypedWordsStoreCodes) {
  Quietly([&] {
    TaskOf(*Module, gantt::CutTask)->set_Constraint(Constraint::FromInteger(3));
    TaskOf(*Module, gantt::CutTask)->set_TaskType(TaskType(1));
    // A task's own status shows once its project is released.
    Module->Project()->set_Status(StatusCode(StatusCode::Released));
    TaskOf(*Module, gantt::CutTask)->set_Status(StatusCode(StatusCode::Started));
  });
  EXPECT_EQ(Shown(gantt::CutTask, u"Constraint"), "Start no earlier than");
  EXPECT_EQ(Shown(gantt::CutTask, u"TaskType"), "Critical path");
  EXPECT_EQ(Shown(gantt::CutTask, u"Status"), "Started");

  // Typing runs the lookup backwards: the words are stored as code 8. The unknown word typed next
  // must leave that 8 in place.
  Type(gantt::CutTask, u"Constraint", u"As late as possible");
  EXPECT_EQ(TaskOf(*Module, gantt::CutTask)->get_Constraint().ToInteger(), 8);
  Type(gantt::CutTask, u"Constraint", u"foo");
  EXPECT_EQ(TaskOf(*Module, gantt::CutTask)->get_Constraint().ToInteger(), 8);
  Type(gantt::CutTask, u"TaskType", u"Feeding buffer");
  EXPECT_EQ(TaskOf(*Module, gantt::CutTask)->get_TaskType().ToInteger(), 3);
}

TEST_F(GanttTexts, TheOwnerReadsAsItsDescriptionAndIsTypedByIt) {
  // The typed description is resolved to a resource, and the task holds that object; the display
  // then reads the description back from it.
  Type(gantt::CutTask, u"Owner", u"Ann");
  Ref<IResource> owner = Query<IExtendedTask>(TaskOf(*Module, gantt::CutTask))->get_Owner();
  ASSERT_TRUE(owner);
  EXPECT_EQ(owner->get_Description().ToUtf8(), "Ann");
  EXPECT_EQ(Shown(gantt::CutTask, u"Owner"), "Ann");
  Type(gantt::CutTask, u"Owner", u"");
  EXPECT_FALSE(Query<IExtendedTask>(TaskOf(*Module, gantt::CutTask))->get_Owner());
}

// These fields show hours and minutes without the factor of three. The start delta is actual minus
// planned: 10:00 against 8:00 gives +2H with no minute part, and 6:30 against 8:00 gives -1H 30M.
// The actual duration is 10:00 to 17:05, that is 7H 5M.
TEST_F(GanttTexts, WorkAndTheCalculatedFieldsReadAsWorkingHours) {
  Ref<ITask> cut = TaskOf(*Module, gantt::CutTask), weld = TaskOf(*Module, gantt::WeldTask);
  Quietly([&] {
    cut->set_Duration(Hours(7, 5));
    cut->set_Start(March(2, 8));
    cut->set_ActualStart(March(2, 10));
    cut->set_ActualStop(March(2, 17, 5));
    weld->set_Start(March(3, 8));
    weld->set_ActualStart(March(3, 6, 30));
  });
  EXPECT_EQ(Shown(gantt::CutTask, u"Work"), "7H 5M");
  EXPECT_EQ(Shown(gantt::CutTask, u"clcDeltaStart"), "+2H");
  EXPECT_EQ(Shown(gantt::CutTask, u"clcActualDuration"), "7H 5M");
  EXPECT_EQ(Shown(gantt::WeldTask, u"clcDeltaStart"), "-1H 30M");
}

TEST_F(GanttTexts, ATypedTextThatIsNoDurationKeepsTheOldValue) {
  // The value is read before typing, so the test holds whatever duration the loaded project gives
  // the task.
  const CTimeSpan before = TaskOf(*Module, gantt::CutTask)->get_Duration();
  Type(gantt::CutTask, u"Duration", u"x");
  EXPECT_EQ(TaskOf(*Module, gantt::CutTask)->get_Duration(), before);
  ASSERT_EQ(Prompt.Prompt->Boxes.size(), 1u);
  EXPECT_EQ(Prompt.Prompt->Boxes[0].Text, "Cannot convert string 'x' to a duration");

  Type(gantt::CutTask, u"Duration", u"06:00:00");  // two working hours at three per day
  EXPECT_EQ(TaskOf(*Module, gantt::CutTask)->get_Duration(), Hours(2));
}

}  // namespace
}  // namespace zelqo
