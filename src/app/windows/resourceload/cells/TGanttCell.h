// The Gantt view of a resource-load cell: a Gantt chart under the window's time scale whose
// one visible row is the profile, collapsed, with the bars of its tasks repeated on it. The
// data is a virtual dataset data model of the cell: the profile as the root row and its tasks
// as its children, once each, in the reverse order of their first place in the list. Bars show the
// scheduler's make span of their task; a Started task's bar has a red border.
//
// Lifetime: a Qt child of its cell; owns its dataset, holds the profile and the tasks.
// Thread rules: GUI thread only.
#pragma once

#include <QWidget>

#include <memory>

#include "app/windows/resourceload/cells/ResourceLoadCells.h"
#include "gantt/TGanttControl.h"

namespace zelqo {

class TVirtualDatasetDataModel;
class IDataModelColumn;
class IDataRow;

class TGanttCell : public QWidget {
 public:
  TGanttCell(TResourceLoadCells& cells, const Ref<ICCRProfile>& profile, const Ref<List<Ref<ITask>>>& tasks,
             QWidget* parent);
  ~TGanttCell() override;

  TGanttControl* Chart() const noexcept { return Chart_; }
  TVirtualDatasetDataModel* Dataset() const noexcept { return Dataset_.get(); }
  // GanttToolTipNeeded's text at the client point.
  CString ToolTipAt(int32_t x, int32_t y);
  // Inline styles: a row 120 px high without border, a red border on a Started task's bar.
  void GanttDataModel_LoadStyle(TObject* sender, LoadStyleEventArgs* e);

 private:
  void GanttFieldValue(IDataModelColumn* column, IDataRow* row, CObject& value);
  void templateGanttControlBarLoaded(TObject* sender, BarLoadedEventArgs* e);
  void templateGanttControlMouseDown(TObject* sender, MouseEventArgs* e);
  void GanttToolTipNeeded(TObject* sender, ToolTipNeededEventArgs* e);
  CString ToolTipFor(const Ref<IGanttHitInfo>& hit);
  // The scheduler's make span for the task; empty when it holds nothing for it.
  TimeInterval MakeSpanOf(const Ref<ITask>& task);

  TResourceLoadCells& Cells_;
  std::unique_ptr<TVirtualDatasetDataModel> Dataset_;
  TGanttControl* Chart_ = nullptr;
};

}  // namespace zelqo
