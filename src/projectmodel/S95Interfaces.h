// The ISA-95 resource model: an application with resource classes and units of measure,
// resources that belong to classes and carry property values, property classes with their
// unit, requirements by resource or by class with required property values, and the
// scheduled interval that knows its requirement.
//
// Two pairs of lists share one GUID (IUnitOfMeasureList and IS95ResourceClassList;
// IS95PropertyClassList and IS95PropertyValueList), and so do IS95ResourceRequirementPropertyList
// and IResourceRequirementListList: code knows a list's kind from where it got it.
#pragma once

#include <cstdint>

#include "framework/collections/IList.h"
#include "framework/system/CString.h"
#include "framework/system/CTimeSpan.h"
#include "framework/system/Type.h"
#include "projectmodel/ApplicationInterfaces.h"
#include "projectmodel/Forward.h"
#include "projectmodel/IInterfaceWithID.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/S95Enums.h"
#include "projectmodel/TimeInterval.h"

namespace zelqo {

// Class-based scheduling starts here. The three lookups below go from a class to actual resources:
// CapableResources receives the whole requirement, so the required properties and their operators
// are available to it, while ResourcesPerClass and ResourceProfileForClass receive nothing but the
// class.
class IS95Application : public virtual IScheduleApplication {
 public:
  static constexpr GUID IID = Guid("{26A2A267-DF7C-4526-946D-14CE9D6FD5A2}");

  virtual Ref<IS95ResourceClassList> get_ResourceClasses() = 0;
  virtual Ref<IUnitOfMeasureList> get_UnitOfMeasures() = 0;
  virtual Ref<IResourceList> CapableResources(const Ref<IS95ResourceRequirementByClass>& classRequirement) = 0;
  virtual Ref<IResourceList> ResourcesPerClass(const Ref<IS95ResourceClass>& resourceClass) = 0;
  virtual Ref<IAvailabilityProfile> ResourceProfileForClass(const Ref<IS95ResourceClass>& resourceClass) = 0;

 protected:
  // Protected and not virtual, as in the other interfaces here: deleting an object through an
  // interface pointer does not compile, so its lifetime has to be managed through Ref.
  ~IS95Application() = default;
};

// A property value reaches its unit in steps: get_PropertyClass on the value, get_UnitOfMeasure on
// that class, then get_DataType here. Changing the data type of a unit therefore concerns each
// property class that refers to it.
class IUnitOfMeasure : public virtual IInterfaceWithID {
 public:
  static constexpr GUID IID = Guid("{A6059784-6F5F-4916-9E43-16A44403DAAF}");

  virtual Type get_DataType() = 0;
  virtual void set_DataType(const Type& value) = 0;
  virtual CString get_Description() = 0;
  virtual void set_Description(const CString& value) = 0;

 protected:
  ~IUnitOfMeasure() = default;
};

class IUnitOfMeasureList : public virtual IList {
 public:
  static constexpr GUID IID = Guid("{2E18BB51-AB31-4B58-8FC1-8E5EF0AB9B38}");

  // The typed accessors carry a name of their own because C++ allows covariant return types only
  // for pointers and references, not for Ref objects. An override of an accessor returning another
  // Ref type could not return this one.
  virtual Ref<IUnitOfMeasure> get_Item_unit(int32_t index) = 0;
  virtual void set_Item_unit(int32_t index, const Ref<IUnitOfMeasure>& value) = 0;
  virtual Ref<IUnitOfMeasure> FindByID(const CObject& id) = 0;

 protected:
  ~IUnitOfMeasureList() = default;
};

// IResource is a virtual base, so static_cast cannot go from an IResource down to this interface;
// code holding a plain resource has to query for it and handle a null result when the resource is
// of another kind.
class IS95Resource : public virtual IResource {
 public:
  static constexpr GUID IID = Guid("{9915B97A-238A-4543-AE36-915D85BF8C7B}");

  // Neither this list nor the class list below has a setter, so a caller cannot replace either of
  // them through this interface.
  virtual Ref<IS95PropertyValueList> get_Properties() = 0;
  virtual Ref<IS95ResourceClassList> get_ResourceClasses() = 0;

 protected:
  ~IS95Resource() = default;
};

class IS95ResourceClass : public virtual IInterfaceWithID {
 public:
  static constexpr GUID IID = Guid("{70FDA754-B432-4932-B2C7-E90D0B711CA3}");

