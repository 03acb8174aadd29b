// TScheduleMessage: one problem a run reports, identified by its catalogue key
// (ScheduleMessageKeys.h), with the formatted text, the task concerned and a severity; and
// TScheduleMessages, a list of them for listeners that keep what they were told.
//
//   auto m = MakeRef<TScheduleMessage>(CObject(CString(ScheduleMessageKey::CircularDependencies)));
//   m->set_MessageText(text);   // Severity_Warning until set otherwise
//
// Lifetime: reference-counted; the engine keeps no message, a listener that wants one does.
#pragma once

#include "framework/collections/CArrayList.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/SchedulerInterfaces.h"
#include "projectmodel/TInterfaceWithID.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {

class TScheduleMessage : public Implements<TInterfaceWithID, IScheduleMessage> {
 public:
  explicit TScheduleMessage(const CObject& id) : Implements(id) {}

  Ref<ITask> get_Task() override { return Task_; }
  void set_Task(const Ref<ITask>& value) override { Task_ = value; }
  Ref<IResource> get_Resource() override { return Resource_; }
  void set_Resource(const Ref<IResource>& value) override { Resource_ = value; }
  CString get_MessageText() override { return MessageText_; }
  void set_MessageText(const CString& value) override { MessageText_ = value; }
  MessageSeverityFlag get_Severity() override { return Severity_; }
  void set_Severity(MessageSeverityFlag value) override { Severity_ = value; }

  // The message text.
  CString ToString() override { return MessageText_; }

 private:
  Ref<ITask> Task_;
  Ref<IResource> Resource_;
  CString MessageText_;
  MessageSeverityFlag Severity_ = Severity_Warning;
};

class TScheduleMessages : public Implements<CArrayList, IScheduleMessageList> {
 public:
  // An item of another interface raises InvalidCastException "Interface not supported".
  Ref<IScheduleMessage> get_Item_message(int32_t index) override;
  void set_Item_message(int32_t index, const Ref<IScheduleMessage>& value) override;
};

}  // namespace zelqo
