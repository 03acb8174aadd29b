// TDataModelViewComponent: a non-visual component that owns a data-model view, so that a
// form can hold a view, hand it a model and a row filter, and bind controls to it. The view
// answers the component as its InterfaceComponentReference.
//
//   auto* orders = new TDataModelViewComponent(form);
//   orders->SetModel(model);
//   orders->SetFilterRecord(FilterEventHandlerProc::Of<&TDesktop::OnlyOpen>(desktop));
//   grid->SetView(orders->View());
//
// The component keeps its model alive (the view itself does not count it) and lets go of
// both when it goes. Thread rules: the GUI thread only.
#pragma once

#include "data/ComponentReference.h"
#include "data/IDataModel.h"
#include "platform/TComponent.h"

namespace zelqo {

class TDataModelViewComponent : public platform::TComponent, public TObject {
 public:
  explicit TDataModelViewComponent(platform::TComponent* owner);
  ~TDataModelViewComponent() override;

  const Ref<IDataModel>& Model() const noexcept { return Model_; }
  void SetModel(const Ref<IDataModel>& value);
  const FilterEventHandlerProc& FilterRecord() const noexcept { return FilterRecord_; }
  // An empty handler takes the component's forwarder off the view's FilterRecord event.
  void SetFilterRecord(const FilterEventHandlerProc& value);
  const Ref<IDataModelView>& View() const noexcept { return View_; }

 private:
  void ForwardFilterRecord(TObject* sender, FilterEventArgs* e);

  FilterEventHandlerProc FilterRecord_;
  ComponentReference Reference_{this};
  Ref<IDataModel> Model_;
  Ref<IDataModelView> View_;
};

// Publishes TDataModelViewComponent's properties; part of the data unit's start-up.
void RegisterDataModelViewComponentClasses();
void UnregisterDataModelViewComponentClasses();

}  // namespace zelqo
