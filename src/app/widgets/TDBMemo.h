// TDBMemo: a multi-line edit bound to a field, with the same rules as TDBEdit: the field's
// text shown, edit state on the first keystroke, the text written when the memo is left or
// the dataset stores its record.
//
//   auto* comments = new TDBMemo(page);
//   comments->SetDataSource(dsTasks);
//   comments->SetDataField(u"Comments");
//
// GUI thread only.
#pragma once

#include <QPlainTextEdit>

#include "app/widgets/TFieldDataLink.h"

namespace zelqo {

class TDBMemo : public QPlainTextEdit {
 public:
  explicit TDBMemo(QWidget* parent = nullptr);

  void SetDataSource(TDataSource* source) { Link_.SetDataSource(source); }
  void SetDataField(const CString& name) { Link_.SetFieldName(name); }
  TField* Field() const noexcept { return Link_.Field(); }
  bool Modified() const noexcept { return Modified_; }
  void UpdateRecord();

 protected:
  void focusOutEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void ShowField();
  void TextChanged();

  TFieldDataLink Link_;
  bool Modified_ = false;
  // Raised while the memo shows the field, whose text is no typing.
  bool Showing_ = false;
};

}  // namespace zelqo
