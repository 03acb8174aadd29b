#include "remote/contract/Int64Array.h"

#include "remote/contract/remoting/TROSerializer.h"

namespace zelqo::contract {

const ArrayClass& Int64Array::StaticClass() {
  static const ArrayClass cls("Int64Array", [] { return Ref<TROComplexType>(MakeRef<Int64Array>()); }, nullptr);
  return cls;
}

const void* Int64Array::GetItemRef(int32_t index) {
  CheckIndex(index, Count_);
  return &Items_[static_cast<size_t>(index)];
}

int64_t Int64Array::get_Items(int32_t index) const {
  CheckIndex(index, Count_);
  return Items_[static_cast<size_t>(index)];
}

void Int64Array::set_Items(int32_t index, int64_t value) {
  CheckIndex(index, Count_);
  Items_[static_cast<size_t>(index)] = value;
}

int32_t Int64Array::Add(int64_t value) {
  if (Count_ == get_Capacity()) Items_.resize(static_cast<size_t>(GrownCapacity(Count_)));
  Items_[static_cast<size_t>(Count_)] = value;
  return Count_++;
}

void Int64Array::Delete(int32_t index) {
  CheckDeleteIndex(index, Count_);
  Items_.erase(Items_.begin() + index);
  Items_.resize(static_cast<size_t>(Count_ - 1));
  --Count_;
}

void Int64Array::Resize(int32_t count) {
  if (count == Count_) return;
  CheckSize(count);
  // New values are 0, also where a shrink had left old ones in the storage.
  Items_.resize(static_cast<size_t>(Count_ < count ? Count_ : count));
  Items_.resize(static_cast<size_t>(count), 0);
  Count_ = count;
}

void Int64Array::Clear() {
  Items_.clear();
  Items_.shrink_to_fit();
  Count_ = 0;
}

void Int64Array::Assign(TObject* source) {
  auto* other = dynamic_cast<Int64Array*>(source);
  if (!other) {
    TROArray::Assign(source);
    return;
  }
  if (other == this) return;
  Clear();
  Resize(other->Count_);
  for (int32_t i = 0; i < Count_; ++i) Items_[static_cast<size_t>(i)] = other->Items_[static_cast<size_t>(i)];
}

int32_t Int64Array::GetIndex(std::string_view, const CObject&, int32_t) { return -1; }

void Int64Array::WriteComplex(TROSerializer& serializer) {
  TROItemType type = GetItemType();
  for (int32_t i = 0; i < Count_; ++i)
    serializer.WriteInt64(serializer.GetArrayElementName(type, nullptr), Items_[static_cast<size_t>(i)]);
}

void Int64Array::ReadComplex(TROSerializer& serializer) {
  TROItemType type = GetItemType();
  for (int32_t i = 0; i < Count_; ++i)
    serializer.ReadInt64(serializer.GetArrayElementName(type, nullptr), Items_[static_cast<size_t>(i)]);
}

}  // namespace zelqo::contract
