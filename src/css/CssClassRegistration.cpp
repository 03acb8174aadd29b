#include "css/CssClassRegistration.h"

#include "css/TCssHelper.h"
#include "framework/reflection/ClassRegistration.h"

namespace zelqo {

void RegisterCssClasses() {
  RegisterClass<TCssHelper, TObservableObject>()
      .Property(u"CssClass", &TCssHelper::get_CssClass, &TCssHelper::set_CssClass)
      .Property(u"CssStyle", &TCssHelper::get_CssStyle, &TCssHelper::set_CssStyle);
}

void UnregisterCssClasses() { UnregisterClass<TCssHelper>(); }

}  // namespace zelqo
