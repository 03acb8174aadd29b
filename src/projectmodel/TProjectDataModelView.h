// TProjectDataModelView: the view face of a project (Query<IDataModelView>(project)). A
// project is both a data model and a view, whose Rows differ in type, so the view is a part
// of the project that shares its reference count: holding the view holds the project.
// Everything goes to the project's own view except the view events, which the project owns
// and never raises, DataModel (the inner task table) and Fill (the inner table's).
//
// Lifetime: created and destroyed by its project only.
#pragma once

#include "data/IDataModel.h"

namespace zelqo {

class TProjectDataModel;

class TProjectDataModelView : public Implements<TBaseInterfacedObject, IDataModelView> {
 public:
  explicit TProjectDataModelView(TProjectDataModel* outer) : Outer_(outer) {}

  // The project's count: the view lives exactly as long as its project.
  int _AddRef() noexcept override;
  int _Release() noexcept override;
  // Whatever the project answers, the view answers too.
  Ref<IInterface> QueryInterface(const GUID& iid) override;
  int GetRefCount() override;

  Ref<EventHandler> get_ViewChanged() override;
  Ref<RowPropertiesChangeEventHandler> get_RowPropertiesChanging() override;
  Ref<RowPropertiesChangeEventHandler> get_RowPropertiesChanged() override;
  Ref<IDataModelCurrencyManager> get_CurrencyManager() override { return View()->get_CurrencyManager(); }
  void set_CurrencyManager(const Ref<IDataModelCurrencyManager>& value) override { View()->set_CurrencyManager(value); }
  // The inner task table, not the project.
  IDataModel* get_DataModel() override;
  // CException "Cannot set DataModel".
  void set_DataModel(IDataModel* value) override;
  CString get_Filter() override { return View()->get_Filter(); }
  void set_Filter(const CString& value) override { View()->set_Filter(value); }
  Ref<FilterEventHandler> get_FilterRecord() override;
  Ref<IRowInjector> get_Injector() override { return View()->get_Injector(); }
  void set_Injector(const Ref<IRowInjector>& value) override { View()->set_Injector(value); }
  Ref<IViewRowList> get_Rows() override { return View()->get_Rows(); }
  Ref<IRowProperties> GetRowProperties(IDataRow* row) override { return View()->GetRowProperties(row); }
  void SetRowProperties(IDataRow* row, const Ref<IRowProperties>& properties) override {
    View()->SetRowProperties(row, properties);
  }
  Ref<IRowProperties> get_DefaultRowProperties() override { return View()->get_DefaultRowProperties(); }
  void set_DefaultRowProperties(const Ref<IRowProperties>& value) override { View()->set_DefaultRowProperties(value); }
  Ref<ListSortDescriptionCollection> get_SortDescriptions() override { return View()->get_SortDescriptions(); }
  void set_SortDescriptions(const Ref<ListSortDescriptionCollection>& value) override {
    View()->set_SortDescriptions(value);
  }
  int32_t ChildCount(IDataRowView* rowView) override { return View()->ChildCount(rowView); }
  bool FindRow(IDataRow* row, Ref<IDataRowView>& rowView) override { return View()->FindRow(row, rowView); }
  void FindVisibleRow(IDataRow* row, Ref<IDataRowView>& rowView) override { View()->FindVisibleRow(row, rowView); }
  void Fill() override;
  bool MakeRowVisible(IDataRow* row) override { return View()->MakeRowVisible(row); }

 private:
  Ref<IDataModelView> View();

  TProjectDataModel* Outer_;  // not counted: the project owns this part
  Ref<EventHandler> ViewChanged_;
  Ref<RowPropertiesChangeEventHandler> RowPropertiesChanging_;
  Ref<RowPropertiesChangeEventHandler> RowPropertiesChanged_;
  Ref<FilterEventHandler> FilterRecord_;
};

}  // namespace zelqo
