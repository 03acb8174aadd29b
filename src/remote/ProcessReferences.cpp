// The process-wide references of the service client: its own, and the factories that the
// application installs for it.
#include "framework/threading/ProcessWideReference.h"
#include "remote/ConfigurationPage.h"
#include "remote/DataAccess.h"
#include "remote/ProjectDataModule.h"
#include "remote/RemoteData.h"

namespace zelqo {

namespace {

ProcessWideReference<IConfigurationPageFactory> PageFactory_;
ProcessWideReference<IProjectModuleFactory> ModuleFactory_;
ProcessWideReference<IRemoteData> RemoteData_;

}  // namespace

Ref<IConfigurationPageFactory> ConfigurationPageFactory() { return PageFactory_.Get(); }
void SetConfigurationPageFactory(const Ref<IConfigurationPageFactory>& factory) { PageFactory_.Set(factory); }

Ref<IProjectModuleFactory> ProjectModuleFactory() { return ModuleFactory_.Get(); }
void SetProjectModuleFactory(const Ref<IProjectModuleFactory>& factory) { ModuleFactory_.Set(factory); }

Ref<IRemoteData> RemoteData() { return RemoteData_.Get(); }
void SetRemoteData(const Ref<IRemoteData>& remoteData) { RemoteData_.Set(remoteData); }

}  // namespace zelqo
