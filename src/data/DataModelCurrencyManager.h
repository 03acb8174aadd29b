// DataModelCurrencyManager: the current row and the first visible row of one view, as
// positions in the view's rows, with their change events. Every ViewChanged of the view
// marks the current position for re-checking against the new row count.
#pragma once

#include "data/IDataModel.h"

namespace zelqo {

class TDataModelView;

class DataModelCurrencyManager : public Implements<TBaseInterfacedObject, IDataModelCurrencyManager> {
 public:
  explicit DataModelCurrencyManager(TDataModelView* dataModelView);
  ~DataModelCurrencyManager() override;

  Ref<RowChangedEventHandler> get_CurrentRowChanged() override;
  Ref<RowChangedEventHandler> get_TopRowChanged() override;
  Ref<IDataModelView> get_DataModelView() override;
  int32_t get_Current() override;
  void set_Current(int32_t value) override;
  int32_t get_TopRow() override;
  void set_TopRow(int32_t value) override;

  // The view is going away: unhook from it and forget it.
  void DetachView(TDataModelView* view);

 private:
  void ViewChanged(TObject* sender, EventArgs* e);
  int32_t RowCount();
  int32_t Clamp(int32_t value);
  void RaiseRowChanged(const Ref<RowChangedEventHandler>& handler, int32_t oldIndex, int32_t newIndex);

  Ref<RowChangedEventHandler> CurrentRowChanged_;
  Ref<RowChangedEventHandler> TopRowChanged_;
  TDataModelView* DataModelView_;  // not counted: the view holds its manager
  bool CheckCurrent_ = false;
  int32_t Current_ = -1;
  int32_t TopRow_ = -1;
};

}  // namespace zelqo
