// A project-module factory for tests: each module holds a project made through the installed
// factory and records its bracket calls ("Begin", "End(ignore)", "End(keep)"), so a test sees
// that a load read the project inside BeginUpdate/EndUpdate(true). Installed for the life of
// a RecordingProjectModulesScope.
#pragma once

#include <string>
#include <vector>

#include "projectmodel/Factory.h"
#include "remote/ProjectDataModule.h"

namespace zelqo::testing {

class RecordingProjectModule : public Implements<TBaseInterfacedObject, IProjectDataModule> {
 public:
  explicit RecordingProjectModule(const Ref<IScheduleApplication>& application)
      : Application(application), Project_(Factory::Instance()->CreateProject(CObject())) {}

  void BeginUpdate() override { Calls.push_back("Begin"); }
  void EndUpdate(bool ignoreUpdates) override { Calls.push_back(ignoreUpdates ? "End(ignore)" : "End(keep)"); }
  Ref<IProject> get_Project() override { return Project_; }

  Ref<IScheduleApplication> Application;
  std::vector<std::string> Calls;

 private:
  Ref<IProject> Project_;
};

class RecordingProjectModules : public Implements<TBaseInterfacedObject, IProjectModuleFactory> {
 public:
  Ref<IProjectDataModule> CreateModule(const Ref<IScheduleApplication>& application) override {
    Ref<RecordingProjectModule> module = MakeRef<RecordingProjectModule>(application);
    Created.push_back(module);
    return module;
  }

  std::vector<Ref<RecordingProjectModule>> Created;
};

class RecordingProjectModulesScope {
 public:
  RecordingProjectModulesScope() : Modules(MakeRef<RecordingProjectModules>()) { SetProjectModuleFactory(Modules); }
  ~RecordingProjectModulesScope() { SetProjectModuleFactory(nullptr); }
  RecordingProjectModulesScope(const RecordingProjectModulesScope&) = delete;
  RecordingProjectModulesScope& operator=(const RecordingProjectModulesScope&) = delete;

  Ref<RecordingProjectModules> Modules;
};

}  // namespace zelqo::testing
