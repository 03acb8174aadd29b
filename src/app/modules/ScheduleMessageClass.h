// The published properties of a schedule message (Task, Severity, Resource, MessageText),
// through which a grid shows a run's messages; AppStartup registers them. Severity reads as
// its member name ("Severity_Warning").
#pragma once

#include "framework/system/TypeInfo.h"

namespace zelqo {

extern constinit TypeInfo MessageSeverityFlagTypeInfo;

void RegisterScheduleMessageClass();
void UnregisterScheduleMessageClass();

}  // namespace zelqo
