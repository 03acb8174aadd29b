// The graph's published integers and Booleans in the component streams: stored under their
// own names when they differ from a new object's value, as the platform stores published
// values; reading sets them through their setters.
//
//   DefineStoredInteger(filer, u"Position", Position_, 20, [this](int32_t v) { set_Position(v); });
//
// Library code of the graph only.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/TFiler.h"

namespace zelqo::graph {

template <class Set>
void DefineStoredInteger(platform::TFiler& filer, std::u16string_view name, int32_t value, int32_t newValue, Set set) {
  filer.DefineProperty(
      name, [set](platform::TReader& r) { set(r.ReadInteger()); },
      [value](platform::TWriter& w) { w.WriteInteger(value); }, value != newValue);
}

template <class Set>
void DefineStoredBoolean(platform::TFiler& filer, std::u16string_view name, bool value, bool newValue, Set set) {
  filer.DefineProperty(
      name, [set](platform::TReader& r) { set(r.ReadBoolean()); },
      [value](platform::TWriter& w) { w.WriteBoolean(value); }, value != newValue);
}

}  // namespace zelqo::graph
