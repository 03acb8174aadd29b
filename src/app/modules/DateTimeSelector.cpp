#include "app/modules/DateTimeSelector.h"

#include "data/dataset/TDataSet.h"
#include "data/dataset/TField.h"

namespace zelqo {

namespace {

IDateTimeSelector* Selector_ = nullptr;

}  // namespace

IDateTimeSelector* DateTimeSelector() { return Selector_; }
void SetDateTimeSelector(IDateTimeSelector* selector) { Selector_ = selector; }

void EditDateField(TField& field) {
  TDataSet* dataset = field.DataSet();
  if (!dataset || !dataset->Active() || !Selector_) return;
  CDateTime value = field.AsDateTime();
  if (!Selector_->Editdate(value)) return;
  const bool editing = dataset->State() == dsEdit || dataset->State() == dsInsert;
  if (!editing) dataset->Edit();
  field.SetAsDateTime(value);
  if (!editing) dataset->Post();
}

}  // namespace zelqo
