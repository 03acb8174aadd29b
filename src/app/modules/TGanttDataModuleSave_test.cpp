// What a project data module records and what its SaveData sends, read from the requests the
// local service received: one record per object however often it changed, deletions that
// cancel what the service never saw, the project first, repaired sort orders, progress, and
// a failed send that keeps the records.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/testing/FakeShell.h"
#include "app/testing/GanttFixture.h"
#include "framework/collections/ICloneable.h"
#include "framework/componentmodel/NotifyCollectionChangedEventArgs.h"
#include "framework/testing/FixedClock.h"
#include "projectmodel/Factory.h"
#include "projectmodel/S95Interfaces.h"

namespace zelqo {
namespace {

using testing::GanttFixture;
namespace gantt = testing::gantt;
using Batch = std::vector<std::string>;

class GanttSave : public GanttFixture {
 public:
  static void ReplaceDependency(TGanttDataModule& module, const Ref<ITaskDependency>& dependency) {
    NotifyCollectionChangedEventArgs e(NotifyCollectionChangedAction::Replace, CObject(dependency),
                                       CObject(dependency));
    module.ProjectDataModelTaskDependenciesChanged(nullptr, &e);
  }
  static void ReplaceRequirement(TGanttDataModule& module, int64_t taskID) {
    // The requirements are keyed by the task itself.
    Ref<IResourceRequirement> requirement =
        module.Project()->TaskResourceRequirements(CObject(TaskOf(module, taskID)))->get_Item_requirement(0);
    NotifyCollectionChangedEventArgs e(NotifyCollectionChangedAction::Replace, CObject(requirement),
                                       CObject(requirement));
    module.ProjectDataModelResourceRequirementsChanged(nullptr, &e);
  }
  // Check's requirement (420): its "Grade" condition removed, as the requirement editor does.
  static void RemoveGradeCondition(TGanttDataModule& module) {
    Ref<IS95ResourceRequirementByClass> check = Query<IS95ResourceRequirementByClass>(RequirementOf(module, 420));
    Ref<IS95ResourceRequirementPropertyList> conditions = check->get_RequirementProperties();
    conditions->Remove(CObject(conditions->FindByPropertyClass(
        check->get_ResourceClass()->get_PropertyClasses()->FindByID(CObject(int64_t{32})))));
  }
  // Check's requirement edited as a grid edits it: a copy with units, committed in its place.
  static void GridSetsCheckUnits(TGanttDataModule& module, double units) {
    Ref<IResourceRequirementList> requirements = module.Project()->get_ResourceRequirements();
    Ref<IResourceRequirement> check = RequirementOf(module, 420);
    Ref<IResourceRequirement> copy = Query<IResourceRequirement>(Query<ICloneable>(check)->Clone().ToInterface());
    copy->set_Units(units);
    requirements->set_Item(requirements->IndexOf(CObject(check)), CObject(copy));
  }
  static Ref<ITaskDependency> DependencyOf(TGanttDataModule& module, int64_t taskID) {
    return module.Project()->GetPredecessors(CObject(TaskOf(module, taskID)))->get_Item_dependency(0);
  }
  // Sort orders by row, set as a load would set them (nothing recorded).
  static void SetRowSortOrders(TGanttDataModule& module, const std::vector<int32_t>& orders) {
    Ref<ITaskList> tasks = module.Project()->get_Tasks();
    module.BeginUpdate();
    for (size_t i = 0; i < orders.size(); ++i)
      Query<IExtendedTask>(tasks->get_Item_task(static_cast<int32_t>(i)))->set_SortOrder(orders[i]);
    module.EndUpdate(true);
  }
  // A new task at the end of the table, made by the module's AddingNewTask.
  static Ref<ITask> AddTask(TGanttDataModule& module) {
    Ref<IDataModel> table = module.ProjectDataModel->DataModel();
    Ref<IDataRow> row = table->AddNew(nullptr, InsertPosition(2));
    table->EndEdit(row.get());
    return Query<ITask>(row->get_Data().ToInterface());
  }
};

struct SaveCase {
  const char* name;
  int64_t project;
  std::function<void(GanttSave&, TGanttDataModule&)> edit;
  Batch sent;  // empty: no request at all
};

TEST_F(GanttSave, WhatASaveSends) {
  const SaveCase cases[] = {
      {"a new task edited twice and deleted", gantt::FrameProject,
       [](GanttSave&, TGanttDataModule& m) {
         Ref<ITask> task = AddTask(m);
         ASSERT_LT(task->get_ID().ToInt64(), 0);
         Edit(m, task, u"Description", CObject(CString(u"one")));
         Edit(m, task, u"Description", CObject(CString(u"two")));
         m.DeleteTask(task);
       },
       {}},
      {"a stored task edited twice and deleted", gantt::FrameProject,
       [](GanttSave&, TGanttDataModule& m) {
         Ref<ITask> task = TaskOf(m, gantt::PaintTask);
         Edit(m, task, u"Description", CObject(CString(u"one")));
         Edit(m, task, u"Description", CObject(CString(u"two")));
         m.DeleteTask(task);
       },
       {"Task:113:3"}},
      {"five records of one dependency", gantt::FrameProject,
       [](GanttSave& t, TGanttDataModule& m) {
         for (int i = 0; i < 5; ++i) t.ReplaceDependency(m, DependencyOf(m, gantt::WeldTask));
       },
       {"Dependency:120:1"}},
      {"records of the requirements of two tasks", gantt::DirectionProject,
       [](GanttSave& t, TGanttDataModule& m) {
         t.ReplaceRequirement(m, 402);
         t.ReplaceRequirement(m, 401);
         t.ReplaceRequirement(m, 402);
       },
       {"ResourceRequirement:421:1", "ResourceRequirement:420:1"}},
      {"a requirement deleted after one of its conditions", gantt::DirectionProject,
       [](GanttSave& t, TGanttDataModule& m) {
         t.RemoveGradeCondition(m);
         m.Project()->get_ResourceRequirements()->Remove(CObject(RequirementOf(m, 420)));
       },
       {"ResourceRequirement:420:3"}},
      {"a project property change and task edits", gantt::FrameProject,
       [](GanttSave&, TGanttDataModule& m) {
         Edit(m, TaskOf(m, gantt::WeldTask), u"Description", CObject(CString(u"Weld twice")));
         m.Project()->set_Description(u"Frame, revised");
         Edit(m, TaskOf(m, gantt::CutTask), u"Description", CObject(CString(u"Cut twice")));
       },
       {"Project:100:1", "Task:112:1", "Task:111:1"}},
      {"sort orders out of step", gantt::OrdersProject,
       [](GanttSave&, TGanttDataModule& m) {
         SetRowSortOrders(m, {0, 0, 5, 3});
         Edit(m, TaskOf(m, 201), u"Description", CObject(CString(u"A2")));
       },
       {"Task:201:1", "Task:202:1", "Task:203:1"}},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = SentBatches().size();
    Ref<TGanttDataModule> module = Loaded(c.project);
    try {
      c.edit(*this, *module);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
      continue;
    }
    ASSERT_TRUE(module->DataChanged());
    module->SaveData();
    const auto batches = SentBatches();
    if (c.sent.empty()) {
      EXPECT_EQ(batches.size(), before);
    } else {
      ASSERT_EQ(batches.size(), before + 1);
      EXPECT_EQ(LastBatch(), c.sent);
    }
    EXPECT_FALSE(module->DataChanged());
    EXPECT_EQ(module->UpdateCount(), 0);
    EXPECT_TRUE(module->DataModelViewDataset->Active());
    module->Unload();
  }
}

TEST_F(GanttSave, RepairedSortOrdersGoOutWithTheirNewValues) {
  Ref<TGanttDataModule> module = Loaded(gantt::OrdersProject);
  SetRowSortOrders(*module, {0, 0, 5, 3});
  Edit(*module, TaskOf(*module, 201), u"Description", CObject(CString(u"A2")));
  module->SaveData();
  auto batch = SentBatches().back();
  std::vector<std::pair<int64_t, int32_t>> orders;
  for (int32_t i = 0; i < batch->get_Count(); ++i) {
    Ref<contract::Task> task = Query<contract::Task>(Ref<TROComplexType>(batch->get_Items(i)));
    orders.emplace_back(task->get_ID(), task->get_SortOrder());
  }
  // Rows 201, 202, 204, 203: the second and the fourth are repaired.
  EXPECT_EQ(orders, (std::vector<std::pair<int64_t, int32_t>>{{201, 0}, {202, 1}, {203, 6}}));
}

TEST_F(GanttSave, ProgressCountsEveryTenthRecordAndEndsWithMinusOnes) {
  struct Progress {
    std::vector<std::vector<int32_t>> calls;
    void Report(TObject*, ScheduleProgressEventArgs* e) { calls.push_back({e->Phase(), e->Position(), e->MaxPos()}); }
  } progress;
  Ref<TGanttDataModule> module = Loaded(gantt::FrameProject);
  module->set_OnProgress(ScheduleProgressEventHandler::Of<&Progress::Report>(&progress));
  module->SaveData();
  EXPECT_TRUE(progress.calls.empty());  // an empty cache: not even the end signal

  for (int i = 0; i < 25; ++i)
    Edit(*module, TaskOf(*module, i % 2 ? gantt::CutTask : gantt::WeldTask), u"Priority", CObject(100 + i));
  ASSERT_EQ(module->ChangeCache()->Count(), 25);
  module->SaveData();
  EXPECT_EQ(progress.calls,
            (std::vector<std::vector<int32_t>>{{2, 0, 25}, {2, 10, 25}, {2, 20, 25}, {-1, -1, -1}}));
}

TEST_F(GanttSave, ASaveWithoutAnswerKeepsTheRecordsAndTheNextSaveSendsThemOnce) {
  Ref<TGanttDataModule> module = Loaded(gantt::FrameProject);
  Edit(*module, TaskOf(*module, gantt::CutTask), u"Description", CObject(CString(u"Cut again")));
  Service->FailNext(1, service::FailMode::Garbage);
  module->SaveData();
  EXPECT_TRUE(module->DataChanged());
  EXPECT_EQ(Prompt.Prompt->Boxes.size(), 1u);  // the client showed its server error
  ASSERT_EQ(module->ChangeCache()->Count(), 1);
  EXPECT_FALSE(AsDataUpdate(module->ChangeCache()->get_Item(0))->get_IsHandled());

  module->SaveData();
  EXPECT_EQ(LastBatch(), (Batch{"Task:111:1"}));
  EXPECT_FALSE(module->DataChanged());
}

TEST_F(GanttSave, AConditionRemovedBeforeAGridEditGoesOutWithTheEditedCopy) {
  Ref<TGanttDataModule> module = Loaded(gantt::DirectionProject);
  RemoveGradeCondition(*module);
  GridSetsCheckUnits(*module, 2);
  module->SaveData();
  ASSERT_EQ(LastBatch(), (Batch{"ResourceRequirement:420:1"}));
  auto sent = Query<contract::ResourceRequirement>(SentBatches().back()->get_Items(0));
  EXPECT_EQ(sent->get_Units(), 2);
  ASSERT_EQ(sent->get_Properties()->get_Count(), 1);
  EXPECT_EQ(sent->get_Properties()->get_Items(0)->get_PropertyID(), 31);
  EXPECT_FALSE(module->DataChanged());
}

TEST_F(GanttSave, AChildOfANewParentGoesAfterItsParentInTheSameSave) {
  Ref<TGanttDataModule> module = Loaded(gantt::FrameProject);
  Ref<IDataModel> table = module->ProjectDataModel->DataModel();
  // The child's record comes first in the cache: it was edited before its parent was.
  Ref<ITask> parent = AddTask(*module);
  Ref<IDataRow> childRow = table->AddNew(parent->get_Row().get(), InsertPosition(3));
  table->EndEdit(childRow.get());
  Ref<ITask> child = Query<ITask>(childRow->get_Data().ToInterface());
  module->CancelUpdates();
  Edit(*module, child, u"Description", CObject(CString(u"child")));
  Edit(*module, parent, u"Description", CObject(CString(u"parent")));
  const int64_t parentID = parent->get_ID().ToInt64(), childID = child->get_ID().ToInt64();
  module->SaveData();
  EXPECT_EQ(LastBatch(), (Batch{"Task:" + std::to_string(parentID) + ":2", "Task:" + std::to_string(childID) + ":2"}));
  EXPECT_FALSE(module->DataChanged());
}

}  // namespace
}  // namespace zelqo

