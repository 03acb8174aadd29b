// TPopupControl: the base of the drop-down editors' popups, a frameless top-level window with
// a single border, without scroll bars, shown at screen coordinates under the edited cell
// without taking the focus (Qt::Tool with WA_ShowWithoutActivating: a Qt::Popup would grab
// the keyboard and take typing away from the edit box). Closing hides it and gives the focus
// back to the editor's edit box.
//
//   popup->ShowPopup(below.X, below.Y);
//   popup->ClosePopup(true);   // a subclass takes its choice into the editor first
//
// Lifetime: a window whose Qt parent is the editor's owner; its editor owns it, holds it
// while it lives and deletes it with deleteLater after Detach. It answers its interfaces
// without counting. GUI thread only.
#pragma once

#include "grid/CExtendedControl.h"
#include "grid/editors/DropDownIntf.h"

namespace zelqo {

class TPopupControl : public CExtendedControl, public virtual IPopupControl {
 public:
  // editor: not counted (it owns the popup).
  TPopupControl(ICellEditor* editor, QWidget* parent);

  // IInterface, without counting.
  Ref<IInterface> QueryInterface(const GUID& iid) override;
  int _AddRef() noexcept override { return -1; }
  int _Release() noexcept override { return -1; }

  // IPopupControl.
  QWidget* get_EditControl() override { return EditControl_; }
  Ref<ICellEditor> get_Editor() override { return Ref<ICellEditor>::Retain(Editor_); }

  CreateParams* GetCreateParams() override;
  // Hides the popup and focuses the editor's edit box; accept: a subclass takes its choice first.
  virtual void ClosePopup(bool accept);
  // x, y: screen coordinates of the top left corner.
  virtual void ShowPopup(int32_t x, int32_t y);
  // Forgets the editor, which is going; the popup then changes nothing.
  virtual void Detach();

 protected:
  // Gives the focus back to the editor's edit box, whose window takes the activation back.
  void FocusEditor();

  ICellEditor* Editor_;
  QWidget* EditControl_ = nullptr;
};

}  // namespace zelqo
