// TFieldDataLink: the link of a data-aware control to one field of its data source's
// dataset. It finds the field by name whenever the dataset opens or changes its layout and
// tells its control when the field's value may have changed, when the dataset's editing
// state changed and when the dataset wants the control's pending text written. Its WriteText
// is the one way a control writes what the planner typed or picked into the field.
//
//   TFieldDataLink link;
//   link.OnDataChange = [this] { ShowFieldText(); };
//   link.SetDataSource(source);
//   link.SetFieldName(u"Description");
//
// The link is owned by its control. GUI thread only.
#pragma once

#include <functional>

#include "data/dataset/TDataSource.h"

namespace zelqo {

class TFieldDataLink : public TDataLink {
 public:
  const CString& FieldName() const noexcept { return FieldName_; }
  void SetFieldName(const CString& name);
  // Null while the link is inactive or the dataset has no such field.
  TField* Field() const noexcept { return Field_; }
  // The field can take a value: the link is active, the field no calculated or read-only one
  // and the dataset modifiable.
  bool CanModify() const;
  // Puts a browsing dataset into edit state; false when the field cannot be modified.
  bool Edit();
  // Writes a planner's text through the field's text event (as its value without one).
  // False when it is refused: text that is no value of the field, a value the model refuses
  // (its message shown once) or a text event that aborts after telling the planner; the
  // field keeps its value.
  bool WriteText(const CString& text);
  // A record in edit that holds no change once every control wrote what it holds (a text
  // refused or dropped) leaves edit state, so nothing is left to save.
  void LeaveUnchangedEdit();

  // The field's value, the current record or the field itself changed.
  std::function<void()> OnDataChange;
  // The dataset is about to store its record: write what the control holds.
  std::function<void()> OnUpdateData;
  // The dataset entered or left an editing state.
  std::function<void()> OnEditingChange;

 protected:
  void ActiveChanged() override;
  void LayoutChanged() override;
  void RecordChanged(TField* field) override;
  void UpdateData() override;
  void EditingChanged() override;

 private:
  void FindField();

  CString FieldName_;
  TField* Field_ = nullptr;
};

}  // namespace zelqo
