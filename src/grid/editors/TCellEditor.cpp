#include "grid/editors/TCellEditor.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <atomic>

#include "forms/AtomTable.h"
#include "forms/CControl.h"
#include "forms/KeyCodes.h"
#include "forms/Messages.h"
#include "forms/services/RefusingClick.h"

namespace zelqo {

namespace {

// Process-wide: the tree's window procedure compares against it.
std::atomic<uint32_t> OpenCollectionEditorMessage_{0};

}  // namespace

uint32_t OpenCollectionEditorMessage() noexcept { return OpenCollectionEditorMessage_.load(); }

void FocusWithActivation(QWidget* widget) {
  if (!widget) return;
  if (!widget->isActiveWindow()) widget->activateWindow();
  widget->setFocus(Qt::OtherFocusReason);
}

TCellEditor::TCellEditor(QWidget* owner, const Ref<ICellEditorSink>& sink) : Owner_(owner), EditorSink_(sink) {
  // Registering the same name again gives the same number, so a race costs nothing.
  if (OpenCollectionEditorMessage_.load() == 0)
    OpenCollectionEditorMessage_.store(RegisterWindowMessage(u"QX_OPEN_COLLECTIONEDITOR"));
}

TCellEditor::~TCellEditor() {
  ++UpdateCount_;
  if (TEditPanel* panel = EditPanel_) {
    panel->Detach();
    panel->hide();
    panel->deleteLater();
  }
}

void TCellEditor::Construct() {
  TEditPanel* panel = CreateEditPanel();
  panel->set_KeyDown(KeyEventHandler::Of<&TCellEditor::EditKeyDown>(this));
  panel->set_Leave(EventHandlerProc::Of<&TCellEditor::EditLeave>(this));
  EditPanel_ = panel;
}

QWidget* TCellEditor::OwnerClientArea() const {
  if (auto* area = qobject_cast<QAbstractScrollArea*>(Owner_.data())) return area->viewport();
  return Owner_;
}

Ref<ICellContentList> TCellEditor::get_Controls() { return EditPanel_ ? EditPanel_->get_Controls() : nullptr; }

bool TCellEditor::get_ContainsFocus() { return EditPanel_ && EditPanel_->get_ContainsFocus(); }

Ref<IStyle> TCellEditor::get_Style() { return EditPanel_ ? EditPanel_->get_Style() : nullptr; }

void TCellEditor::set_Style(const Ref<IStyle>& value) {
  if (EditPanel_) EditPanel_->set_Style(value);
}

bool TCellEditor::get_Modified() { return EditPanel_ && EditPanel_->get_Modified(); }

CObject TCellEditor::get_Value() { return EditPanel_ ? EditPanel_->get_Value() : CObject(); }

CString TCellEditor::FormatData(const CObject& value) {
  if (const Ref<ICellData> data = Query<ICellData>(EditItem_)) return data->FormatData(value);
  return value.IsNull() ? CString(u"") : value.ToString();
}

void TCellEditor::set_Value(const CObject& value) {
  const CString text = FormatData(value);
  if (EditPanel_) EditPanel_->SetValue(value, text, false);
}

QWidget* TCellEditor::get_EditControl() { return EditPanel_ ? EditPanel_->get_EditControl() : nullptr; }

bool TCellEditor::ParseValue(CObject& value) { return EditorSink_->ParseValue(Ref<ICellEditor>::Retain(this), value); }

void TCellEditor::CancelEdit() {
  if (EditItem_) EditItem_->EndEdit();
  EditorSink_->EditorCancelled(Ref<ICellEditor>::Retain(this));
}

bool TCellEditor::EndEdit() {
  if (EditItem_) EditItem_->EndEdit();
  EditorSink_->EditorEnded(Ref<ICellEditor>::Retain(this));
  return true;
}

void TCellEditor::PostToOwner(uint32_t msg, uint64_t wParam, int64_t lParam) {
  if (auto* control = dynamic_cast<CControl*>(Owner_.data())) control->PostMessage(msg, wParam, lParam);
}

void TCellEditor::FocusOwner() {
  if (auto* control = dynamic_cast<CControl*>(Owner_.data()))
    control->Focus();
  else if (Owner_)
    Owner_->setFocus(Qt::OtherFocusReason);
}


void TCellEditor::EditKeyDown(TObject*, KeyEventArgs* e) {
  if (UpdateCount_ > 0) return;
  const Ref<ICellEditor> self = Ref<ICellEditor>::Retain(this);
  UpdateScope scope(UpdateCount_);
  switch (e->KeyValue) {
    case VK_ESCAPE:
      CancelEdit();
      FocusOwner();
      break;
    case VK_RETURN:
      // A refused text stays to be mended: the focus comes back from the refusal's box.
      if (EndEdit())
        FocusOwner();
      else
        FocusEditControl();
      break;
    case VK_UP:
    case VK_DOWN:
      // The tree moves to the neighbouring row; the focus change then ends the edit.
      PostToOwner(WM_KEYDOWN, static_cast<uint64_t>(e->KeyCode), 0);
      break;
    case VK_TAB:
      // The edit ends as with Return and the tree goes on to the next cell (Shift+Tab: the
      // one before), as its Right and Left do; the dialog's focus chain took the key away.
      e->SetHandled(true);
      if (!EndEdit()) {
        FocusEditControl();
        break;
      }
      FocusOwner();
      PostToOwner(WM_KEYDOWN, (CControl::ModifierKeys() & Keys_Shift) ? VK_LEFT : VK_RIGHT, 0);
      break;
    default:
      break;
  }
}

void TCellEditor::EditLeave(TObject*, EventArgs*) {
  if (UpdateCount_ > 0) return;
  const Ref<ICellEditor> self = Ref<ICellEditor>::Retain(this);
  UpdateScope scope(UpdateCount_);
  // Left with a refused text (its refusal told), the edit goes: an editor without the focus
  // would hold the text and tell the refusal again at every later step.
  if (get_ContainsFocus() || EndEdit()) return;
  // Left by a press outside the grid (OK), the press does nothing more; a press on another row
  // goes there.
  QWidget* now = QApplication::focusWidget();
  if (!Owner_ || !now || (now != Owner_ && !Owner_->isAncestorOf(now))) IgnoreRefusingClick();
  CancelEdit();
}

}  // namespace zelqo
