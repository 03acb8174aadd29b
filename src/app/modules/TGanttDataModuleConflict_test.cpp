// Two clients changing one object (a task, a link, a resource requirement, the project's own
// values): the planner's module holds an unsaved change of it while another client saves the
// same object at the wire. Whether the other's version reaches the module through the
// service's push before the planner saves, or the planner's save comes first and is refused,
// neither change is lost: the planner's changed fields stay on top of the newer version, a
// refused change stays pending and the next save stores it.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/testing/TwoClientsOnOneObject.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TimeInterval.h"
#include "remote/mapping/WireValues.h"

namespace zelqo {
namespace {

namespace gantt = testing::gantt;
using Lines = std::vector<std::string>;
using testing::OtherClient;

constexpr int64_t Hour = CTimeSpan::TicksPerHour;
// The Direction project's requirement of its task Check.
constexpr int64_t CheckRequirement = 420;

Ref<contract::Timespan> Span(int64_t ticks) {
  auto span = MakeRef<contract::Timespan>();
  span->set_Ticks(ticks);
  return span;
}

void SetDuration(contract::Task& task, int64_t ticks) { task.set_Duration(Span(ticks)); }

int64_t TicksOf(const Ref<contract::Timespan>& span) { return span ? span->get_Ticks() : 0; }

std::string Hours(int64_t ticks) { return std::to_string(ticks / Hour) + "h"; }

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// The project's window stop as a date ("2026-04-30").
std::string Day(const CDateTime& date) {
  if (date == CDateTime::MinValue()) return "none";
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.Year(), date.Month(), date.Day());
  return text;
}

const CDateTime AprilEnd = CDateTime::Create(2026, 4, 30, CTimeSpan(17 * Hour));
const CDateTime MayEnd = CDateTime::Create(2026, 5, 29, CTimeSpan(17 * Hour));

Ref<contract::DateTime64> Date(const CDateTime& date) {
  auto wire = MakeRef<contract::DateTime64>();
  wire->set_Ticks(date.Ticks());
  return wire;
}

Ref<ITaskDependency> CutToWeldOf(TGanttDataModule& module) {
  Ref<ITask> weld = module.Project()->Lookup(CObject(gantt::WeldTask));
  Ref<ITaskDependencyList> links = weld ? module.Project()->GetPredecessors(CObject(weld)) : nullptr;
  for (int32_t i = 0; links && i < links->Count(); ++i)
    if (links->get_Item_dependency(i)->get_ID() == CObject(gantt::CutToWeld)) return links->get_Item_dependency(i);
  return nullptr;
}

Ref<IResourceRequirement> CheckRequirementOf(TGanttDataModule& module) {
  return testing::GanttFixture::RequirementOf(module, CheckRequirement);
}

// One object that both clients change: where it is, the planner's change and deletion of it
// in the module, and its fields in the module and in the service as one text ("" when gone).
struct Subject {
  int64_t project;
  std::function<Ref<IInterface>(TGanttDataModule&)> find;
  std::function<void(TGanttDataModule&)> plannerEdit;
  std::function<void(TGanttDataModule&)> plannerDelete;  // none for the project
  std::function<std::string(TGanttDataModule&)> shown;
  std::function<std::string(OtherClient&)> stored;
  // The update-errors line of the planner's refused change.
  std::string refusal;
};

// Cut's description and duration; the planner sets the duration to 3 days.
Subject CutTask() {
  return {gantt::FrameProject,
          [](TGanttDataModule& m) -> Ref<IInterface> { return m.Project()->Lookup(CObject(gantt::CutTask)); },
          [](TGanttDataModule& m) {
            testing::GanttFixture::Edit(m, m.Project()->Lookup(CObject(gantt::CutTask)), u"Duration",
                                        CTimeSpan(72 * Hour).ToCObject());
          },
          [](TGanttDataModule& m) { m.DeleteTask(m.Project()->Lookup(CObject(gantt::CutTask))); },
          [](TGanttDataModule& m) -> std::string {
            Ref<ITask> cut = m.Project()->Lookup(CObject(gantt::CutTask));
            return cut ? cut->get_Description().ToUtf8() + "|" + Hours(cut->get_Duration().Ticks()) : "";
          },
          [](OtherClient& other) -> std::string {
            Ref<contract::Task> cut = other.Task(gantt::FrameProject, gantt::CutTask);
            return cut ? cut->get_Description().ToUtf8() + "|" + Hours(TicksOf(cut->get_Duration())) : "";
          },
          "Task|Failed to update task 'Cut'"};
}

// The link Cut -> Weld: its relation and lag; the planner sets the lag to 3 hours.
Subject CutToWeldLink() {
  return {gantt::FrameProject, [](TGanttDataModule& m) -> Ref<IInterface> { return CutToWeldOf(m); },
          [](TGanttDataModule& m) { CutToWeldOf(m)->set_Lag(CTimeSpan(3 * Hour)); },
          [](TGanttDataModule& m) { m.Project()->get_Dependencies()->Remove(CObject(CutToWeldOf(m))); },
          [](TGanttDataModule& m) -> std::string {
            Ref<ITaskDependency> link = CutToWeldOf(m);
            return link ? std::to_string(link->get_Relation().ToInteger()) + "|" + Hours(link->get_Lag().Ticks()) : "";
          },
          [](OtherClient& other) -> std::string {
            Ref<contract::Dependency> link = other.Dependency(gantt::FrameProject, gantt::CutToWeld);
            return link ? std::to_string(link->get_Relation()) + "|" + Hours(TicksOf(link->get_Lag())) : "";
          },
          "Dependency|Could not update the relation between predecessor '111' and successor '112'"};
}

// Check's requirement: its units and duration; the planner sets the units to 2.
Subject CheckNeedsAWelder() {
  return {gantt::DirectionProject, [](TGanttDataModule& m) -> Ref<IInterface> { return CheckRequirementOf(m); },
          [](TGanttDataModule& m) { CheckRequirementOf(m)->set_Units(2); },
          [](TGanttDataModule& m) { m.Project()->get_ResourceRequirements()->Remove(CObject(CheckRequirementOf(m))); },
          [](TGanttDataModule& m) -> std::string {
            Ref<IResourceRequirement> requirement = CheckRequirementOf(m);
            return requirement ? Number(requirement->get_Units()) + "|" +
                                     Hours(Query<IS95ResourceRequirement>(requirement)->get_Duration().Ticks())
                               : "";
          },
          [](OtherClient& other) -> std::string {
            Ref<contract::ResourceRequirement> requirement = other.Requirement(gantt::DirectionProject, CheckRequirement);
            return requirement ? Number(requirement->get_Units()) + "|" + Hours(TicksOf(requirement->get_Duration()))
                               : "";
          },
          "Resource requirement|Could not update the resource requirement 'Welder'"};
}

// The Frame project's description and window end; the planner ends the window in April.
Subject FrameProperties() {
  return {gantt::FrameProject, [](TGanttDataModule& m) -> Ref<IInterface> { return m.Project(); },
          [](TGanttDataModule& m) {
            m.Project()->set_Window(TimeInterval::Create(m.Project()->get_Window().Start(), AprilEnd));
          },
          nullptr,
          [](TGanttDataModule& m) -> std::string {
            return m.Project()->get_Description().ToUtf8() + "|" + Day(m.Project()->get_Window().Stop());
          },
          [](OtherClient& other) -> std::string {
            Ref<contract::Project> frame = other.Project(gantt::FrameProject);
            return frame->get_Description().ToUtf8() + "|" + Day(WireDateToDateTime(frame->get_Stop()));
          },
          "Project|Failed to update project 'Frame'"};
}

// A case's name as a test's: its letters and digits.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  for (const char* p = info.param.name; *p; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
  return name;
}

