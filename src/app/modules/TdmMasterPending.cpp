// The master data module's changes of master data that the service has not stored: kept after
// a send that got no answer and after a refusal, sent again once the service answers, named
// when the program ends, merged under a newer version that another user saved meanwhile, and
// announced when another user deleted their object.
#include <algorithm>

#include "app/modules/AppShell.h"
#include "app/modules/TServerUpdateFailed.h"
#include "app/modules/TdmMaster.h"
#include "app/modules/internal/FindByWalk.h"
#include "app/modules/internal/ListedLines.h"
#include "app/modules/internal/UpdateBracket.h"
#include "remote/UserPrompt.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo {

namespace {

// Appends one line per object to what is already in lines, with the object's current description
// in place of {0}, so the order of the calls sets the order of the groups.
template <class I>
void AddLines(std::vector<CString>& lines, const ChangedObjectSet<I>& set, const char16_t* format) {
  for (const Ref<I>& object : set.Objects())
    lines.push_back(CString::Format(CString(format), CObject(object->get_Description())));
}

// Gives 0 for an object without IVersionedObject, so two unversioned units compare as equally new
// and MergeReplacedUnits leaves their values alone.
int64_t VersionOf(const Ref<IInterface>& object) {
  Ref<IVersionedObject> versioned = Query<IVersionedObject>(object);
  return versioned ? versioned->GetVersion() : 0;
}

}  // namespace

// A further kind of master data needs its set here and in PendingMasterData: a set missing here
// would let the program end without a question, one missing there would go unnamed in it.
bool TdmMaster::HasPendingMasterData() const {
  return !UpdatedCalendars_.Empty() || !UpdatedResourceClasses_.Empty() || !UpdatedResources_.Empty() ||
         !UpdatedUnits_.Empty();
}

std::vector<CString> TdmMaster::PendingMasterData() const {
  std::vector<CString> lines;
  AddLines(lines, UpdatedCalendars_, u"Calendar '{0}'");
  AddLines(lines, UpdatedResourceClasses_, u"Resource class '{0}'");
  AddLines(lines, UpdatedResources_, u"Resource '{0}'");
  AddLines(lines, UpdatedUnits_, u"Unit of measure '{0}'");
  return lines;
}

// True means that nothing waits any more, not that something was sent. The sets are read again
// after the send, so a change that failed once more gives false and stays for the next try.
bool TdmMaster::SendPendingMasterData() {
  // While an update is open nothing is sent; the result then only tells whether changes wait.
  if (UpdateCount_ > 0) return !HasPendingMasterData();
  SaveAllUpdates();
  return !HasPendingMasterData();
}

void TdmMaster::DiscardPendingMasterData() { ReleaseChangeSets(); }

// The result of the send can be ignored: what fails again is still in its set and goes with the
// next call, and a second call after a success finds the sets empty and sends nothing.
void TdmMaster::ServiceAnswersAgain() {
  if (HasPendingMasterData()) SendPendingMasterData();
}

// True lets the program end. With nothing pending it does so without a question.
bool TdmMaster::MasterDataCloseQuery() {
  if (!HasPendingMasterData()) return true;
  const CString text = CString::Concat(
      internal::ListedLines(u"These changes of master data have not reached the service:", PendingMasterData()),
      CString(u"\n\nSend them now?"));
  switch (AppShell()->MessageBox(text, CString(u"Data has changed"), PromptButtons::YesNoCancel)) {
    case PromptResult::Yes:
      // A Yes ends the program only if the send leaves nothing behind; otherwise the program stays
      // open and the changes are still there.
      return SendPendingMasterData();
    case PromptResult::No:
      DiscardPendingMasterData();
      return true;
    // Cancel, or any answer other than Yes and No, keeps both the program and the changes.
    default:
      return false;
  }
}

// Searches the collected refusals for one with the same type name and ID. Both must match, since a
// resource and a calendar may share an ID.
bool TdmMaster::Refused(const char16_t* type, const CObject& id) const {
  const CString typeName(type);
  for (int32_t i = 0; i < RefusedUpdates_->Count(); ++i) {
    // An entry that is no TServerUpdateFailed casts to null and is passed over.
    auto* refusal = dynamic_cast<TServerUpdateFailed*>(RefusedUpdates_->get_Item(i).ToInterface().get());
    if (refusal && refusal->get_TypeName() == typeName && refusal->get_ObjectID() == internal::IdOf(id)) return true;
  }
  return false;
}

