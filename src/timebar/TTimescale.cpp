/*
 * Relays each change its band list reports, from the constructor's subscription through
 * BandsChanged to a "Bands" notification that carries the list's own sender and arguments.
 */
#include "timebar/TTimescale.h"

#include "framework/componentmodel/NotifyCollectionChangedEventArgs.h"
#include "framework/system/CException.h"
#include "timebar/TTimescaleBandList.h"

namespace zelqo {

TTimescale::TTimescale() : TTimescale(Ref<ITimescaleBandList>(MakeRef<TTimescaleBandList>())) {}

TTimescale::TTimescale(const Ref<ITimescaleBandList>& bands) : Bands_(bands) {
  Query<INotifyCollectionChanged>(Bands_)->get_CollectionChanged()->Add(Handler());
}

// The list can outlive this scale when others hold it, so the handler must go. Handler() builds a
// new delegate here, and Remove has to find the constructor's one by equality.
TTimescale::~TTimescale() { Query<INotifyCollectionChanged>(Bands_)->get_CollectionChanged()->Remove(Handler()); }

void TTimescale::set_Name(const CString& value) {
  if (CString::Equals(Name_, value)) return;
  Name_ = value;
  OnPropertyChanged(u"Name");
}

CString TTimescale::ToString() { return CString::IsNullOrEmpty(Name_) ? ClassName() : Name_; }

CObject TTimescale::Clone() {
  // The constructor subscribes to the cloned list, so the new scale does not listen to this one's.
  Ref<ITimescaleBandList> bands = Query<ITimescaleBandList>(Query<ICloneable>(Bands_)->Clone().ToInterface());
  return CObject(Ref<ITimescale>(MakeRef<TTimescale>(bands)));
}

void TTimescale::BandsChanged(TObject* sender, NotifyCollectionChangedEventArgs* args) {
  OnPropertyChanged(u"Bands", sender, args);
}

Ref<ITimescale> ScaleOf(const CObject& value) {
  Ref<ITimescale> scale = Query<ITimescale>(value.ToInterface());
  if (!scale) throw InvalidCastException(CString(u"The value is no time scale."));
  return scale;
}

}  // namespace zelqo
