// BarLegend: the key to a Gantt chart's bars on a printed page: for every visible bar
// template whose bar shows, a picture of its bar in its styles with the template's name
// beside it, in columns across the width given, under a thin line.
//
//   BarLegend legend(chart);
//   const int32_t height = legend.Height(range.PrintWidth());     // 0: nothing to show
//   legend.Paint(graphics, CRectangle(x, y, range.PrintWidth(), height));
//
// The pictures are drawn once, when it is made; the chart may change afterwards.
// Thread rules: GUI thread only.
#pragma once

#include <vector>

#include "drawing/CGraphics.h"
#include "drawing/Font.h"
#include "framework/resources/CBitmap.h"

namespace zelqo {

class TCustomGanttChart;

class BarLegend {
 public:
  // A null chart shows nothing.
  explicit BarLegend(TCustomGanttChart* chart);

  bool IsEmpty() const noexcept { return Entries_.empty(); }
  // The height the legend needs across width; 0 when it is empty.
  int32_t Height(int32_t width) const;
  // Into the top of rect, as many columns as its width holds.
  void Paint(CGraphics& graphics, const CRectangle& rect) const;

 private:
  struct Entry {
    Ref<CBitmap> Sample;
    CString Caption;
  };
  int32_t Columns(int32_t width) const;

  std::vector<Entry> Entries_;
  Ref<Font> Font_;
  int32_t CaptionWidth_ = 0;
  int32_t LineHeight_ = 0;
};

}  // namespace zelqo
