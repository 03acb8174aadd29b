// The interfaces of the application's extended model classes: the version that every object
// exchanged with the service carries, and the service's extra fields per kind of object.
//
//   if (Ref<IExtendedTask> task = Query<IExtendedTask>(anyTask)) task->set_Owner(resource);
//
// Only objects of the extended classes (TInterfaceExtendersFactory) answer them; callers ask
// before they use them.
#pragma once

#include <cstdint>

#include "framework/system/BaseInterface.h"
#include "framework/system/CString.h"
#include "framework/system/CTimeSpan.h"
#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {

// The object's version as last received from or sent to the service (0: never met it).
class IVersionedObject : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{1BB975B4-8D1D-4487-BA02-45E3933A38B4}");

  virtual int64_t GetVersion() = 0;
  // Raises no change notice.
  virtual void SetVersion(int64_t value) = 0;

 protected:
  ~IVersionedObject() = default;
};

// The project-wide scheduling settings; writes that change a value raise the project's
// property-changed notice with the property's name.
class IExtendedProjectDataModel : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{EB57B0C1-FDA1-4FC3-A73A-99D5A5D3E379}");

  virtual int32_t get_DaysPerMonth() = 0;
  virtual void set_DaysPerMonth(int32_t value) = 0;
  virtual int32_t get_EndDateType() = 0;
  virtual void set_EndDateType(int32_t value) = 0;
  virtual CTimeSpan get_HoursPerDay() = 0;
  virtual void set_HoursPerDay(const CTimeSpan& value) = 0;
  virtual CTimeSpan get_HoursPerWeek() = 0;
  virtual void set_HoursPerWeek(const CTimeSpan& value) = 0;
  virtual int32_t get_StartDateType() = 0;
  virtual void set_StartDateType(int32_t value) = 0;

 protected:
  ~IExtendedProjectDataModel() = default;
};

// A task's comments, owner and sort order; writes raise nothing.
class IExtendedTask : public virtual ITask {
 public:
  static constexpr GUID IID = Guid("{5D82AAFB-4869-4BEC-A1A6-A0B68889790D}");

  virtual CString get_Comments() = 0;
  virtual void set_Comments(const CString& value) = 0;
  virtual CString get_Comments2() = 0;
  virtual void set_Comments2(const CString& value) = 0;
  virtual Ref<IResource> get_Owner() = 0;
  virtual void set_Owner(const Ref<IResource>& value) = 0;
  virtual int32_t get_SortOrder() = 0;
  virtual void set_SortOrder(int32_t value) = 0;

 protected:
  ~IExtendedTask() = default;
};

// The service user linked to a resource.
class IExtendedResource : public virtual IS95Resource {
 public:
  static constexpr GUID IID = Guid("{BD779B88-823D-4B48-B087-7B1E0D4FCF37}");

  virtual int64_t get_UserID() = 0;
  virtual void set_UserID(int64_t value) = 0;

 protected:
  ~IExtendedResource() = default;
};

// Whether a calendar came in by an import.
class IExtendedCalendar : public virtual ICalendar {
 public:
  static constexpr GUID IID = Guid("{A0B76DB5-98B9-46A2-B783-8CA9157C18AC}");

  virtual bool get_Imported() = 0;
  virtual void set_Imported(bool value) = 0;

 protected:
  ~IExtendedCalendar() = default;
};

class IExtendedCalendarRule : public virtual ICalendarRule {
 public:
  static constexpr GUID IID = Guid("{B6880BBF-49B1-4E28-A6BB-CD6B4AFE6F6E}");

  virtual CString get_Description() = 0;
  virtual void set_Description(const CString& value) = 0;

 protected:
  ~IExtendedCalendarRule() = default;
};

// The values a property of this unit may take, as the service keeps them.
class IExtendedUnitOfMeasure : public virtual IUnitOfMeasure {
 public:
  static constexpr GUID IID = Guid("{898E6516-C3EF-43EB-B987-D3B05750BC0B}");

  virtual CString get_PickList() = 0;
  virtual void set_PickList(const CString& value) = 0;

 protected:
  ~IExtendedUnitOfMeasure() = default;
};

}  // namespace zelqo
