// The drum order: tasks in the order they first load a profile, then the tasks that load
// none; the levels that are not built are refused.
#include "scheduler/dbr/TDBRTask_Sorter.h"

#include <gtest/gtest.h>

#include "framework/system/CException.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/testing/ExpectThrow.h"
#include "scheduler/core/TScheduler.h"
#include "scheduler/dbr/TDBRTask_Loader.h"
#include "scheduler/dbr/testing/DBRLoaderFixture.h"
#include "scheduler/testing/S95TestModel.h"
#include "scheduler/testing/TestDates.h"

namespace zelqo {
namespace {

using testing::At;
using testing::ExpectThrow;
using testing::Hours;

class DBRSorterTest : public testing::DBRLoaderFixture {
 public:
  DBRSorterTest() : DBRLoaderFixture(At(2, 0), TimeInterval::Create(At(2, 0), At(7, 0))) {}

 protected:
  // A task of one hour's work per resource, that may not start before day d.
  Ref<ITask> Task(int32_t day, std::initializer_list<Ref<IS95Resource>> resources) {
    Ref<ITask> t = P.Task(nullptr, Hours(1));
    t->set_Constraint(Constraint_SNET);
    t->set_ConstraintDate(At(day, 0));
    for (const Ref<IS95Resource>& resource : resources) P.Require(t, nullptr, resource, Hours(1));
    return t;
  }
  std::vector<CObject> Order(const Ref<TDBRTask_Sorter>& sorter) {
    Ref<ITaskList> order;
    sorter->Sort(Engine, SortDirection(0), order);
    std::vector<CObject> ids;
    for (int32_t i = 0; order && i < order->Count(); ++i) ids.push_back(order->get_Item_task(i)->get_ID());
    return ids;
  }
  Ref<IS95Resource> Press = AddMachine(100, u"Machine"), Drill = AddMachine(101, u"Machine");
};

TEST_F(DBRSorterTest, TasksComeInTheOrderTheyFirstLoadAProfile) {
  Ref<ITask> late = Task(5, {Press}), early = Task(3, {Press});
  Build();
  EXPECT_EQ(Order(MakeRef<TDBRTask_Sorter>(Loader)), (std::vector<CObject>{early->get_ID(), late->get_ID()}));
}

TEST_F(DBRSorterTest, ATaskOnTwoProfilesComesOnce) {
  Ref<ITask> both = Task(3, {Press, Drill});
  Build();
  EXPECT_EQ(Order(MakeRef<TDBRTask_Sorter>(Loader)), (std::vector<CObject>{both->get_ID()}));
}

TEST_F(DBRSorterTest, TasksWithoutLoadFactorFollowAtTheEndEvenWhenMetBefore) {
  // The press is off on day 6: the second requirement of `mixed` has no load factor there.
  Press->get_Profile()->SetInterval(At(6, 0), Window.Stop(), 0.0, AvailabilityPointFlags());
  Ref<ITask> loaded = Task(3, {Drill});
  Ref<ITask> unloaded = Task(6, {Press});
  Build();
  EXPECT_EQ(Order(MakeRef<TDBRTask_Sorter>(Loader)), (std::vector<CObject>{loaded->get_ID(), unloaded->get_ID()}));
}

TEST_F(DBRSorterTest, TasksThatLoadNoProfileComeLast) {
  Ref<ITask> free = Task(2, {}), loaded = Task(4, {Drill});
  Build();
  EXPECT_EQ(Order(MakeRef<TDBRTask_Sorter>(Loader)), (std::vector<CObject>{loaded->get_ID(), free->get_ID()}));
}

TEST_F(DBRSorterTest, ALoaderWithoutProfilesIsAskedToBuildThem) {
  // With no status in the filter nothing is profiled: the tasks only follow at the end.
  Ref<ITask> t = Task(3, {Press});
  Engine->Load(Loader, P.Project);
  auto sorter = MakeRef<TDBRTask_Sorter>(Loader);
  EXPECT_EQ(Order(sorter), std::vector<CObject>{t->get_ID()});
  EXPECT_TRUE(Loader->get_CCRProfiles());
  EXPECT_FALSE(sorter->get_CCRValues());
}

TEST_F(DBRSorterTest, OnlyTheResourceLevelIsBuilt) {
  Build();
  auto sorter = MakeRef<TDBRTask_Sorter>(Loader);
  Ref<ITaskList> order;
  sorter->set_CCRScheduleLevel(CCRLevel_Task);
  ExpectThrow<CException>([&] { sorter->Sort(Engine, SortDirection(0), order); }, u"Method should be reimplemented");
  sorter->set_CCRScheduleLevel(static_cast<CCRLevelFlag>(7));
  ExpectThrow<Exception>([&] { sorter->Sort(Engine, SortDirection(0), order); }, u"Wrong CCRLevel");
}

}  // namespace
}  // namespace zelqo
