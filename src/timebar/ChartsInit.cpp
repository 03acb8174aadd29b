/*
 * Starts and stops the charts library by filling and emptying the framework's class registries.
 * The first start brings up the grid and project-model libraries, then registers the time-scale,
 * Gantt and graph classes; the last shutdown undoes this in the reverse order. One counter pairs
 * the calls, so nested starts only count, and each start needs its own shutdown.
 */
#include "timebar/ChartsInit.h"

#include "framework/reflection/Assembly.h"
#include "forms/ControlClasses.h"
#include "framework/reflection/ClassRegistration.h"
#include "platform/ComponentClasses.h"
#include "gantt/GanttInit.h"
#include "graph/GraphInit.h"
#include "grid/GridInit.h"
#include "projectmodel/ProjectModelInit.h"
#include "timebar/TTimebar.h"
#include "timebar/TTimebarConfiguration.h"
#include "timebar/TTimescale.h"
#include "timebar/TTimescaleBand.h"

namespace zelqo {

namespace {

// Starts not yet matched by a shutdown; a plain int without locking, so the calls must come from
// one thread.
int StartCount_ = 0;

void RegisterTimescaleClasses() {
  // In the order the form files list them.
  RegisterClass<TTimescaleBand, TObservableObject>()
      .Property(u"Count", &TTimescaleBand::get_Count, &TTimescaleBand::set_Count)
      .Property(u"Css", &TTimescaleBand::get_Css)
      .Property(u"DisplayFormat", &TTimescaleBand::get_DisplayFormat, &TTimescaleBand::set_DisplayFormat)
      .Property(u"Height", &TTimescaleBand::get_Height, &TTimescaleBand::set_Height)
      .Property(u"Name", &TTimescaleBand::get_Name, &TTimescaleBand::set_Name)
      .Property(u"Offset", &TTimescaleBand::get_Offset, &TTimescaleBand::set_Offset)
      .Property(u"OwnerDraw", &TTimescaleBand::get_OwnerDraw, &TTimescaleBand::set_OwnerDraw)
      .EnumRecordProperty(u"Scale", *Scale::GetScaleType().GetTypeInfo(), &TTimescaleBand::get_Scale,
                          &TTimescaleBand::set_Scale)
      .EnumRecordProperty(u"WeekStart", DayOfWeekTypeInfo, &TTimescaleBand::get_WeekStart,
                          &TTimescaleBand::set_WeekStart);
  RegisterClass<TTimescale, TObservableObject>()
      .Property(u"Bands", &TTimescale::get_Bands)
      .Property(u"Name", &TTimescale::get_Name, &TTimescale::set_Name);
  RegisterClass<TTimebarConfiguration, TObject>()
      .Property(u"Scales", &TTimebarConfiguration::get_Scales, &TTimebarConfiguration::set_Scales)
      .Event(u"Changed");
  // These entries let the serializer create both classes by name when it reads a stored scale
  // list; the property tables above only describe their members.
  Assembly::RegisterClass<TTimescale>();
  Assembly::RegisterClass<TTimescaleBand>();
  // What the framework's serializer stores of a time scale in a form: Css_, Date_, EndDate_
  // and StartDate_ (the dates as ticks).
  RegisterClass<TTimebar, TObject>()
      .Property(u"Css", &TTimebar::get_Css)
      .Property(u"Date", &TTimebar::get_Date, &TTimebar::set_Date)
      .Property(u"EndDate", &TTimebar::get_EndDate, &TTimebar::set_EndDate)
      .Property(u"StartDate", &TTimebar::get_StartDate, &TTimebar::set_StartDate);
  // What forms create by class name.
  platform::RegisterComponentClass<TTimebarConfiguration>();
  RegisterControlClass<TTimebar>();
}

void UnregisterTimescaleClasses() {
  // Undoes the registrations from the last to the first, so a new entry in
  // RegisterTimescaleClasses needs its counterpart at the mirrored place here.
  UnregisterControlClass<TTimebar>();
  platform::UnregisterComponentClass<TTimebarConfiguration>();
  UnregisterClass<TTimebar>();
  Assembly::UnRegisterClass<TTimescaleBand>();
  Assembly::UnRegisterClass<TTimescale>();
  UnregisterClass<TTimebarConfiguration>();
  UnregisterClass<TTimescale>();
  UnregisterClass<TTimescaleBand>();
}

}  // namespace

void ChartsStartup() {
  // The test sees the count before the increment: the first call reads 0 and goes on, a second
  // reads 1 and only counts.
  if (StartCount_++ > 0) return;
  GridStartup();
  // The Gantt chart names task types in its bar selectors.
  ProjectModelStartup();
  RegisterTimescaleClasses();
  RegisterGanttClasses();
  graph::RegisterGraphClasses();
}

void ChartsShutdown() {
  // A call without a matching start leaves the count at 0 and does nothing. After two starts, the
  // first shutdown lowers 2 to 1 and returns; the second reaches 0 and unregisters.
  if (StartCount_ == 0 || --StartCount_ > 0) return;
  graph::UnregisterGraphClasses();
  UnregisterGanttClasses();
  UnregisterTimescaleClasses();
  ProjectModelShutdown();
  GridShutdown();
}

}  // namespace zelqo
