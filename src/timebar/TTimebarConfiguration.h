// TTimebarConfiguration: the non-visual component that holds the scales several time scales
// show, from the finest (index 0) to the coarsest. Every change below it (a scale, a band,
// the lists) arrives as a collection change and is passed on, unchanged and with the
// configuration as sender, first to the published Changed event, then to CollectionChanged;
// the time scales showing it lay themselves out again on it.
//
//   auto* configuration = new TTimebarConfiguration(form);
//   configuration->get_Scales()->Add(CObject(scale));
//   timebar->set_Configuration(configuration);
//
// Its scales are stored in form files as the XML property "Scales_".
// Lifetime: owned by its owner component; interface references do not keep it alive.
// Thread rules: GUI thread only.
#pragma once

#include "forms/TBaseInterfacedComponent.h"
#include "framework/componentmodel/NotifyCollectionChangedEventArgs.h"
#include "timebar/TimescaleIntf.h"

namespace zelqo {

class ITimebarConfiguration : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{3B55E68C-859B-4D58-98CF-703A12B37196}");

  virtual Ref<ITimescaleList> get_Scales() = 0;

 protected:
  ~ITimebarConfiguration() = default;
};

class TTimebarConfiguration : public TBaseInterfacedComponent,
                              public virtual ITimebarConfiguration,
                              public virtual INotifyCollectionChanged {
 public:
  // An empty scale list.
  explicit TTimebarConfiguration(platform::TComponent* owner);
  ~TTimebarConfiguration() override;

  Ref<IInterface> QueryInterface(const GUID& iid) override;

  Ref<ITimescaleList> get_Scales() override { return Scales_; }
  // Installs another scale list (the form reader does); null installs an empty one.
  void set_Scales(const Ref<ITimescaleList>& value);
  NotifyCollectionChangedEventHandlerProc get_Changed() const { return Changed_; }
  void set_Changed(NotifyCollectionChangedEventHandlerProc value) { Changed_ = value; }
  // Created on first read.
  Ref<NotifyCollectionChangedEventHandler> get_CollectionChanged() override;

  // From another configuration: a clone of its scale list (names of scales and bands are
  // not carried over). Anything else raises InvalidCastException.
  void Assign(TObject* source);

 private:
  void Install(const Ref<ITimescaleList>& scales);
  void ScalesChanged(TObject* sender, NotifyCollectionChangedEventArgs* args);
  NotifyCollectionChangedEventHandlerProc Handler() {
    return NotifyCollectionChangedEventHandlerProc::Of<&TTimebarConfiguration::ScalesChanged>(this);
  }

  NotifyCollectionChangedEventHandlerProc Changed_;
  Ref<NotifyCollectionChangedEventHandler> CollectionChanged_;
  Ref<ITimescaleList> Scales_;
};

}  // namespace zelqo
