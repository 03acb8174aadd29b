// Test helper: an ISA-95 application with one project, built through the installed factory,
// with short-hands for the calendars, resources, tasks, links and requirements that the
// Microsoft Project XML tests export and import.
//
//   ModelProject m(u"Plan");
//   Ref<ITask> a = m.AddTask(u"A"), a1 = m.AddTask(u"A1", a);
//   m.Link(a, a1, Relation_FinishStart, CTimeSpan(CTimeSpan::TicksPerHour));
//
// The destructor detaches every project from the application, which breaks the reference
// cycle between them.
#pragma once

#include "data/IDataModel.h"
#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/Factory.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo::testing {

class ModelProject {
 public:
  explicit ModelProject(const char16_t* name = u"Project", Ref<IS95Application> application = nullptr)
      : App(application ? application : Factory::Instance()->CreateS95Application()),
        Project(Factory::Instance()->CreateProject(CObject(int64_t{-1000}))) {
    Project->set_Description(CString(name));
    Project->set_Application(App);
  }
  ModelProject(const ModelProject&) = delete;
  ModelProject& operator=(const ModelProject&) = delete;
  ~ModelProject() {
    for (int32_t i = App->get_Projects()->Count() - 1; i >= 0; --i)
      App->get_Projects()->get_Item_project(i)->set_Application(nullptr);
  }

  // Another, empty project of the same application.
  Ref<IProject> AddProject(const char16_t* name) {
    Ref<IProject> p = Factory::Instance()->CreateProject(CObject(int64_t{-1001 - App->get_Projects()->Count()}));
    p->set_Description(CString(name));
    p->set_Application(App);
    return p;
  }

  Ref<IProjectDataModel> DataModel() const { return Query<IProjectDataModel>(Project); }

  Ref<ICalendar> AddCalendar(int64_t id, const char16_t* name, const Ref<ICalendar>& parent = nullptr) {
    Ref<ICalendar> c = Factory::Instance()->CreateCalendar(CObject(id));
    c->set_Description(name ? CString(name) : CString());
    c->set_Parent(parent);
    App->get_Calendars()->Add(CObject(c));
    return c;
  }

  Ref<IResource> AddResource(int64_t id, const char16_t* name, const Ref<ICalendar>& calendar = nullptr) {
    Ref<IResource> r = Factory::Instance()->CreateResource(CObject(id));
    r->set_Description(name ? CString(name) : CString());
    r->set_Calendar(calendar);
    App->get_Resources()->Add(CObject(r));
    return r;
  }

  // A committed task at the end of the table, or as the last child of parent.
  Ref<ITask> AddTask(const char16_t* name, const Ref<ITask>& parent = nullptr) {
    Ref<ITask> t = Project->AddNew(parent, InsertPosition(parent ? 3 : 2));
    Project->EndEditTask(t);
    t->set_Description(CString(name));
    return t;
  }

  Ref<ITaskDependency> Link(const Ref<ITask>& predecessor, const Ref<ITask>& successor, DependencyTypeFlag relation,
                            const CTimeSpan& lag) {
    Ref<ITaskDependency> d = Factory::Instance()->CreateTaskDependency(
        CObject(--NextID_), CObject(predecessor), CObject(successor), DependencyType(relation), lag);
    Project->get_Dependencies()->Add(d);
    return d;
  }

  // A requirement of resource (none: a requirement without a resource) with those units.
  Ref<IResourceRequirement> Require(const Ref<ITask>& task, const Ref<IResource>& resource, double units) {
    Ref<IResourceRequirement> r = Factory::Instance()->CreateS95ResourceRequirement(
        CObject(--NextID_), CObject(task), nullptr, Query<IS95Resource>(resource));
    r->set_Units(units);
    Project->get_ResourceRequirements()->Add(CObject(r));
    return r;
  }

  Ref<IS95Application> App;
  Ref<IProject> Project;

 private:
  int64_t NextID_ = -5000;
};

}  // namespace zelqo::testing