class TwoClientsOnOneObject : public testing::TwoClientsOnOneObject {
 protected:
  // Waits for the push of the other's save: a newer version of the object, or its end.
  void ProcessPushOf(const Subject& subject, TGanttDataModule& module, int64_t loaded, bool deleted) {
    ProcessPushesUntil([&] {
      Ref<IInterface> object = subject.find(module);
      return deleted ? !object : VersionOf(object) > loaded;
    });
  }
};

using TwoClientsOnOneTask = TwoClientsOnOneObject;

struct PushCase {
  const char* name;
  Subject (*subject)();
  bool plannerEdits;
  // The other's save of the object; true when stored.
  std::function<bool(OtherClient&)> otherSaves;
  bool deletedThere;
  // The object's fields in the module after the push and in the service after the
  // planner's next save ("" when gone).
  std::string expected;
  // The planner's change is still to be saved; one of an object the other deleted goes with it
  // (the planner is told).
  bool pendingAfterPush;
};

void PrintTo(const PushCase& c, std::ostream* out) { *out << c.name; }

class OtherSavesFirst : public TwoClientsOnOneObject, public ::testing::WithParamInterface<PushCase> {};

TEST_P(OtherSavesFirst, ThePushKeepsThePlannersChangeAndTheNextSaveStoresBoth) {
  const PushCase& c = GetParam();
  const Subject subject = c.subject();
  Ref<TGanttDataModule> module = Loaded(subject.project);
  const int64_t loaded = VersionOf(subject.find(*module));
  if (c.plannerEdits) subject.plannerEdit(*module);
  ASSERT_EQ(module->DataChanged(), c.plannerEdits);
  Service->WaitForHeldPoll();
  ASSERT_TRUE(c.otherSaves(*Other));

  ProcessPushOf(subject, *module, loaded, c.deletedThere);
  EXPECT_EQ(subject.shown(*module), c.expected);
  EXPECT_EQ(module->DataChanged(), c.pendingAfterPush);

  module->SaveData();
  EXPECT_TRUE(Shell.Shell->UpdateErrors.empty()) << Shell.Shell->UpdateErrors.front().front();
  EXPECT_FALSE(module->DataChanged());
  EXPECT_EQ(subject.stored(*Other), c.expected);
}

