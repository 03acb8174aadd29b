/*
 * Keeps the values of a task's requirement and reports edits through OnPropertyChanged; a setter
 * given an equal value raises nothing. The condition list is made on first read and published
 * through an atomic pointer, and its changes are passed on as changes of the requirement. The
 * resource selection treats resource and class as a pair, setting one and clearing the other.
 * Clone fills a requirement obtained from the factory, while a path node copies the values
 * straight into its own fields.
 */
#include "projectmodel/isa95/S95ResourceRequirement.h"

#include "projectmodel/Factory.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/isa95/ResourceClassSelection.h"

namespace zelqo {

void TS95ResourceRequirement::set_Duration(const CTimeSpan& value) {
  // Equality is by tick count: setting 60 minutes where one hour is held returns here and raises
  // nothing.
  if (Duration_.Ticks() == value.Ticks()) return;
  Duration_ = value;
  OnPropertyChanged(CString(u"Duration"));
}

void TS95ResourceRequirement::set_Loading(Loading value) {
  if (Loading_ == value) return;
  Loading_ = value;
  OnPropertyChanged(CString(u"Loading"));
}

void TS95ResourceRequirement::set_LoadingOffset(const CTimeSpan& value) {
  if (LoadingOffset_.Ticks() == value.Ticks()) return;
  LoadingOffset_ = value;
  OnPropertyChanged(CString(u"LoadingOffset"));
}

void TS95ResourceRequirement::set_WorkRemaining(const CTimeSpan& value) {
  if (WorkRemaining_.Ticks() == value.Ticks()) return;
  WorkRemaining_ = value;
  OnPropertyChanged(CString(u"WorkRemaining"));
}

// The base takes the task ID before the resource, the reverse of the order here.
TS95ResourceRequirementByClass::TS95ResourceRequirementByClass(const CObject& id, const Ref<IResource>& resource,
                                                               const Ref<IS95ResourceClass>& resourceClass,
                                                               const CObject& taskID)
    : Implements(id, taskID, resource), ScheduleAcrossShifts_(ScheduleAcrossShifts::Default),
      ResourceClass_(resourceClass) {}

TS95ResourceRequirementByClass::~TS95ResourceRequirementByClass() {
  // The list may outlive the requirement in a caller's hands.
  if (TS95ResourceRequirementPropertyList* list = RequirementProperties_.load(std::memory_order_acquire)) {
    // The handler is bound to this object, so it must leave the list before the reference is
    // released: after the release the list may be gone, and a surviving list would otherwise call
    // a destroyed requirement.
    list->get_CollectionChanged()->Remove(RequirementPropertiesHandler());
    list->_Release();
  }
}

// Builds a new delegate at each call, so Remove finds the subscribed one by its method and object,
// not by identity.
NotifyCollectionChangedEventHandlerProc TS95ResourceRequirementByClass::RequirementPropertiesHandler() {
  return NotifyCollectionChangedEventHandlerProc::Of<&TS95ResourceRequirementByClass::RequirementPropertiesChanged>(
      this);
}

Ref<IS95ResourceRequirementPropertyList> TS95ResourceRequirementByClass::get_RequirementProperties() {
  TS95ResourceRequirementPropertyList* list = RequirementProperties_.load(std::memory_order_acquire);
  if (list) return Ref<IS95ResourceRequirementPropertyList>::Retain(list);
  Ref<TS95ResourceRequirementPropertyList> made = MakeRef<TS95ResourceRequirementPropertyList>();
  // Subscribed before the pointer is published, so no thread can get a list whose changes are not
  // yet forwarded.
  made->get_CollectionChanged()->Add(RequirementPropertiesHandler());
  // When the exchange fails, it loads the winner's pointer into list, which the last line then
  // returns.
  if (RequirementProperties_.compare_exchange_strong(list, made.get(), std::memory_order_acq_rel)) {
    // The local reference goes to the caller; this extra one belongs to the raw pointer and is
    // released by the destructor.
    made->_AddRef();  // the requirement's own reference
    return made;
  }
  // Another thread made it first: ours was never seen.
  made->get_CollectionChanged()->Remove(RequirementPropertiesHandler());
  return Ref<IS95ResourceRequirementPropertyList>::Retain(list);
}

void TS95ResourceRequirementByClass::set_ScheduleAcrossShifts(ScheduleAcrossShifts value) {
  if (ScheduleAcrossShifts_ == value) return;
  ScheduleAcrossShifts_ = value;
  OnPropertyChanged(CString(u"ScheduleAcrossShifts"));
}

void TS95ResourceRequirementByClass::set_ResourceClass(const Ref<IS95ResourceClass>& value) {
  // Clearing always clears: a class with no ID yet would otherwise count as equal to nil.
  const bool same = ResourceClass_ ? (value && ResourceClass_->Equals(CObject(value))) : !value;
  // Another class object with an equal ID counts as the same: the held object stays and nothing is
  // raised.
  if (same) return;
  ResourceClass_ = value;
  OnPropertyChanged(CString(u"ResourceClass"));
}

void TS95ResourceRequirementByClass::RequirementPropertiesChanged(TObject* sender,
                                                                  NotifyCollectionChangedEventArgs* e) {
  // Sender and arguments travel along, so a listener can see which change of the list lies behind
  // the event.
  OnPropertyChanged(CString(u"RequirementProperty"), sender, e);
}

Ref<IBaseInterface> TS95ResourceRequirementByClass::get_ResourceSelection() {
  return MakeRef<TResourceClassSelection>(get_Resource(), ResourceClass_);
}

void TS95ResourceRequirementByClass::set_ResourceSelection(const Ref<IBaseInterface>& value) {
  // The class is asked for first, so a value answering both interfaces selects a class. The
  // resource is cleared before the class is set, so listeners to "ResourceClass" no longer find
  // the old resource.
  if (Ref<IS95ResourceClass> cls = Query<IS95ResourceClass>(value)) {
    set_Resource(nullptr);
    set_ResourceClass(cls);
  } else if (Ref<IResource> resource = Query<IResource>(value)) {
    set_Resource(resource);
    set_ResourceClass(nullptr);
  } else {
    set_Resource(nullptr);
    set_ResourceClass(nullptr);
  }
}

CObject TS95ResourceRequirementByClass::Clone() {
  Ref<IS95ResourceRequirement> copy = Factory::Instance()->CreateS95ResourceRequirement(
      ID_, get_TaskID(), ResourceClass_, Query<IS95Resource>(get_Resource()));
  copy->set_Units(get_Units());
  if (Ref<IS95ResourceRequirementByClass> byClass = Query<IS95ResourceRequirementByClass>(copy)) {
    byClass->set_ScheduleAcrossShifts(ScheduleAcrossShifts_);
    // The requirement grid commits the copy in the original's place, so the conditions come
    // along; as copies, so that an edit of the copy leaves the original alone until then.
    if (TS95ResourceRequirementPropertyList* own = RequirementProperties_.load(std::memory_order_acquire)) {
      // Reached only if this requirement's list exists, so cloning one whose conditions were never
      // read makes no list on either side.
      Ref<IS95ResourceRequirementPropertyList> conditions = byClass->get_RequirementProperties();
      for (int32_t i = 0, n = own->Count(); i < n; ++i) {
        const CObject condition = own->get_Item(i);
        Ref<ICloneable> cloneable = Query<ICloneable>(condition.ToInterface());
        // An element that cannot be cloned is added itself and is then shared by both lists.
        conditions->Add(cloneable ? cloneable->Clone() : condition);
      }
    }
  }
  copy->set_Duration(Duration_);
  copy->set_Loading(Loading_);
  copy->set_LoadingOffset(LoadingOffset_);
  copy->set_WorkRemaining(WorkRemaining_);
  return CObject(copy);
}

CString TS95ResourceRequirementByClass::ToString() {
  // A class with an empty description gives empty text; the base text is used only with a resource
  // or without a class.
  if (!get_Resource() && ResourceClass_) return ResourceClass_->get_Description();
  return TS95ResourceRequirement::ToString();
}

// The requirement must not be null, since the base initialiser already reads from it. Its
// conditions stay behind: reading them from the node makes a new, empty list.
TResourcePathNode::TResourcePathNode(const Ref<IResource>& resource,
                                     const Ref<IS95ResourceRequirementByClass>& requirement)
    : TS95ResourceRequirementByClass(requirement->get_ID(), resource, requirement->get_ResourceClass(), CObject()) {
  // A fresh node has no listeners yet, so the setters raise nothing.
  Duration_ = requirement->get_Duration();
  WorkRemaining_ = requirement->get_WorkRemaining();
  Loading_ = requirement->get_Loading();
  LoadingOffset_ = requirement->get_LoadingOffset();
  ScheduleAcrossShifts_ = requirement->get_ScheduleAcrossShifts();
  set_Units(requirement->get_Units());
}

}  // namespace zelqo
