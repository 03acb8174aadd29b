/*
 * Checks the multi-line text that GetTaskDescription builds for a task, comparing whole strings
 * down to line breaks and blanks. The fixture prepares one task with planned dates and a make span
 * in the scheduler. The tests then vary the status, the show flags, the actual dates, the comments
 * and the speed factor. Deviations in brackets are the shown date less the planned one, so the
 * planned dates, the make span and the clock at 07:00 together determine the expected strings.
 */
#include <gtest/gtest.h>

#include "app/windows/resourceload/cells/testing/CellFixture.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo {
namespace {

using testing::CellFixture;
using testing::Mar;

// Task "Drill" of "P1" from 08:00 to 16:00 today; the scheduler's make span from 10:00
// today to 09:00 tomorrow; the clock at 07:00 today.
class TaskDescription : public CellFixture {
 protected:
  // The base SetUp has to run first, because it creates P1 and the scheduler used below.
  void SetUp() override {
    CellFixture::SetUp();
    Drill = NewTask(P1, 10, u"Drill", Mar(10, 8), Mar(10, 16));
    SetMakeSpan(Drill, Mar(10, 10), Mar(11, 9));
  }
  // Scheduling is the project's status; the others are the task's in a released project.
  void SetStatus(int32_t status) {
    // Scheduling touches the project alone and leaves the status last set on the task. The other
    // branch puts the project back to Released, so a loop can switch back and forth on the same
    // task.
    if (status == StatusCode::Scheduling) {
      P1->set_Status(StatusCode::Scheduling);
    } else {
      P1->set_Status(StatusCode::Released);
      Drill->set_Status(StatusCode(status));
    }
  }
  // Takes the flags as a plain number, so they can be added: 5 is flag 4 with flag 1. UTF-8 lets
  // the result compare with ordinary literals.
  std::string Text(int32_t show) {
    return TResourceLoadCells::GetTaskDescription(Drill, Scheduler, TaskShow(show)).ToUtf8();
  }
  Ref<ITask> Drill;
};

// The deviations follow from SetUp: 10:00 less the planned 08:00 gives +2H, and 09:00 tomorrow
// less 16:00 today gives +17H. Without flag 1 the same dates appear with no brackets.
TEST_F(TaskDescription, FollowsTheStatusAndTheFlagsShown) {
  const struct {
    int32_t status;
    int32_t show;
    const char* text;
  } cases[] = {
      {StatusCode::Scheduling, 0,
       "Drill\r\n  Project: P1\r\n  Scheduled start: Today 08:00\r\n  Scheduled stop: Today 16:00\r\n  Status: Scheduling"},
      {StatusCode::Released, 1,
       "Drill\r\n  Project: P1\r\n  Scheduled: Today 08:00 --> Today 16:00\r\n  Earliest start: Today 10:00 (+2H)\r\n"
       "  Earliest stop: Tomorrow 09:00 (+17H)\r\n  Status: Released"},
      {StatusCode::Released, 0,
       "Drill\r\n  Project: P1\r\n  Earliest start: Today 10:00\r\n  Earliest stop: Tomorrow 09:00\r\n  Status: Released"},
      // Shown as if released; the status named is the task's own.
      {StatusCode::Scheduling, 2,
       "Drill\r\n  Project: P1\r\n  Earliest start: Today 10:00\r\n  Earliest stop: Tomorrow 09:00\r\n  Status: Scheduling"},
      // A scheduling task with flag 1 keeps the short form.
      {StatusCode::Scheduling, 1,
       "Drill\r\n  Project: P1\r\n  Scheduled start: Today 08:00\r\n  Scheduled stop: Today 16:00\r\n  Status: Scheduling"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.status << ", " << c.show);
    SetStatus(c.status);
    EXPECT_EQ(Text(c.show), c.text);
  }
}

TEST_F(TaskDescription, AStartedTaskShowsItsActualStartAndItsDeviation) {
  SetStatus(StatusCode::Started);
  // Half an hour after the planned 08:00, hence +0H 30M. The stop still comes from the make span,
  // since a started task has no stop of its own yet.
  Drill->set_ActualStart(Mar(10, 8, 30));
  EXPECT_EQ(Text(1),
            "Drill\r\n  Project: P1\r\n  Scheduled: Today 08:00 --> Today 16:00\r\n  Actual start: Today 08:30 (+0H 30M)\r\n"
            "  Earliest stop: Tomorrow 09:00 (+17H)\r\n  Status: Started");
}

TEST_F(TaskDescription, FinishedPausedAndAbortedTasksShowTheirActualDates) {
  Drill->set_ActualStart(Mar(10, 8, 30));
  // The same moment as the end of the make span, so for the paused task the label alone tells that
  // the earliest stop is shown.
  Drill->set_ActualStop(Mar(11, 9));
  const struct {
    int32_t status;
    const char* text;
  } cases[] = {
      {StatusCode::Completed,
       "Drill\r\n  Project: P1\r\n  Actual start: Today 08:30\r\n  Actual stop: Tomorrow 09:00\r\n  Status: Completed"},
      {StatusCode::Paused,
       "Drill\r\n  Project: P1\r\n  Actual start: Today 08:30\r\n  Earliest stop: Tomorrow 09:00\r\n  Status: Paused"},
      {StatusCode::Aborted,
       "Drill\r\n  Project: P1\r\n  Actual stop: Today 08:30\r\n  Actual stop: Tomorrow 09:00\r\n  Status: Aborted"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    SetStatus(c.status);
    EXPECT_EQ(Text(0), c.text);
  }
}

TEST_F(TaskDescription, CommentsAreAddedOnlyWhenAskedForAndPresent) {
  SetStatus(StatusCode::Scheduling);
  const std::string withoutComments = Text(0);
  // With nothing to add, flag 4 must not switch to the longer comments format.
  EXPECT_EQ(Text(5), withoutComments) << "empty comments";
  Query<IExtendedTask>(Drill)->set_Comments(CString(u"check tooling"));
  // The comments format keeps the blanks of the empty deviations.
  EXPECT_EQ(Text(5),
            "Drill\r\n  Project: P1\r\n  Scheduled start: Today 08:00 \r\n  Scheduled stop: Today 16:00 \r\n"
            "  Status: Scheduling\r\nComments:\r\ncheck tooling");
  // The comments are set by now, so this shows that the flag decides and not their presence.
  EXPECT_EQ(Text(1), withoutComments) << "flag 4 not set";
  SetStatus(StatusCode::Released);
  // Flag 4 without flag 1 keeps the Scheduled line but leaves its dates blank, while the
  // deviations are still given.
  EXPECT_EQ(Text(4),
            "Drill\r\n  Project: P1\r\n  Scheduled:  --> \r\n  Earliest start: Today 10:00 (+2H)\r\n"
            "  Earliest stop: Tomorrow 09:00 (+17H)\r\n  Status: Released\r\nComments:\r\ncheck tooling");
}

TEST_F(TaskDescription, ACrunchedTaskShowsItsSpeedFactor) {
  SetStatus(StatusCode::Released);
  // The factor belongs to the scheduler's information on the task, which exists because SetUp gave
  // Drill a make span.
  Scheduler->TaskInformation(Drill)->set_SpeedFactor(1.25);
  EXPECT_EQ(Text(0),
            "Drill\r\n  Project: P1\r\n  Earliest start: Today 10:00\r\n  Earliest stop: Tomorrow 09:00\r\n"
            "  Status: Released\r\n  Speed factor: 1.25");
  Query<IExtendedTask>(Drill)->set_Comments(CString(u"check tooling"));
  // Fixes the order of the optional parts: the speed factor follows the status, and the comments
  // come last.
  EXPECT_EQ(Text(4),
            "Drill\r\n  Project: P1\r\n  Scheduled:  --> \r\n  Earliest start: Today 10:00 (+2H)\r\n"
            "  Earliest stop: Tomorrow 09:00 (+17H)\r\n  Status: Released\r\n  Speed factor: 1.25\r\nComments:\r\n"
            "check tooling");
}

TEST_F(TaskDescription, ATaskTheSchedulerHoldsNothingForHasNoEarliestDates) {
  SetStatus(StatusCode::Released);
  // Mill has planned dates but no make span. The lines for the earliest dates stay in the text
  // with nothing after the colon.
  Ref<ITask> other = NewTask(P1, 11, u"Mill", Mar(10, 8), Mar(10, 16));
  EXPECT_EQ(TResourceLoadCells::GetTaskDescription(other, Scheduler, TaskShow(0)).ToUtf8(),
            "Mill\r\n  Project: P1\r\n  Earliest start: \r\n  Earliest stop: \r\n  Status: Released");
  // A null scheduler is accepted and reads like a scheduler without information on the task.
  EXPECT_EQ(TResourceLoadCells::GetTaskDescription(Drill, nullptr, TaskShow(0)).ToUtf8(),
            "Drill\r\n  Project: P1\r\n  Earliest start: \r\n  Earliest stop: \r\n  Status: Released")
      << "no scheduler";
}

// A task without planned dates (never scheduled) has earliest dates but no deviation from
// them: a distance to the year 1 would read as millions of hours.
TEST_F(TaskDescription, ATaskWithoutPlannedDatesShowsNoDeviation) {
  SetStatus(StatusCode::Released);
  // MinValue stands for an empty date, so the Scheduled line is blank on both sides of the arrow.
  Drill->set_Start(CDateTime::MinValue());
  Drill->set_Stop(CDateTime::MinValue());
  EXPECT_EQ(Text(1),
            "Drill\r\n  Project: P1\r\n  Scheduled:  --> \r\n  Earliest start: Today 10:00 \r\n"
            "  Earliest stop: Tomorrow 09:00 \r\n  Status: Released");
  SetStatus(StatusCode::Started);
  // An actual start is also measured from the planned one, so it too loses its deviation here; the
  // blank before the bracket stays.
  Drill->set_ActualStart(Mar(10, 8, 30));
  EXPECT_EQ(Text(1),
            "Drill\r\n  Project: P1\r\n  Scheduled:  --> \r\n  Actual start: Today 08:30 \r\n"
            "  Earliest stop: Tomorrow 09:00 \r\n  Status: Started");
}

}  // namespace
}  // namespace zelqo
