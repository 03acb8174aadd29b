// Another program of the demo planner, speaking to the service at the wire while the program
// under test runs in the same process (one program per process holds the process-wide service
// client and master data that the windows use): reads a project's tasks as the service holds
// them and saves a task of its own.
//
//   OtherClient other(service->Url());
//   other.Rename(300, 305, u"Final design review");
//   std::vector<std::string> names = other.TaskDescriptions(300);
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "app/testing/DemoService.h"
#include "remote/channel/testing/ServiceFixture.h"

namespace zelqo::testing {

class OtherClient {
 public:
  explicit OtherClient(const std::string& url) : Client_(url) {
    const StoredLogin login = DemoLogin();
    LoggedIn = Client_.LoginService()->Login(login.Username, login.Password, false) != nullptr;
  }

  // The project's tasks as the service holds them.
  Ref<contract::TaskArray> Tasks(int64_t projectId) {
    Ref<contract::UpdateableObjectArray> imports;
    return Client_.Zelqo()->Project(projectId, imports)->get_Tasks();
  }
  Ref<contract::Task> Task(int64_t projectId, int64_t taskId) {
    Ref<contract::TaskArray> tasks = Tasks(projectId);
    for (int32_t i = 0; i < tasks->get_Count(); ++i)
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
  // Saves the task with a new description; false when the service refused it.
  bool Rename(int64_t projectId, int64_t taskId, const char16_t* description) {
    Ref<contract::Task> task = Task(projectId, taskId);
    if (!task) return false;
    task->set_Description(CString(description));
    task->set_State(contract::UpdateState_Modified);
    auto batch = MakeRef<contract::UpdateableObjectArray>();
    batch->Add(task);
    return !Client_.Zelqo()->ApplyUpdates(batch)->get_Items(0)->get_Failed();
  }

  bool LoggedIn = false;

 private:
  ServiceClient Client_;
};

}  // namespace zelqo::testing
