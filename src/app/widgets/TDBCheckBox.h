// TDBCheckBox: a check box bound to a field. It is ticked when the field's text equals
// ValueChecked (compared without regard to case), unticked otherwise, and a click of the user
// puts the dataset into edit state and writes ValueChecked or ValueUnchecked through the
// field's text event at once. A field that cannot be modified disables the box.
//
//   auto* multitasking = new TDBCheckBox(page);
//   multitasking->SetDataSource(dsResources);
//   multitasking->SetDataField(u"AllowMultiTasking");   // stores "True" / "False"
//
// GUI thread only.
#pragma once

#include <QCheckBox>

#include "app/widgets/TFieldDataLink.h"

namespace zelqo {

class TDBCheckBox : public QCheckBox {
 public:
  explicit TDBCheckBox(QWidget* parent = nullptr);

  void SetDataSource(TDataSource* source) { Link_.SetDataSource(source); }
  void SetDataField(const CString& name) { Link_.SetFieldName(name); }
  TField* Field() const noexcept { return Link_.Field(); }
  const CString& ValueChecked() const noexcept { return ValueChecked_; }
  void SetValueChecked(const CString& value);
  const CString& ValueUnchecked() const noexcept { return ValueUnchecked_; }
  void SetValueUnchecked(const CString& value);

 protected:
  void nextCheckState() override;

 private:
  void ShowField();

  TFieldDataLink Link_;
  CString ValueChecked_{u"True"};
  CString ValueUnchecked_{u"False"};
};

}  // namespace zelqo
