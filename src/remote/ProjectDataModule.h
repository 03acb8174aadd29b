// IProjectDataModule: the data module of one project, as the service client's LoadProjects
// creates it per project of the space (through the installed IProjectModuleFactory) and
// reads the project into it inside its update bracket, so that loading records no change.
//
//   module->BeginUpdate();
//   ReadProject(*wire, module->get_Project(), application);
//   module->EndUpdate(true);   // ignore what changed while loading
//
// Process-wide factory reference; set and read from any thread, modules used on the GUI
// thread. The service client's shut-down drops it.
#pragma once

#include "framework/system/BaseInterface.h"
#include "projectmodel/ApplicationInterfaces.h"
#include "projectmodel/ProjectInterfaces.h"

namespace zelqo {

class IProjectDataModule : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{9A4E1B7C-2D6F-4E83-A5C9-3B8D0F6E2A17}");

  virtual void BeginUpdate() = 0;
  // Closes the bracket; with ignoreUpdates the changes made inside it are not recorded.
  virtual void EndUpdate(bool ignoreUpdates) = 0;
  virtual Ref<IProject> get_Project() = 0;

 protected:
  ~IProjectDataModule() = default;
};

class IProjectModuleFactory : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{E27C5A90-4B1D-4F6E-8D3A-6C9B2E5F1D84}");

  // A new module of the application, with no owner and an empty project.
  virtual Ref<IProjectDataModule> CreateModule(const Ref<IScheduleApplication>& application) = 0;

 protected:
  ~IProjectModuleFactory() = default;
};

// None until the application installs one.
Ref<IProjectModuleFactory> ProjectModuleFactory();
void SetProjectModuleFactory(const Ref<IProjectModuleFactory>& factory);

}  // namespace zelqo