  virtual CString get_Description() = 0;
  virtual void set_Description(const CString& value) = 0;
  // IS95ResourceRequirementByClass has a setting of the same type. The two are read and written
  // through separate accessors, so code that deals with shifts has to be clear about which of them
  // it uses.
  virtual ScheduleAcrossShifts get_ScheduleAcrossShifts() = 0;
  virtual void set_ScheduleAcrossShifts(ScheduleAcrossShifts value) = 0;
  virtual Ref<IS95PropertyClassList> get_PropertyClasses() = 0;

 protected:
  ~IS95ResourceClass() = default;
};

class IS95ResourceClassList : public virtual ArrayList {
 public:
  // Equal to IUnitOfMeasureList::IID, so a comparison of identifiers cannot tell a list of classes
  // from a list of units. Take the list from a typed getter such as get_ResourceClasses rather
  // than deciding its kind by a query.
  static constexpr GUID IID = Guid("{2E18BB51-AB31-4B58-8FC1-8E5EF0AB9B38}");

  virtual Ref<IS95ResourceClass> get_Item_class(int32_t index) = 0;
  virtual void set_Item_class(int32_t index, const Ref<IS95ResourceClass>& value) = 0;
  // Not counted by the list.
  virtual Ref<IBaseInterface> get_Owner() = 0;
  virtual Ref<IS95ResourceClass> FindByID(const CObject& id) = 0;

 protected:
  ~IS95ResourceClassList() = default;
};

class IS95PropertyClass : public virtual IInterfaceWithID {
 public:
  static constexpr GUID IID = Guid("{61BA1B28-26A9-4FFF-8278-73C1B4FCEDBA}");

  virtual CString get_Description() = 0;
  virtual void set_Description(const CString& value) = 0;
  virtual Ref<IUnitOfMeasure> get_UnitOfMeasure() = 0;
  virtual void set_UnitOfMeasure(const Ref<IUnitOfMeasure>& value) = 0;
  // Read-only, unlike the unit: a property class cannot be moved to another resource class through
  // this interface.
  virtual Ref<IS95ResourceClass> get_ResourceClass() = 0;
  // The choices travel as one string, and this interface sets no rule for separating them, so
  // readers and writers of the text have to agree on its form.
  virtual CString get_ValuePickList() = 0;
  virtual void set_ValuePickList(const CString& value) = 0;

 protected:
  ~IS95PropertyClass() = default;
};

class IS95PropertyClassList : public virtual IList {
 public:
  static constexpr GUID IID = Guid("{6DA60A5C-EECC-4D32-BD01-B57A3E25C842}");

  virtual Ref<IS95PropertyClass> get_Item_class(int32_t index) = 0;
  virtual void set_Item_class(int32_t index, const Ref<IS95PropertyClass>& value) = 0;
  virtual Ref<IS95ResourceClass> get_ResourceClass() = 0;
  virtual Ref<IS95PropertyClass> FindByID(const CObject& id) = 0;

 protected:
  ~IS95PropertyClassList() = default;
};

// The value is an untyped CObject while its meaning comes from the property class, which has no
// setter here. To give a resource a value for another property, use another element instead of
// redirecting this one.
class IS95PropertyValue : public virtual IInterfaceWithID {
 public:
  static constexpr GUID IID = Guid("{DE318C70-95E7-400F-9604-BA7190B265A7}");

  virtual Ref<IS95PropertyClass> get_PropertyClass() = 0;
  virtual CObject get_Value() = 0;
  virtual void set_Value(const CObject& value) = 0;

 protected:
  ~IS95PropertyValue() = default;
};

class IS95PropertyValueList : public virtual ArrayList {
 public:
  // Equal to IS95PropertyClassList::IID although the elements differ: that list holds definitions,
  // this one holds values.
  static constexpr GUID IID = Guid("{6DA60A5C-EECC-4D32-BD01-B57A3E25C842}");

  virtual Ref<IS95PropertyValue> get_Item_value(int32_t index) = 0;
  virtual void set_Item_value(int32_t index, const Ref<IS95PropertyValue>& value) = 0;
  // Not counted by the list.
  virtual Ref<IS95Resource> get_Owner() = 0;
  // Takes the property class itself, not an ID. This is the link between a requirement and a
  // resource: the class of a required property can be passed to the list from
  // IS95Resource::get_Properties to find the resource's own value.
  virtual Ref<IS95PropertyValue> FindByPropertyClass(const Ref<IS95PropertyClass>& propertyClass) = 0;

 protected:
  ~IS95PropertyValueList() = default;
};

class IS95ProjectStatistics : public virtual IProjectStatistics {
 public:
  static constexpr GUID IID = Guid("{B5120EA9-B0A6-4952-BBAE-AAF00CC65851}");

