// Event arguments that ask a handler for something: a veto (CancelEventArgs, the base of
// the grid's row-cancel arguments) or a new list item (AddingNewEventArgs, raised by the
// list dataset).
//
// Lifetime: plain objects owned by the raiser.
#pragma once

#include "framework/system/CObject.h"
#include "framework/system/Delegate.h"
#include "framework/system/EventArgs.h"

namespace zelqo {

class CancelEventArgs : public EventArgs {
 public:
  bool GetCancel() const { return Cancel_; }
  void SetCancel(bool value) { Cancel_ = value; }

 private:
  bool Cancel_ = false;
};

class AddingNewEventArgs : public EventArgs {
 public:
  // The null value until a handler supplies an object.
  const CObject& GetNewObject() const { return NewObject_; }
  void SetNewObject(const CObject& value) { NewObject_ = value; }

 private:
  CObject NewObject_;
};

using AddingNewEventHandler = EventProc<AddingNewEventArgs>;

}  // namespace zelqo
