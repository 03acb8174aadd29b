// A server-update handler for tests and benchmarks, in place of the application's master
// data module: it keeps calendars, units, resource classes, resources and projects in an
// ISA-95 application and finds every object by ID through hash maps built when a merge
// begins. An inserted object takes its NewID, a deleted one is removed, a failure is
// recorded as (type, message), and any other struct is applied to the local object or to a
// new one from the factory, which the updated callback then places.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "data/IDataModel.h"
#include "projectmodel/Factory.h"
#include "remote/ServerUpdateHandler.h"
#include "remote/mapping/WireValues.h"

namespace zelqo::testing {

// The calls come in a fixed order: BeginServerUpdates, then for each struct a find call and, if it
// gave an object, the matching updated callback, and at last EndServerUpdates. A new object enters
// its ID map in the find, so later structs can refer to it, but joins the application's list only
// in the callback. New_ marks the objects between these two steps.
class MinimalUpdateHandler : public Implements<TBaseInterfacedObject, IServerUpdateHandler> {
 public:
  explicit MinimalUpdateHandler(Ref<IS95Application> application) : Application_(std::move(application)) {}

  // Rebuilds all maps from the application's lists, so changes made outside a merge are seen by
  // the next one.
  void BeginServerUpdates(Ref<IScheduleApplication>& application) override {
    Index(Application_->get_Calendars(), Calendars_);
    Index(Application_->get_UnitOfMeasures(), Units_);
    Index(Application_->get_ResourceClasses(), Classes_);
    Index(Application_->get_Resources(), Resources_);
    Index(Application_->get_Projects(), Projects_);
    // These maps are keyed by the project's address. Entries from an earlier merge must go, as a
    // project that has since been freed could share its address with a new one.
    Tasks_.clear();
    Dependencies_.clear();
    Requirements_.clear();
    // Needs Projects_ filled, so it comes after the indexing above.
    for (auto& [id, project] : Projects_) IndexProject(project);
    application = Application_;
  }
  // Forgets objects that never got their callback. New_ holds bare addresses without owning them,
  // so a leftover could later match an unrelated object.
  void EndServerUpdates() override { New_.clear(); }

