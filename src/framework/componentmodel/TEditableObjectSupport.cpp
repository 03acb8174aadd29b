#include "framework/componentmodel/TEditableObjectSupport.h"

namespace zelqo {

void TEditableObjectSupport::BeginEdit() {
  Properties_ = Target_.GetType().GetProperties();
  Data_.clear();
  if (Properties_.empty()) return;
  Data_.resize(Properties_.size());
  for (size_t i = 0; i < Properties_.size(); ++i)
    if (Properties_[i] && Properties_[i]->CanRead()) Data_[i] = Properties_[i]->GetValue(Target_);
}

void TEditableObjectSupport::CancelEdit() {
  // Without a snapshot (before BeginEdit, or after an earlier CancelEdit or EndEdit) there
  // is nothing to write back.
  for (size_t i = 0; i < Data_.size() && i < Properties_.size(); ++i) {
    const Ref<PropertyInfo_>& property = Properties_[i];
    if (property && property->CanRead() && property->CanWrite()) property->SetValue(Target_, Data_[i]);
  }
  Data_.clear();
}

}  // namespace zelqo
