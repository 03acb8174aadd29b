/*
 * Builds the run-time field tables for the online records and defines the accessors whose values
 * are nested objects. Each StaticClass() builds its table once, on the first call, and the order
 * of the entries fixes the indexes that the accessors here and in the header pass by number.
 * Reordering or inserting an entry therefore means renumbering accessors in both files.
 */
#include "remote/contract/OnlineStructs.h"

#include "remote/contract/Int64Array.h"
#include "remote/contract/StructArrays.h"
#include "remote/contract/ValueStructs.h"

namespace zelqo::contract {

const StructClass& User::StaticClass() {
  static const StructClass cls("User", &UpdateableObject::StaticClass(), [] { return Ref<TROComplexType>(MakeRef<User>()); },
                               {{"FirstName", FieldType::WideString},
                                  {"LastName", FieldType::WideString},
                                  {"Email", FieldType::WideString},
                                  {"Initials", FieldType::WideString},
                                  {"Organization", FieldType::WideString},
                                  {"InsideMySpace", FieldType::Boolean}});
  return cls;
}

// Calling User::StaticClass() and DateTime64::StaticClass() inside the initializer makes sure
// those tables exist before this one takes their addresses. Counting on from the seven inherited
// fields, Name is 7, CreatedBy 8 and Kind 12.
const StructClass& Space::StaticClass() {
  static const StructClass cls("Space", &UpdateableObject::StaticClass(), [] { return Ref<TROComplexType>(MakeRef<Space>()); },
                               {{"Name", FieldType::WideString},
                                  {"CreatedBy", FieldType::Struct, nullptr, &User::StaticClass()},
                                  {"CreatedWhen", FieldType::Struct, nullptr, &DateTime64::StaticClass()},
                                  {"IsOwner", FieldType::Boolean},
                                  {"IsActive", FieldType::Boolean},
                                  {"Kind", FieldType::Enumeration, &SpaceTypeType}});
  return cls;
}

Ref<User> Space::get_CreatedBy() { return GetMemberAs<User>(8); }
void Space::set_CreatedBy(const Ref<User>& value) { SetMember(8, value); }
Ref<DateTime64> Space::get_CreatedWhen() { return GetMemberAs<DateTime64>(9); }
void Space::set_CreatedWhen(const Ref<DateTime64>& value) { SetMember(9, value); }

// The null parent means there are no inherited fields, so AccessibleBy is index 0, not 7.
const StructClass& Share::StaticClass() {
  static const StructClass cls("Share", nullptr, [] { return Ref<TROComplexType>(MakeRef<Share>()); },
                               {{"AccessibleBy", FieldType::Struct, nullptr, &User::StaticClass()},
                                  {"ReadWriteAccess", FieldType::Boolean}});
  return cls;
}

Ref<User> Share::get_AccessibleBy() { return GetMemberAs<User>(0); }
void Share::set_AccessibleBy(const Ref<User>& value) { SetMember(0, value); }

}  // namespace zelqo::contract
