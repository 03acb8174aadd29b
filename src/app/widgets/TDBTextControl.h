// TDBTextControl: what the text controls bound to a field share (TDBEdit over QLineEdit,
// TDBMemo over QPlainTextEdit): the link to the field, the typed text pending for it, the
// dataset put into edit state on the first keystroke, the text written through the field's
// text event when the control is left or the dataset stores its record (a refused text is
// told once and the field's value shown again), Escape dropping what was typed (either
// leaves a record that holds no change out of edit state), and read-only while the field
// cannot be modified.
//
//   class TDBEdit : public TDBTextControl<QLineEdit> { ... ShowField(), TypedText() ... };
//
// GUI thread only.
#pragma once

#include <QFocusEvent>
#include <QKeyEvent>
#include <QString>

#include "app/widgets/TFieldDataLink.h"
#include "data/dataset/TField.h"
#include "drawing/internal/QtText.h"
#include "forms/UnhandledException.h"
#include "forms/services/RefusingClick.h"

namespace zelqo {

template <class Control>
class TDBTextControl : public Control {
 public:
  TDataSource* DataSource() const noexcept { return Link_.DataSource(); }
  void SetDataSource(TDataSource* source) { Link_.SetDataSource(source); }
  const CString& DataField() const noexcept { return Link_.FieldName(); }
  void SetDataField(const CString& name) { Link_.SetFieldName(name); }
  TField* Field() const noexcept { return Link_.Field(); }
  // Typed text not yet written to the field.
  bool Modified() const noexcept { return Modified_; }
  // Writes typed text to the field (nothing when none is pending); a refused text goes and
  // the field's value shows again (false).
  bool UpdateRecord() {
    TField* field = Link_.Field();
    if (!Modified_ || field == nullptr) return true;
    Modified_ = false;
    if (Link_.WriteText(internal::FromQString(TypedText()))) return true;
    ShowField();
    Link_.LeaveUnchangedEdit();
    return false;
  }

 protected:
  // A descendant shows its field once it is made.
  explicit TDBTextControl(QWidget* parent) : Control(parent) {
    Link_.OnDataChange = [this] { ShowField(); };
    Link_.OnEditingChange = [this] { this->setReadOnly(!Link_.CanModify()); };
    Link_.OnUpdateData = [this] { UpdateRecord(); };
  }

  // Shows the field's text and drops what was typed.
  virtual void ShowField() = 0;
  virtual QString TypedText() const = 0;

  // The first keystroke: puts the dataset into edit state, false (the field shown again)
  // when the field cannot take the text. Entering edit state shows the record again: the
  // descendant puts its typed text back.
  bool BeginTyping() {
    if (Link_.Edit()) return true;
    ShowField();
    return false;
  }

  void focusOutEvent(QFocusEvent* e) override {
    GuardQtEntry([this, e] {
      // Left by a press elsewhere (OK), a refused text's press does nothing more.
      if (!UpdateRecord() && e->reason() == Qt::MouseFocusReason) IgnoreRefusingClick();
      ShowField();
    });
    Control::focusOutEvent(e);
  }

  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Escape && Modified_) {
      ShowField();
      Link_.LeaveUnchangedEdit();
      return;
    }
    Control::keyPressEvent(e);
  }

  TFieldDataLink Link_;
  bool Modified_ = false;
};

}  // namespace zelqo
