// The schedule-messages window after a run that reported three messages.
#include "ScreenCatalog.h"
#include "app/windows/project/TfrmScheduleMessages.h"
#include "app/windows/project/testing/ScheduleMessageSamples.h"
#include "projectmodel/Factory.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "scheduler/core/ScheduleMessage.h"

namespace zelqo::screens {

// The one entry's lambda builds the window and its three messages from scratch on each call, so
// unlike the screens on the demo data it starts no service and sets no global data module.
static void AddScheduleMessagesScreens(std::vector<ScreenEntry>& screens) {
  screens.push_back({"schedule-messages", [] {
                       auto window = std::make_unique<TfrmScheduleMessages>();
                       // The tasks and the resource come straight from the factory and belong to
                       // no project; only their descriptions are filled in.
                       Ref<ITask> weld = Factory::Instance()->CreateTask(CObject(17), nullptr);
                       weld->set_Description(CString(u"Weld frame"));
                       Ref<ITask> paint = Factory::Instance()->CreateTask(CObject(18), nullptr);
                       paint->set_Description(CString(u"Paint frame"));
                       Ref<IResource> welder = Factory::Instance()->CreateResource(CObject(3));
                       welder->set_Description(CString(u"Welder"));
                       auto messages = MakeRef<TScheduleMessages>();
                       // The three messages differ in severity and in what they refer to: a task
                       // with a resource, then a task alone, then neither. Keep that spread when
                       // changing the samples, as it covers the null task and null resource cases.
                       messages->Add(CObject(testing::SampleMessage(weld, welder, Severity_Warning,
                                                     u"The task was moved out beyond its requested finish")));
                       messages->Add(
                           CObject(testing::SampleMessage(paint, nullptr, Severity_Error, u"The task has no end date")));
                       messages->Add(CObject(testing::SampleMessage(nullptr, nullptr, Severity_Fatal,
                                                     u"Circular dependencies between the tasks")));
                       window->set_Messages(messages);
                       // Ownership moves to the caller as a plain QWidget pointer, the type that
                       // Make returns.
                       return std::unique_ptr<QWidget>(window.release());
                     }});
}

static const ScreenRegistration kScheduleMessagesScreens(&AddScheduleMessagesScreens);

}  // namespace zelqo::screens
