#include "data/TDataModelViewComponent.h"

#include "data/TDataModelView.h"

namespace zelqo {

TDataModelViewComponent::TDataModelViewComponent(platform::TComponent* owner)
    : platform::TComponent(owner), View_(MakeRef<TDataModelView>(nullptr)) {
  if (Ref<IRemoteQueryControllerSupport> view = Query<IRemoteQueryControllerSupport>(View_))
    view->set_InterfaceComponentReference(&Reference_);
}

TDataModelViewComponent::~TDataModelViewComponent() {
  // Whoever still holds the view keeps an empty one, not one pointing at this component or
  // at a model nobody keeps.
  SetFilterRecord({});
  if (Ref<IRemoteQueryControllerSupport> view = Query<IRemoteQueryControllerSupport>(View_))
    view->set_InterfaceComponentReference(nullptr);
  View_->set_DataModel(nullptr);
}

void TDataModelViewComponent::SetModel(const Ref<IDataModel>& value) {
  Ref<IDataModel> keep = Model_;
  Model_ = value;
  View_->set_DataModel(value.get());
}

void TDataModelViewComponent::SetFilterRecord(const FilterEventHandlerProc& value) {
  auto forwarder = FilterEventHandlerProc::Of<&TDataModelViewComponent::ForwardFilterRecord>(this);
  if (FilterRecord_) View_->get_FilterRecord()->Remove(forwarder);
  FilterRecord_ = value;
  if (FilterRecord_) View_->get_FilterRecord()->Add(forwarder);
}

void TDataModelViewComponent::ForwardFilterRecord(TObject* sender, FilterEventArgs* e) {
  if (FilterRecord_) FilterRecord_(sender, e);
}

}  // namespace zelqo