// An object stays in the set only if its ID is still found in the application's collection and a
// refusal names it. All others leave the set, so RefusedUpdates_ must still hold the refusals of
// the send when this runs.
template <class I, class Find>
void TdmMaster::KeepRefused(ChangedObjectSet<I>& set, const char16_t* type, Find find) {
  // A refused deletion goes: the other's version comes back with its push, and a deletion sent
  // again on the old version would be refused again.
  set.KeepOnly([&](const Ref<I>& object) { return find(object->get_ID()) && Refused(type, object->get_ID()); });
}

void TdmMaster::KeepRefusedCalendars() {
  KeepRefused(UpdatedCalendars_, u"Calendar", [this](const CObject& id) { return Application()->get_Calendars()->Lookup(id); });
}

void TdmMaster::KeepRefusedResourceClasses() {
  KeepRefused(UpdatedResourceClasses_, u"Resource class",
              [this](const CObject& id) { return Application()->get_ResourceClasses()->FindByID(id); });
}

void TdmMaster::KeepRefusedResources() {
  KeepRefused(UpdatedResources_, u"Resource", [this](const CObject& id) { return Application()->get_Resources()->Lookup(id); });
}

void TdmMaster::KeepRefusedUnits() {
  // The type text is compared with the refusal's type name. It is not the wording of the lines
  // shown to the planner, which have "Unit of measure", so the two must not be unified.
  KeepRefused(UpdatedUnits_, u"Unit of Measure",
              [this](const CObject& id) { return Application()->get_UnitOfMeasures()->FindByID(id); });
}

// --- A newer version of a pending object ---

template <class Fields, class I>
void TdmMaster::HoldPending(const UpdateInfo& info, const ChangedObjectSet<I>& set, const Ref<I>& object) {
  // Answers carry this client's own values: only another user's version merges.
  if (MergingPush_ && object && !IsNewObject_ && info.State == ListChangedType(ListChangedType::ItemChanged) &&
      set.Contains(object))
    PlannerEdits_.Hold<Fields>(object);
}

// Second half of HoldPending, for use once the newer version is in the object. MergedPending_ is
// set for every merge, but a line is added only where both changed a value: with the planner's
// "Mine" over the other's "Theirs" it reads "Resource 'Mine': Description".
template <class Fields, class I>
void TdmMaster::KeepPendingOnTop(const Ref<I>& object, const char16_t* name) {
  if (!PlannerEdits_.After<Fields>(object)) return;
  MergedPending_ = true;
  const std::vector<const char16_t*>& both = PlannerEdits_.ChangedByBoth();
  if (!both.empty())
    KeptPendingOverOthers_.push_back(
        internal::WithValueNames(CString::Format(CString(name), CObject(object->get_Description())), both));
}

// Only a pending object gives a line for the announcement; the deletion of an unchanged one passes
// silently. Out of the set, the object is not sent again.
template <class I>
void TdmMaster::DiscardPending(ChangedObjectSet<I>& set, const Ref<I>& object, const char16_t* name) {
  if (!set.Contains(object)) return;
  set.Remove(object);
  DeletedEdits_.push_back(CString::Format(CString(name), CObject(object->get_Description())));
}

// The bodies of these templates are in this source file, so other sources can link only to the
// instances listed here. A further kind needs its own line for each of the three templates.
template void TdmMaster::HoldPending<CalendarFields, ICalendar>(const UpdateInfo&, const ChangedObjectSet<ICalendar>&,
                                                                const Ref<ICalendar>&);
template void TdmMaster::HoldPending<ResourceClassFields, IS95ResourceClass>(
    const UpdateInfo&, const ChangedObjectSet<IS95ResourceClass>&, const Ref<IS95ResourceClass>&);
template void TdmMaster::HoldPending<ResourceFields, IResource>(const UpdateInfo&, const ChangedObjectSet<IResource>&,
                                                                const Ref<IResource>&);
template void TdmMaster::HoldPending<UnitFields, IUnitOfMeasure>(const UpdateInfo&,
                                                                 const ChangedObjectSet<IUnitOfMeasure>&,
                                                                 const Ref<IUnitOfMeasure>&);
template void TdmMaster::KeepPendingOnTop<CalendarFields, ICalendar>(const Ref<ICalendar>&, const char16_t*);
template void TdmMaster::KeepPendingOnTop<ResourceClassFields, IS95ResourceClass>(const Ref<IS95ResourceClass>&,
                                                                                  const char16_t*);
template void TdmMaster::KeepPendingOnTop<ResourceFields, IResource>(const Ref<IResource>&, const char16_t*);
template void TdmMaster::KeepPendingOnTop<UnitFields, IUnitOfMeasure>(const Ref<IUnitOfMeasure>&, const char16_t*);
template void TdmMaster::DiscardPending<ICalendar>(ChangedObjectSet<ICalendar>&, const Ref<ICalendar>&, const char16_t*);
template void TdmMaster::DiscardPending<IS95ResourceClass>(ChangedObjectSet<IS95ResourceClass>&,
                                                           const Ref<IS95ResourceClass>&, const char16_t*);