  virtual Ref<IS95ResourceClassList> get_Classes() = 0;

 protected:
  ~IS95ProjectStatistics() = default;
};

// Loading and LoadingOffset are set separately, as are Duration and WorkRemaining. The interface
// promises no adjustment of one when the other changes, so a caller changing one of a pair should
// consider both. A default-constructed Loading is Front.
class IS95ResourceRequirement : public virtual IResourceRequirement {
 public:
  static constexpr GUID IID = Guid("{A720F5A2-3846-41AD-9D5F-5BD052ECDAE1}");

  virtual CTimeSpan get_Duration() = 0;
  virtual void set_Duration(const CTimeSpan& value) = 0;
  virtual Loading get_Loading() = 0;
  virtual void set_Loading(Loading value) = 0;
  virtual CTimeSpan get_LoadingOffset() = 0;
  virtual void set_LoadingOffset(const CTimeSpan& value) = 0;
  virtual CTimeSpan get_WorkRemaining() = 0;
  virtual void set_WorkRemaining(const CTimeSpan& value) = 0;

 protected:
  ~IS95ResourceRequirement() = default;
};

// Names a class where a resource is not fixed in advance, and narrows the choice by its
// requirement properties. Virtual inheritance keeps a single IS95ResourceRequirement part in an
// object that also reaches it by another path.
class IS95ResourceRequirementByClass : public virtual IS95ResourceRequirement {
 public:
  static constexpr GUID IID = Guid("{2ED608BA-9F2B-4EDB-8BA3-59670316DB46}");

  virtual ScheduleAcrossShifts get_ScheduleAcrossShifts() = 0;
  virtual void set_ScheduleAcrossShifts(ScheduleAcrossShifts value) = 0;
  virtual Ref<IS95ResourceClass> get_ResourceClass() = 0;
  virtual void set_ResourceClass(const Ref<IS95ResourceClass>& value) = 0;
  virtual Ref<IS95ResourceRequirementPropertyList> get_RequirementProperties() = 0;

 protected:
  ~IS95ResourceRequirementByClass() = default;
};

// Being a property value itself, it keeps the required value in the inherited Value and the
// property in the inherited PropertyClass; only the operator is added. A default-constructed
// PropertyOperator is Equal.
class IS95ResourceRequirementProperty : public virtual IS95PropertyValue {
 public:
  static constexpr GUID IID = Guid("{69F99846-F440-465D-9D18-ABE02A8B81F2}");

  virtual PropertyOperator get_PropertyOperator() = 0;
  virtual void set_PropertyOperator(PropertyOperator value) = 0;

 protected:
  ~IS95ResourceRequirementProperty() = default;
};

class IS95ResourceRequirementPropertyList : public virtual IList {
 public:
  static constexpr GUID IID = Guid("{996CA438-BDBA-4DE2-AF65-D94E9DE2E4A3}");

  virtual Ref<IS95ResourceRequirementProperty> get_Item_property(int32_t index) = 0;
  virtual void set_Item_property(int32_t index, const Ref<IS95ResourceRequirementProperty>& value) = 0;
  // The first element whose property class has the same ID, null when none.
  virtual Ref<IS95ResourceRequirementProperty> FindByPropertyClass(const Ref<IS95PropertyClass>& propertyClass) = 0;
  virtual Ref<IS95ResourceRequirementProperty> FindByID(const CObject& id) = 0;

 protected:
  ~IS95ResourceRequirementPropertyList() = default;
};

class IResourceRequirementListList : public virtual IList {
 public:
  // Equal to IS95ResourceRequirementPropertyList::IID. Here an element is itself a list of
  // requirements, so mistaking one kind for the other gives elements of the wrong type.
  static constexpr GUID IID = Guid("{996CA438-BDBA-4DE2-AF65-D94E9DE2E4A3}");

  virtual Ref<IResourceRequirementList> get_Item_list(int32_t index) = 0;
  virtual void set_Item_list(int32_t index, const Ref<IResourceRequirementList>& value) = 0;

 protected:
  ~IResourceRequirementListList() = default;
};

// A piece of a task's placed work together with the requirement (and so the resource and
// units) it belongs to.
class IS95ScheduledInterval : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{100610E9-901A-49D1-A83A-6B6E38C617A1}");

  // Returned by value and without a setter: changing the returned TimeInterval does not move the
  // placed work.
  virtual TimeInterval get_Interval() = 0;
  virtual Ref<IResourceRequirement> get_ResourceRequirement() = 0;

 protected:
  ~IS95ScheduledInterval() = default;
};

}  // namespace zelqo
