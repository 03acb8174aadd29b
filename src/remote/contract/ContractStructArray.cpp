#include "remote/contract/ContractStructArray.h"

#include "remote/contract/ContractStruct.h"
#include "remote/contract/remoting/TROSerializer.h"

namespace zelqo::contract {

Ref<TROComplexType> ContractStructArray::GetElement(int32_t index) const {
  CheckIndex(index, Items_.Count());
  return Items_[index];
}

void ContractStructArray::SetElement(int32_t index, const Ref<TROComplexType>& item) {
  CheckIndex(index, Items_.Count());
  Ref<TROComplexType>& slot = Items_[index];
  if (slot != item) slot = item;
}

int32_t ContractStructArray::AddElement(const Ref<TROComplexType>& item) { return Items_.Add(item); }

void ContractStructArray::Delete(int32_t index) {
  CheckDeleteIndex(index, Items_.Count());
  Items_.Delete(index);
}

void ContractStructArray::Resize(int32_t count) {
  int32_t old = Items_.Count();
  if (count == old) return;
  ResizeForRead(count);
  for (int32_t i = old; i < count; ++i) Items_[i] = Class_.ItemClass()->CreateInstance();
}

void ContractStructArray::ResizeForRead(int32_t count) {
  if (count == Items_.Count()) return;
  CheckSize(count);
  Items_.Resize(count);
}

void ContractStructArray::Clear() { Items_.Clear(); }

void ContractStructArray::Assign(TObject* source) {
  auto* other = dynamic_cast<ContractStructArray*>(source);
  if (!other || &other->Class_ != &Class_) {
    TROArray::Assign(source);
    return;
  }
  if (other == this) return;
  Clear();
  for (int32_t i = 0; i < other->Items_.Count(); ++i) {
    const Ref<TROComplexType>& from = other->Items_[i];
    Ref<TROComplexType> copy;
    if (from) {
      // The copy keeps the element's own class, which may derive from the element class.
      copy = from->GetClass().CreateInstance();
      copy->Assign(from.get());
    }
    AddElement(copy);
  }
}

namespace {

// Writing element i asks the memory for the element Step * (Stages + 1) ahead (the element
// and the field block of the declared class, which lie together), and runs
// stage s of the element Step * (Stages - s) ahead, so each stage finds what the one before
// fetched. Four stages reach a struct's fields, its members and texts, the members' fields
// and the elements of a nested array (a requirement's property values).
constexpr int32_t PrefetchStages = 4;
constexpr int32_t PrefetchStep = 2;
// A nested array fetches this many of its first elements.
constexpr int32_t NestedPrefetchItems = 4;

}  // namespace

void ContractStructArray::Prefetch(int stage) const noexcept {
  int32_t count = Items_.Count() < NestedPrefetchItems ? Items_.Count() : NestedPrefetchItems;
  for (int32_t i = 0; i < count; ++i) {
    const TROComplexType* item = Items_[i].get();
    if (stage == 0)
      __builtin_prefetch(&Items_[i]);
    else if (!item)
      continue;
    else if (stage == 1)
      __builtin_prefetch(item);
    else
      item->Prefetch(stage - 2);
  }
}

void ContractStructArray::WriteComplex(TROSerializer& serializer) {
  TROItemType type = GetItemType();
  int32_t count = Items_.Count();
  size_t extent = sizeof(ContractStruct) + static_cast<const StructClass*>(Class_.ItemClass())->BlockSize();
  for (int32_t i = 0; i < count; ++i) {
    // A large array's elements and their members lie wherever they were made; fetching
    // those ahead while this one is written keeps the walk from waiting on memory at every
    // struct.
    if (int32_t ahead = i + PrefetchStep * (PrefetchStages + 1); ahead < count)
      if (const TROComplexType* element = Items_[ahead].get())
        ContractStruct::PrefetchBytes(element, extent);
    for (int stage = 0; stage < PrefetchStages; ++stage)
      if (int32_t ahead = i + PrefetchStep * (PrefetchStages - stage); ahead < count)
        if (const TROComplexType* item = Items_[ahead].get()) item->Prefetch(stage);
    const Ref<TROComplexType>& item = Items_[i];
    serializer.WriteStruct(serializer.GetArrayElementName(type, item.get()), item, *Class_.ItemClass());
  }
}

void ContractStructArray::ReadComplex(TROSerializer& serializer) {
  TROItemType type = GetItemType();
  for (int32_t i = 0; i < Items_.Count(); ++i) {
    Ref<TROComplexType> item = Items_[i];
    serializer.ReadStruct(serializer.GetArrayElementName(type, item.get()), *Class_.ItemClass(), item);
    SetElement(i, item);
  }
}

int32_t ContractStructArray::GetIndex(std::string_view propertyName, const CObject& value, int32_t startIndex) {
  for (int32_t i = startIndex < 0 ? 0 : startIndex; i < Items_.Count(); ++i) {
    auto* item = dynamic_cast<ContractStruct*>(Items_[i].get());
    if (item && CObject::Equals(item->GetFieldValue(propertyName), value)) return i;
  }
  return -1;
}

}  // namespace zelqo::contract
