#include "gantt/TMarkerOptions.h"

#include <algorithm>

#include "framework/collections/ICloneable.h"
#include "framework/serialization/CTypeSerializer.h"
#include "gantt/TMarkerList.h"
#include "platform/TFiler.h"

namespace zelqo {

namespace {

Ref<NotifyCollectionChangedEventHandler> ChangesOf(const Ref<IMarkerList>& list) {
  return Query<INotifyCollectionChanged>(list)->get_CollectionChanged();
}

}  // namespace

TMarkerOptions::~TMarkerOptions() {
  // The list may outlive the options (a clone's source, a caller's reference).
  if (Items_) ChangesOf(Items_)->Remove(Handler());
}

Ref<IMarkerList> TMarkerOptions::get_Items() {
  if (!Items_) set_Items(MakeRef<TMarkerList>());
  return Items_;
}

void TMarkerOptions::set_Items(const Ref<IMarkerList>& value) {
  if (Items_) ChangesOf(Items_)->Remove(Handler());
  Items_ = value;
  if (Items_) ChangesOf(Items_)->Add(Handler());
  if (Owner_) Owner_->Invalidate();
}

void TMarkerOptions::set_CurrentTimeMarker(int32_t value) {
  if (value == CurrentTimeMarker_) return;
  CurrentTimeMarker_ = value;
  if (value != -1 && Owner_) Owner_->AddState(GanttState_TimeMarker);
}

bool TMarkerOptions::HasCurrentTimeMarker() const {
  return CurrentTimeMarker_ != -1 && Items_ && CurrentTimeMarker_ < Items_->Count();
}

void TMarkerOptions::Assign(platform::TPersistent* source) {
  auto* other = dynamic_cast<TMarkerOptions*>(source);
  if (!other) {
    platform::TPersistent::Assign(source);
    return;
  }
  CurrentTimeMarker_ = other->CurrentTimeMarker_;
  set_Items(Query<IMarkerList>(Query<ICloneable>(other->get_Items())->Clone().ToInterface()));
}

void TMarkerOptions::DefineProperties(platform::TFiler& filer) {
  // The list first: each marker read into it keeps the index within the markers read so
  // far, so an index stored before the list would shrink to the first marker.
  DefineSerializableProperties(*this, filer);
  filer.DefineProperty(
      u"CurrentTimeMarker", [this](platform::TReader& r) { set_CurrentTimeMarker(r.ReadInteger()); },
      [this](platform::TWriter& w) { w.WriteInteger(CurrentTimeMarker_); }, true);
}

void TMarkerOptions::ItemsChanged(TObject*, NotifyCollectionChangedEventArgs*) {
  CurrentTimeMarker_ = std::min(CurrentTimeMarker_, Items_->Count() - 1);
  if (Owner_) Owner_->Invalidate();
}

}  // namespace zelqo
