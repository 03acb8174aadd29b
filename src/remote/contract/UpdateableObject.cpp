/*
 * Describes the seven fields shared by stored records and supplies the factory that creates an
 * empty one.
 */
#include "remote/contract/UpdateableObject.h"

#include "remote/contract/Int64Array.h"
#include "remote/contract/StructArrays.h"

namespace zelqo::contract {

const StructClass& UpdateableObject::StaticClass() {
  // Built on the first call and then shared. The list order must match the indexes used by the
  // accessors in the header: NewID, for instance, is sixth here and read with GetInt64(5). Without
  // a parent, the own fields start at 0.
  static const StructClass cls("UpdateableObject", nullptr, [] { return Ref<TROComplexType>(MakeRef<UpdateableObject>()); },
                               {{"ID", FieldType::Int64},
                                  {"State", FieldType::Enumeration, &UpdateStateType},
                                  {"ContainsData", FieldType::Boolean},
                                  {"Failed", FieldType::Boolean},
                                  {"Imported", FieldType::Boolean},
                                  {"NewID", FieldType::Int64},
                                  {"Version", FieldType::Int64}});
  return cls;
}

}  // namespace zelqo::contract
