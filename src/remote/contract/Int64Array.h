// Int64Array: an array of 64-bit values (IDs of resource classes, of projects). Unlike the
// struct arrays it stores the values themselves, has no element class, and finds nothing by
// property (GetIndex answers -1).
//
//   Ref<Int64Array> ids = MakeRef<Int64Array>();
//   ids->Add(42);
//   int64_t first = ids->get_Items(0);
#pragma once

#include "remote/contract/ArrayClass.h"
#include "remote/contract/internal/ArrayStorage.h"
#include "remote/contract/remoting/TROArray.h"

namespace zelqo::contract {

class Int64Array : public TROArray {
 public:
  static const ArrayClass& StaticClass();

  const TROClass& GetClass() const override { return StaticClass(); }
  void Assign(TObject* source) override;
  void ReadComplex(TROSerializer& serializer) override;
  void WriteComplex(TROSerializer& serializer) override;

  int32_t get_Count() const override { return Items_.Count(); }
  int32_t get_Capacity() const override { return Items_.Capacity(); }
  TROItemType GetItemType() const override { return {TROValueKind::Int64, nullptr}; }
  int32_t GetItemSize() const override { return static_cast<int32_t>(sizeof(int64_t)); }
  const void* GetItemRef(int32_t index) override;
  void Resize(int32_t count) override;
  void Delete(int32_t index) override;
  void Clear() override;
  int32_t GetIndex(std::string_view propertyName, const CObject& value, int32_t startIndex = 0) override;

  int64_t get_Items(int32_t index) const;
  void set_Items(int32_t index, int64_t value);
  int32_t Add(int64_t value);

 private:
  internal::ArrayStorage<int64_t> Items_;
};

}  // namespace zelqo::contract
