// The demo data set of demo/ for tests: the local service started in-process from
// demo/seed.xml in a fresh in-memory store, and the demo account's stored login read from
// the settings template demo/Zarn.xml, so no test holds the password or its digest.
//
//   std::unique_ptr<service::TLocalService> service = testing::StartDemoService();
//   testing::StoredLogin login = testing::DemoLogin();
//   auto tasks = testing::ReadProjectTasks(service->Url(), 100);   // what the service holds
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/modules/TdmMaster.h"
#include "framework/testing/BuildPaths.h"
#include "remote/DataAccess.h"
#include "remote/client/TRemoteData.h"
#include "remote/settings/TSettings.h"
#include "service/core/LocalService.h"

namespace zelqo::testing {

inline std::filesystem::path DemoFolder() { return build_paths::DemoDir; }

inline std::unique_ptr<service::TLocalService> StartDemoService(
    const std::filesystem::path& seed = DemoFolder() / "seed.xml") {
  service::ServiceOptions options;
  options.DbPath = ":memory:";
  options.SeedPath = seed.string();
  auto service = std::make_unique<service::TLocalService>(options);
  service->KeepRequests(true);
  service->Start();
  return service;
}

struct StoredLogin {
  CString Username;
  CString Password;
};

// The template is only read: the settings store writes nothing when it opens a file.
inline StoredLogin DemoLogin() {
  TSettings settings(nullptr, SettingsLocation{DemoFolder(), std::filesystem::temp_directory_path() / "zelqo-unused"});
  return {settings.Username(), settings.Password()};
}

// A loaded project as the service at url holds it, handed to read, through a client and a
// master data module of their own, logged in with the demo login.
template <class Read>
void ReadProject(const std::string& url, int64_t projectId, Read read) {
  Ref<TRemoteData> remote =
      MakeRef<TRemoteData>(std::vector<std::string>{"zelqo", "/service-url", url}, MakeRef<TManualDispatcher>());
  SetRemoteData(remote);
  const StoredLogin login = DemoLogin();
  if (remote->Login(login.Username, login.Password, false)) {
    Ref<TdmMaster> master = MakeRef<TdmMaster>();
    SetDmMaster(master);
    master->LoadData();
    Ref<TGanttDataModule> module = master->DataModuleOf(CObject(projectId));
    module->Load();
    read(module->Project());
    master->DataModuleDestroy();
    SetDmMaster(nullptr);
  }
  remote->DataModuleDestroy();
  SetRemoteData(nullptr);
}

// A project's tasks as the service at url holds them: description -> task.
inline std::map<std::string, Ref<ITask>> ReadProjectTasks(const std::string& url, int64_t projectId) {
  std::map<std::string, Ref<ITask>> tasks;
  ReadProject(url, projectId, [&](const Ref<IProject>& project) {
    Ref<ITaskList> list = project->get_Tasks();
    for (int32_t i = 0; i < list->Count(); ++i)
      tasks[list->get_Item_task(i)->get_Description().ToUtf8()] = list->get_Item_task(i);
  });
  return tasks;
}

// A project's window as the service at url holds it (empty when the login fails).
inline TimeInterval ReadProjectWindow(const std::string& url, int64_t projectId) {
  TimeInterval window;
  ReadProject(url, projectId, [&](const Ref<IProject>& project) { window = project->get_Window(); });
  return window;
}

}  // namespace zelqo::testing
