// Another program of the same planner (the demo's login unless told another, in the space it
// names or the account's first), speaking to the service at the wire while the program or the
// data modules under test run in the same process (one program per process holds the
// process-wide service client and master data that the windows use): reads a project, its
// tasks, links and requirements as the service holds them and saves them as its own.
//
//   OtherClient other(service->Url());
//   other.Rename(300, 305, u"Final design review");
//   std::vector<std::string> names = other.TaskDescriptions(300);
//   other.Save(100, 111, contract::UpdateState_Deleted, [](contract::Task&) {});
//   other.Save(other.Dependency(100, 120), contract::UpdateState_Modified,
//              [](contract::Dependency& d) { d.set_Relation(1); });
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "app/testing/DemoService.h"
#include "remote/channel/testing/ServiceFixture.h"

namespace zelqo::testing {

class OtherClient {
 public:
  explicit OtherClient(const std::string& url, const StoredLogin& login = DemoLogin(), int64_t spaceId = 0)
      : Client_(url) {
    LoggedIn = Client_.LoginService()->Login(login.Username, login.Password, false) != nullptr;
    if (LoggedIn && spaceId != 0) Client_.Zelqo()->SwitchSpace(spaceId);
  }

  // The project's own struct as the service holds it, without its parts.
  Ref<contract::Project> Project(int64_t projectId) {
    Ref<contract::Project> project = Whole(projectId);
    project->set_Tasks(nullptr);
    project->set_Dependencies(nullptr);
    project->set_ResourceRequirements(nullptr);
    return project;
  }
  // The project's tasks as the service holds them.
  Ref<contract::TaskArray> Tasks(int64_t projectId) { return Whole(projectId)->get_Tasks(); }
  // The task, link or requirement as the service holds it; null when it holds none.
  Ref<contract::Task> Task(int64_t projectId, int64_t taskId) { return ByID(Tasks(projectId), taskId); }
  Ref<contract::Dependency> Dependency(int64_t projectId, int64_t id) {
    return ByID(Whole(projectId)->get_Dependencies(), id);
  }
  Ref<contract::ResourceRequirement> Requirement(int64_t projectId, int64_t id) {
    return ByID(Whole(projectId)->get_ResourceRequirements(), id);
  }
  // The calendar as the service holds it, with its rules; null when it holds none.
  Ref<contract::Calendar> Calendar(int64_t id) { return ByID(Client_.Zelqo()->Calendars(), id); }
  // The resource class, resource or unit as the service holds it; null when it holds none.
  Ref<contract::ResourceClass> ResourceClass(int64_t id) { return ByID(Client_.Zelqo()->ResourceClasses(), id); }
  Ref<contract::Resource> Resource(int64_t id) { return ByID(Client_.Zelqo()->Resources(), id); }
  Ref<contract::UOM> UnitOfMeasure(int64_t id) { return ByID(Client_.Zelqo()->UnitOfMeasure(), id); }
  // Their descriptions, sorted.
  std::vector<std::string> TaskDescriptions(int64_t projectId) {
    std::vector<std::string> names;
    Ref<contract::TaskArray> tasks = Tasks(projectId);
    for (int32_t i = 0; i < tasks->get_Count(); ++i) names.push_back(tasks->get_Items(i)->get_Description().ToUtf8());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Saves the struct (as read from the service), changed by change, in state (modified,
  // deleted); false when there is none or the service refused it.
  template <class Struct>
  bool Save(const Ref<Struct>& stored, contract::UpdateState state,
            const std::type_identity_t<std::function<void(Struct&)>>& change) {
    if (!stored) return false;
    change(*stored);
    stored->set_State(state);
    auto batch = MakeRef<contract::UpdateableObjectArray>();
    batch->Add(stored);
    return !Client_.Zelqo()->ApplyUpdates(batch)->get_Items(0)->get_Failed();
  }
  bool Save(int64_t projectId, int64_t taskId, contract::UpdateState state,
            const std::function<void(contract::Task&)>& change) {
    return Save(Task(projectId, taskId), state, change);
  }
  // Saves the task with a new description; false when the service refused it.
  bool Rename(int64_t projectId, int64_t taskId, const char16_t* description) {
    return Save(projectId, taskId, contract::UpdateState_Modified,
                [description](contract::Task& task) { task.set_Description(CString(description)); });
  }

  bool LoggedIn = false;

 private:
  Ref<contract::Project> Whole(int64_t projectId) {
    Ref<contract::UpdateableObjectArray> imports;
    return Client_.Zelqo()->Project(projectId, imports);
  }
  template <class Array>
  static auto ByID(const Ref<Array>& items, int64_t id) -> decltype(items->get_Items(0)) {
    for (int32_t i = 0; items && i < items->get_Count(); ++i)
      if (items->get_Items(i)->get_ID() == id) return items->get_Items(i);
    return nullptr;
  }

  ServiceClient Client_;
};

}  // namespace zelqo::testing
