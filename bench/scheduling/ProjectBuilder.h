// Builds a project for a scheduling benchmark through the installed Factory, as the
// application's model would hold it: one project in one schedule application, tasks as rows
// of the project's task table (appended in outline pre-order), links in the project's
// dependency list, requirements in its requirement list.
//
//   ProjectBuilder b(start);
//   Ref<ITask> a = b.AddTask(CTimeSpan::Create(8, 0, 0)), c = b.AddTask(hour);
//   b.Link(a, c);
//   b.Require(c, b.AddResource(2.0, nullptr), 1.0);
//
// Every engine's benchmark builds its inputs with it, so later engines reuse the shapes.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/system/CDateTime.h"
#include "framework/system/CTimeSpan.h"
#include "projectmodel/ApplicationInterfaces.h"
#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/ProjectEnums.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo::bench {

class ProjectBuilder {
 public:
  // A project whose window starts at start and ends far beyond any generated schedule, so
  // that a task placed after its own window's end is reported.
  explicit ProjectBuilder(const CDateTime& start);
  // The project and its application hold each other: the builder lets go of both.
  ~ProjectBuilder();
  ProjectBuilder(const ProjectBuilder&) = delete;
  ProjectBuilder& operator=(const ProjectBuilder&) = delete;

  // A task at outline level (0 top level; a task's children are the rows after it at a
  // deeper level).
  Ref<ITask> AddTask(const CTimeSpan& duration, int32_t level = 0);
  void Link(const Ref<ITask>& predecessor, const Ref<ITask>& successor,
            DependencyType relation = DependencyType(), const CTimeSpan& lag = CTimeSpan());
  // A resource of capacity units, following calendar when one is given.
  Ref<IResource> AddResource(double capacity, const Ref<ICalendar>& calendar);
  void Require(const Ref<ITask>& task, const Ref<IResource>& resource, double units);

  const Ref<IScheduleApplication>& Application() const { return Application_; }
  const Ref<IProject>& Project() const { return Project_; }
  int64_t Tasks() const { return Tasks_; }
  int64_t Links() const { return Links_; }
  int64_t Resources() const { return Resources_; }

 private:
  Ref<IScheduleApplication> Application_;
  Ref<IProject> Project_;
  int64_t Tasks_ = 0, Links_ = 0, Resources_ = 0, Requirements_ = 0;
  std::vector<Ref<ITask>> LastAtLevel_;
};

// Two shifts, 06:00-14:00 and 14:00-22:00, Monday to Friday.
Ref<ICalendar> TwoShiftCalendar();
// Every day around the clock but Sundays.
Ref<ICalendar> SundaysOffCalendar();

}  // namespace zelqo::bench
