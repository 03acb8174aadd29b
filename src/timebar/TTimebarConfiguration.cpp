/*
 * Holds one scale list and relays its collection changes to whoever shows it. The constructor,
 * set_Scales, Assign and the destructor all replace the list through Install, which moves the
 * subscription along with it, so ScalesChanged hears only the current list.
 */
#include "timebar/TTimebarConfiguration.h"

#include "framework/collections/ICloneable.h"
#include "framework/system/CException.h"
#include "timebar/TTimescaleList.h"

namespace zelqo {

TTimebarConfiguration::TTimebarConfiguration(platform::TComponent* owner) : TBaseInterfacedComponent(owner) {
  Install(MakeRef<TTimescaleList>());
}

// The only place that installs null; until then Scales_ holds a list, so users of get_Scales need
// no null check.
TTimebarConfiguration::~TTimebarConfiguration() { Install(nullptr); }

Ref<IInterface> TTimebarConfiguration::QueryInterface(const GUID& iid) {
  if (iid == ITimebarConfiguration::IID)
    return Ref<IInterface>::Retain(static_cast<ITimebarConfiguration*>(this));
  if (iid == INotifyCollectionChanged::IID)
    return Ref<IInterface>::Retain(static_cast<INotifyCollectionChanged*>(this));
  return TBaseInterfacedComponent::QueryInterface(iid);
}

void TTimebarConfiguration::set_Scales(const Ref<ITimescaleList>& value) {
  Install(value ? value : Ref<ITimescaleList>(MakeRef<TTimescaleList>()));
}

Ref<NotifyCollectionChangedEventHandler> TTimebarConfiguration::get_CollectionChanged() {
  if (!CollectionChanged_) CollectionChanged_ = MakeRef<NotifyCollectionChangedDelegate>();
  return CollectionChanged_;
}

void TTimebarConfiguration::Assign(TObject* source) {
  auto* other = dynamic_cast<TTimebarConfiguration*>(source);
  if (!other) {
    const CString from = source ? source->ClassName() : CString(u"nil");
    throw InvalidCastException(CString::Format(u"Cannot assign a {0} to a {1}.", from, ClassName()));
  }
  // Cloning keeps the two configurations from sharing scales. The type check comes first, so a
  // refused source leaves the present list in place.
  Install(Query<ITimescaleList>(Query<ICloneable>(other->Scales_)->Clone().ToInterface()));
}

void TTimebarConfiguration::Install(const Ref<ITimescaleList>& scales) {
  // A list must answer INotifyCollectionChanged, as the query result is used unchecked.
  if (Scales_) Query<INotifyCollectionChanged>(Scales_)->get_CollectionChanged()->Remove(Handler());
  Scales_ = scales;
  if (Scales_) Query<INotifyCollectionChanged>(Scales_)->get_CollectionChanged()->Add(Handler());
}

void TTimebarConfiguration::ScalesChanged(TObject*, NotifyCollectionChangedEventArgs* args) {
  if (Changed_) Changed_(this, args);
  if (CollectionChanged_) CollectionChanged_->Invoke(this, args);
}

}  // namespace zelqo
