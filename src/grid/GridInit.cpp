#include "grid/GridInit.h"

#include "drawing/DrawingInit.h"
#include "framework/reflection/ClassRegistration.h"
#include "grid/TScrollBarOptions.h"

namespace zelqo {

namespace {
int StartCount_ = 0;
}  // namespace

void GridStartup() {
  if (StartCount_++ > 0) return;
  DrawingStartup();
  RegisterClass<TScrollBarOptions, TObject>()
      .EnumProperty(u"AlwaysVisible", ScrollStyleFlagTypeInfo, &TScrollBarOptions::get_AlwaysVisible,
                    &TScrollBarOptions::set_AlwaysVisible)
      .EnumProperty(u"Visible", ScrollStyleFlagTypeInfo, &TScrollBarOptions::get_Visible,
                    &TScrollBarOptions::set_Visible);
}

void GridShutdown() {
  if (StartCount_ == 0 || --StartCount_ > 0) return;
  UnregisterClass<TScrollBarOptions>();
  DrawingShutdown();
}

}  // namespace zelqo
