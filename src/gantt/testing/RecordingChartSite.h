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
    return MakeRef<TGanttRow>(Rows, Ref<IBaseInterface>(viewRow), index);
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
  std::vector<int32_t> Created;
  std::vector<uint16_t> States;
  int Invalidations = 0;
};

}  // namespace zelqo::testing
