// Type::GetProperties and Type::GetProperty: the published properties of the class a Type
// describes, read from its registered class record.
#include <memory>

#include "framework/reflection/Assembly.h"
#include "framework/reflection/PropertyInfo.h"
#include "framework/system/CException.h"

namespace zelqo {

namespace {
// The object behind an interface, when it has the base interface.
TObject* ObjectBehind(const Ref<IInterface>& intf) {
  Ref<IBaseInterface> base = Query<IBaseInterface>(intf);
  return base ? base->GetObject() : nullptr;
}

Type ClassType(TTypes kind, TObject* obj) {
  return obj ? Type(kind, ClassTypeInfo(typeid(*obj)), obj) : Type(kind);
}

// The Type a property is listed with; uninitialised for the kinds whose slot stays empty.
// Properties whose Type depends on their current value are read from instance; without an
// instance (a Type made from a class) they are listed without one.
Type PropertyType(const PropInfo& prop, TObject* instance) {
  const bool readable = instance && prop.CanRead();
  switch (prop.Kind) {
    case PropertyKind::Integer:
      return Type(System_Int32);
    case PropertyKind::Int64:
      return Type(System_Int64);
    case PropertyKind::Float:
      return Type(System_Double);
    case PropertyKind::Enumeration:
      return Type(System_Enum, prop.PropType);
    case PropertyKind::Set:
      return Type(System_Set, prop.PropType);
    case PropertyKind::Class:
      return Type(System_Object, prop.PropType, readable ? prop.As<TObject*>().Get(*instance) : nullptr);
    case PropertyKind::Interface:
      return ClassType(System_Interface, readable ? ObjectBehind(prop.As<Ref<IInterface>>().Get(*instance)) : nullptr);
    case PropertyKind::CString:
      return Type(System_String);
    case PropertyKind::CDateTime:
      return Type(System_DateTime);
    case PropertyKind::CTimeSpan:
      return Type(System_TimeSpan);
    case PropertyKind::CObject: {
      const CObject value = readable ? prop.As<CObject>().Get(*instance) : CObject();
      if (value == nullptr) return Type(System_Object);
      if (value.GetKind() == System_Object) return ClassType(System_Object, value.ToObject());
      if (value.GetKind() == System_Interface) return ClassType(System_Object, value.ToInterface()->GetObject());
      return Type(value.GetKind());
    }
    case PropertyKind::Type:
      return Type(System_Type, readable ? prop.As<Type>().Get(*instance).GetTypeInfo() : nullptr);
    case PropertyKind::EnumRecord:
      return Assembly::IsRegisteredEnum(Type(System_Enum, prop.PropType)) ? Type(System_Enum, prop.PropType)
                                                                         : Type(System_Unknown);
    case PropertyKind::Method:
    case PropertyKind::ClassRef:
    case PropertyKind::Pointer:
    case PropertyKind::Procedure:
      break;
  }
  return Type();
}
}  // namespace

PropertyInfoArray Type::GetProperties() const {
  CheckInitialized();
  if (Properties_) return *Properties_;
  if (!TypeInfo_ || (InternalType_ != System_Object && InternalType_ != System_Interface)) return {};
  auto list = std::make_shared<PropertyInfoArray>();
  for (const PropInfo* prop : GetPropList(TypeInfo_)) {
    const Type type = PropertyType(*prop, Instance_);
    list->push_back(type.IsInitialized() ? Ref<PropertyInfo_>(MakeRef<PropertyInfo>(type, prop)) : nullptr);
  }
  Properties_ = list;
  return *list;
}

Ref<PropertyInfo_> Type::GetProperty(const CString& name) const {
  if (name.IsNull()) throw ArgumentNullException(CString(u"name"));
  for (const Ref<PropertyInfo_>& property : GetProperties())
    if (property && property->Name() == name) return property;
  return nullptr;
}

}  // namespace zelqo
