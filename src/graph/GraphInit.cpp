/*
 * Publishes the graph and its parts by name, so that their properties can be read and written
 * through class records. The parts are registered before the graph whose properties hand them out,
 * and the control class comes last. Unregistering runs the other way round, so a class added to
 * one function needs its counterpart at the mirrored place in the other.
 */
#include "graph/GraphInit.h"

#include "forms/ControlClasses.h"
#include "framework/reflection/ClassRegistration.h"
#include "graph/TAvailabilityGraph.h"

namespace zelqo::graph {

void RegisterGraphClasses() {
  // A property with a getter alone, such as Css, cannot be replaced through the record; changes go
  // into the object it returns.
  RegisterClass<TAvailabilityGraphLine, TObject>()
      .Property(u"CanEdit", &TAvailabilityGraphLine::get_CanEdit, &TAvailabilityGraphLine::set_CanEdit)
      .Property(u"Css", &TAvailabilityGraphLine::get_Css)
      .Property(u"Description", &TAvailabilityGraphLine::get_Description, &TAvailabilityGraphLine::set_Description)
      .Property(u"Group", &TAvailabilityGraphLine::get_Group, &TAvailabilityGraphLine::set_Group)
      .Property(u"OwnerDraw", &TAvailabilityGraphLine::get_OwnerDraw, &TAvailabilityGraphLine::set_OwnerDraw)
      .Property(u"Tag", &TAvailabilityGraphLine::get_Tag, &TAvailabilityGraphLine::set_Tag)
      .Property(u"Visible", &TAvailabilityGraphLine::get_Visible, &TAvailabilityGraphLine::set_Visible);
  RegisterClass<TXAxHelper, TObject>()
      .Property(u"Css", &TXAxHelper::get_Css)
      .Property(u"Position", &TXAxHelper::get_Position, &TXAxHelper::set_Position);
  // The y axis's unit size and ticks, which the painting reads, are not part of this record.
  RegisterClass<TYAxHelper, TObject>()
      .Property(u"Css", &TYAxHelper::get_Css)
      .Property(u"Position", &TYAxHelper::get_Position, &TYAxHelper::set_Position);
  RegisterClass<TBackgroundOptions, TObject>()
      .Property(u"EndDate", &TBackgroundOptions::get_EndDate, &TBackgroundOptions::set_EndDate)
      .Property(u"OverlayCss", &TBackgroundOptions::get_OverlayCss)
      .Property(u"StartDate", &TBackgroundOptions::get_StartDate, &TBackgroundOptions::set_StartDate);
  using G = TAvailabilityGraph;
  // Events are registered by name only, without accessors. Options carries its set's type info,
  // which supplies the element names goGrid, goHSnap and goVSnap.
  RegisterClass<G, TObject>()
      .Property(u"BackGround", &G::get_BackGround)
      .Property(u"Css", &G::get_Css)
      .Property(u"HitMargin", &G::get_HitMargin, &G::set_HitMargin)
      .Property(u"Lines", &G::get_Lines)
      .Event(u"OnLineMoved")
      .Event(u"OnOverLine")
      .SetProperty(u"Options", TGraphOptionsTypeInfo, &G::get_Options, &G::set_Options)
      .Event(u"OwnerDrawLine")
      .Property(u"Scrollbars", &G::get_Scrollbars)
      .Property(u"SnapSize", &G::get_SnapSize, &G::set_SnapSize)
      .Property(u"StyleSheet", &G::get_StyleSheet, &G::set_StyleSheet)
      .Property(u"Timebar", &G::get_Timebar, &G::set_Timebar)
      .Event(u"ToolTipNeededEvent")
      .Property(u"Xax", &G::get_Xax)
      .Property(u"Yax", &G::get_Yax)
      .Event(u"MouseDoubleClick")
      .Event(u"MouseDown")
      .Event(u"MouseEnter")
      .Event(u"MouseMove")
      .Event(u"MouseLeave")
      .Event(u"MouseUp");
  RegisterControlClass<G>();
}

void UnregisterGraphClasses() {
  // Goes first, so the control class is not left registered without its class record.
  UnregisterControlClass<TAvailabilityGraph>();
  UnregisterClass<TAvailabilityGraph>();
  UnregisterClass<TBackgroundOptions>();
  UnregisterClass<TYAxHelper>();
  UnregisterClass<TXAxHelper>();
  UnregisterClass<TAvailabilityGraphLine>();
}

}  // namespace zelqo::graph