namespace zelqo {
namespace {

using testing::FakeShellScope;

class MasterProjects : public GanttSave {
 protected:
  FakeShellScope Shell;
};

TEST_F(MasterProjects, AProjectMadeInThePropertiesDialogIsAddedAndSent) {
  Shell.Shell->EditProperties = [](TGanttDataModule& module) { module.Project()->set_Description(u"New hall"); };
  const int32_t before = Master->Projects()->Count();
  const int32_t index = Master->AddProject();
  ASSERT_EQ(index, before);
  ASSERT_EQ(Master->Projects()->Count(), before + 1);
  Ref<IProject> project = Query<IProject>(Master->Projects()->get_Item(index).ToInterface());
  EXPECT_EQ(project->get_Description().ToUtf8(), "New hall");
  ASSERT_EQ(LastBatch().size(), 1u);
  EXPECT_EQ(LastBatch()[0].substr(0, 8), "Project:");
  EXPECT_EQ(LastBatch()[0].substr(LastBatch()[0].size() - 2), ":2");  // inserted
}

TEST_F(MasterProjects, ADialogThatChangesNothingAddsNoProject) {
  const int32_t before = Master->Projects()->Count();
  EXPECT_EQ(Master->AddProject(), -1);
  EXPECT_EQ(Master->Projects()->Count(), before);
  EXPECT_TRUE(SentBatches().empty());
}

TEST_F(MasterProjects, EditedPropertiesAreSentAndTheListShowsThemAnew) {
  Shell.Shell->EditProperties = [](TGanttDataModule& module) { module.Project()->set_Description(u"Frame, v2"); };
  Ref<IProject> project = ModuleOf(gantt::FrameProject)->Project();
  int replaced = 0;
  struct Listener {
    int* count;
    void Changed(TObject*, NotifyCollectionChangedEventArgs* e) {
      if (e->Action() == NotifyCollectionChangedAction::Replace) ++*count;
    }
  } listener{&replaced};
  Master->Projects()->get_CollectionChanged()->Add(
      NotifyCollectionChangedEventHandlerProc::Of<&Listener::Changed>(&listener));
  Master->EditProjectProperties(project);
  Master->Projects()->get_CollectionChanged()->Remove(
      NotifyCollectionChangedEventHandlerProc::Of<&Listener::Changed>(&listener));
  EXPECT_EQ(LastBatch(), (Batch{"Project:100:1"}));
  EXPECT_EQ(replaced, 2);  // the merge of the answer, then the module's own Replace
}

TEST_F(GanttSave, AReschedulesRecordsGoOutOnePerMovedTask) {
  FixedClock clock(CDateTime::Create(2026, 3, 1, 12, 0, 0, 0), CTimeSpan());
  ScopedClock installed(clock);
  Ref<TGanttDataModule> module = Loaded(gantt::DirectionProject);
  module->BeginUpdate();
  Query<IExtendedProjectDataModel>(module->Project())->set_StartDateType(2);
  Query<IExtendedProjectDataModel>(module->Project())->set_EndDateType(1);
  module->EndUpdate(true);
  module->Reschedule({}, {});
  module->SaveData();
  // In the order of the engine's schedule data.
  EXPECT_EQ(LastBatch(), (Batch{"Task:402:1", "Task:401:1"}));
}

// The predecessor editor writes a relation or lag into the dependency itself: the module
// must send that edit, or the service keeps the old values.
TEST_F(GanttSave, AnEditedDependencyReachesTheServiceAndComesBackAfterAReload) {
  Ref<TGanttDataModule> module = Loaded(gantt::FrameProject);
  EXPECT_FALSE(module->DataChanged());
  Ref<ITaskDependency> dependency = DependencyOf(*module, gantt::WeldTask);
  ASSERT_EQ(dependency->get_ID(), CObject(gantt::CutToWeld));
  const CTimeSpan lag(3 * CTimeSpan::TicksPerHour);
  ASSERT_NE(dependency->get_Relation(), DependencyType(Relation_StartStart));
  ASSERT_NE(dependency->get_Lag().Ticks(), lag.Ticks());
  dependency->set_Relation(DependencyType(Relation_StartStart));
  dependency->set_Lag(lag);
  ASSERT_TRUE(module->DataChanged());
  module->SaveData();
  EXPECT_EQ(LastBatch(), (Batch{"Dependency:120:1"}));
  EXPECT_FALSE(module->DataChanged());
  module->Unload();

  const size_t sent = SentBatches().size();
  Ref<TGanttDataModule> reloaded = Loaded(gantt::FrameProject);
  Ref<ITaskDependency> stored = DependencyOf(*reloaded, gantt::WeldTask);
  EXPECT_NE(stored.get(), dependency.get());
  EXPECT_EQ(stored->get_Relation(), DependencyType(Relation_StartStart));
  EXPECT_EQ(stored->get_Lag().Ticks(), lag.Ticks());
  // A project loaded and left alone records and sends nothing.
  EXPECT_FALSE(reloaded->DataChanged());
  reloaded->SaveData();
  EXPECT_EQ(SentBatches().size(), sent);
  reloaded->Unload();
}

}  // namespace
}  // namespace zelqo
