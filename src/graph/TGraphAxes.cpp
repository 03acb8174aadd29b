#include "graph/TGraphAxes.h"

#include <cmath>

#include "framework/serialization/CTypeSerializer.h"
#include "gantt/internal/CopyCss.h"
#include "platform/StoredProperties.h"
#include "graph/TAvailabilityGraph.h"

namespace zelqo::graph {

TXAxHelper::TXAxHelper(TAvailabilityGraph* graph) : Css_(MakeRef<TCssHelper>()), Graph_(graph) {}

void TXAxHelper::set_Position(int32_t value) {
  if (Position_ == value) return;
  Position_ = value;
  if (Graph_) Graph_->Invalidate();
}

void TXAxHelper::Assign(platform::TPersistent* source) {
  auto* other = dynamic_cast<TXAxHelper*>(source);
  if (!other) {
    platform::TPersistent::Assign(source);
    return;
  }
  internal::CopyCss(other->Css_, Css_);
  set_Position(other->Position_);
}

TYAxHelper::TYAxHelper(TAvailabilityGraph* graph)
    : Css_(MakeRef<TCssHelper>()), Graph_(graph), Labels_(std::make_unique<TYAxLabelHelper>()) {}

void TYAxHelper::set_Position(int32_t value) {
  if (Position_ == value) return;
  Position_ = value;
  if (Graph_) Graph_->Invalidate();
}

int32_t TYAxHelper::CalcY(double units) const { return static_cast<int32_t>(std::trunc(UnitSize_ * units)); }

void TYAxHelper::Assign(platform::TPersistent* source) {
  auto* other = dynamic_cast<TYAxHelper*>(source);
  if (!other) {
    platform::TPersistent::Assign(source);
    return;
  }
  internal::CopyCss(other->Css_, Css_);
  set_Position(other->Position_);
}

void TXAxHelper::DefineProperties(platform::TFiler& filer) {
  platform::DefineStoredInteger(filer, u"Position", Position_, 20, [this](int32_t v) { set_Position(v); });
  DefineSerializableProperties(*this, filer);
}

void TYAxHelper::DefineProperties(platform::TFiler& filer) {
  platform::DefineStoredInteger(filer, u"Position", Position_, 0, [this](int32_t v) { set_Position(v); });
  DefineSerializableProperties(*this, filer);
}

}  // namespace zelqo::graph
