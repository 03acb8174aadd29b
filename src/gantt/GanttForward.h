// Forward declarations of the Gantt chart's model types, so that headers of src/gantt/
// include less. Bars and templates are declared in GanttbarIntf.h and
// GanttbarTemplateIntf.h; rows, row lists and hit information in the row and hit headers;
// the chart itself (IGanttChart) by the chart control.
#pragma once

namespace zelqo {

class IGanttBar;
class IGanttbarList;
class IGanttDragInfo;
class IGanttbarTemplate;
class IGanttbarTemplateList;
class IGanttRow;
class IGanttRowList;
class IGanttHitInfo;
class IGanttChart;

class TGanttbar;
class TGanttbarList;
class TGanttbarSelection;
class TGanttDragInfo;
class TGanttbarTemplate;
class TGanttbarTemplateList;

}  // namespace zelqo
