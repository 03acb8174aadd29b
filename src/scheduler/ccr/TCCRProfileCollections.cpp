#include "scheduler/ccr/TCCRProfileCollections.h"

#include "framework/collections/generic/CObjectCast.h"

namespace zelqo {

namespace {

Ref<ICCRProfile> ProfileOf(const CObject& value) {
  return CObjectCast<Ref<ICCRProfile>>::Default()->ReverseCast(value);
}

// A resource answers Equals for any identified object with its ID, so a resource class of
// the same ID would find the resource's profile: keys must agree both ways.
class MutualEquality final : public Implements<TBaseInterfacedObject, IEqualityComparer> {
 public:
  bool Equals(const CObject& x, const CObject& y) override { return x == y && y == x; }
  int32_t GetHashCode(const CObject& obj) override { return obj.GetHashCode(); }
  using TBaseInterfacedObject::Equals;
  using TBaseInterfacedObject::GetHashCode;
};

}  // namespace

Ref<ICCRProfile> TCCRProfileList::get_Item_profile(int32_t index) { return ProfileOf(get_Item(index)); }

void TCCRProfileList::set_Item_profile(int32_t index, const Ref<ICCRProfile>& value) {
  set_Item(index, CObject(value));
}

TCCRProfileDictionary::TCCRProfileDictionary() : Implements(Ref<IEqualityComparer>(MakeRef<MutualEquality>())) {}

Ref<ICCRProfile> TCCRProfileDictionary::get_Item_profile(const Ref<IBaseInterface>& key) {
  return ProfileOf(get_Item(CObject(key)));
}

void TCCRProfileDictionary::set_Item_profile(const Ref<IBaseInterface>& key, const Ref<ICCRProfile>& value) {
  set_Item(CObject(key), CObject(value));
}

bool TCCRProfileDictionary::TryGetValue(const Ref<IBaseInterface>& key, Ref<ICCRProfile>& value) {
  value = nullptr;
  CObject stored;
  if (!CHashtable::TryGetValue(CObject(key), stored)) return false;
  value = ProfileOf(stored);
  return true;
}

void TCCRProfileDictionary::CalculateProfilePeakLoad(const TimeInterval&) {}

}  // namespace zelqo
