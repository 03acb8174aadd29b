// ProjectData: the property block of a project, held by the project data model and copied
// out whole. The references it holds are counted.
//
//   ProjectData d = model->get_ProjectData();
//   d.Clear();   // drops the ID and the four references, keeps the rest
#pragma once

#include <cstdint>

#include "framework/system/CDateTime.h"
#include "framework/system/CObject.h"
#include "framework/system/CString.h"
#include "framework/system/CTimeSpan.h"
#include "projectmodel/ApplicationInterfaces.h"
#include "projectmodel/AvailabilityInterfaces.h"
#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/ProjectEnums.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/TimeInterval.h"

namespace zelqo {

class ProjectData {
 public:
  // Sets ID to null and releases Calendar, Application, Profile and ResourceRequirements;
  // every other field keeps its value.
  void Clear();

  CObject ID;
  bool AllowTaskReschedule = false;
  bool AllowPushOutStart = false;
  bool AllowPushOutEnd = false;
  Ref<ICalendar> Calendar;
  // The project data model never sets it.
  int64_t CalendarID = 0;
  Ref<IScheduleApplication> Application;
  CString Description;
  // Created on first request by the project.
  Ref<IAvailabilityProfile> Profile;
  CTimeSpan ProgressUpdateInterval;
  // The project data model keeps its requirement list apart and leaves this empty.
  Ref<IResourceRequirementList> ResourceRequirements;
  CDateTime ReleaseDate;
  CDateTime EstimatedFinish;
  zelqo::ScheduleEngine ScheduleEngine;
  zelqo::SortDirection SortDirection;
  StatusCode Status;
  TimeInterval Window;
};

}  // namespace zelqo
