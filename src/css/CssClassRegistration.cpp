/*
 * Ties the styling classes' property names to their getters and setters for reflection, and
 * announces the style sheet to the platform as a component class.
 */
#include "css/CssClassRegistration.h"

#include "css/TCssHelper.h"
#include "css/TStylesheet.h"
#include "framework/reflection/ClassRegistration.h"
#include "platform/ComponentClasses.h"

namespace zelqo {

void RegisterCssClasses() {
  RegisterClass<TCssHelper, TObservableObject>()
      .Property(u"CssClass", &TCssHelper::get_CssClass, &TCssHelper::set_CssClass)
      .Property(u"CssStyle", &TCssHelper::get_CssStyle, &TCssHelper::set_CssStyle);
  RegisterClass<TStylesheet, TObject>()
      .Property(u"CssString", &TStylesheet::get_CssString, &TStylesheet::set_CssString)
      .Property(u"FileName", &TStylesheet::get_FileName, &TStylesheet::set_FileName);
  platform::RegisterComponentClass<TStylesheet>();
}

void UnregisterCssClasses() {
  // Withdrawal runs in the reverse order of registration, so the component entry goes while its
  // class is still registered.
  platform::UnregisterComponentClass<TStylesheet>();
  UnregisterClass<TStylesheet>();
  UnregisterClass<TCssHelper>();
}

}  // namespace zelqo