  void FindCalendarForUpdate(const UpdateInfo& info, Ref<ICalendar>& calendar) override {
    calendar = Find(info, "Calendar", Calendars_, Application_->get_Calendars(),
                    [](const CObject& id) { return Factory::Instance()->CreateCalendar(id); });
  }
  // The parent is set for known and new calendars alike. A parent ID that isn't in the map leaves
  // the present parent as it is, so parents have to arrive before their children.
  void CalendarUpdated(const Ref<ICalendar>& calendar, const CObject& parentID) override {
    if (auto parent = Calendars_.find(ToWireID(parentID)); parent != Calendars_.end())
      calendar->set_Parent(parent->second);
    Place(calendar, Application_->get_Calendars());
  }
  void FindProjectForUpdate(const UpdateInfo& info, Ref<IProject>& project) override {
    project = Find(info, "Project", Projects_, Application_->get_Projects(),
                   [](const CObject& id) { return Factory::Instance()->CreateProject(id); });
  }
  // Only a project made in this merge is tied to the application; one that was already in the list
  // is left alone.
  void ProjectUpdated(const Ref<IProject>& project) override {
    if (Place(project, Application_->get_Projects())) project->set_Application(Application_);
  }
  void FindTaskForUpdate(const CObject& projectID, const UpdateInfo& info, Ref<ITask>& task) override {
    Ref<IProject> project = ProjectOf(projectID);
    // With an unknown project the output argument stays untouched, and nothing is recorded or
    // created.
    if (!project) return;
    // For a project made in this merge the index operator creates an empty task map on first use.
    task = Find(info, "Task", Tasks_[project.get()], project->get_Tasks(),
                [&](const CObject& id) { return Factory::Instance()->CreateTask(id, project); });
  }
  void TaskUpdated(const Ref<ITask>& task, const CObject& parentID, bool) override {
    // A task that was already there keeps its place in the tree, even if the struct names another
    // parent.
    if (!New_.erase(task.get())) return;
    Ref<IProject> project = task->get_Project();
    // Tasks are added through the project's data model interface, which takes a reference row and
    // a position, and not through the plain task list.
    Ref<IDataModel> table = Query<IDataModel>(project);
    auto& tasks = Tasks_[project.get()];
    auto parent = tasks.find(ToWireID(parentID));
    // A task naming itself as its parent is treated like one without a known parent. The check is
    // needed because the find has already put the new task into this map.
    if (parent != tasks.end() && parent->second != task)
      table->Add(CObject(task), CObject(parent->second), InsertPosition(3));
    else
      table->Add(CObject(task), CObject(), InsertPosition(2));
  }
  void FindDependencyForUpdate(const CObject& projectID, const CObject& taskID, const UpdateInfo& info,
                               Ref<ITaskDependency>& dependency) override {
    Ref<IProject> project = ProjectOf(projectID);
    if (!project) return;
    auto& tasks = Tasks_[project.get()];
    auto successor = tasks.find(ToWireID(taskID));
    // The factory needs the successor task to make a dependency, so the task's struct must have
    // been handled first.
    if (successor == tasks.end()) return;
    dependency = Find(info, "Dependency", Dependencies_[project.get()], project->get_Dependencies(),
                      [&](const CObject& id) {
                        return Factory::Instance()->CreateTaskDependency(id, successor->second);
                      });
  }
  void DependencyUpdated(const Ref<ITaskDependency>& dependency) override {
    if (!New_.erase(dependency.get())) return;
    // The callback gets no project ID, so the project is reached through the successor task.
    Ref<ITask> successor = dependency->get_Successor();
    successor->get_Project()->get_Dependencies()->Add(CObject(dependency));
  }
  void FindResourceRequirementForUpdate(const CObject& projectID, const CObject& taskID, const UpdateInfo& info,
                                        Ref<IResourceRequirement>& requirement) override {
    Ref<IProject> project = ProjectOf(projectID);
    if (!project) return;
    // The task is not looked up here, unlike for a dependency: its ID goes to the factory as it
    // came.
    requirement = Find(info, "ResourceRequirement", Requirements_[project.get()],
                       project->get_ResourceRequirements(), [&](const CObject& id) -> Ref<IResourceRequirement> {
                         return Factory::Instance()->CreateS95ResourceRequirement(id, taskID, nullptr, nullptr);
                       });
  }
  void ResourceRequirementUpdated(const CObject& projectID, const Ref<IResourceRequirement>& requirement) override {
    // Only a requirement still in New_ gets this far, and it was created only after its project
    // had been found, so the same project ID is expected to find it again.
    if (New_.erase(requirement.get())) ProjectOf(projectID)->get_ResourceRequirements()->Add(CObject(requirement));
  }
  void FindUnitOfMeasureForUpdate(const UpdateInfo& info, Ref<IUnitOfMeasure>& unit) override {
    unit = Find(info, "UOM", Units_, Application_->get_UnitOfMeasures(),
                [](const CObject& id) { return Factory::Instance()->CreateUnitOfMeasure(id); });
  }
  void UnitOfMeasureUpdated(const Ref<IUnitOfMeasure>& unit) override { Place(unit, Application_->get_UnitOfMeasures()); }
  void FindResourceForUpdate(const UpdateInfo& info, Ref<IResource>& resource) override {
    resource = Find(info, "Resource", Resources_, Application_->get_Resources(),
                    [](const CObject& id) -> Ref<IResource> { return Factory::Instance()->CreateS95Resource(id); });
  }
  void ResourceUpdated(const Ref<IResource>& resource) override { Place(resource, Application_->get_Resources()); }
  void FindResourceClassForUpdate(const UpdateInfo& info, Ref<IS95ResourceClass>& resourceClass) override {
    resourceClass = Find(info, "ResourceClass", Classes_, Application_->get_ResourceClasses(),
                         [](const CObject& id) { return Factory::Instance()->CreateS95ResourceClass(id); });
  }
  void ResourceClassUpdated(const Ref<IS95ResourceClass>& resourceClass) override {
    Place(resourceClass, Application_->get_ResourceClasses());
  }

  // (type, message) per failed struct, in the order met.
  std::vector<std::pair<std::string, std::string>> Failures;

