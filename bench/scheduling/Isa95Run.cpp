/*
 * Prepares a built project for the ISA-95 engine by swapping its plain requirements in place, then
 * hands it to the shared timed run. The swap happens before that run, so it is not part of the
 * measured time.
 */
#include "Isa95Run.h"

#include <vector>

#include "projectmodel/Factory.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "scheduler/isa95/TS95SchedulerComponent.h"

namespace zelqo::bench {

namespace {

// Replaces every plain requirement of the project by an ISA-95 one carrying its task's work.
void UseIsa95Requirements(const Ref<IProject>& project) {
  Ref<IResourceRequirementList> list = project->get_ResourceRequirements();
  std::vector<Ref<IResourceRequirement>> plain;
  // Collected first, because removing and adding while walking by index would shift the items
  // still to be visited.
  for (int32_t i = 0; i < list->Count(); ++i) {
    Ref<IResourceRequirement> r = list->get_Item_requirement(i);
    if (!Query<IS95ResourceRequirement>(r)) plain.push_back(r);
  }
  for (const Ref<IResourceRequirement>& r : plain) {
    Ref<ITask> task = Query<ITask>(r->get_TaskID().ToInterface());
    Ref<IS95ResourceRequirement> s95 = Factory::Instance()->CreateS95ResourceRequirement(
        r->get_ID(), r->get_TaskID(), nullptr, Query<IS95Resource>(r->get_Resource()));
    s95->set_Units(r->get_Units());
    s95->set_Duration(task->get_Duration());
    list->Remove(CObject(r));
    list->Add(CObject(s95));
  }
}

}  // namespace

RunResult RunIsa95Engine(const ProjectBuilder& b, ScheduleDirectionFlag direction) {
  // This changes the builder's project although b is const; a second run finds no plain
  // requirements left and swaps nothing.
  UseIsa95Requirements(b.Project());
  TS95SchedulerComponent engine(nullptr);
  return RunEngine(engine, b, direction);
}

}  // namespace zelqo::bench
