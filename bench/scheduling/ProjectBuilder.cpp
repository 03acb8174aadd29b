/*
 * Builds a scheduling project in memory: the constructor ties a project to a new application, and
 * later calls add tasks, dependencies, resources and requirements to it. Tasks arrive in outline
 * order, and the last task of each level is remembered to place the next one. The running counters
 * also supply the IDs of what is added.
 */
#include "ProjectBuilder.h"

#include "data/IDataModel.h"
#include "projectmodel/AvailabilityInterfaces.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/Factory.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/TScheduleApplication.h"
#include "projectmodel/testing/WeekdayCalendar.h"

namespace zelqo::bench {

ProjectBuilder::ProjectBuilder(const CDateTime& start) {
  Application_ = MakeRef<TScheduleApplication>();
  Project_ = Factory::Instance()->CreateProject(CObject(int64_t{-1}));
  // Thirty years hold the longest generated chain (10^5 hours, about eleven years).
  Project_->set_Window(TimeInterval::Create(start, start + CTimeSpan(30 * 365 * CTimeSpan::TicksPerDay)));
  Project_->set_Application(Application_);
  Application_->get_Projects()->Add(CObject(Project_));
}

// The application lists the project and the project refers back to it; this drops the back
// reference before the members are released.
ProjectBuilder::~ProjectBuilder() { Project_->set_Application(nullptr); }

// The level must be 0 or more, and a level above 0 needs a task one level up added before. Levels
// 0, 1, 2, 2 give a summary, its child and two leaves under that child, the second leaf placed
// after the first.
Ref<ITask> ProjectBuilder::AddTask(const CTimeSpan& duration, int32_t level) {
  // After the previous task of the same level and its subtree, or as first child of the last
  // task one level up.
  const size_t at = static_cast<size_t>(level);
  if (LastAtLevel_.size() <= at) LastAtLevel_.resize(at + 1);
  Ref<ITask> location = LastAtLevel_[at];
  InsertPosition position(2);
  if (!location && level > 0) {
    location = LastAtLevel_[at - 1];
    position = InsertPosition(3);
  }
  Ref<ITask> task = Project_->AddNew(location, position);
  Project_->EndEditTask(task);
  task->set_Duration(duration);
  ++Tasks_;
  // With levels 0, 1, 2, 1, 2 the second level-1 task empties slot 2, so the last task becomes its
  // first child instead of following the earlier leaf.
  LastAtLevel_[at] = task;
  // A new parent starts a new run of children below it.
  for (size_t deeper = at + 1; deeper < LastAtLevel_.size(); ++deeper) LastAtLevel_[deeper] = nullptr;
  return task;
}

void ProjectBuilder::Link(const Ref<ITask>& predecessor, const Ref<ITask>& successor, DependencyType relation,
                          const CTimeSpan& lag) {
  // The counter rises before it is negated, so IDs run -1, -2, -3. Resources and requirements
  // count separately in the same way, so an ID is unique within its kind, not across kinds.
  Project_->get_Dependencies()->Add(Factory::Instance()->CreateTaskDependency(
      CObject(-(++Links_)), CObject(predecessor), CObject(successor), relation, lag));
}

Ref<IResource> ProjectBuilder::AddResource(double capacity, const Ref<ICalendar>& calendar) {
  Ref<IResource> resource = Factory::Instance()->CreateResource(CObject(-(++Resources_)));
  // Without a calendar the resource keeps what the factory gave it.
  if (calendar) resource->set_Calendar(calendar);
  Ref<IAvailabilityProfile> profile = resource->get_Profile();
  profile->set_DefaultAllocation(capacity);
  profile->Clear();
  Application_->get_Resources()->Add(CObject(resource));
  return resource;
}

void ProjectBuilder::Require(const Ref<ITask>& task, const Ref<IResource>& resource, double units) {
  Ref<IResourceRequirement> requirement =
      Factory::Instance()->CreateResourceRequirement(CObject(-(++Requirements_)), CObject(task), resource);
  requirement->set_Units(units);
  Project_->get_ResourceRequirements()->Add(CObject(requirement));
}

// The two shifts meet at 14, so together they run from 6 to 22 without a gap.
Ref<ICalendar> TwoShiftCalendar() { return testing::WeekdayCalendar({{6, 14}, {14, 22}}); }

Ref<ICalendar> SundaysOffCalendar() {
  Ref<ICalendar> calendar = Factory::Instance()->CreateCalendar(CObject(int64_t{-2}));
  const CDateTime sunday = TCalendarRule::EncodeRecurringDayOfWeek(DayOfWeek(DayOfWeek::Sunday));
  // A whole-day rule: start and stop both at the encoded day's midnight, not working.
  calendar->get_Rules()->Add(
      Ref<ICalendarRule>(MakeRef<TCalendarRule>(sunday, sunday, CalendarRuleType_RecurringDayOfWeek)));
  return calendar;
}

}  // namespace zelqo::bench
