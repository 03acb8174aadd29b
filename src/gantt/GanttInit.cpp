/*
 * Fills the framework's class registry with the model classes' property names and their accessors,
 * then lets the bar template and the chart control register themselves. Unregistering takes the
 * same steps backwards, so the two functions must be changed together. A property given only a
 * getter, such as Css, cannot be replaced as a whole through the registry.
 */
#include "gantt/GanttInit.h"

#include "framework/reflection/Assembly.h"
#include "framework/reflection/ClassRegistration.h"
#include "gantt/TBackgroundOptions.h"
#include "gantt/TGanttControl.h"
#include "gantt/TGanttbarTemplate.h"
#include "gantt/TMarker.h"
#include "gantt/TMarkerOptions.h"
#include "gantt/TPredecessorLineOptions.h"

namespace zelqo {

void RegisterGanttClasses() {
  // In the order the form files list them.
  RegisterClass<TMarker, TObservableObject>()
      .Property(u"Caption", &TMarker::get_Caption, &TMarker::set_Caption)
      .Property(u"Css", &TMarker::get_Css)
      .Property(u"Position", &TMarker::get_Position, &TMarker::set_Position);
  RegisterClass<TMarkerOptions, TObject>()
      .Property(u"CurrentTimeMarker", &TMarkerOptions::get_CurrentTimeMarker, &TMarkerOptions::set_CurrentTimeMarker)
      .Property(u"Items", &TMarkerOptions::get_Items, &TMarkerOptions::set_Items);
  RegisterClass<TBackgroundOptions, TObject>()
      .Property(u"OutsideProjectDatesCss", &TBackgroundOptions::get_OutsideProjectDatesCss)
      .Property(u"ProfileCss", &TBackgroundOptions::get_ProfileCss)
      .Property(u"ProjectEndDate", &TBackgroundOptions::get_ProjectEndDate, &TBackgroundOptions::set_ProjectEndDate)
      .Property(u"ProjectStartDate", &TBackgroundOptions::get_ProjectStartDate,
                &TBackgroundOptions::set_ProjectStartDate);
  RegisterClass<TPredecessorLineOptions, TObject>()
      .Property(u"Css", &TPredecessorLineOptions::get_Css)
      .Property(u"EndImage", &TPredecessorLineOptions::get_EndImage)
      .Property(u"StartImage", &TPredecessorLineOptions::get_StartImage)
      .Property(u"Visible", &TPredecessorLineOptions::get_Visible, &TPredecessorLineOptions::set_Visible);
  // TMarker is entered a second time, in the assembly's class list, because the serializer creates
  // markers by class name; the option classes registered above get no such entry here.
  Assembly::RegisterClass<TMarker>();
  RegisterGanttbarTemplateClass();
  RegisterGanttControlClass();
}

// The exact reverse of RegisterGanttClasses: the control goes first, and TMarker leaves the
// assembly's list before its property registration is removed.
void UnregisterGanttClasses() {
  UnregisterGanttControlClass();
  UnregisterGanttbarTemplateClass();
  Assembly::UnRegisterClass<TMarker>();
  UnregisterClass<TPredecessorLineOptions>();
  UnregisterClass<TBackgroundOptions>();
  UnregisterClass<TMarkerOptions>();
  UnregisterClass<TMarker>();
}

}  // namespace zelqo
