// Collections of load profiles: TCCRProfileList, a list of profiles (for instance every
// profile of one build, for the resource-load window), and TCCRProfileDictionary, the
// profile of each resource or resource class.
//
//   Ref<ICCRProfile> profile;
//   if (!profiles->TryGetValue(resource, profile)) {
//     profile = MakeRef<TCCRProfile>(resource, resource->get_Profile());
//     profiles->set_Item_profile(resource, profile);
//   }
//
// Both store CObject values holding the interfaces; a typed read of an element that is no
// profile raises the framework's cast error. Dictionary keys are equal when each says it
// equals the other: model objects compare by ID, and a resource never stands for a resource
// class that happens to share its ID.
//
// Lifetime: reference-counted; they hold their profiles. Thread rules: none.
#pragma once

#include "framework/collections/CArrayList.h"
#include "framework/collections/CHashtable.h"
#include "projectmodel/CCRInterfaces.h"

namespace zelqo {

class TCCRProfileList : public Implements<CArrayList, ICCRProfileList> {
 public:
  Ref<ICCRProfile> get_Item_profile(int32_t index) override;
  void set_Item_profile(int32_t index, const Ref<ICCRProfile>& value) override;
};

class TCCRProfileDictionary : public Implements<CHashtable, ICCRProfileDictionary> {
 public:
  TCCRProfileDictionary();

  using CHashtable::TryGetValue;
  // Null for a missing key.
  Ref<ICCRProfile> get_Item_profile(const Ref<IBaseInterface>& key) override;
  // Adds or replaces.
  void set_Item_profile(const Ref<IBaseInterface>& key, const Ref<ICCRProfile>& value) override;
  // value is null unless the key is there.
  bool TryGetValue(const Ref<IBaseInterface>& key, Ref<ICCRProfile>& value) override;
  // Nothing to prepare: each profile computes its peak when its Statistics are asked for.
  void CalculateProfilePeakLoad(const TimeInterval& period) override;
};

}  // namespace zelqo
