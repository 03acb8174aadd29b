// RecordingChartSite: a chart site for tests that records what the chart's model objects
// ask of their chart: the states added (an empty set for a plain repaint request), the
// invalidations, and the rows made (as real TGanttRow objects of the row list set in Rows).
#pragma once

#include <vector>

#include "gantt/GanttChartSite.h"
#include "gantt/TGanttRow.h"

namespace zelqo::testing {

class RecordingChartSite final : public IGanttChartSite {
 public:
  Ref<IGanttRow> CreateRow(const Ref<IDataRowView>& viewRow, int32_t index) override {
    Created.push_back(index);
    Ref<IGanttRow> row = MakeRef<TGanttRow>(Rows, Ref<IBaseInterface>(viewRow), index);
    if (MadeRowHeight > 0) {
      row->set_Height(MadeRowHeight);
      // Placed as the chart places it: under the row made before it.
      if (index > 0) {
        Ref<IGanttRow> previous = GanttRowOf(Rows->get_Item(index - 1));
        row->set_Top(previous->get_Top() + previous->get_Height());
      }
    }
    return row;
  }
  void PrepareRow(const Ref<IGanttRow>&) override {}
  void AddState(GanttStates flags) override { States.push_back(flags.Bits()); }
  void Invalidate() override { ++Invalidations; }

  // Forgets what was recorded.
  void Reset() {
    Created.clear();
    States.clear();
    Invalidations = 0;
  }

  // The list the made rows belong to; not owned.
  IGanttRowList* Rows = nullptr;
  // Written as each made row's height, as a chart writes its rows' style height, and the row
  // placed under the one before (0: neither).
  int32_t MadeRowHeight = 0;
  std::vector<int32_t> Created;
  std::vector<uint16_t> States;
  int Invalidations = 0;
};

}  // namespace zelqo::testing
