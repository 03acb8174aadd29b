// Another program of the same planner (the demo's login unless told another, in the space it
// names or the account's first), speaking to the service at the wire while the program or the
// data modules under test run in the same process (one program per process holds the
// process-wide service client and master data that the windows use): reads a project's tasks
// as the service holds them and saves a task of its own.
//
//   OtherClient other(service->Url());
//   other.Rename(300, 305, u"Final design review");
//   std::vector<std::string> names = other.TaskDescriptions(300);
//   other.Save(100, 111, contract::UpdateState_Deleted, [](contract::Task&) {});
#pragma once

#include <algorithm>
#include <functional>
#include <string>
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

  // The project's tasks as the service holds them.
  Ref<contract::TaskArray> Tasks(int64_t projectId) {
    Ref<contract::UpdateableObjectArray> imports;
    return Client_.Zelqo()->Project(projectId, imports)->get_Tasks();
  }
  // The task as the service holds it; null when it holds none.
  Ref<contract::Task> Task(int64_t projectId, int64_t taskId) {
    Ref<contract::TaskArray> tasks = Tasks(projectId);
    for (int32_t i = 0; tasks && i < tasks->get_Count(); ++i)
      if (tasks->get_Items(i)->get_ID() == taskId) return tasks->get_Items(i);
    return nullptr;
  }
  // Their descriptions, sorted.
  std::vector<std::string> TaskDescriptions(int64_t projectId) {
    std::vector<std::string> names;
    Ref<contract::TaskArray> tasks = Tasks(projectId);
    for (int32_t i = 0; i < tasks->get_Count(); ++i) names.push_back(tasks->get_Items(i)->get_Description().ToUtf8());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Saves the task as stored, changed by change, in state (modified, deleted); false when
  // the service refused it.
  bool Save(int64_t projectId, int64_t taskId, contract::UpdateState state,
            const std::function<void(contract::Task&)>& change) {
    Ref<contract::Task> task = Task(projectId, taskId);
    if (!task) return false;
    change(*task);
    task->set_State(state);
    auto batch = MakeRef<contract::UpdateableObjectArray>();
    batch->Add(task);
    return !Client_.Zelqo()->ApplyUpdates(batch)->get_Items(0)->get_Failed();
  }
  // Saves the task with a new description; false when the service refused it.
  bool Rename(int64_t projectId, int64_t taskId, const char16_t* description) {
    return Save(projectId, taskId, contract::UpdateState_Modified,
                [description](contract::Task& task) { task.set_Description(CString(description)); });
  }

  bool LoggedIn = false;

 private:
  ServiceClient Client_;
};

}  // namespace zelqo::testing
