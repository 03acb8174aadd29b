/*
 * Holds the background settings and turns changes into calls on the site: a new date goes out
 * through SetBoundary as a state, a changed CSS helper comes in through CssChanged. The
 * constructor subscribes to both helpers and the destructor unsubscribes. Assign writes the dates
 * directly and copies the helpers' texts, so the helpers and their subscriptions stay in place.
 */
#include "gantt/TBackgroundOptions.h"

#include "framework/serialization/CTypeSerializer.h"
#include "gantt/internal/CopyCss.h"

namespace zelqo {

TBackgroundOptions::TBackgroundOptions(IGanttChartSite* owner)
    : Owner_(owner), OutsideProjectDatesCss_(MakeRef<TCssHelper>()), ProfileCss_(MakeRef<TCssHelper>()) {
  Query<INotifyPropertyChanged>(OutsideProjectDatesCss_)->get_PropertyChanged()->Add(Handler());
  Query<INotifyPropertyChanged>(ProfileCss_)->get_PropertyChanged()->Add(Handler());
}

TBackgroundOptions::~TBackgroundOptions() {
  // Someone else may still hold a helper: it must not call back into freed options.
  Query<INotifyPropertyChanged>(ProfileCss_)->get_PropertyChanged()->Remove(Handler());
  Query<INotifyPropertyChanged>(OutsideProjectDatesCss_)->get_PropertyChanged()->Remove(Handler());
}

void TBackgroundOptions::set_ProjectStartDate(const CDateTime& value) { SetBoundary(ProjectStartDate_, value); }

void TBackgroundOptions::set_ProjectEndDate(const CDateTime& value) { SetBoundary(ProjectEndDate_, value); }

void TBackgroundOptions::SetBoundary(CDateTime& field, const CDateTime& value) {
  if (field == value) return;
  // Stored before the site is told, because the chart's AddState reads both dates back at once.
  field = value;
  if (Owner_) Owner_->AddState(GanttState_ProjectBoundariesChanged);
}

void TBackgroundOptions::Assign(platform::TPersistent* source) {
  auto* other = dynamic_cast<TBackgroundOptions*>(source);
  if (!other) {
    platform::TPersistent::Assign(source);
    return;
  }
  ProjectStartDate_ = other->ProjectStartDate_;
  ProjectEndDate_ = other->ProjectEndDate_;
  internal::CopyCss(other->OutsideProjectDatesCss_, OutsideProjectDatesCss_);
  Profile_ = other->Profile_;
  internal::CopyCss(other->ProfileCss_, ProfileCss_);
}

void TBackgroundOptions::DefineProperties(platform::TFiler& filer) { DefineSerializableProperties(*this, filer); }

void TBackgroundOptions::CssChanged(TObject* sender, PropertyChangedEventArgs*) {
  // The outside shading is the one with a style kept here, so a change of the profile helper drops
  // nothing.
  if (sender == OutsideProjectDatesCss_->GetObject()) OutsideProjectDatesStyle_ = nullptr;
  // An empty set records no state, but the chart's AddState still invalidates when nothing else is
  // pending.
  if (Owner_) Owner_->AddState(GanttStates());
}

}  // namespace zelqo
