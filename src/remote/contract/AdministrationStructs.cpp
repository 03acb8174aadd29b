/*
 * Describes four contract structs to the generic struct code and gives access to their struct and
 * array members. Each description is a table of fields, and the accessors here and in the header
 * reach a field by its position in that table, so moving or inserting an entry means changing
 * those numbers as well. A description also carries a factory, which lets an instance be made from
 * the class alone.
 */
#include "remote/contract/AdministrationStructs.h"

#include "remote/contract/Int64Array.h"
#include "remote/contract/StructArrays.h"

namespace zelqo::contract {

// Built on the first call and shared from then on. Naming the class of Cache builds that
// description first, so two structs must not name each other this way: the second would re-enter a
// static still being initialised.
const StructClass& ServerStatus::StaticClass() {
  static const StructClass cls("ServerStatus", nullptr, [] { return Ref<TROComplexType>(MakeRef<ServerStatus>()); },
                               {{"ActiveSessions", FieldType::Integer},
                                  {"RequestsHandled", FieldType::Int64},
                                  {"Cache", FieldType::Struct, nullptr, &ObjectCacheProperties::StaticClass()}});
  return cls;
}

// Cache is the third table entry, hence 2, after ActiveSessions at 0 and RequestsHandled at 1.
Ref<ObjectCacheProperties> ServerStatus::get_Cache() { return GetMemberAs<ObjectCacheProperties>(2); }
void ServerStatus::set_Cache(const Ref<ObjectCacheProperties>& value) { SetMember(2, value); }

const StructClass& ObjectCacheProperties::StaticClass() {
  static const StructClass cls("ObjectCacheProperties", nullptr, [] { return Ref<TROComplexType>(MakeRef<ObjectCacheProperties>()); },
                               {{"Size", FieldType::Int64},
                                  {"HitPercentage", FieldType::Integer},
                                  {"MaxSize", FieldType::Int64}});
  return cls;
}

const StructClass& ClientView::StaticClass() {
  static const StructClass cls("ClientView", nullptr, [] { return Ref<TROComplexType>(MakeRef<ClientView>()); },
                               {{"SpaceID", FieldType::Int64},
                                  {"Projects", FieldType::Array, nullptr, &Int64Array::StaticClass()}});
  return cls;
}

Ref<Int64Array> ClientView::get_Projects() { return GetMemberAs<Int64Array>(1); }
void ClientView::set_Projects(const Ref<Int64Array>& value) { SetMember(1, value); }

const StructClass& SessionState::StaticClass() {
  static const StructClass cls("SessionState", nullptr, [] { return Ref<TROComplexType>(MakeRef<SessionState>()); },
                               {{"DefaultSpace", FieldType::Int64},
                                  {"OK", FieldType::Boolean}});
  return cls;
}

}  // namespace zelqo::contract
