/*
 * Registers the grid's classes on the first start and takes them out again on the last shutdown.
 * One counter guards both entry points, so nested starts cost nothing more. The lower layers come
 * up before the registrations, and shutdown undoes the steps in reverse. Column classes go into
 * two registries, one for their properties and one for creation by name, and have to leave both.
 */
#include "grid/GridInit.h"

#include "data/DataModelColumn.h"
#include "drawing/DrawingInit.h"
#include "framework/reflection/Assembly.h"
#include "framework/reflection/ClassRegistration.h"
#include "grid/TRowHeightSynchronizer.h"
#include "grid/TScrollBarOptions.h"
#include "grid/column/TTreeColumn.h"
#include "platform/ComponentClasses.h"

namespace zelqo {

namespace {
// Starts not yet matched by a shutdown.
int StartCount_ = 0;

// Published in the order the form files list them; the class names let the form reader
// make the right column class for each stored item.
void RegisterTreeColumnClasses() {
  RegisterClass<TTreeColumn, TObservableObject>()
      .Property(u"Caption", &TTreeColumn::get_Caption, &TTreeColumn::set_Caption)
      .Property(u"Css", &TTreeColumn::get_Css)
      .Property(u"ExpandImage", &TTreeColumn::get_ExpandImage)
      .Property(u"Format", &TTreeColumn::get_Format, &TTreeColumn::set_Format)
      .Property(u"Frozen", &TTreeColumn::get_Frozen, &TTreeColumn::set_Frozen)
      .Property(u"Header", &TTreeColumn::get_Header)
      .Property(u"PropertyName", &TTreeColumn::get_PropertyName, &TTreeColumn::set_PropertyName)
      .Property(u"ReadOnly", &TTreeColumn::get_ReadOnly, &TTreeColumn::set_ReadOnly)
      .Property(u"Selectable", &TTreeColumn::get_Selectable, &TTreeColumn::set_Selectable)
      .Property(u"Visible", &TTreeColumn::get_Visible, &TTreeColumn::set_Visible);
  // Adds no properties of its own; it lists those of its base TTreeColumn, registered just above.
  RegisterClass<TTreeIndicatorColumn, TTreeColumn>();
  Assembly::RegisterClass<TTreeColumn>();
  Assembly::RegisterClass<TTreeIndicatorColumn>();
}

// In each registry the derived class goes before its base, so TTreeIndicatorColumn is never left
// registered without TTreeColumn.
void UnregisterTreeColumnClasses() {
  Assembly::UnRegisterClass<TTreeIndicatorColumn>();
  Assembly::UnRegisterClass<TTreeColumn>();
  UnregisterClass<TTreeIndicatorColumn>();
  UnregisterClass<TTreeColumn>();
}

}  // namespace

void GridStartup() {
  // The test sees the old count: the first call finds 0 and goes on, a second finds 1, leaves 2
  // and returns.
  if (StartCount_++ > 0) return;
  DrawingStartup();
  StartDataModelUnit();
  RegisterClass<TScrollBarOptions, TObject>()
      .EnumProperty(u"AlwaysVisible", ScrollStyleFlagTypeInfo, &TScrollBarOptions::get_AlwaysVisible,
                    &TScrollBarOptions::set_AlwaysVisible)
      .EnumProperty(u"Visible", ScrollStyleFlagTypeInfo, &TScrollBarOptions::get_Visible,
                    &TScrollBarOptions::set_Visible);
  RegisterTreeColumnClasses();
  platform::RegisterComponentClass<TRowHeightSynchronizer>();
}

void GridShutdown() {
  // A shutdown at 0 returns before the decrement, so the count cannot go negative. After two
  // starts the first shutdown leaves 1 and returns; the second reaches 0 and unregisters.
  if (StartCount_ == 0 || --StartCount_ > 0) return;
  platform::UnregisterComponentClass<TRowHeightSynchronizer>();
  UnregisterTreeColumnClasses();
  UnregisterClass<TScrollBarOptions>();
  StopDataModelUnit();
  DrawingShutdown();
}

}  // namespace zelqo
