// The hourglass over the program while a long command runs, and the cursor before it back
// at scope end, also when the command fails.
//
//   WaitCursor wait;
//   ImportEverything();
//   wait.Restore();           // before the final message box
//
// GUI thread only.
#pragma once

#include <utility>

#include "forms/services/Cursors.h"

namespace zelqo {

class WaitCursor {
 public:
  WaitCursor() : Screen_(MakeRef<CCursor>(0)), Previous_(Screen_->get_Current()) {
    Screen_->set_Current(Cursors::WaitCursor());
  }
  ~WaitCursor() { Restore(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

  void Restore() {
    if (Previous_) Screen_->set_Current(std::exchange(Previous_, nullptr));
  }

 private:
  Ref<Cursor> Screen_;
  Ref<Cursor> Previous_;
};

}  // namespace zelqo
