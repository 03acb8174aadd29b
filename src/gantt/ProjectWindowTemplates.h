// The four bar templates of the project window's Gantt chart ("Summary bar", "ActualBar",
// "Taskbar", "ConstraintDateMarker", in paint order), kept as their "Templates_" XML text
// among the program's resources ("ApplicationResources.ProjectWindowTemplates").
//
//   chart->set_Templates(ProjectWindowTemplates());
//
// Requires ChartsStartup (the serializer creates templates by class name).
// Thread rules: GUI thread only.
#pragma once

#include "gantt/GanttbarTemplateIntf.h"

namespace zelqo {

// The resource text as stored.
CString ProjectWindowTemplatesXml();
// A new template list read from the resource text.
Ref<IGanttbarTemplateList> ProjectWindowTemplates();

}  // namespace zelqo
