// TDBText: a read-only text showing a field's display text, following the dataset.
//
//   auto* work = new TDBText(page);
//   work->SetDataSource(dsTasks);
//   work->SetDataField(u"Work");
//
// GUI thread only.
#pragma once

#include <QLabel>

#include "app/widgets/TFieldDataLink.h"

namespace zelqo {

class TDBText : public QLabel {
 public:
  explicit TDBText(QWidget* parent = nullptr);

  void SetDataSource(TDataSource* source) { Link_.SetDataSource(source); }
  void SetDataField(const CString& name) { Link_.SetFieldName(name); }
  TField* Field() const noexcept { return Link_.Field(); }
  // Shows the field's text again: for a text that follows more than the record's values.
  void ShowField();

 private:

  TFieldDataLink Link_;
};

}  // namespace zelqo