bool OtherSavesTask(OtherClient& other, contract::UpdateState state, const std::function<void(contract::Task&)>& change) {
  return other.Save(gantt::FrameProject, gantt::CutTask, state, change);
}
bool OtherSavesLink(OtherClient& other, contract::UpdateState state,
                    const std::function<void(contract::Dependency&)>& change) {
  return other.Save(other.Dependency(gantt::FrameProject, gantt::CutToWeld), state, change);
}
bool OtherSavesRequirement(OtherClient& other, contract::UpdateState state,
                           const std::function<void(contract::ResourceRequirement&)>& change) {
  return other.Save(other.Requirement(gantt::DirectionProject, CheckRequirement), state, change);
}
bool OtherSavesProject(OtherClient& other, const std::function<void(contract::Project&)>& change) {
  return other.Save(other.Project(gantt::FrameProject), contract::UpdateState_Modified, change);
}

constexpr auto Modified = contract::UpdateState_Modified;
constexpr auto Deleted = contract::UpdateState_Deleted;

INSTANTIATE_TEST_SUITE_P(
    Cases, OtherSavesFirst,
    ::testing::Values(
        // A task: the planner sets Cut's duration to 3 days (from 8 hours).
        PushCase{"task the other changed another field", CutTask, true,
                 [](OtherClient& o) {
                   return OtherSavesTask(o, Modified, [](contract::Task& t) { t.set_Description(CString(u"Cut and deburr")); });
                 },
                 false, "Cut and deburr|72h", true},
        PushCase{"task the other changed the same field", CutTask, true,
                 [](OtherClient& o) { return OtherSavesTask(o, Modified, [](contract::Task& t) { SetDuration(t, 2 * Hour); }); },
                 false, "Cut|72h", true},
        PushCase{"task the other deleted it", CutTask, true,
                 [](OtherClient& o) { return OtherSavesTask(o, Deleted, [](contract::Task&) {}); }, true, "", false},
        PushCase{"task nothing pending here", CutTask, false,
                 [](OtherClient& o) {
                   return OtherSavesTask(o, Modified, [](contract::Task& t) {
                     t.set_Description(CString(u"Cut and deburr"));
                     SetDuration(t, 2 * Hour);
                   });
                 },
                 false, "Cut and deburr|2h", false},
        // A link: the planner sets the lag of Cut -> Weld to 3 hours (finish-start, no lag).
        PushCase{"link the other changed another field", CutToWeldLink, true,
                 [](OtherClient& o) { return OtherSavesLink(o, Modified, [](contract::Dependency& d) { d.set_Relation(1); }); },
                 false, "1|3h", true},
        PushCase{"link the other changed the same field", CutToWeldLink, true,
                 [](OtherClient& o) {
                   return OtherSavesLink(o, Modified, [](contract::Dependency& d) { d.set_Lag(Span(Hour)); });
                 },
                 false, "0|3h", true},
        PushCase{"link the other deleted it", CutToWeldLink, true,
                 [](OtherClient& o) { return OtherSavesLink(o, Deleted, [](contract::Dependency&) {}); }, true, "", false},
        PushCase{"link nothing pending here", CutToWeldLink, false,
                 [](OtherClient& o) {
                   return OtherSavesLink(o, Modified, [](contract::Dependency& d) {
                     d.set_Relation(1);
                     d.set_Lag(Span(Hour));
                   });
                 },
                 false, "1|1h", false},
        // A requirement: the planner sets the units of Check's welder to 2 (from 1).
        PushCase{"requirement the other changed another field", CheckNeedsAWelder, true,
                 [](OtherClient& o) {
                   return OtherSavesRequirement(o, Modified,
                                                [](contract::ResourceRequirement& r) { r.set_Duration(Span(6 * Hour)); });
                 },
                 false, "2|6h", true},
        PushCase{"requirement the other changed the same field", CheckNeedsAWelder, true,
                 [](OtherClient& o) {
                   return OtherSavesRequirement(o, Modified, [](contract::ResourceRequirement& r) { r.set_Units(3); });
                 },
                 false, "2|4h", true},
        PushCase{"requirement the other deleted it", CheckNeedsAWelder, true,
                 [](OtherClient& o) { return OtherSavesRequirement(o, Deleted, [](contract::ResourceRequirement&) {}); },
                 true, "", false},
        PushCase{"requirement nothing pending here", CheckNeedsAWelder, false,
                 [](OtherClient& o) {
                   return OtherSavesRequirement(o, Modified, [](contract::ResourceRequirement& r) {
                     r.set_Units(3);
                     r.set_Duration(Span(6 * Hour));
                   });
                 },
                 false, "3|6h", false},
        // The project: the planner ends Frame's window on 30 April (it had no end).
        PushCase{"project the other changed another field", FrameProperties, true,
                 [](OtherClient& o) {
                   return OtherSavesProject(o, [](contract::Project& p) { p.set_Description(CString(u"Frame B")); });
                 },
                 false, "Frame B|2026-04-30", true},
        PushCase{"project the other changed the same field", FrameProperties, true,
                 [](OtherClient& o) { return OtherSavesProject(o, [](contract::Project& p) { p.set_Stop(Date(MayEnd)); }); },
                 false, "Frame|2026-04-30", true},
        PushCase{"project nothing pending here", FrameProperties, false,
                 [](OtherClient& o) {
                   return OtherSavesProject(o, [](contract::Project& p) {
                     p.set_Description(CString(u"Frame B"));
                     p.set_Stop(Date(MayEnd));
                   });
                 },
                 false, "Frame B|2026-05-29", false}),
    CaseName<PushCase>);

