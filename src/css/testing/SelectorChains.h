// Selector elements and chains in one line each, for tests of selectors and the cascade.
// Test code only.
#pragma once

#include <initializer_list>

#include "css/TStyleSelector.h"
#include "css/TStyleSelectorList.h"

namespace zelqo::testing_css {

inline Ref<TStyleSelector> Element(const CString& name, const CString& classes = CString(),
                                   const CString& styleOverride = CString(), const CObject& source = CObject()) {
  return MakeRef<TStyleSelector>(name, classes, CString(), styleOverride, source);
}

inline Ref<TStyleSelectorList> Chain(std::initializer_list<Ref<TStyleSelector>> elements) {
  auto chain = MakeRef<TStyleSelectorList>();
  for (const auto& element : elements) chain->Add(element);
  return chain;
}

}  // namespace zelqo::testing_css
