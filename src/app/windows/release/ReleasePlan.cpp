/*
 * Works out the dates a release proposes, lists and fixes the resources the scheduler picked, and
 * moves tasks on to the released status. The date proposal is plain calculation on the values
 * handed in, the current time among them. The resource functions walk a task's schedule
 * information: an interval leads through RequirementOf to the requirement it serves and so to a
 * resource, and ClassRequirementsOf picks the requirements into which FixChosenResources writes
 * those resources. ReleaseTasks goes through the project's task table instead.
 */
#include "app/windows/release/ReleasePlan.h"

#include <algorithm>

#include "data/IDataModel.h"
#include "framework/collections/IDictionary.h"
#include "projectmodel/IntervalInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {

namespace {

// The start date types 0 and 1 name no start of the project's own.
bool HasOwnStart(int32_t startDateType) { return startDateType != 0 && startDateType != 1; }

// Null when the interval is no IS95ScheduledInterval or carries no requirement; both callers skip
// such an interval.
Ref<IResourceRequirement> RequirementOf(const Ref<IScheduledInterval>& interval) {
  Ref<IS95ScheduledInterval> piece = Query<IS95ScheduledInterval>(interval);
  return piece ? piece->get_ResourceRequirement() : nullptr;
}

}  // namespace

ProposedRelease ProposeRelease(int32_t startDateType, int32_t endDateType, const TimeInterval& window,
                               const CDateTime& now) {
  ProposedRelease proposal;
  // A window start equal to now still counts, and only its day is kept. With now at 10 March
  // 14:00, a start on 10 March at 16:00 proposes 10 March, while one at 09:00 that day is past and
  // proposes 11 March.
  proposal.Start = HasOwnStart(startDateType) && !(window.Start() < now) ? window.Start().Date()
                                                                          : now.Date().AddDays(1);
  if (endDateType != 0) {
    // A fixed end without a date (every recalculation leaves the window empty) would give a
    // delivery before the start, in which no task fits: six months on, as the project
    // properties propose for an empty end date.
    proposal.Delivery = window.Stop().Ticks() != 0 ? window.Stop() : proposal.Start.AddMonths(6);
  } else {
    proposal.Delivery = proposal.Start.AddDays(1);
    proposal.DeliveryEnabled = false;
  }
  return proposal;
}

CString ChosenResourcesText(const Ref<ITaskScheduleInformation>& information) {
  std::vector<Ref<IResource>> resources;
  Ref<IScheduledIntervalList> intervals = information ? information->get_ScheduledIntervals() : nullptr;
  for (int32_t i = 0; intervals && i < intervals->Count(); ++i) {
    Ref<IResourceRequirement> requirement = RequirementOf(intervals->get_Item_interval(i));
    Ref<IResource> resource = requirement ? requirement->get_Resource() : nullptr;
    if (!resource) continue;
    // Compared with Equals, so two references to equal resources make one line.
    const bool listed = std::any_of(resources.begin(), resources.end(),
                                    [&](const Ref<IResource>& r) { return r->Equals(CObject(resource)); });
    if (!listed) resources.push_back(resource);
  }
  CString text;
  for (size_t i = 0; i < resources.size(); ++i) {
    // The break goes before each line but the first, so the text has no trailing one and is empty
    // without resources.
    if (i > 0) text = text + CString(u"\r\n");
    text = text + resources[i]->get_Description();
  }
  return text;
}

std::vector<Ref<IS95ResourceRequirementByClass>> ClassRequirementsOf(const Ref<ITaskScheduleInformation>& information) {
  std::vector<Ref<IS95ResourceRequirementByClass>> found;
  Ref<IResourceRequirementList> requirements = information ? information->get_ResourceRequirements() : nullptr;
  for (int32_t i = 0; requirements && i < requirements->Count(); ++i) {
    Ref<IS95ResourceRequirementByClass> byClass =
        Query<IS95ResourceRequirementByClass>(requirements->get_Item_requirement(i));
    if (byClass && byClass->get_ResourceClass()) found.push_back(byClass);
  }
  return found;
}

void ReleaseTasks(const Ref<IProject>& project) {
  Ref<IDataModel> table = Query<IDataModel>(project);
  Ref<IRowList> rows = table->get_Rows();
  for (int32_t i = 0; i < rows->Count(); ++i) {
    Ref<IDataRow> row = rows->get_Row(i);
    Ref<ITask> task = Query<ITask>(row->get_Data().ToInterface());
    // Rows without a task are passed over, and tasks in another status keep it.
    if (!task || task->get_Status() != StatusCode(StatusCode::Scheduling)) continue;
    table->BeginEdit(row.get());
    table->SetPropertyValue(CString(u"Status"), row.get(), StatusCode(StatusCode::Released).Box());
    table->EndEdit(row.get());
  }
}

void FixChosenResources(const Ref<IProject>& project, const Ref<ITaskScheduleInformationDictionary>& scheduleData) {
  for (Ref<IDictionaryEnumerator> e = Query<IDictionaryEnumerator>(scheduleData->GetEnumerator()); e->MoveNext();) {
    Ref<ITask> task = Query<ITask>(e->Key().ToInterface());
    Ref<ITaskScheduleInformation> information = Query<ITaskScheduleInformation>(e->Value().ToInterface());
    // The schedule data may hold tasks of other projects; those are left as they are.
    if (!task || !information || !project->Equals(CObject(task->get_Project()))) continue;
    Ref<IScheduledIntervalList> intervals = information->get_ScheduledIntervals();
    for (const Ref<IS95ResourceRequirementByClass>& requirement : ClassRequirementsOf(information)) {
      // The scheduler serves a class requirement through a stand-in with the same ID.
      for (int32_t i = 0; intervals && i < intervals->Count(); ++i) {
        Ref<IResourceRequirement> served = RequirementOf(intervals->get_Item_interval(i));
        if (!served || !(served->get_ID() == requirement->get_ID())) continue;
        requirement->set_Resource(served->get_Resource());
        // The first match wins: a later interval served by another resource does not overwrite it.
        break;
      }
    }
  }
}

}  // namespace zelqo
