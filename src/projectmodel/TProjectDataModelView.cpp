/*
 * Binds a project's view part to its project: counting and interface queries go to the project, so
 * both live and die together. View() fetches the default view at each call, so a replaced view
 * takes effect at once.
 */
#include "projectmodel/TProjectDataModelView.h"

#include "framework/system/CException.h"
#include "projectmodel/TProjectDataModel.h"

namespace zelqo {

int TProjectDataModelView::_AddRef() noexcept { return static_cast<IProject*>(Outer_)->_AddRef(); }
int TProjectDataModelView::_Release() noexcept { return static_cast<IProject*>(Outer_)->_Release(); }
int TProjectDataModelView::GetRefCount() { return static_cast<IProject*>(Outer_)->GetRefCount(); }

Ref<IInterface> TProjectDataModelView::QueryInterface(const GUID& iid) {
  return static_cast<IProject*>(Outer_)->QueryInterface(iid);
}

Ref<IDataModelView> TProjectDataModelView::View() { return Outer_->get_DefaultView(); }

// Created on first request and then kept, so subscribers share one list; the three getters below
// work alike.
Ref<EventHandler> TProjectDataModelView::get_ViewChanged() {
  if (!ViewChanged_) ViewChanged_ = MakeRef<EventHandlerDelegate>();
  return ViewChanged_;
}

Ref<RowPropertiesChangeEventHandler> TProjectDataModelView::get_RowPropertiesChanging() {
  if (!RowPropertiesChanging_) RowPropertiesChanging_ = MakeRef<RowPropertiesChangedDelegate>();
  return RowPropertiesChanging_;
}

Ref<RowPropertiesChangeEventHandler> TProjectDataModelView::get_RowPropertiesChanged() {
  if (!RowPropertiesChanged_) RowPropertiesChanged_ = MakeRef<RowPropertiesChangedDelegate>();
  return RowPropertiesChanged_;
}

Ref<FilterEventHandler> TProjectDataModelView::get_FilterRecord() {
  if (!FilterRecord_) FilterRecord_ = MakeRef<FilterEventDelegate>();
  return FilterRecord_;
}

// The temporary reference ends with this statement, so the returned pointer is valid only while
// something else holds the table.
IDataModel* TProjectDataModelView::get_DataModel() { return Outer_->get_TaskDataModel().get(); }

void TProjectDataModelView::set_DataModel(IDataModel*) { throw CException(u"Cannot set DataModel"); }

// Fills the inner table directly, as get_DataModel hands it out.
void TProjectDataModelView::Fill() { Outer_->get_TaskDataModel()->Fill(); }

}  // namespace zelqo
