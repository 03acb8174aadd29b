#include "graph/TGraphBackgroundOptions.h"

#include "framework/serialization/CTypeSerializer.h"
#include "gantt/internal/CopyCss.h"
#include "graph/TAvailabilityGraph.h"

namespace zelqo::graph {

TBackgroundOptions::TBackgroundOptions(TAvailabilityGraph* owner) : Owner_(owner), OverlayCss_(MakeRef<TCssHelper>()) {
  Query<INotifyPropertyChanged>(OverlayCss_)->get_PropertyChanged()->Add(Handler());
}

TBackgroundOptions::~TBackgroundOptions() {
  // Someone else may still hold the helper: it must not call back into freed options.
  Query<INotifyPropertyChanged>(OverlayCss_)->get_PropertyChanged()->Remove(Handler());
}

void TBackgroundOptions::set_StartDate(const CDateTime& value) { SetDate(StartDate_, value); }

void TBackgroundOptions::set_EndDate(const CDateTime& value) { SetDate(EndDate_, value); }

void TBackgroundOptions::SetDate(CDateTime& field, const CDateTime& value) {
  if (field == value) return;
  field = value;
  if (Owner_) Owner_->Invalidate();
}

void TBackgroundOptions::Assign(platform::TPersistent* source) {
  auto* other = dynamic_cast<TBackgroundOptions*>(source);
  if (!other) {
    platform::TPersistent::Assign(source);
    return;
  }
  set_StartDate(other->StartDate_);
  set_EndDate(other->EndDate_);
  internal::CopyCss(other->OverlayCss_, OverlayCss_);
}

void TBackgroundOptions::CssChanged(TObject*, PropertyChangedEventArgs*) {
  // A kept style of the old texts would keep shading in the old look.
  OverlayStyle_ = nullptr;
  if (Owner_) Owner_->Invalidate();
}

void TBackgroundOptions::DefineProperties(platform::TFiler& filer) { DefineSerializableProperties(*this, filer); }

}  // namespace zelqo::graph
