// A control that owns editors in tests: it records the key messages and the registered
// collection-editor message that reach its window procedure. Test code only.
#pragma once

#include <vector>

#include "forms/CControl.h"
#include "grid/editors/TCellEditor.h"

namespace zelqo::testing {

class RecordingEditorOwner : public CControl {
 public:
  using CControl::CControl;

  std::vector<TMessage> Messages;

  void WndProc(TMessage& m) override {
    if (m.Msg == WM_KEYDOWN || m.Msg == WM_SYSKEYDOWN || (m.Msg != 0 && m.Msg == OpenCollectionEditorMessage()))
      Messages.push_back(m);
    CControl::WndProc(m);
  }

  int Count(uint32_t msg) const {
    int n = 0;
    for (const TMessage& m : Messages) n += m.Msg == msg;
    return n;
  }
};

}  // namespace zelqo::testing
