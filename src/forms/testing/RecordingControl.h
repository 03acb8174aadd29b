// A control for tests: records the handlers it sees, in order, and answers as a test asks
// (Handled, SuppressKeyPress, a drag effect, a raising click).
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "forms/CControl.h"

namespace zelqo::testing {

class RecordingControl : public CControl {
 public:
  using CControl::CControl;

  std::vector<std::string> Log;
  std::vector<MouseEventArgs> Mouse;  // the arguments of each mouse handler, in Log order
  std::vector<KeyEventArgs> KeysDown;
  std::vector<char16_t> KeysPressed;
  std::vector<int32_t> KeysUp;
  bool HandleKeyDown = false;
  bool SuppressKeyPress = false;
  bool HandleKeyUp = false;
  bool HandleWheel = false;
  bool RaiseInClick = false;
  bool RaiseInDragOver = false;
  bool InputKeys = false;
  DragDropEffectFlag DragOverEffect = DragDropEffectFlag::DragDrop_None;
  DragDropEffectFlags LastAllowedEffect;
  DragActionFlag* ForcedAction = nullptr;
  bool KeepDefaultCursors = true;

  bool IsInputKey(int32_t) override { return InputKeys; }

  void OnClick(EventArgs* e) override {
    Log.push_back("Click");
    if (RaiseInClick) throw std::runtime_error("click failed");
    CControl::OnClick(e);
  }
  void OnDoubleClick(EventArgs* e) override {
    Log.push_back("DoubleClick");
    CControl::OnDoubleClick(e);
  }
  void OnMouseClick(MouseEventArgs* e) override { Record("MouseClick", e); }
  void OnMouseDoubleClick(MouseEventArgs* e) override { Record("MouseDoubleClick", e); }
  void OnMouseDown(MouseEventArgs* e) override { Record("MouseDown", e); }
  void OnMouseUp(MouseEventArgs* e) override { Record("MouseUp", e); }
  void OnMouseMove(MouseEventArgs* e) override { Record("MouseMove", e); }
  void OnMouseEnter(EventArgs*) override { Log.push_back("MouseEnter"); }
  void OnMouseLeave(EventArgs*) override { Log.push_back("MouseLeave"); }
  void OnMouseWheel(HandledMouseEventArgs* e) override {
    Record("MouseWheel", e);
    e->SetHandled(HandleWheel);
  }
  void OnKeyDown(KeyEventArgs* e) override {
    KeysDown.push_back(*e);
    e->SetHandled(HandleKeyDown);
    e->SetSuppressKeyPress(SuppressKeyPress);
  }
  void OnKeyPress(KeyPressEventArgs* e) override { KeysPressed.push_back(e->KeyChar); }
  void OnKeyUp(KeyEventArgs* e) override {
    KeysUp.push_back(e->KeyCode);
    e->SetHandled(HandleKeyUp);
  }
  void OnDragEnter(DragEventArgs* e) override {
    LastAllowedEffect = e->AllowedEffect;
    CControl::OnDragEnter(e);
  }
  void OnDragOver(DragEventArgs* e) override {
    if (RaiseInDragOver) throw std::runtime_error("drag over failed");
    CControl::OnDragOver(e);
    e->Effect = DragOverEffect;
  }
  void OnQueryContinueDrag(QueryContinueDragEventArgs* e) override {
    if (ForcedAction) e->Action = *ForcedAction;
  }
  void OnGiveFeedback(GiveFeedbackEventArgs* e) override { e->UseDefaultCursors = KeepDefaultCursors; }

 private:
  void Record(const char* what, MouseEventArgs* e) {
    Log.push_back(what);
    Mouse.push_back(*e);
  }
};

}  // namespace zelqo::testing