template void TdmMaster::DiscardPending<IResource>(ChangedObjectSet<IResource>&, const Ref<IResource>&, const char16_t*);
template void TdmMaster::DiscardPending<IUnitOfMeasure>(ChangedObjectSet<IUnitOfMeasure>&, const Ref<IUnitOfMeasure>&,
                                                        const char16_t*);

// --- A unit edited on a copy ---

void TdmMaster::MergeReplacedUnits(const NotifyCollectionChangedEventArgs& e) {
  const Ref<IList> olds = e.OldItems(), news = e.NewItems();
  // A missing list gives no pairs, and lists of unequal length are paired up to the shorter: three
  // old and two new units give pairs 0 and 1.
  const int32_t count = olds && news ? std::min(olds->Count(), news->Count()) : 0;
  for (int32_t i = 0; i < count; ++i) {
    Ref<IUnitOfMeasure> old = Query<IUnitOfMeasure>(olds->get_Item(i).ToInterface());
    Ref<IUnitOfMeasure> copy = Query<IUnitOfMeasure>(news->get_Item(i).ToInterface());
    // The old object leaves the set even when the notice puts the same object back in its place,
    // so whoever adds the committed unit to the set must do so after this.
    if (old) UpdatedUnits_.Remove(old);
    // Comes before the version check because the properties must follow a replaced unit whether or
    // not another user saved meanwhile.
    if (old && copy && old.get() != copy.get()) PointPropertyClassesAt(old, copy);
    // The unit editor's copy was made before another user's newer version came in.
    if (!old || !copy || old.get() == copy.get() || VersionOf(copy) >= VersionOf(old)) continue;
    Ref<IServiceState<UnitFields>> copied = Query<IServiceState<UnitFields>>(copy);
    Ref<IServiceState<UnitFields>> newer = Query<IServiceState<UnitFields>>(old);
    // The replaced unit already carries the other user's values, the copy the planner's. Both are
    // read before ApplyTo changes the copy.
    const UnitFields incoming = UnitFields::Of(old);
    const UnitFields local = UnitFields::Of(copy);
    std::vector<const char16_t*> both;
    // Without the state the copy started from, nobody can tell who changed what, so the copy's
    // values stay as they are.
    if (copied && copied->get_ServiceState()) {
      // A reference into the copy's own service state, so the merge has to be finished before
      // set_ServiceState below replaces that state.
      const UnitFields& base = *copied->get_ServiceState();
      both = zelqo::ChangedByBoth(incoming, base, local);
      internal::UpdateBracket<TdmMaster> update(*this);
      // Example: the other sets the pick list to "0.5" while the planner changes the description
      // to "mm". Each value differs from the base on one side only, so the copy ends with "mm" and
      // "0.5" and both stays empty.
      MergedFields(incoming, base, local).ApplyTo(copy);
    }
    // The service refuses a change made on an older version, so the copy must go out under the
    // version it was merged with.
    Query<IVersionedObject>(copy)->SetVersion(VersionOf(old));
    // The base moves along with the version; otherwise a later merge would take the other's values
    // for the planner's edits.
    if (copied && newer && newer->get_ServiceState()) copied->set_ServiceState(*newer->get_ServiceState());
    if (!both.empty())
      AnnounceKeptWhileEditing({internal::WithValueNames(
          CString::Format(CString(u"Unit of measure '{0}'"), CObject(copy->get_Description())), both)});
  }
}

// A property's unit is the unit's object: left on the replaced one, a property read the old
// data type (and description) until the next start.
void TdmMaster::PointPropertyClassesAt(const Ref<IUnitOfMeasure>& old, const Ref<IUnitOfMeasure>& copy) {
  // The unit's ID stays: nothing of the classes changes for the service.
  internal::UpdateBracket<TdmMaster> update(*this);
  const Ref<IS95ResourceClassList> classes = Application()->get_ResourceClasses();
  for (int32_t i = 0; i < classes->Count(); ++i) {
    const Ref<IS95PropertyClassList> properties = classes->get_Item_class(i)->get_PropertyClasses();
    for (int32_t j = 0; j < properties->Count(); ++j) {
      const Ref<IS95PropertyClass> property = properties->get_Item_class(j);
      // Compares the objects, not their IDs: old and copy share one ID, and only properties still
      // holding the replaced object need the change.
      if (property->get_UnitOfMeasure().get() != old.get()) continue;
      // The setter takes only a unit of another ID, so the way is through none.
      property->set_UnitOfMeasure(nullptr);
      property->set_UnitOfMeasure(copy);
    }
  }
}

}  // namespace zelqo
