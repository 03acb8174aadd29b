// ContractStructArray: what the sixteen struct arrays of the contract share. The array owns
// its elements (a slot may hold null) and keeps a storage whose length, the capacity, grows
// by TROArray::GrownCapacity and is cut to the count by Delete and Resize.
//
//   Ref<TaskArray> tasks = MakeRef<TaskArray>();
//   Ref<Task> task = tasks->Add();          // a new empty Task, appended
//   tasks->Add(otherTask);                  // appends a given element (or null)
//
// The typed classes (StructArrays.h) add Items and Add of their element class.
// Thread rules: one thread at a time.
#pragma once

#include "remote/contract/ArrayClass.h"
#include "remote/contract/internal/ArrayStorage.h"
#include "remote/contract/remoting/TROArray.h"

namespace zelqo::contract {

class ContractStructArray : public TROArray {
 public:
  const TROClass& GetClass() const override { return Class_; }
  void Assign(TObject* source) override;
  void ReadComplex(TROSerializer& serializer) override;
  void WriteComplex(TROSerializer& serializer) override;
  // Stage 0: the first slots; stage 1: their elements; then within those elements.
  void Prefetch(int stage) const noexcept override;

  int32_t get_Count() const override { return Items_.Count(); }
  int32_t get_Capacity() const override { return Items_.Capacity(); }
  TROItemType GetItemType() const override { return {TROValueKind::Struct, Class_.ItemClass()}; }
  const TROClass* GetItemClass() const override { return Class_.ItemClass(); }
  int32_t GetItemSize() const override { return static_cast<int32_t>(sizeof(void*)); }
  const void* GetItemRef(int32_t index) override { return GetElement(index).get(); }
  void SetItemRef(int32_t index, const Ref<TROComplexType>& item) override { SetElement(index, item); }
  void Resize(int32_t count) override;
  void ResizeForRead(int32_t count) override;
  void Delete(int32_t index) override;
  void Clear() override;
  int32_t GetIndex(std::string_view propertyName, const CObject& value, int32_t startIndex = 0) override;

  // The element at index (bounds checked).
  Ref<TROComplexType> GetElement(int32_t index) const;
  // Replaces the element at index; storing the element already there changes nothing.
  void SetElement(int32_t index, const Ref<TROComplexType>& item);
  // Appends the element (null allowed) and answers its index.
  int32_t AddElement(const Ref<TROComplexType>& item);

 protected:
  explicit ContractStructArray(const ArrayClass& cls) : Class_(cls) {}

 private:
  const ArrayClass& Class_;
  internal::ArrayStorage<Ref<TROComplexType>> Items_;
};

}  // namespace zelqo::contract