 private:
  template <class I>
  using ById = std::unordered_map<int64_t, Ref<I>>;

  template <class I>
  static void Index(const Ref<IList>& list, ById<I>& map) {
    map.clear();
    for (int32_t i = 0; i < list->Count(); ++i)
      if (Ref<I> item = Query<I>(list->get_Item(i).ToInterface())) map[ToWireID(item->get_ID())] = item;
  }

  void IndexProject(const Ref<IProject>& project) {
    Index(project->get_Tasks(), Tasks_[project.get()]);
    Index(project->get_Dependencies(), Dependencies_[project.get()]);
    Index(project->get_ResourceRequirements(), Requirements_[project.get()]);
  }

  Ref<IProject> ProjectOf(const CObject& projectID) {
    auto it = Projects_.find(ToWireID(projectID));
    return it == Projects_.end() ? nullptr : it->second;
  }

  // Settles each struct in a fixed order: failure, deletion, insertion, then change. A null result
  // tells the caller that there is nothing to fill in.
  template <class I, class Create>
  Ref<I> Find(const UpdateInfo& info, const char* type, ById<I>& map, const Ref<IList>& list, Create create) {
    const int64_t id = ToWireID(info.ObjectID);
    // Comes before the state is looked at, so a refused deletion keeps the local object. Failures
    // is not cleared by this class and grows over several merges.
    if (info.Failed) {
      Failures.emplace_back(type, "The service refused the change of " + std::string(type) + " " + std::to_string(id));
      return nullptr;
    }
    auto found = map.find(id);
    if (info.State == ListChangedType(ListChangedType::ItemDeleted)) {
      if (found != map.end()) {
        // The list entry goes first, because erasing from the map ends the iterator that supplies
        // the object. A deletion of an unknown ID is ignored.
        list->Remove(CObject(found->second));
        map.erase(found);
      }
      return nullptr;
    }
    // Example: an object made locally as -5 comes back with NewID 120. It is found under -5, gets
    // ID 120 and moves to key 120, so it remains the same object. If neither -5 nor 120 is known,
    // a new object is created as 120.
    if (info.State == ListChangedType(ListChangedType::ItemAdded)) {
      const int64_t newId = ToWireID(info.NewID);
      if (found == map.end()) found = map.find(newId);  // a resend answered again
      if (found != map.end()) {
        // Holds its own reference, since the map's reference goes with the erased entry.
        Ref<I> object = found->second;
        map.erase(found);
        object->set_ID(CObject(newId));
        map[newId] = object;
        return object;
      }
      return Created<I>(map, newId, create);
    }
    if (found != map.end()) return found->second;
    // A change to an object not known here creates it under the given ID instead of failing.
    return Created<I>(map, id, create);
  }

  template <class I, class Create>
  Ref<I> Created(ById<I>& map, int64_t id, Create create) {
    Ref<I> object = create(CObject(id));
    map[id] = object;
    // The address is stored as a plain pointer, so the updated callback must look it up through
    // the same interface type; another interface of the same object may have a different address.
    New_.insert(object.get());
    return object;
  }

  // True only for the first call on a new object. Later calls, and calls for objects that were
  // already listed, add nothing, so no object enters the list twice.
  template <class I>
  bool Place(const Ref<I>& object, const Ref<IList>& list) {
    if (!New_.erase(object.get())) return false;
    list->Add(CObject(object));
    return true;
  }

  Ref<IS95Application> Application_;
  ById<ICalendar> Calendars_;
  ById<IUnitOfMeasure> Units_;
  ById<IS95ResourceClass> Classes_;
  ById<IResource> Resources_;
  ById<IProject> Projects_;
  // By project object, so a project that takes its final ID in the merge keeps its parts.
  std::unordered_map<const IProject*, ById<ITask>> Tasks_;
  std::unordered_map<const IProject*, ById<ITaskDependency>> Dependencies_;
  std::unordered_map<const IProject*, ById<IResourceRequirement>> Requirements_;
  // Objects made by a find and not yet placed by their updated callback.
  std::unordered_set<const void*> New_;
};

}  // namespace zelqo::testing
