#include "remote/contract/ContractStructArray.h"

#include "remote/contract/ContractStruct.h"
#include "remote/contract/remoting/TROSerializer.h"

namespace zelqo::contract {

Ref<TROComplexType> ContractStructArray::GetElement(int32_t index) const {
  CheckIndex(index, Count_);
  return Items_[static_cast<size_t>(index)];
}

void ContractStructArray::SetElement(int32_t index, const Ref<TROComplexType>& item) {
  CheckIndex(index, Count_);
  Ref<TROComplexType>& slot = Items_[static_cast<size_t>(index)];
  if (slot != item) slot = item;
}

int32_t ContractStructArray::AddElement(const Ref<TROComplexType>& item) {
  if (Count_ == get_Capacity()) Items_.resize(static_cast<size_t>(GrownCapacity(Count_)));
  Items_[static_cast<size_t>(Count_)] = item;
  return Count_++;
}

void ContractStructArray::Delete(int32_t index) {
  CheckDeleteIndex(index, Count_);
  Items_.erase(Items_.begin() + index);
  Items_.resize(static_cast<size_t>(Count_ - 1));
  --Count_;
}

void ContractStructArray::Resize(int32_t count) {
  if (count == Count_) return;
  size_t old = static_cast<size_t>(Count_);
  ResizeForRead(count);
  for (size_t i = old; i < Items_.size(); ++i) Items_[i] = Class_.ItemClass()->CreateInstance();
}

void ContractStructArray::ResizeForRead(int32_t count) {
  if (count == Count_) return;
  CheckSize(count);
  // Shrinking releases from the last element down; growing leaves new slots empty.
  for (int32_t i = Count_ - 1; i >= count; --i) Items_[static_cast<size_t>(i)] = nullptr;
  Items_.resize(static_cast<size_t>(count));
  Count_ = count;
}

void ContractStructArray::Clear() {
  Items_.clear();
  Items_.shrink_to_fit();
  Count_ = 0;
}

void ContractStructArray::Assign(TObject* source) {
  auto* other = dynamic_cast<ContractStructArray*>(source);
  if (!other || &other->Class_ != &Class_) {
    TROArray::Assign(source);
    return;
  }
  if (other == this) return;
  Clear();
  for (int32_t i = 0; i < other->Count_; ++i) {
    const Ref<TROComplexType>& from = other->Items_[static_cast<size_t>(i)];
    Ref<TROComplexType> copy;
    if (from) {
      // The copy keeps the element's own class, which may derive from the element class.
      copy = from->GetClass().CreateInstance();
      copy->Assign(from.get());
    }
    AddElement(copy);
  }
}

void ContractStructArray::WriteComplex(TROSerializer& serializer) {
  TROItemType type = GetItemType();
  for (int32_t i = 0; i < Count_; ++i) {
    const Ref<TROComplexType>& item = Items_[static_cast<size_t>(i)];
    serializer.WriteStruct(serializer.GetArrayElementName(type, item.get()), item, *Class_.ItemClass());
  }
}

void ContractStructArray::ReadComplex(TROSerializer& serializer) {
  TROItemType type = GetItemType();
  for (int32_t i = 0; i < Count_; ++i) {
    Ref<TROComplexType> item = Items_[static_cast<size_t>(i)];
    serializer.ReadStruct(serializer.GetArrayElementName(type, item.get()), *Class_.ItemClass(), item);
    SetElement(i, item);
  }
}

int32_t ContractStructArray::GetIndex(std::string_view propertyName, const CObject& value, int32_t startIndex) {
  for (int32_t i = startIndex < 0 ? 0 : startIndex; i < Count_; ++i) {
    auto* item = dynamic_cast<ContractStruct*>(Items_[static_cast<size_t>(i)].get());
    if (item && CObject::Equals(item->GetFieldValue(propertyName), value)) return i;
  }
  return -1;
}

}  // namespace zelqo::contract
