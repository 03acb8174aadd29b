#include "projectmodel/isa95/internal/Isa95Registration.h"

#include "framework/reflection/ClassRegistration.h"
#include "projectmodel/isa95/UnitOfMeasure.h"

namespace zelqo::internal {

void RegisterIsa95Classes() {
  RegisterClass<TUnitOfMeasure, TSerializableObject>()
      .Property(u"DataType", &TUnitOfMeasure::get_DataType, &TUnitOfMeasure::set_DataType)
      .Property(u"Description", &TUnitOfMeasure::get_Description, &TUnitOfMeasure::set_Description);
}

void UnregisterIsa95Classes() { UnregisterClass<TUnitOfMeasure>(); }

}  // namespace zelqo::internal
