/*
 * Publishes the schedule message class by property name for display, together with the type info
 * that gives its severity a readable name.
 */
#include "app/modules/ScheduleMessageClass.h"

#include "framework/reflection/ClassRegistration.h"
#include "scheduler/core/ScheduleMessage.h"

namespace zelqo {

namespace {
constexpr const char16_t* SeverityNames[] = {u"Severity_Fatal", u"Severity_Error", u"Severity_Warning"};
}  // namespace

// As constinit it is initialised before any code runs, so a registration made during start-up
// cannot meet it half built.
constinit TypeInfo MessageSeverityFlagTypeInfo{u"MessageSeverityFlag", TypeKind::Enumeration, nullptr, SeverityNames};

void RegisterScheduleMessageClass() {
  // The properties have getters and no setters, so a message cannot be changed through them.
  RegisterClass<TScheduleMessage, TObject>()
      .Property(u"Task", &TScheduleMessage::get_Task)
      .EnumProperty(u"Severity", MessageSeverityFlagTypeInfo, &TScheduleMessage::get_Severity)
      .Property(u"Resource", &TScheduleMessage::get_Resource)
      .Property(u"MessageText", &TScheduleMessage::get_MessageText);
}

void UnregisterScheduleMessageClass() { UnregisterClass<TScheduleMessage>(); }

}  // namespace zelqo
