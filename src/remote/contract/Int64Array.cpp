/*
 * Keeps 64-bit values directly in the array's storage and moves them to and from a serializer one
 * by one. Access by index is checked first, and reading fills the slots that exist, so the length
 * has to be set beforehand.
 */
#include "remote/contract/Int64Array.h"

#include "remote/contract/remoting/TROSerializer.h"

namespace zelqo::contract {

const ArrayClass& Int64Array::StaticClass() {
  // The null stands for the element class, which plain numbers do not have.
  static const ArrayClass cls("Int64Array", [] { return Ref<TROComplexType>(MakeRef<Int64Array>()); }, nullptr);
  return cls;
}

const void* Int64Array::GetItemRef(int32_t index) {
  CheckIndex(index, Items_.Count());
  // Points into the storage itself, so do not keep it across a call that can change the array's
  // length.
  return &Items_[index];
}

int64_t Int64Array::get_Items(int32_t index) const {
  CheckIndex(index, Items_.Count());
  return Items_[index];
}

void Int64Array::set_Items(int32_t index, int64_t value) {
  CheckIndex(index, Items_.Count());
  Items_[index] = value;
}

int32_t Int64Array::Add(int64_t value) { return Items_.Add(value); }

void Int64Array::Delete(int32_t index) {
  CheckDeleteIndex(index, Items_.Count());
  Items_.Delete(index);
}

void Int64Array::Resize(int32_t count) {
  if (count == Items_.Count()) return;
  CheckSize(count);
  Items_.Resize(count);
}

void Int64Array::Clear() { Items_.Clear(); }

void Int64Array::Assign(TObject* source) {
  auto* other = dynamic_cast<Int64Array*>(source);
  if (!other) {
    TROArray::Assign(source);
    return;
  }
  // Without this test, assigning an array to itself would clear it before the copy.
  if (other == this) return;
  Clear();
  Resize(other->Items_.Count());
  for (int32_t i = 0; i < Items_.Count(); ++i) Items_[i] = other->Items_[i];
}

int32_t Int64Array::GetIndex(std::string_view, const CObject&, int32_t) { return -1; }

void Int64Array::WriteComplex(TROSerializer& serializer) {
  TROItemType type = GetItemType();
  for (int32_t i = 0; i < Items_.Count(); ++i)
    serializer.WriteInt64(serializer.GetArrayElementName(type, nullptr), Items_[i]);
}

void Int64Array::ReadComplex(TROSerializer& serializer) {
  TROItemType type = GetItemType();
  // Each value is read straight into its slot, so a failure midway leaves the earlier slots
  // already overwritten.
  for (int32_t i = 0; i < Items_.Count(); ++i)
    serializer.ReadInt64(serializer.GetArrayElementName(type, nullptr), Items_[i]);
}

}  // namespace zelqo::contract
