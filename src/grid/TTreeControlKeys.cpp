// The tree control's keys: moving the current cell, paging, and the keys that edit (through
// the editing operations); and what losing the focus ends.
#include <algorithm>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <utility>

#include "forms/KeyCodes.h"
#include "grid/TTreeControl.h"

namespace zelqo {

namespace {

constexpr InsertPosition InsertBefore{1};
constexpr InsertPosition InsertAfter{2};

}  // namespace

void TTreeControl::keyPressEvent(QKeyEvent* e) {
  const QKeyEvent* outer = std::exchange(KeyEvent_, e);
  TCssControl::keyPressEvent(e);
  KeyEvent_ = outer;
}

void TTreeControl::OnKeyDown(KeyEventArgs* e) {
  TCssControl::OnKeyDown(e);
  if (e->Handled() || e->SuppressKeyPress() || !View_) return;
  int32_t modifiers = ModifierKeys();
  // Qt reports the modifiers held before the key: a modifier key's own press lacks itself.
  if (e->KeyCode == VK_CONTROL) modifiers |= Keys_Control;
  if (e->KeyCode == VK_MENU) modifiers |= Keys_Alt;
  if (modifiers & Keys_Alt) return;
  if (!hasFocus()) {
    Focus();
    if (!hasFocus()) return;
  }
  if (modifiers == Keys_Control ? HandleControlKey(e) : HandleKey(e)) e->SetHandled(true);
}

bool TTreeControl::HandleControlKey(KeyEventArgs* e) {
  const int32_t lastRow = View_->Count() - 1;
  const int32_t lastColumn = Layout_ ? Layout_->get_Columns()->Count() - 1 : -1;
  const int32_t firstColumn = Layout_ ? Layout_->FirstSelectableColumn() : -1;
  switch (e->KeyCode) {
    case VK_END:
      SelectCell(lastRow, lastColumn, true);
      return true;
    case VK_HOME:
      SelectCell(0, firstColumn, true);
      return true;
    case VK_LEFT:
      SelectCell(get_Current(), firstColumn, true);
      return true;
    case VK_UP:
      SelectCell(0, Column_, true);
      return true;
    case VK_RIGHT:
      SelectCell(get_Current(), lastColumn, true);
      return true;
    case VK_DOWN:
      SelectCell(lastRow, Column_, true);
      return true;
    case VK_DELETE: {
      const int32_t current = get_Current();
      if (current == -1 || !AllowUserToDeleteRows_ || !DoUserDeletingRow(View_->get_Row(current))) return false;
      DeleteRow();
      return true;
    }
    default:
      return false;
  }
}

bool TTreeControl::HandleKey(KeyEventArgs* e) {
  const int32_t current = get_Current();
  const int32_t key = e->KeyCode;
  switch (key) {
    case VK_ESCAPE:
      if (View_->get_EditItem().IsNull()) return false;
      CancelEdit();
      return true;
    case VK_PRIOR:
      PageRows(false);
      return true;
    case VK_NEXT:
      PageRows(true);
      return true;
    case VK_END:
      SelectCell(current, Layout_ ? Layout_->get_Columns()->Count() - 1 : -1, true);
      return true;
    case VK_HOME:
      SelectCell(current, Layout_ ? Layout_->FirstSelectableColumn() : -1, true);
      return true;
    case VK_LEFT:
      SelectCell(current, Column_ - 1, true);
      return true;
    case VK_UP:
      if (current == 0 && (IsNew() || IsEdit()))
        EndEdit();
      else
        SelectCell(current - 1, Column_, true);
      return true;
    case VK_RIGHT:
      SelectCell(current, Column_ + 1, true);
      return true;
    case VK_DOWN:
      // Also in an empty grid (no rows, no current row).
      if (View_->Count() == current + 1) {
        if (IsNew() || IsEdit()) EndEdit();
        if (!AllowUserToAddRows_) return false;
        // Moving on past the last row is no decision to add a task: left blank, the row goes.
        if (InsertRow(InsertAfter) && IsNew()) AppendedRow_ = true;
        return true;
      }
      SelectCell(current + 1, Column_, true);
      return true;
    case VK_INSERT:
      if (!AllowUserToAddRows_) return false;
      InsertRow(InsertBefore);
      return true;
    case VK_DELETE:
      ClearActiveCell();
      return true;
    case VK_TAB:
      // Without an editor Tab leaves the grid for the window's next control (Shift+Tab: the one
      // before); an editor's Tab goes on to the next cell.
      focusNextPrevChild(!(ModifierKeys() & Keys_Shift));
      return true;
    default:
      break;
  }
  if (current == -1 || Column_ == -1 || key == VK_RETURN || key == VK_SHIFT) return false;
  if (!Editor_) EditActiveCell();
  // F2 only opens the editor; any other key is typed into it.
  if (Editor_ && key != VK_F2) PostKeyToEditor(key);
  return true;
}

// TopRow and the current row move a page together, without the events of a selection: the
// top row by the rows that fit below it (up: above it), stopping at the last full page (the
// row list clamps it only to the last row, which left the last row alone at the top of an
// empty grid); the current row by the rows shown, stopping at the first or the last row, so
// that Page Down on rows that all fit goes to the last row.
void TTreeControl::PageRows(bool down) {
  const int32_t count = View_->Count();
  if (count == 0) return;
  const int32_t top = get_TopRow();
  const int32_t shown = RowsFittingDown(top);
  const int32_t lastPage = std::max(count - RowsFittingUp(count - 1), 0);
  set_TopRow(std::clamp(down ? top + shown : top - RowsFittingUp(top), 0, lastPage));
  View_->set_Current(std::clamp(get_Current() + (down ? shown : -shown), 0, count - 1));
}

void TTreeControl::PostKeyToEditor(int32_t keyCode) {
  QWidget* target = Editor_->get_EditControl();
  if (!target) return;
  if (auto* control = dynamic_cast<CControl*>(target)) {
    control->PostMessage(WM_KEYDOWN, static_cast<uint64_t>(keyCode), 0);
    return;
  }
  // An edit box of Qt's takes a copy of the key's event, with its text.
  if (KeyEvent_) {
    QCoreApplication::postEvent(
        target, new QKeyEvent(QEvent::KeyPress, KeyEvent_->key(), KeyEvent_->modifiers(), KeyEvent_->text()));
    return;
  }
  const QtKeyStroke stroke = QtKeyFromVirtualKey(keyCode);
  if (stroke.Key != Qt::Key_unknown)
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, stroke.Key, stroke.Modifiers));
}

void TTreeControl::focusOutEvent(QFocusEvent* e) {
  TCssControl::focusOutEvent(e);
  // The current cell's focus frame goes.
  Invalidate();
}

void TTreeControl::OnLostFocus(EventArgs* e) {
  TCssControl::OnLostFocus(e);
  if (!Editor_ && get_Current() != -1 && (IsNew() || IsEdit())) EndEdit();
}

}  // namespace zelqo
