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

#include "app/widgets/TDBTextControl.h"

namespace zelqo {

class TDBMemo : public TDBTextControl<QPlainTextEdit> {
 public:
  explicit TDBMemo(QWidget* parent = nullptr);

 protected:
  void ShowField() override;
  QString TypedText() const override { return toPlainText(); }

 private:
  void TextChanged();

  // Raised while the memo shows the field, whose text is no typing.
  bool Showing_ = false;
};

}  // namespace zelqo
