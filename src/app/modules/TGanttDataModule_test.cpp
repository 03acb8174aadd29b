// A project's data module as the project list needs it: its task table's columns, its
// engine, its update nesting and the duration factor that follows the project's day.
#include "app/modules/TGanttDataModule.h"

#include <gtest/gtest.h>

#include <string>

#include "projectmodel/Factory.h"
#include "remote/extenders/ExtenderInterfaces.h"
#include "scheduler/components/TS95ScheduleApplicationComponent.h"

namespace zelqo {
namespace {

// Application is declared before Module because Module is built from it; members are destroyed in
// reverse, so the application also outlives the fixture's reference to the module.
class GanttModuleTest : public ::testing::Test {
 protected:
  TS95ScheduleApplicationComponent Application{nullptr};
  Ref<TGanttDataModule> Module = MakeRef<TGanttDataModule>(Application.Application());

  // Sets the project's day only. DurationFactor keeps its old value until the outermost EndUpdate,
  // so tests call this inside a bracket.
  void SetHoursPerDay(int64_t hours) {
    Query<IExtendedProjectDataModel>(Module->Project())->set_HoursPerDay(CTimeSpan(hours * CTimeSpan::TicksPerHour));
  }
};

// "name:type" and the maps as "level=text" ("=" before an expression), as a stream keeps them.
std::string Describe(const Ref<IDataModelColumn>& column) {
  // Work, mapped to a property, gives "0=Duration". An expression gives a double sign, as in
  // "1==min(childs(Start))": the first ends the level, the second marks the expression.
  std::string text = column->get_Name().ToUtf8() + ":" + column->get_DataType().GetName().ToUtf8();
  for (int32_t level = 0; level < 4; ++level) {
    Ref<IColumnMap> map = column->get_ColumnMap(level);
    // A level without a map is left out, so a column with no maps reads as just its name and type,
    // such as "ID:Int32".
    if (!map) continue;
    text += " " + std::to_string(level) + "=";
    text += CString::IsNullOrEmpty(map->get_PropertyName()) ? "=" + map->get_Expression().ToUtf8()
                                                            : map->get_PropertyName().ToUtf8();
  }
  return text;
}

TEST_F(GanttModuleTest, TheTaskTableHasItsColumnsInOrder) {
  const char* expected[] = {
      "ID:Int32",
      "ActualStart:DateTime 1==min(childs(ActualStart)) 2==min(childs(ActualStart))",
      "ActualStop:DateTime 1==max(childs(ActualStop)) 2==max(childs(ActualStop))",
      "Parent:Int32",
      "Constraint:Unknown",
      "ConstraintDate:DateTime",
      "Description:String",
      "Duration:Timespan 1==sum(childs(Duration)) 2==sum(childs(Duration))",
      "Work:Timespan 0=Duration 1=Duration 2=Duration 3=Duration",
      "CalculatedDuration:Timespan",
      "Start:DateTime 1==min(childs(Start)) 2==min(childs(Start))",
      "Stop:DateTime 1==max(childs(Stop)) 2==max(childs(Stop))",
      "Priority:Int32",  // a whole number, so that a typed priority is read as one
      "Progress:Unknown",
      "Constraint lookup:Unknown",
      "Owner:Interface",
      "TaskType:Int32",
      "Status:Int32",
      "ResourceRequirements:Interface",
      "Predecessors:Interface",
      "ScheduledIntervals:Interface",
      "SortOrder:Int32",
      "Comments:String",
      "Comments2:String",
      "TaskName:String",
  };
  Ref<IDataModelColumnCollection> columns = Module->ProjectDataModel->DataModel()->get_Columns();
  // The counts must match before the loop, which uses the column index on the expected array and
  // would read past its end if the table had more columns.
  ASSERT_EQ(columns->Count(), static_cast<int32_t>(std::size(expected)));
  for (int32_t i = 0; i < columns->Count(); ++i)
    EXPECT_EQ(Describe(Query<IDataModelColumn>(columns->get_Item(i).ToInterface())), expected[i]);
}

TEST_F(GanttModuleTest, ANewModuleHasEngineTwoOnTheApplicationAndNoOpenBracket) {
  EXPECT_EQ(Module->Project()->get_ScheduleEngine().ToInteger(), 2);
  EXPECT_EQ(Module->Project()->get_Application().get(), Application.Application().get());
  EXPECT_EQ(Module->UpdateCount(), 0);
  // No hours per day have been set yet, so durations are neither stretched nor shrunk.
  EXPECT_EQ(Module->DurationFactor(), 1.0);
}

TEST_F(GanttModuleTest, TheOutermostEndUpdateMakesTheFactorFollowTheProjectsDay) {
  // Two brackets are opened and only the second EndUpdate brings the count to zero. The new day of
  // 8 hours is already set when the inner one closes, yet the factor must wait.
  Module->BeginUpdate();
  Module->BeginUpdate();
  SetHoursPerDay(8);
  Module->EndUpdate(true);
  EXPECT_EQ(Module->DurationFactor(), 1.0);  // still inside the outer bracket
  Module->EndUpdate(true);
  EXPECT_EQ(Module->DurationFactor(), 3.0);  // 24 h / 8 h
  EXPECT_EQ(Module->UpdateCount(), 0);

  Module->BeginUpdate();
  // Zero hours cannot serve as a divisor, so the factor falls back to 1. It starts from 3 here,
  // which proves that it was really reset.
  SetHoursPerDay(0);
  // This bracket ends with false where the earlier ones ended with true: the factor is brought up
  // to date in both cases.
  Module->EndUpdate(false);
  EXPECT_EQ(Module->DurationFactor(), 1.0);  // no working day: stored as shown
}

TEST_F(GanttModuleTest, TheFactoryMakesAModuleOfTheApplication) {
  // The factory returns the interface, so the cast checks the concrete class behind it. The
  // application is compared by pointer: it must be the same object, not an equal one.
  Ref<IProjectDataModule> made = MakeRef<TGanttModuleFactory>()->CreateModule(Application.Application());
  ASSERT_TRUE(dynamic_cast<TGanttDataModule*>(made.get()));
  EXPECT_EQ(made->get_Project()->get_Application().get(), Application.Application().get());
}

}  // namespace
}  // namespace zelqo
