// Controls as component classes of a form: the form reader makes a control of a registered
// class with the form as its window parent (when the form is a window) and as its owner.
//
//   RegisterControlClass<TTimebar>();      // at the charts' start-up
//   UnregisterControlClass<TTimebar>();    // at their shutdown
#pragma once

#include <QWidget>

#include "platform/ComponentClasses.h"
#include "platform/TComponent.h"

namespace zelqo {

template <class T>
void RegisterControlClass() {
  platform::RegisterComponentClass(platform::ComponentClassName(typeid(T)),
                                   [](platform::TComponent* owner) -> platform::TComponent* {
                                     auto* control = new T(dynamic_cast<QWidget*>(owner));
                                     if (owner) owner->InsertComponent(control);
                                     return control;
                                   });
}

template <class T>
void UnregisterControlClass() {
  platform::UnregisterComponentClass<T>();
}

}  // namespace zelqo
