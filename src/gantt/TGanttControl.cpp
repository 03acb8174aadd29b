/*
 * Publishes the Gantt chart class to the forms framework, so that forms can place it and read or
 * write its properties and events by name. Registration makes two records of the same class: one
 * as a control and one that maps each published name to accessors of the chart or lists an event.
 * Unregistration takes both away again, the later one first. The two functions share no state of
 * their own, so whoever calls them has to pair them.
 */
#include "gantt/TGanttControl.h"

#include "forms/ControlClasses.h"
#include "framework/reflection/ClassRegistration.h"

namespace zelqo {

void RegisterGanttControlClass() {
  // The second record names TObject as the base, so nothing is taken from a record of the chart's
  // base class here: a property that forms should see has to be listed below. Entries with a
  // getter alone, such as Css or Timebar's neighbour Templates, hand out an object that is changed
  // in place and not replaced.
  RegisterControlClass<TGanttControl>();
  // The chart's own properties, then the events forms may attach to.
  RegisterClass<TGanttControl, TObject>()
      .EnumProperty(u"Align", AlignTypeInfo, &TGanttControl::get_Align, &TGanttControl::set_Align)
      .Property(u"AllowDrop", &TGanttControl::get_AllowDrop, &TGanttControl::set_AllowDrop)
      .Property(u"BackgroundOptions", &TGanttControl::get_BackgroundOptions)
      .Property(u"Css", &TGanttControl::get_Css)
      .Property(u"Hint", &TGanttControl::get_Hint, &TGanttControl::set_Hint)
      .Property(u"ParentShowHint", &TGanttControl::get_ParentShowHint, &TGanttControl::set_ParentShowHint)
      // A Qt menu, not a component of the form: listed, set in code.
      .Listed(u"PopupMenu", PropertyKind::Pointer)
      .Property(u"DataModelView", &TGanttControl::get_DataModelView, &TGanttControl::set_DataModelView)
      .Property(u"Dependencies", &TGanttControl::get_Dependencies, &TGanttControl::set_Dependencies)
      .Property(u"Markers", &TGanttControl::get_Markers)
      .Property(u"PredecessorLineOptions", &TGanttControl::get_PredecessorLineOptions)
      .Property(u"RowHeights", &TGanttControl::get_RowHeights, &TGanttControl::set_RowHeights)
      .Property(u"Scrollbars", &TGanttControl::get_Scrollbars)
      .Property(u"ShowHint", &TGanttControl::get_ShowHint, &TGanttControl::set_ShowHint)
      .Property(u"SnapSize", &TGanttControl::get_SnapSize, &TGanttControl::set_SnapSize)
      .Property(u"StyleSheet", &TGanttControl::get_StyleSheet, &TGanttControl::set_StyleSheet)
      .Property(u"TabOrder", &TGanttControl::get_TabOrder, &TGanttControl::set_TabOrder)
      .Property(u"TabStop", &TGanttControl::get_TabStop, &TGanttControl::set_TabStop)
      .Property(u"Templates", &TGanttControl::get_Templates)
      .Property(u"Timebar", &TGanttControl::get_Timebar, &TGanttControl::set_Timebar)
      .Property(u"Visible", &TGanttControl::get_Visible, &TGanttControl::set_Visible)
      .Event(u"BarLoaded")
      .Event(u"BarSizing")
      .Event(u"BarSized")
      .Event(u"DragDrop")
      .Event(u"DragEnter")
      .Event(u"DragLeave")
      .Event(u"DragOver")
      .Event(u"LoadStyle")
      .Event(u"MouseDoubleClick")
      .Event(u"MouseDown")
      .Event(u"MouseEnter")
      .Event(u"MouseMove")
      .Event(u"MouseLeave")
      .Event(u"MouseUp")
      .Event(u"OnStartDock")
      .Event(u"OnStartDrag")
      .Event(u"PaintBackGround")
      .Event(u"SelectionChanged")
      .Event(u"TooltipNeededEvent");
}

void UnregisterGanttControlClass() {
  // Undone in the opposite order of registering.
  UnregisterClass<TGanttControl>();
  UnregisterControlClass<TGanttControl>();
}

}  // namespace zelqo
