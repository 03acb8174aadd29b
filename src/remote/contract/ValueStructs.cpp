/*
 * Defines the class descriptors of two structs that hold a single number and have no parent, so
 * they carry none of the record fields.
 */
#include "remote/contract/ValueStructs.h"

#include "remote/contract/Int64Array.h"
#include "remote/contract/StructArrays.h"

namespace zelqo::contract {

const StructClass& DateTime64::StaticClass() {
  // Ticks is field 0, the index its accessors use, and fills the whole 8-byte block.
  static const StructClass cls("DateTime64", nullptr, [] { return Ref<TROComplexType>(MakeRef<DateTime64>()); },
                               {{"Ticks", FieldType::Int64}});
  return cls;
}

const StructClass& Timespan::StaticClass() {
  // Has the same layout as DateTime64 but a descriptor of its own, so the two remain distinct
  // classes by name and by address.
  static const StructClass cls("Timespan", nullptr, [] { return Ref<TROComplexType>(MakeRef<Timespan>()); },
                               {{"Ticks", FieldType::Int64}});
  return cls;
}

}  // namespace zelqo::contract
