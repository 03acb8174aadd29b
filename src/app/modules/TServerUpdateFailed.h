// TServerUpdateFailed: one update that the service refused, as the update-errors window
// lists it: the kind of object ("Task") and the message naming it.
//
//   errors->Add(CObject(MakeRef<TServerUpdateFailed>(CString(u"Task"), message)));
//
// Immutable; its TypeName and Message are published properties (AppStartup registers
// them), through which a grid shows them.
#pragma once

#include "framework/system/BaseInterface.h"
#include "framework/system/CString.h"

namespace zelqo {

class TServerUpdateFailed : public TBaseInterfacedObject {
 public:
  TServerUpdateFailed(const CString& type, const CString& message) : TypeName_(type), Message_(message) {}

  CString get_TypeName() const { return TypeName_; }
  CString get_Message() const { return Message_; }
  // "Task: Failed to update task 'Cut steel'", the line the headless shell writes.
  CString ToString() override { return CString::Concat(TypeName_, CString(u": "), Message_); }

 private:
  CString TypeName_;
  CString Message_;
};

void RegisterServerUpdateFailedClass();
void UnregisterServerUpdateFailedClass();

}  // namespace zelqo
