// Component streams for tests: what a component writes into a form, and the property names
// a form holds, in order. Test code only.
#pragma once

#include <string>

#include "platform/TComponent.h"
#include "platform/TFiler.h"

namespace zelqo::testing_forms {

inline std::string Store(platform::TComponent& component) {
  std::string form;
  platform::TWriter(form).WriteProperties(component);
  return form;
}

// "A_;B_;" for a form holding A_ and B_.
inline std::u16string StoredNames(const std::string& form) {
  std::u16string names;
  platform::TReader reader(form);
  while (!reader.EndOfList()) {
    names += reader.ReadPropName() + u";";
    reader.SkipValue();
  }
  return names;
}

}  // namespace zelqo::testing_forms
