// ProjectFields: the project's own values that its service struct carries (those WriteProject
// sends), as one value, with the kinds of the window's dates that are read with it; the
// project data model keeps the ProjectFields the service last sent or stored for it
// (IServiceState<ProjectFields>, see ServiceState.h). The calendar compares by identity.
#pragma once

#include <array>
#include <cstdint>
#include <tuple>

#include "framework/system/CDateTime.h"
#include "framework/system/CString.h"
#include "framework/system/CTimeSpan.h"
#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/ProjectEnums.h"
#include "projectmodel/ProjectInterfaces.h"
#include "remote/extenders/ServiceState.h"

namespace zelqo {

struct ProjectFields {
  static constexpr GUID StateIID = Guid("{3B9D6E21-84C7-4A5F-B0E2-7D41C96A58F3}");

  CString Description;
  CDateTime Start;
  CDateTime Stop;
  CDateTime ReleaseDate;
  CDateTime EstimatedFinish;
  ScheduleEngine Engine;
  Ref<ICalendar> Calendar;
  bool AllowPushOutEnd = false;
  bool AllowPushOutStart = false;
  StatusCode Status;
  int32_t DaysPerMonth = 0;
  CTimeSpan HoursPerDay;
  CTimeSpan HoursPerWeek;
  int32_t StartDateType = 0;
  int32_t EndDateType = 0;

  static ProjectFields Of(const Ref<IProject>& project);
  // Writes the values into the project; the dates' kinds then follow the window as a read
  // makes them (FixDateTypes).
  void ApplyTo(const Ref<IProject>& project) const;

  static constexpr auto Members() {
    return std::make_tuple(&ProjectFields::Description, &ProjectFields::Start, &ProjectFields::Stop,
                           &ProjectFields::ReleaseDate, &ProjectFields::EstimatedFinish, &ProjectFields::Engine,
                           &ProjectFields::Calendar, &ProjectFields::AllowPushOutEnd,
                           &ProjectFields::AllowPushOutStart, &ProjectFields::Status, &ProjectFields::DaysPerMonth,
                           &ProjectFields::HoursPerDay, &ProjectFields::HoursPerWeek, &ProjectFields::StartDateType,
                           &ProjectFields::EndDateType);
  }
  static constexpr auto Names() {
    return std::array{u"Name",           u"Start",          u"Stop",          u"Release date",
                      u"Estimated finish", u"Schedule engine", u"Calendar",     u"Allow push out end",
                      u"Allow push out start", u"Status",   u"Days per month", u"Hours per day",
                      u"Hours per week", u"Start date type", u"End date type"};
  }
};

// The service keeps no date kinds, only the dates: a stored start or stop of the project's
// window is a fixed one, and a fixed kind without its date is none (the project properties
// store no date for the other kinds).
void FixDateTypes(const Ref<IProject>& project);

}  // namespace zelqo