// The planner's window end stays with its kind: a fixed end, as the properties dialog set it.
TEST_F(TwoClientsOnOneObject, AKeptWindowEndStaysAFixedEnd) {
  Ref<TGanttDataModule> module = Loaded(gantt::FrameProject);
  Ref<IExtendedProjectDataModel> frame = Query<IExtendedProjectDataModel>(module->Project());
  const int64_t loaded = VersionOf(module->Project());
  ASSERT_NE(frame->get_EndDateType(), 1);
  FrameProperties().plannerEdit(*module);
  frame->set_EndDateType(1);
  Service->WaitForHeldPoll();
  ASSERT_TRUE(OtherSavesProject(*Other, [](contract::Project& p) { p.set_Description(CString(u"Frame B")); }));
  ProcessPushesUntil([&] { return VersionOf(module->Project()) > loaded; });
  EXPECT_EQ(Day(module->Project()->get_Window().Stop()), "2026-04-30");
  EXPECT_EQ(frame->get_EndDateType(), 1);
}

TEST_F(TwoClientsOnOneTask, ARefusedSaveKeepsTheChangePendingAndTheSaveAfterThePushStoresIt) {
  Ref<TGanttDataModule> module = Loaded(gantt::FrameProject);
  Ref<ITask> cut = TaskOf(*module, gantt::CutTask);
  const int64_t loaded = VersionOf(cut);
  Edit(*module, cut, u"Duration", CTimeSpan(72 * Hour).ToCObject());
  ASSERT_TRUE(Other->Save(gantt::FrameProject, gantt::CutTask, contract::UpdateState_Modified,
                          [](contract::Task& t) { t.set_Description(CString(u"Cut and deburr")); }));

  // The planner saves before the push came in: the service refuses the older version.
  module->SaveData();
  EXPECT_EQ(Shell.Shell->UpdateErrors, (std::vector<Lines>{{"Task|Failed to update task 'Cut'"}}));
  EXPECT_TRUE(module->DataChanged());
  EXPECT_EQ(cut->get_Duration().Ticks(), 72 * Hour);
  EXPECT_EQ(Other->Task(gantt::FrameProject, gantt::CutTask)->get_Duration()->get_Ticks(), 8 * Hour);

  ProcessPushesUntil([&] { return VersionOf(cut) > loaded; });
  EXPECT_EQ(cut->get_Description().ToUtf8(), "Cut and deburr");
  EXPECT_EQ(cut->get_Duration().Ticks(), 72 * Hour);
  module->SaveData();
  EXPECT_EQ(Shell.Shell->UpdateErrors.size(), 1u);
  EXPECT_FALSE(module->DataChanged());
  Ref<contract::Task> stored = Other->Task(gantt::FrameProject, gantt::CutTask);
  EXPECT_EQ(stored->get_Description().ToUtf8(), "Cut and deburr");
  EXPECT_EQ(stored->get_Duration()->get_Ticks(), 72 * Hour);

  // What the planner saved is now the service's state of the task: the other's next change
  // of the duration is taken whole, beside the planner's next unsaved rename.
  Edit(*module, cut, u"Description", CObject(CString(u"Cut twice")));
  ASSERT_TRUE(Other->Save(gantt::FrameProject, gantt::CutTask, contract::UpdateState_Modified,
                          [](contract::Task& t) { SetDuration(t, 4 * Hour); }));
  const int64_t saved = VersionOf(cut);
  ProcessPushesUntil([&] { return VersionOf(cut) > saved; });
  EXPECT_EQ(cut->get_Description().ToUtf8(), "Cut twice");
  EXPECT_EQ(cut->get_Duration().Ticks(), 4 * Hour);
}

