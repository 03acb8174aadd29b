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
  const bool editing = dataset->State() == dsEdit || dataset->State() == dsInsert;
  // A date typed into the field's control and not yet written: the selector opens on it, and
  // its OK no longer writes the old date over it.
  if (editing) dataset->UpdateRecord();
  CDateTime value = field.AsDateTime();
  if (!Selector_->Editdate(value)) return;
  if (!editing) dataset->Edit();
  try {
    field.SetAsDateTime(value);
  } catch (...) {
    if (!editing) dataset->Cancel();
    throw;
  }
  if (!editing) dataset->Post();
}

}  // namespace zelqo
