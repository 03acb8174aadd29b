// The texts of the project desktop's list cells: the description with the scheduled window
// or the release dates, the status name, and, from the resource-load window's statistics,
// the calculated finish and the performance against the estimated finish.
//
//   CString text = ProjectDescriptionText(project);   // "P1\r\n  Scheduled start: Today \r\n..."
//   CObject performance = PerformanceText(project, ResourceLoadGraphs());
//
// Dates are shown as TdmMaster::ShortestDateString shows them. GUI thread only.
#pragma once

#include "framework/system/CObject.h"
#include "framework/system/CString.h"
#include "projectmodel/ProjectInterfaces.h"

namespace zelqo {

class IResourceLoadWindow;

CString ProjectDescriptionText(const Ref<IProject>& project);
// The display name of a status value; a null value counts as Scheduling.
CString ProjectStatusText(const CObject& status);
// "n.a." without a load window, for a project that is not Released or that has no
// statistics yet; else the stop of the statistics' make span.
CString CalculatedFinishText(const Ref<IProject>& project, IResourceLoadWindow* window);
// Null without a load window or for a project that is not Released; "not available" while
// there are no statistics or no planned span; else "delayed", "early" (with days and
// percent of the planned span) or "on time".
CObject PerformanceText(const Ref<IProject>& project, IResourceLoadWindow* window);

}  // namespace zelqo