struct RefusedCase {
  const char* name;
  Subject (*subject)();
  // The other's save of another field than the planner's.
  std::function<bool(OtherClient&)> otherSaves;
  std::string planners;  // the object's fields after the refusal
  std::string merged;    // after the push, and stored by the next save
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class PlannerSavesFirst : public TwoClientsOnOneObject, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(PlannerSavesFirst, TheRefusedChangeStaysAndIsStoredOnTheNewerVersion) {
  const RefusedCase& c = GetParam();
  const Subject subject = c.subject();
  Ref<TGanttDataModule> module = Loaded(subject.project);
  const int64_t loaded = VersionOf(subject.find(*module));
  subject.plannerEdit(*module);
  Service->WaitForHeldPoll();
  ASSERT_TRUE(c.otherSaves(*Other));

  module->SaveData();
  EXPECT_EQ(Shell.Shell->UpdateErrors, (std::vector<Lines>{{subject.refusal}}));
  EXPECT_TRUE(module->DataChanged());
  EXPECT_EQ(subject.shown(*module), c.planners);

  ProcessPushOf(subject, *module, loaded, false);
  EXPECT_EQ(subject.shown(*module), c.merged);
  module->SaveData();
  EXPECT_EQ(Shell.Shell->UpdateErrors.size(), 1u);
  EXPECT_FALSE(module->DataChanged());
  EXPECT_EQ(subject.stored(*Other), c.merged);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlannerSavesFirst,
    ::testing::Values(
        RefusedCase{"link", CutToWeldLink,
                    [](OtherClient& o) {
                      return OtherSavesLink(o, Modified, [](contract::Dependency& d) { d.set_Relation(1); });
                    },
                    "0|3h", "1|3h"},
        RefusedCase{"requirement", CheckNeedsAWelder,
                    [](OtherClient& o) {
                      return OtherSavesRequirement(o, Modified,
                                                   [](contract::ResourceRequirement& r) { r.set_Duration(Span(6 * Hour)); });
                    },
                    "2|4h", "2|6h"},
        RefusedCase{"project", FrameProperties,
                    [](OtherClient& o) {
                      return OtherSavesProject(o, [](contract::Project& p) { p.set_Description(CString(u"Frame B")); });
                    },
                    "Frame|2026-04-30", "Frame B|2026-04-30"}),
    CaseName<RefusedCase>);

TEST_F(TwoClientsOnOneTask, ARefusedDeletionIsNotKeptAndTheOthersVersionComesBack) {
  Ref<TGanttDataModule> module = Loaded(gantt::FrameProject);
  module->DeleteTask(TaskOf(*module, gantt::PaintTask));
  ASSERT_TRUE(Other->Save(gantt::FrameProject, gantt::PaintTask, contract::UpdateState_Modified,
                          [](contract::Task& t) { t.set_Description(CString(u"Paint red")); }));
  module->SaveData();
  EXPECT_EQ(Shell.Shell->UpdateErrors.size(), 1u);
  EXPECT_FALSE(module->DataChanged());
  ProcessPushesUntil([&] { return TaskOf(*module, gantt::PaintTask) != nullptr; });
  EXPECT_EQ(TaskOf(*module, gantt::PaintTask)->get_Description().ToUtf8(), "Paint red");
}

struct DeletedHereCase {
  const char* name;
  Subject (*subject)();
  // The other's change of the object the planner deleted.
  std::function<bool(OtherClient&)> otherSaves;
  std::string others;  // the object's fields after the push, and as stored after the save
};

void PrintTo(const DeletedHereCase& c, std::ostream* out) { *out << c.name; }

class DeletedHereChangedThere : public TwoClientsOnOneObject, public ::testing::WithParamInterface<DeletedHereCase> {};

// The push brings the other's version back; the planner's deletion, sent on the version it
// rested on, is refused and named, and not kept: the other's change stays.
TEST_P(DeletedHereChangedThere, TheOthersVersionComesBackAndTheRefusedDeletionIsNamed) {
  const DeletedHereCase& c = GetParam();
  const Subject subject = c.subject();
  Ref<TGanttDataModule> module = Loaded(subject.project);
  subject.plannerDelete(*module);
  ASSERT_EQ(subject.shown(*module), "");
  Service->WaitForHeldPoll();
  ASSERT_TRUE(c.otherSaves(*Other));

  ProcessPushesUntil([&] { return subject.find(*module) != nullptr; });
  EXPECT_EQ(subject.shown(*module), c.others);
  module->SaveData();
  EXPECT_EQ(Shell.Shell->UpdateErrors.size(), 1u);
  EXPECT_FALSE(module->DataChanged());
  EXPECT_EQ(subject.shown(*module), c.others);
  EXPECT_EQ(subject.stored(*Other), c.others);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeletedHereChangedThere,
    ::testing::Values(
        DeletedHereCase{"link", CutToWeldLink,
                        [](OtherClient& o) {
                          return OtherSavesLink(o, Modified, [](contract::Dependency& d) { d.set_Lag(Span(Hour)); });
                        },
                        "0|1h"},
        DeletedHereCase{"requirement", CheckNeedsAWelder,
                        [](OtherClient& o) {
                          return OtherSavesRequirement(o, Modified,
                                                       [](contract::ResourceRequirement& r) { r.set_Units(3); });
                        },
                        "3|4h"}),
    CaseName<DeletedHereCase>);

}  // namespace
}  // namespace zelqo
