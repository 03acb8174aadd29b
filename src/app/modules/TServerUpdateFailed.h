// TServerUpdateFailed: one update that the service refused, as the update-errors window
// lists it: the kind of object ("Task") and the message naming it, with the ID the update
// was sent under. The service's answer says no reason; its log line names the same kind and
// ID with the reason.
//
//   errors->Add(CObject(MakeRef<TServerUpdateFailed>(CString(u"Task"), -3, message)));
//
// Immutable; its TypeName and Message are published properties (AppStartup registers
// them), through which a grid shows them.
#pragma once

#include <cstdint>
#include <string>

#include "framework/system/BaseInterface.h"
#include "framework/system/CString.h"

namespace zelqo {

class TServerUpdateFailed : public TBaseInterfacedObject {
 public:
  TServerUpdateFailed(const CString& type, int64_t objectID, const CString& message)
      : TypeName_(type), ObjectID_(objectID), Message_(message) {}

  CString get_TypeName() const { return TypeName_; }
  int64_t get_ObjectID() const { return ObjectID_; }
  CString get_Message() const { return Message_; }
  // "Task -3: Failed to update task 'Cut steel'", the line the headless shell writes; the
  // service's log has "refused Task -3: <reason>".
  CString ToString() override {
    return CString::Concat(TypeName_, CString((" " + std::to_string(ObjectID_) + ": ").c_str()), Message_);
  }

 private:
  CString TypeName_;
  int64_t ObjectID_;
  CString Message_;
};

void RegisterServerUpdateFailedClass();
void UnregisterServerUpdateFailedClass();

}  // namespace zelqo
