// The enumerations of the service contract, each with its wire identity (the id the binary
// message writes and the number of ordinals the reader accepts). Member names carry the
// enumeration's name, as on the wire.
#pragma once

#include <cstdint>

#include "remote/contract/remoting/TROEnumType.h"

namespace zelqo::contract {

enum UpdateState : uint8_t { UpdateState_None, UpdateState_Modified, UpdateState_Inserted, UpdateState_Deleted };

enum ObjectType : uint8_t {
  ObjectType_Space,
  ObjectType_UnitOfMeasure,
  ObjectType_Calendar,
  ObjectType_Resource,
  ObjectType_ResourceClass,
  ObjectType_Project,
  ObjectType_Task,
  ObjectType_ResourceRequirement,
  ObjectType_Dependency,
  ObjectType_ProjectOpen
};

enum AccessRight : uint8_t { AccessRight_Read, AccessRight_ReadWrite };

enum SpaceType : uint8_t { SpaceType_ProjectSpace, SpaceType_ProductionSpace };

// Enumeration ids on the wire; 0 is Boolean (BooleanType).
inline constexpr TROEnumType UpdateStateType{1, "UpdateState", 4};
inline constexpr TROEnumType ObjectTypeType{2, "ObjectType", 10};
inline constexpr TROEnumType AccessRightType{3, "AccessRight", 2};
inline constexpr TROEnumType SpaceTypeType{4, "SpaceType", 2};

}  // namespace zelqo::contract
