// The schedule-messages window after a run that reported three messages.
#include "ScreenCatalog.h"
#include "app/windows/project/TfrmScheduleMessages.h"
#include "projectmodel/Factory.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "scheduler/core/ScheduleMessage.h"

namespace zelqo::screens {

namespace {

Ref<IScheduleMessage> Message(const Ref<ITask>& task, const Ref<IResource>& resource, MessageSeverityFlag severity,
                              const char16_t* text) {
  auto message = MakeRef<TScheduleMessage>(CObject(CString(u"Key")));
  message->set_Task(task);
  message->set_Resource(resource);
  message->set_Severity(severity);
  message->set_MessageText(CString(text));
  return message;
}

}  // namespace

static void AddScheduleMessagesScreens(std::vector<ScreenEntry>& screens) {
  screens.push_back({"schedule-messages", [] {
                       auto window = std::make_unique<TfrmScheduleMessages>();
                       Ref<ITask> weld = Factory::Instance()->CreateTask(CObject(17), nullptr);
                       weld->set_Description(CString(u"Weld frame"));
                       Ref<ITask> paint = Factory::Instance()->CreateTask(CObject(18), nullptr);
                       paint->set_Description(CString(u"Paint frame"));
                       Ref<IResource> welder = Factory::Instance()->CreateResource(CObject(3));
                       welder->set_Description(CString(u"Welder"));
                       auto messages = MakeRef<TScheduleMessages>();
                       messages->Add(CObject(Message(weld, welder, Severity_Warning,
                                                     u"The task was moved out beyond its requested finish")));
                       messages->Add(CObject(Message(paint, nullptr, Severity_Error, u"The task has no end date")));
                       messages->Add(CObject(Message(nullptr, nullptr, Severity_Fatal,
                                                     u"Circular dependencies between the tasks")));
                       window->set_Messages(messages);
                       return std::unique_ptr<QWidget>(window.release());
                     }});
}

static const ScreenRegistration kScheduleMessagesScreens(&AddScheduleMessagesScreens);

}  // namespace zelqo::screens
