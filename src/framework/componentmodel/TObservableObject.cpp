/*
 * Raises property changes to whoever subscribed; until the event is first read there is no
 * delegate, and raising does nothing.
 */
#include "framework/componentmodel/TObservableObject.h"

namespace zelqo {

Ref<PropertyChangedEventHandler> TObservableObject::get_PropertyChanged() {
  if (!PropertyChanged_) PropertyChanged_ = MakeRef<PropertyChangedDelegate>();
  return PropertyChanged_;
}

void TObservableObject::Assign(const CObject& /*source*/) {}

void TObservableObject::OnPropertyChanged(const CString& name) {
  if (!PropertyChanged_) return;
  PropertyChangedEventArgs e(name);
  PropertyChanged_->Invoke(this, &e);
}

void TObservableObject::OnPropertyChanged(const CString& name, TObject* sender, EventArgs* args) {
  if (!PropertyChanged_) return;
  // Lives on the stack, so the arguments are valid only until Invoke returns.
  NestedPropertyChangedEventArgs e(name, sender, args);
  PropertyChanged_->Invoke(this, &e);
}

}  // namespace zelqo
