#include "grid/editors/TPopupControl.h"

#include "grid/editors/TCellEditor.h"

namespace zelqo {

TPopupControl::TPopupControl(ICellEditor* editor, QWidget* parent) : CExtendedControl(parent), Editor_(editor) {
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  setAttribute(Qt::WA_ShowWithoutActivating);
  set_BorderStyle(BorderStyleFlag::BorderStyle_FixedSingle);
  get_Scrollbars()->set_Visible(ScrollStyleFlag::ScrollStyle_None);
}

Ref<IInterface> TPopupControl::QueryInterface(const GUID& iid) {
  if (iid == IPopupControl::IID || iid == IInterface::IID)
    return Ref<IInterface>::Retain(static_cast<IPopupControl*>(this));
  return nullptr;
}

CreateParams* TPopupControl::GetCreateParams() {
  CreateParams* params = CExtendedControl::GetCreateParams();
  params->style = (params->style & ~WS_CHILD) | WS_POPUP;
  return params;
}

void TPopupControl::FocusEditor() {
  if (Editor_) FocusWithActivation(Editor_->get_EditControl());
}

void TPopupControl::ClosePopup(bool) {
  hide();
  FocusEditor();
}

void TPopupControl::ShowPopup(int32_t x, int32_t y) {
  move(x, y);
  show();
}

void TPopupControl::Detach() { Editor_ = nullptr; }

}  // namespace zelqo
