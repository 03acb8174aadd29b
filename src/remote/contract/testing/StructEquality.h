// Deep equality of contract values for tests: same class, equal simple fields, and nested
// members and array elements equal in turn (an absent member equals only an absent one).
// Test code only.
#pragma once

#include <gtest/gtest.h>

#include "remote/contract/ContractStruct.h"
#include "remote/contract/ContractStructArray.h"
#include "remote/contract/Int64Array.h"

namespace zelqo::testing_contract {

// Walks two values in step and stops at the first difference, whose path goes into the failure
// text. Null and class checks come first, and the rest relies on them: once both sides share a
// class, a cast tested on one side holds for the other. Structs are compared field by field and
// arrays by count and then by element, with a recursive call for nested values.
inline ::testing::AssertionResult ValuesEqual(TROComplexType* a, TROComplexType* b, const std::string& path = "") {
  using ::testing::AssertionFailure;
  using ::testing::AssertionSuccess;
  if (!a || !b) return a == b ? AssertionSuccess() : AssertionFailure() << path << ": one side is null";
  // Class descriptors are compared by address, so each class must have a single descriptor object.
  if (&a->GetClass() != &b->GetClass())
    return AssertionFailure() << path << ": " << a->GetClass().Name() << " vs " << b->GetClass().Name();
  if (auto* sa = dynamic_cast<contract::ContractStruct*>(a)) {
    auto* sb = static_cast<contract::ContractStruct*>(b);
    for (const contract::StructField& f : sa->GetStructClass().Fields()) {
      // Paths grow from the empty root, so a field "Lag" of the third element of "Links" is
      // reported as ".Links[2].Lag".
      std::string at = path + "." + std::string(f.Name);
      if (f.Type == contract::FieldType::Struct || f.Type == contract::FieldType::Array) {
        auto r = ValuesEqual(sa->StoredMember(f.Name).get(), sb->StoredMember(f.Name).get(), at);
        if (!r) return r;
      } else if (!CObject::Equals(sa->GetFieldValue(f.Name), sb->GetFieldValue(f.Name))) {
        return AssertionFailure() << at << " differs";
      }
    }
    return AssertionSuccess();
  }
  if (auto* ia = dynamic_cast<contract::Int64Array*>(a)) {
    auto* ib = static_cast<contract::Int64Array*>(b);
    if (ia->get_Count() != ib->get_Count()) return AssertionFailure() << path << ": counts differ";
    for (int32_t i = 0; i < ia->get_Count(); ++i)
      if (ia->get_Items(i) != ib->get_Items(i)) return AssertionFailure() << path << "[" << i << "] differs";
    return AssertionSuccess();
  }
  // Whatever is neither a struct nor an Int64Array is taken for a ContractStructArray without a
  // check; a further kind of array needs its own branch above this line.
  auto* aa = static_cast<contract::ContractStructArray*>(a);
  auto* ab = static_cast<contract::ContractStructArray*>(b);
  if (aa->get_Count() != ab->get_Count()) return AssertionFailure() << path << ": counts differ";
  for (int32_t i = 0; i < aa->get_Count(); ++i) {
    auto r = ValuesEqual(aa->GetElement(i).get(), ab->GetElement(i).get(), path + "[" + std::to_string(i) + "]");
    if (!r) return r;
  }
  return AssertionSuccess();
}

}  // namespace zelqo::testing_contract
