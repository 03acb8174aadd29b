// TResource: something tasks need (a machine, a person, a team): a name, an availability
// profile built from its calendar, the profile the engines fill while they place tasks, and
// whether it may serve several tasks at once. Base of the ISA-95 resource.
//
//   Ref<IResource> r = MakeRef<TResource>(CObject(int64_t{-1}), calendar);
//   r->ResetAllocatedProfile();   // before a run: a new, empty allocated profile
//
// Lifetime: reference-counted; owns its profiles, holds its calendar through its profile.
#pragma once

#include "framework/system/IComparable.h"
#include "projectmodel/AvailabilityInterfaces.h"
#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/TInterfaceWithID.h"

namespace zelqo {

class TResource : public Implements<TInterfaceWithID, IComparable, IResource> {
 public:
  // A new profile of default allocation 1.0, without a calendar.
  explicit TResource(const CObject& id);
  // The same, with the profile's calendar set.
  TResource(const CObject& id, const Ref<ICalendar>& calendar);
  // profile itself as the availability.
  TResource(const CObject& id, const Ref<IAvailabilityProfile>& profile);

  bool get_AllowMultiTasking() override { return AllowMultiTasking_; }
  void set_AllowMultiTasking(bool value) override;
  Ref<IAvailabilityProfile> get_AllocatedProfile() override { return AllocatedProfile_; }
  // The profile's calendar.
  Ref<ICalendar> get_Calendar() override;
  // Another calendar object (by identity) goes to the profile and raises "Calendar".
  void set_Calendar(const Ref<ICalendar>& value) override;
  CString get_Description() override { return Description_; }
  void set_Description(const CString& value) override;
  Ref<IAvailabilityProfile> get_Profile() override { return Profile_; }
  // A new, empty allocated profile of default allocation 0; a profile read before keeps its
  // load.
  void ResetAllocatedProfile() override;

  // By ID; value must hold a resource, else ArgumentException "Value".
  int32_t CompareTo(const CObject& value) override;
  // The description.
  CString ToString() override { return Description_; }

 protected:
  bool AllowMultiTasking_ = false;
  Ref<IAvailabilityProfile> AllocatedProfile_;
  CString Description_;
  Ref<IAvailabilityProfile> Profile_;
};

}  // namespace zelqo
