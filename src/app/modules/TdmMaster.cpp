/*
 * Holds the planner's master data for the process: the application component with its calendars,
 * resource classes and resources, the list of project data modules, and a read-only dataset that
 * shows the resources. LoadData fills these from the remote service and then registers for server
 * updates; UnloadData undoes this. DataModules_ and Projects_ are kept in step with each other
 * under Synchronizer_, which MasterDataChangeGuard also takes for changes made on the owner
 * thread. The constructor prepares empty lists, so lookups work before a load.
 */
#include "app/modules/TdmMaster.h"

#include "app/modules/AppShell.h"
#include "app/modules/DisplayNames.h"
#include "app/modules/ServerEventHoldScope.h"
#include "app/modules/internal/UpdateBracket.h"
#include "framework/system/CException.h"
#include "framework/threading/ProcessWideReference.h"
#include "remote/DataAccess.h"
#include "remote/RemoteData.h"
#include "remote/SplashLog.h"

namespace zelqo {

namespace {

ProcessWideReference<TdmMaster> Master_;

// Only the GUI thread creates objects, so the counter needs no guard.
int64_t ObjectIDCounter_ = 0;

// Gives null for an empty element as well as for a module of another class, so callers have one
// case to test.
Ref<TGanttDataModule> AsDataModule(const CObject& element) {
  Ref<IProjectDataModule> module = Query<IProjectDataModule>(element.ToInterface());
  auto* gantt = dynamic_cast<TGanttDataModule*>(module.get());
  return gantt ? Ref<TGanttDataModule>::Retain(gantt) : nullptr;
}

using UpdateBracket = internal::UpdateBracket<TdmMaster>;

CString CountText(const char16_t* format, int32_t count) { return CString::Format(CString(format), CObject(count)); }

}  // namespace

// Turns a missing service client into an exception here, so callers can use the result without a
// test.
Ref<IRemoteData> TdmMaster::Remote() {
  Ref<IRemoteData> remote = RemoteData();
  if (!remote) throw InvalidOperationException(CString(u"No service client is installed."));
  return remote;
}

Ref<TdmMaster> dmMaster() { return Master_.Get(); }
void SetDmMaster(const Ref<TdmMaster>& master) { Master_.Set(master); }

// Components made with new get Form_ as their owner, which frees them, so nothing here deletes
// them. Form_ must therefore exist before the first of them is made.
TdmMaster::TdmMaster() : Form_(std::make_unique<platform::TComponent>(nullptr)) {
  S95Application = new TS95ScheduleApplicationComponent(Form_.get());
  S95Application->SetName(u"S95Application");
  CreateResourceDataset();
  DataModuleCreate();
  BindCollectors();
}

TdmMaster::~TdmMaster() { DataModuleDestroy(); }

void TdmMaster::CreateResourceDataset() {
  vdResources = new TVirtualDataset(Form_.get());
  vdResources->SetName(u"vdResources");
  vdResources->SetReadOnly(true);
  // Resource IDs are 64-bit values: a 32-bit field would cut them.
  vdResourcesID = new TField(Form_.get(), ftLargeint);
  vdResourcesID->SetName(u"vdResourcesID");
  vdResourcesID->SetFieldName(CString(u"ID"));
  vdResourcesID->SetDataSet(vdResources);
  vdResourcesDescription = new TField(Form_.get(), ftWideString);
  vdResourcesDescription->SetName(u"vdResourcesDescription");
  vdResourcesDescription->SetFieldName(CString(u"Description"));
  vdResourcesDescription->SetSize(0);
  vdResourcesDescription->SetDataSet(vdResources);
  vdResourcesResource = new TField(Form_.get(), ftInterface);
  vdResourcesResource->SetName(u"vdResourcesResource");
  vdResourcesResource->SetFieldName(CString(u"Resource"));
  vdResourcesResource->SetDataSet(vdResources);
  // The dataset stores no records: these handlers answer from the application's resource list at
  // the time of the call. They capture this, so the dataset must not outlive the master.
  vdResources->OnGetRecordCount = [this](TCustomVirtualDataset* sender, int32_t& count) {
    vdResourcesGetRecordCount(sender, count);
  };
  vdResources->OnGetFieldValue = [this](TCustomVirtualDataset* sender, TField* field, int32_t index, CObject& value) {
    vdResourcesGetFieldValue(sender, field, index, value);
  };
  vdResources->OnLocate = [this](TCustomVirtualDataset* sender, const CString& keyFields, const CObject& keyValues,
                                 TLocateOptions options, int32_t& index) {
    vdResourcesLocate(sender, keyFields, keyValues, options, index);
  };
  vdResources->OnLookupValue = [this](TCustomVirtualDataset* sender, const CString& keyFields,
                                      const CObject& keyValues, const CString& resultFields, CObject& value) {
    vdResourcesLookupValue(sender, keyFields, keyValues, resultFields, value);
  };
  dsResources = new TDataSource(Form_.get());
  dsResources->SetName(u"dsResources");
  dsResources->SetDataSet(vdResources);
}

void TdmMaster::DataModuleCreate() {
  Synchronizer_ = MakeRef<TMultiReadExclusiveWriteSynchronizer>();
  DataModules_ = MakeRef<CArrayList>();
  Projects_ = MakeRef<ObservableCollection>();
  ProjectSummaryListChanged_ = MakeRef<EventHandlerDelegate>();
}

void TdmMaster::DataModuleDestroy() {
  // An explicit call and the destructor may both come here; the second does nothing.
  if (Destroyed_) return;
  Destroyed_ = true;
  UnloadData();
  UnbindCollectors();
  WriteLock lock(*Synchronizer_);
  // Replaced by empty lists rather than null, so a later GetDataModuleByID finds nothing instead
  // of failing.
  Projects_ = MakeRef<ObservableCollection>();
  DataModules_ = MakeRef<CArrayList>();
}

void TdmMaster::LoadData() {
  ServerEventHoldScope hold;
  UpdateBracket update(*this);
  BuildDisplayNames();
  Ref<IRemoteData> remote = Remote();
  Ref<IS95Application> application = Application();
  remote->LoadUnitsOfMeasure(application, application->get_UnitOfMeasures());

  AddSplashMessage(CString(u"Loading calendars: "));
  remote->LoadCalendars(application, application->get_Calendars());
  AppendSplashMessage(CountText(u"{0} calendars loaded", application->get_Calendars()->Count()));

  AddSplashMessage(CString(u"Loading resource classes: "));
  remote->LoadResourceClasses(application, application->get_ResourceClasses());
  AppendSplashMessage(CountText(u"{0} resource classes loaded", application->get_ResourceClasses()->Count()));

  AddSplashMessage(CString(u"Loading resources: "));
  remote->LoadResources(application, application->get_Resources());
  AppendSplashMessage(CountText(u"{0} resources loaded", application->get_Resources()->Count()));

  AddSplashMessage(CString(u"Loading projects: "));
  LoadProjectSummaryList();
  AppendSplashMessage(CountText(u"{0} projects loaded", Projects_->Count()));

  // Registered after the lists are loaded, so an update meets complete data. The flag is set after
  // the call succeeds: if a first load fails earlier, UnloadData does not try to unregister.
  remote->RegisterServerUpdateSink(Ref<IInterface>::Retain(static_cast<contract::IServerUpdateSink*>(this)));
  RegisteredForUpdates_ = true;
  // Opened last, because its record count is that of the loaded resources.
  vdResources->Open();
}

void TdmMaster::LoadProjectSummaryList() {
  {
    WriteLock lock(*Synchronizer_);
    // Both lists are replaced together, so a failed load leaves the previous ones whole.
    Ref<CArrayList> dataModules = MakeRef<CArrayList>();
    Remote()->LoadProjects(Application(), dataModules);
    Ref<ObservableCollection> projects = MakeRef<ObservableCollection>();
    // Projects are added in the order of their modules, so the same index in both lists means the
    // same project.
    for (int32_t i = 0; i < dataModules->Count(); ++i) {
      Ref<IProjectDataModule> module = Query<IProjectDataModule>(dataModules->get_Item(i).ToInterface());
      projects->Add(CObject(module->get_Project()));
    }
    DataModules_ = dataModules;
    Projects_ = projects;
  }
  // Outside the lock: the views read the new lists.
  ProjectSummaryListChanged_->Invoke(this, EventArgs::Empty());
}

void TdmMaster::UnloadData() {
  UpdateBracket update(*this);
  // Without a registration the service is not asked for at all, so unloading a master that was
  // never loaded does not fail for want of a client. The flag is cleared first, so a failing call
  // is not repeated by the next unload.
  if (RegisteredForUpdates_) {
    RegisteredForUpdates_ = false;
    Remote()->UnregisterServerUpdateSink(Ref<IInterface>::Retain(static_cast<contract::IServerUpdateSink*>(this)));
  }
  ReleaseDisplayNames();
  S95Application->Clear();
  vdResources->Close();
}

// WritersWaiting_ counts a writer just while it waits: it goes up before the lock is asked for and
// down again once the lock is held or the attempt has thrown. Without the catch a failed attempt
// would be counted for good.
void TdmMaster::BeginWrite() {
  WritersWaiting_.fetch_add(1, std::memory_order_acq_rel);
  try {
    Synchronizer_->BeginWrite();
  } catch (...) {
    WritersWaiting_.fetch_sub(1, std::memory_order_acq_rel);
    throw;
  }
  WritersWaiting_.fetch_sub(1, std::memory_order_acq_rel);
}

void MasterDataChangeGuard::BeginChange() {
  Ref<TdmMaster> master = dmMaster();
  // Off the owner thread no lock is taken, and the change is recorded with a null master.
  if (master && !master->OnOwnerThread()) master = nullptr;
  if (master) master->BeginWrite();
  // Pushed even when null, so that each EndChange finds the entry of its own BeginChange when
  // changes are nested. If BeginWrite throws, nothing is pushed and no EndChange may follow.
  Held_.push_back(std::move(master));
}

void MasterDataChangeGuard::EndChange() {
  // Releases the master that was locked, which need not be the one dmMaster returns by now. There
  // must be an open BeginChange, as the list is not tested for being empty.
  Ref<TdmMaster> master = std::move(Held_.back());
  Held_.pop_back();
  if (master) master->EndWrite();
}

// Counts down from zero: the first ID is -1, the next -2. The IDs are unique within one run of the
// process.
int64_t TdmMaster::NextObjectID() { return --ObjectIDCounter_; }

// Returns the list element itself, or an empty object when no project has the ID. The read lock is
// released on return, so the module may have left the list by the time the caller uses it.
CObject TdmMaster::GetDataModuleByID(const CObject& id) {
  ReadLock lock(*Synchronizer_);
  for (int32_t i = 0; i < DataModules_->Count(); ++i) {
    CObject element = DataModules_->get_Item(i);
    Ref<IProjectDataModule> module = Query<IProjectDataModule>(element.ToInterface());
    if (module && module->get_Project()->get_ID() == id) return element;
  }
  return CObject();
}

Ref<TGanttDataModule> TdmMaster::DataModuleOf(const CObject& id) { return AsDataModule(GetDataModuleByID(id)); }

void TdmMaster::AddNewDatamodule(const Ref<TGanttDataModule>& dataModule) {
  // One lock around both additions, so no reader holding the lock sees a module without its
  // project.
  WriteLock lock(*Synchronizer_);
  DataModules_->Add(CObject(Ref<IProjectDataModule>(dataModule)));
  Projects_->Add(CObject(dataModule->Project()));
}

void TdmMaster::ReleaseProject(const Ref<IProject>& project) {
  Ref<TGanttDataModule> module = DataModuleOf(project->get_ID());
  if (!module) throw ArgumentException(CString(u"The project is not in the space's project list."), CString(u"Project"));
  AppShell()->RunReleaseWizard(*module);
}

// --- The resource dataset ---

void TdmMaster::vdResourcesGetRecordCount(TCustomVirtualDataset*, int32_t& count) {
  count = Application()->get_Resources()->Count();
}

// Any field other than ID and Resource gets the description, so a field added to the dataset needs
// its own branch here.
void TdmMaster::vdResourcesGetFieldValue(TCustomVirtualDataset*, TField* field, int32_t index, CObject& value) {
  Ref<IResource> resource = Application()->get_Resources()->get_Item_resource(index);
  const CString name = field->FieldName();
  if (name == CString(u"ID"))
    value = resource->get_ID();
  else if (name == CString(u"Resource"))
    value = CObject(resource);
  else
    value = CObject(resource->get_Description());
}

// Compares keyValues with the resource ID whatever key fields were named. Without a match index
// keeps the value the caller gave it.
void TdmMaster::vdResourcesLocate(TCustomVirtualDataset*, const CString&, const CObject& keyValues, TLocateOptions,
                                  int32_t& index) {
  Ref<IResourceList> resources = Application()->get_Resources();
  for (int32_t i = 0; i < resources->Count(); ++i) {
    if (resources->get_Item_resource(i)->get_ID() == keyValues) {
      index = i;
      return;
    }
  }
}

// Accepts Description as the sole key and gives the resource object whatever result fields were
// asked for. Of several resources with the same description the first in the list wins; without a
// match value stays as it was.
void TdmMaster::vdResourcesLookupValue(TCustomVirtualDataset*, const CString& keyFields, const CObject& keyValues,
                                       const CString&, CObject& value) {
  if (keyFields != CString(u"Description")) throw ArgumentOutOfRangeException(CString(u"KeyFields"), keyFields);
  const CString description = keyValues.ToCString();
  Ref<IResourceList> resources = Application()->get_Resources();
  for (int32_t i = 0; i < resources->Count(); ++i) {
    Ref<IResource> resource = resources->get_Item_resource(i);
    if (resource->get_Description() == description) {
      value = CObject(resource);
      return;
    }
  }
}

}  // namespace zelqo
