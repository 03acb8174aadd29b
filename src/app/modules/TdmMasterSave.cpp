// The master data module's side of saving: the collectors of changed master data, the saves
// that queue and send them, the editors that replay their changes into the master lists, and
// the deletion of a project.
#include "app/modules/AppShell.h"
#include "app/modules/CalendarSaveOrder.h"
#include "app/modules/MasterDataEditor.h"
#include "app/modules/MasterEditMerge.h"
#include "app/modules/ServerEventHoldScope.h"
#include "app/modules/TdmMaster.h"
#include "app/modules/internal/ListedLines.h"
#include "app/modules/internal/UpdateBracket.h"
#include "framework/collections/ICloneable.h"
#include "framework/componentmodel/NestedEventArgs.h"
#include "framework/system/CException.h"
#include "projectmodel/AvailabilityInterfaces.h"
#include "remote/RemoteData.h"

namespace zelqo {

namespace {

bool IsLocalID(const CObject& id) { return !id.IsNull() && id.ToInt64() < 0; }

// The items a change names: the new ones for Add and Replace, else the old ones (a Reset
// names none).
Ref<IList> ChangedItems(const NotifyCollectionChangedEventArgs& e) {
  const int32_t action = e.Action().ToInteger();
  if (action == NotifyCollectionChangedAction::Add || action == NotifyCollectionChangedAction::Replace)
    return e.NewItems();
  return e.OldItems();
}

// Adds to set what the change touched: the element inside which something changed, or each
// item the change names.
template <class I>
void CollectChanged(const NotifyCollectionChangedEventArgs& e, ChangedObjectSet<I>& set) {
  if (auto* nested = dynamic_cast<const NestedNotifyCollectionChangedEventArgs*>(&e)) {
    set.Add(Query<I>(nested->ParentItem().ToInterface()));
    return;
  }
  Ref<IList> items = ChangedItems(e);
  const int32_t count = items ? items->Count() : 0;
  for (int32_t i = 0; i < count; ++i) set.Add(Query<I>(items->get_Item(i).ToInterface()));
}

// How a save queues an object: gone from its master list, created here, or changed.
template <class Found>
ListChangedType SaveKind(const CObject& id, Found found) {
  if (!found) return ListChangedType::ItemDeleted;
  return IsLocalID(id) ? ListChangedType::ItemAdded : ListChangedType::ItemChanged;
}

using UpdateScope = internal::UpdateBracket<TdmMaster>;

}  // namespace

void TdmMaster::BindCollectors() {
  S95Application->set_CalendarListChanged(
      NotifyCollectionChangedEventHandlerProc::Of<&TdmMaster::S95ApplicationCalendarListChanged>(this));
  S95Application->set_ResourceClassListChanged(
      NotifyCollectionChangedEventHandlerProc::Of<&TdmMaster::S95ApplicationResourceClassListChanged>(this));
  S95Application->set_ResourceListChanged(
      NotifyCollectionChangedEventHandlerProc::Of<&TdmMaster::S95ApplicationResourceListChanged>(this));
  S95Application->set_UnitOfMeasureListChanged(
      NotifyCollectionChangedEventHandlerProc::Of<&TdmMaster::S95ApplicationUnitOfMeasureListChanged>(this));
}

void TdmMaster::UnbindCollectors() {
  S95Application->set_CalendarListChanged({});
  S95Application->set_ResourceClassListChanged({});
  S95Application->set_ResourceListChanged({});
  S95Application->set_UnitOfMeasureListChanged({});
}

// --- Collecting ---

void TdmMaster::S95ApplicationCalendarListChanged(TObject*, NotifyCollectionChangedEventArgs* e) {
  if (UpdateCount_ > 0) return;
  CollectChanged(*e, UpdatedCalendars_);
}

void TdmMaster::S95ApplicationResourceClassListChanged(TObject*, NotifyCollectionChangedEventArgs* e) {
  if (UpdateCount_ > 0) return;
  CollectChanged(*e, UpdatedResourceClasses_);
}

void TdmMaster::S95ApplicationResourceListChanged(TObject*, NotifyCollectionChangedEventArgs* e) {
  if (UpdateCount_ > 0 || e->Action() == NotifyCollectionChangedAction::Reset) return;
  // The dataset follows the list.
  vdResources->Close();
  vdResources->Open();
  CollectChanged(*e, UpdatedResources_);
}

void TdmMaster::S95ApplicationUnitOfMeasureListChanged(TObject*, NotifyCollectionChangedEventArgs* e) {
  if (UpdateCount_ > 0) return;
  if (e->Action() == NotifyCollectionChangedAction::Replace) MergeReplacedUnits(*e);
  Ref<IList> items = ChangedItems(*e);
  const int32_t count = items ? items->Count() : 0;
  bool collected = false;
  for (int32_t i = 0; i < count; ++i) {
    Ref<IUnitOfMeasure> unit = Query<IUnitOfMeasure>(items->get_Item(i).ToInterface());
    // A unit without an ID yet names nothing the service could store.
    if (!unit || unit->get_ID().IsNull()) continue;
    UpdatedUnits_.Add(unit);
    collected = true;
  }
  if (collected) SaveUnitOfMeasureUpdates();
}

// --- Saving ---

void TdmMaster::BeginSend() {
  // The client keeps its queue after a failed send; the kept sets are queued anew.
  if (!DelayUpdates_) Remote()->ClearUpdates();
}

template <class I, class Queue>
void TdmMaster::SaveSet(ChangedObjectSet<I>& set, Queue queue, void (TdmMaster::*keepRefused)()) {
  if (UpdateCount_ >= 1 || set.Empty()) return;
  ServerEventHoldScope hold;
  UpdateScope update(*this);
  bool answered = false;
  try {
    BeginSend();
    queue(*Remote());
    answered = ApplyClientUpdates();
  } catch (...) {
    set.Clear();
    throw;
  }
  // A send without answer keeps the set for the next save; inside SaveAllUpdates the final
  // send releases it.
  if (answered) (this->*keepRefused)();
}

void TdmMaster::SaveCalendarUpdates() {
  SaveSet(UpdatedCalendars_, [this](IRemoteData& remote) {
    Ref<ICalendarList> calendars = Application()->get_Calendars();
    for (const Ref<ICalendar>& calendar : ParentFirstOrder(UpdatedCalendars_.Objects())) {
      const CObject id = calendar->get_ID();
      remote.AddCalendarUpdate(calendar, SaveKind(id, calendars->Lookup(id)));
    }
  }, &TdmMaster::KeepRefusedCalendars);
}

void TdmMaster::SaveResourceClassUpdates() {
  SaveSet(UpdatedResourceClasses_, [this](IRemoteData& remote) {
    Ref<IS95ResourceClassList> classes = Application()->get_ResourceClasses();
    for (const Ref<IS95ResourceClass>& resourceClass : UpdatedResourceClasses_.Objects()) {
      const CObject id = resourceClass->get_ID();
      remote.AddResourceClassUpdate(resourceClass, SaveKind(id, classes->FindByID(id)));
    }
  }, &TdmMaster::KeepRefusedResourceClasses);
}

void TdmMaster::SaveResourceUpdates() {
  SaveSet(UpdatedResources_, [this](IRemoteData& remote) {
    Ref<IResourceList> resources = Application()->get_Resources();
    for (const Ref<IResource>& resource : UpdatedResources_.Objects()) {
      const CObject id = resource->get_ID();
      remote.AddResourceUpdate(resource, SaveKind(id, resources->Lookup(id)));
    }
  }, &TdmMaster::KeepRefusedResources);
}

void TdmMaster::SaveUnitOfMeasureUpdates() {
  SaveSet(UpdatedUnits_, [this](IRemoteData& remote) {
    Ref<IUnitOfMeasureList> units = Application()->get_UnitOfMeasures();
    for (const Ref<IUnitOfMeasure>& unit : UpdatedUnits_.Objects()) {
      const CObject id = unit->get_ID();
      // The unit editor commits a copy in a unit's place: the list's own goes.
      Ref<IUnitOfMeasure> listed = units->FindByID(id);
      if (!listed && IsLocalID(id)) continue;  // made and removed before the service stored it
      remote.AddUnitOfMeasureUpdate(listed ? listed : unit, SaveKind(id, listed));
    }
  }, &TdmMaster::KeepRefusedUnits);
}

void TdmMaster::SaveAllUpdates() {
  ServerEventHoldScope hold;
  Remote()->ClearUpdates();
  DelayUpdates_ = true;
  try {
    SaveUnitOfMeasureUpdates();
    SaveCalendarUpdates();
    SaveResourceClassUpdates();
    SaveResourceUpdates();
  } catch (...) {
    DelayUpdates_ = false;
    throw;
  }
  DelayUpdates_ = false;
  bool answered = false;
  try {
    answered = ApplyClientUpdates();
  } catch (...) {
    ReleaseChangeSets();
    throw;
  }
  if (!answered) return;
  KeepRefusedUnits();
  KeepRefusedCalendars();
  KeepRefusedResourceClasses();
  KeepRefusedResources();
}

void TdmMaster::ReleaseChangeSets() {
  UpdatedCalendars_.Clear();
  UpdatedResourceClasses_.Clear();
  UpdatedResources_.Clear();
  UpdatedUnits_.Clear();
}

bool TdmMaster::ApplyClientUpdates() {
  RefusedUpdates_ = MakeRef<CArrayList>();
  if (DelayUpdates_) return false;
  Ref<IRemoteData> remote = Remote();
  if (!remote->HasPendingUpdates()) return true;
  ServerEventHoldScope hold;
  Ref<IList> answer = remote->ApplyLocalUpdates();
  if (!answer) return false;
  remote->MergeServerUpdates(Ref<IServerUpdateHandler>::Retain(this), answer);
  // Merged: the service client's copy of the answer (a struct per saved object, a whole
  // project's after an import) has served its turn.
  remote->ClearUpdates();
  return true;
}

// --- Editors ---

namespace {

Ref<IMasterDataEditor> CreateEditor(MasterDataKind kind) {
  Ref<IMasterDataEditor> editor = Query<IMasterDataEditor>(AppShell()->CreateMasterDataEditor(kind));
  if (!editor) throw InvalidOperationException(CString(u"The shell made no master data editor."));
  return editor;
}

Ref<IList> CloneOf(const Ref<IList>& list) {
  Ref<ICloneable> cloneable = Query<ICloneable>(list);
  Ref<IList> clone = cloneable ? Query<IList>(cloneable->Clone().ToInterface()) : nullptr;
  if (!clone) throw InvalidOperationException(CString(u"The master list gave no copy of itself."));
  return clone;
}

// Runs the editor on copy; true when the user confirmed changes.
bool RunEditor(IMasterDataEditor& editor, const Ref<IList>& copy, const CObject& selected) {
  editor.set_List(copy);
  if (!selected.IsNull()) editor.set_Selected(selected);
  if (!editor.ShowModal()) return false;
  Ref<IList> updates = editor.get_Updates();
  return updates && updates->Count() > 0;
}

// The editor's records replayed into master on top of what came in while it was open (merge,
// made as it opened on copy); then save sends them.
template <class I, class Fields, class Save>
void ReplayOnTop(IMasterDataEditor& editor, MasterEditMerge<I, Fields>& merge, const Ref<IList>& master,
                 const Ref<IList>& copy, Save save) {
  ServerEventHoldScope hold;
  merge.BeforeReplay(master);
  editor.MergeUpdates(master);
  merge.AfterReplay(master, copy, editor.get_Updates());
  save();
}

}  // namespace

void TdmMaster::AnnounceKeptWhileEditing(const std::vector<CString>& lines) {
  if (lines.empty()) return;
  AppShell()->Announce(
      internal::ListedLines(u"Another user saved other values while you edited. Yours are kept and replace them:", lines),
      CString(u"Changed by another user"));
}

void TdmMaster::AnnounceDeleted(const std::vector<CString>& lines) {
  if (lines.empty()) return;
  AppShell()->Announce(internal::ListedLines(u"Another user deleted what you changed and have not saved. Your changes "
                                             u"of it are discarded:",
                                             lines),
                       CString(u"Deleted by another user"));
}

void TdmMaster::EditCalendars(const Ref<ICalendar>& calendar) {
  Ref<IMasterDataEditor> editor = CreateEditor(MasterDataKind::Calendars);
  Ref<ICalendarList> master = Application()->get_Calendars();
  MasterEditMerge<ICalendar, CalendarFields> merge(master, u"Calendar '{0}'");
  Ref<IList> copy = CloneOf(master);
  if (!RunEditor(*editor, copy, calendar ? CObject(calendar) : CObject())) return;
  ReplayOnTop(*editor, merge, master, copy, [this] { SaveCalendarUpdates(); });
  ClearAvailabilityProfiles();
  AnnounceKeptWhileEditing(merge.ChangedByBoth());
  AnnounceDeleted(merge.Deleted());
}

void TdmMaster::EditResources(const Ref<IResource>& select) {
  Ref<IMasterDataEditor> editor = CreateEditor(MasterDataKind::Resources);
  editor->set_ResourceClassList(Application()->get_ResourceClasses());
  Ref<IResourceList> master = Application()->get_Resources();
  MasterEditMerge<IResource, ResourceFields> merge(master, u"Resource '{0}'");
  Ref<IList> copy = CloneOf(master);
  if (!RunEditor(*editor, copy, select ? CObject(select) : CObject())) return;
  ReplayOnTop(*editor, merge, master, copy, [this] { SaveResourceUpdates(); });
  AnnounceKeptWhileEditing(merge.ChangedByBoth());
  AnnounceDeleted(merge.Deleted());
}

void TdmMaster::EditResourceClasses(const Ref<IS95ResourceClass>& select) {
  Ref<IMasterDataEditor> editor = CreateEditor(MasterDataKind::ResourceClasses);
  Ref<IS95ResourceClassList> master = Application()->get_ResourceClasses();
  MasterEditMerge<IS95ResourceClass, ResourceClassFields> merge(master, u"Resource class '{0}'");
  Ref<IList> copy = CloneOf(master);
  if (!RunEditor(*editor, copy, select ? CObject(select) : CObject())) return;
  ReplayOnTop(*editor, merge, master, copy, [this] { SaveResourceClassUpdates(); });
  AnnounceKeptWhileEditing(merge.ChangedByBoth());
  AnnounceDeleted(merge.Deleted());
}

void TdmMaster::ClearAvailabilityProfiles() {
  Ref<IS95Application> application = Application();
  Ref<IResourceList> resources = application->get_Resources();
  for (int32_t i = 0; i < resources->Count(); ++i) resources->get_Item_resource(i)->get_Profile()->Clear();
  Ref<IProjectList> projects = application->get_Projects();
  for (int32_t i = 0; i < projects->Count(); ++i) projects->get_Item_project(i)->get_Profile()->Clear();
}

// --- Projects ---

void TdmMaster::DeleteProject(const Ref<IProject>& project) {
  const CObject id = project->get_ID();
  const CObject module = GetDataModuleByID(id);
  AppShell()->CloseProjectWindow(id);
  ServerEventHoldScope hold;
  // The answer's merge runs under the write lock too; its writer may take the lock again.
  WriteLock lock(*Synchronizer_);
  Projects_->Remove(CObject(project));
  if (!module.IsNull()) DataModules_->Remove(module);
  Ref<IRemoteData> remote = Remote();
  remote->ClearUpdates();
  remote->AddProjectUpdate(project, ListChangedType::ItemDeleted);
  ApplyClientUpdates();
}

}  // namespace zelqo
