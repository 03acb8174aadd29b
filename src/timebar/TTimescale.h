// TTimescale: one scale of a time-scale configuration, the bands shown together (a band of
// weeks above a band of days). Every change of its band list, or of a band in it, raises the
// scale's PropertyChanged "Bands".
//
//   Ref<TTimescale> scale = MakeRef<TTimescale>();
//   scale->get_Bands()->Add(CObject(band));
//
// Lifetime: reference-counted; holds its band list and listens to it while it lives.
// Thread rules: GUI thread only.
#pragma once

#include "framework/collections/ICloneable.h"
#include "framework/componentmodel/TObservableObject.h"
#include "timebar/TimescaleIntf.h"

namespace zelqo {

class TTimescale : public Implements<TObservableObject, ITimescale, ICloneable> {
 public:
  // An empty band list.
  TTimescale();
  // The given band list.
  explicit TTimescale(const Ref<ITimescaleBandList>& bands);
  ~TTimescale() override;
  TTimescale(const TTimescale&) = delete;
  TTimescale& operator=(const TTimescale&) = delete;

  Ref<ITimescaleBandList> get_Bands() override { return Bands_; }
  CString get_Name() override { return Name_; }
  void set_Name(const CString& value) override;

  // Name when neither null nor empty, else the class name.
  CString ToString() override;
  // A new scale on a clone of the band list, without the name; as a value holding its
  // ITimescale.
  CObject Clone() override;

 private:
  void BandsChanged(TObject* sender, NotifyCollectionChangedEventArgs* args);
  NotifyCollectionChangedEventHandlerProc Handler() {
    return NotifyCollectionChangedEventHandlerProc::Of<&TTimescale::BandsChanged>(this);
  }

  Ref<ITimescaleBandList> Bands_;
  CString Name_;
};

// The scale a list item holds; InvalidCastException for anything else.
Ref<ITimescale> ScaleOf(const CObject& value);

}  // namespace zelqo
