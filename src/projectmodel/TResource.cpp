/*
 * Keeps a resource's calendar in its availability profile, not in a field, so resources sharing a
 * profile share the calendar too. The setters here store first and notify after, and stay silent
 * when the value is unchanged.
 */
#include "projectmodel/TResource.h"

#include "framework/system/CException.h"
#include "projectmodel/AvailabilityProfile.h"

namespace zelqo {

TResource::TResource(const CObject& id) : Implements(id), Profile_(MakeRef<AvailabilityProfile>(1.0)) {}

TResource::TResource(const CObject& id, const Ref<ICalendar>& calendar) : TResource(id) {
  // Set on the profile directly, so construction raises no change notice.
  Profile_->set_Calendar(calendar);
}

// The profile must not be null: the calendar accessors use it unchecked.
TResource::TResource(const CObject& id, const Ref<IAvailabilityProfile>& profile) : Implements(id), Profile_(profile) {}

void TResource::set_AllowMultiTasking(bool value) {
  if (AllowMultiTasking_ == value) return;
  AllowMultiTasking_ = value;
  OnPropertyChanged(CString(u"AllowMultiTasking"));
}

Ref<ICalendar> TResource::get_Calendar() { return Profile_->get_Calendar(); }

void TResource::set_Calendar(const Ref<ICalendar>& value) {
  // Compares identity: another calendar object with equal contents still notifies.
  if (Profile_->get_Calendar().get() == value.get()) return;
  Profile_->set_Calendar(value);
  OnPropertyChanged(CString(u"Calendar"));
}

void TResource::set_Description(const CString& value) {
  if (Description_ == value) return;
  Description_ = value;
  OnPropertyChanged(CString(u"Description"));
}

void TResource::ResetAllocatedProfile() { AllocatedProfile_ = MakeRef<AvailabilityProfile>(0.0); }

int32_t TResource::CompareTo(const CObject& value) {
  Ref<IResource> keep;
  IResource* other = value.GetKind() == System_Interface ? Borrow<IResource>(value.GetReference().get(), keep) : nullptr;
  // A value holding no resource throws instead of being ordered.
  if (!other) throw ArgumentException(CString(u"Value"));
  return CObject::CompareTo(ID_, other->get_ID());
}

}  // namespace zelqo
