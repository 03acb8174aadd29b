// The schedule application: the root of the in-memory model that holds the calendars,
// projects and resources the engines schedule as a whole; its project list; and the
// statistics of a project.
#pragma once

#include <cstdint>

#include "framework/collections/IList.h"
#include "framework/system/CTimeSpan.h"
#include "projectmodel/Forward.h"
#include "projectmodel/TimeInterval.h"

namespace zelqo {

class IScheduleApplication : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{357A7AB0-EF91-4E32-8043-85EAD10DBE7F}");

  virtual Ref<ICalendarList> get_Calendars() = 0;
  virtual Ref<IProjectList> get_Projects() = 0;
  virtual Ref<IResourceList> get_Resources() = 0;
  // Empties the calendar, project and resource lists, in that order.
  virtual void Clear() = 0;

 protected:
  ~IScheduleApplication() = default;
};

// Shares its GUID with ITaskList: code that holds one keeps its static type and never tests
// for the other.
class IProjectList : public virtual IList {
 public:
  static constexpr GUID IID = Guid("{4433A575-38B0-4465-9E2D-785699CDB1E0}");

  // Null when the item is not a project.
  virtual Ref<IProject> get_Item_project(int32_t index) = 0;
  virtual void set_Item_project(int32_t index, const Ref<IProject>& value) = 0;

 protected:
  ~IProjectList() = default;
};

class IProjectStatistics : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{C7118CFF-3169-41F8-945D-8764F9DAC42D}");

  virtual TimeInterval get_MakeSpan() = 0;
  virtual CTimeSpan get_TotalWork() = 0;
  virtual CTimeSpan get_WorkRemaining() = 0;
  virtual Ref<IProject> get_Project() = 0;
  virtual Ref<IResourceList> get_Resources() = 0;

 protected:
  ~IProjectStatistics() = default;
};

}  // namespace zelqo
