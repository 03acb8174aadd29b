/*
 * Paints a sample of each bar template the chart agrees to draw, once in the constructor, and sets
 * the samples out with their captions in a grid of equal columns. The constructor also finds the
 * widest caption and the tallest line, from which Columns, Height and Paint work out the grid.
 * Height and Paint need the same width, or the rows counted and the rows drawn can differ.
 */
#include "gantt/printing/BarLegend.h"

#include <algorithm>
#include <cmath>

#include "drawing/Brush.h"
#include "drawing/Pen.h"
#include "drawing/StringFormat.h"
#include "gantt/TCustomGanttChart.h"

namespace zelqo {

namespace {

// A sample is as wide as a week of days on the chart and as high as a chart row.
constexpr int32_t SampleWidth = 60;
constexpr int32_t SampleHeight = 20;
// Between a sample and its name, between columns, and under the line above.
constexpr int32_t CaptionGap = 6;
constexpr int32_t ColumnGap = 24;
constexpr int32_t TopGap = 8;
constexpr uint32_t LineArgb = 0xFF808080u;

}  // namespace

BarLegend::BarLegend(TCustomGanttChart* chart) : Font_(MakeRef<CFont>(CString(u"Tahoma"), 8.0f)) {
  if (!chart) return;
  // Measuring text takes a graphics, and no page is at hand yet, so a one-pixel bitmap supplies
  // it.
  Ref<CBitmap> scratch = MakeRef<CBitmap>(1, 1, CPixelFormat::Format32bppARGB);
  std::unique_ptr<CGraphics> measure = CGraphics::FromImage(*scratch);
  const Ref<IGanttbarTemplateList>& templates = chart->get_Templates();
  for (int32_t i = 0; templates && i < templates->Count(); ++i) {
    const Ref<IGanttbarTemplate> barTemplate = templates->get_Item_template(i);
    Ref<CBitmap> sample = MakeRef<CBitmap>(SampleWidth, SampleHeight, CPixelFormat::Format32bppARGB);
    {
      std::unique_ptr<CGraphics> graphics = CGraphics::FromImage(*sample);
      // A refused template is skipped before its caption is measured, so it cannot widen the
      // columns.
      if (!chart->PaintTemplateSample(*graphics, barTemplate, CRectangle(0, 0, SampleWidth, SampleHeight))) continue;
    }
    const CString caption = barTemplate->ToString();
    const CSizeF size = measure->MeasureString(caption, Font_);
    CaptionWidth_ = std::max(CaptionWidth_, static_cast<int32_t>(std::ceil(size.Width())));
    LineHeight_ = std::max(LineHeight_, static_cast<int32_t>(std::ceil(size.Height())));
    Entries_.push_back(Entry{sample, caption});
  }
  // Keeps the centring offset in Paint, (LineHeight_ - SampleHeight) / 2, from going negative when
  // the text is lower than a sample.
  LineHeight_ = std::max(LineHeight_, SampleHeight);
}

int32_t BarLegend::Columns(int32_t width) const {
  const int32_t column = SampleWidth + CaptionGap + CaptionWidth_ + ColumnGap;
  // The last column needs no gap after it, so one gap is added to the width: with 50 px captions a
  // column takes 140 px, and 256 px hold (256 + 24) / 140 = 2. The lower bound of 1 keeps Height
  // and Paint from dividing by zero on a narrow page.
  return std::clamp((width + ColumnGap) / column, 1, static_cast<int32_t>(std::max<size_t>(Entries_.size(), 1)));
}

int32_t BarLegend::Height(int32_t width) const {
  if (Entries_.empty()) return 0;
  const int32_t columns = Columns(width);
  // Rounds up, so a part-filled row counts: 5 entries in 2 columns give (5 + 1) / 2 = 3.
  const int32_t rows = (static_cast<int32_t>(Entries_.size()) + columns - 1) / columns;
  return TopGap + rows * LineHeight_;
}

void BarLegend::Paint(CGraphics& graphics, const CRectangle& rect) const {
  if (Entries_.empty()) return;
  graphics.DrawLine(Pen(CColor::FromArgb(LineArgb), 1.0f), CPoint{rect.X(), rect.Y()}, CPoint{rect.Right(), rect.Y()});
  const int32_t columns = Columns(rect.Width());
  const int32_t column = SampleWidth + CaptionGap + CaptionWidth_ + ColumnGap;
  const SolidBrush black(CColor::Black());
  StringFormat format(StringFormat::FlagsNoWrap);
  format.SetLineAlignment(StringAlignment_Center);
  for (size_t i = 0; i < Entries_.size(); ++i) {
    const int32_t x = rect.X() + static_cast<int32_t>(i % static_cast<size_t>(columns)) * column;
    const int32_t y = rect.Y() + TopGap + static_cast<int32_t>(i / static_cast<size_t>(columns)) * LineHeight_;
    graphics.DrawImage(*Entries_[i].Sample, x, y + (LineHeight_ - SampleHeight) / 2);
    graphics.DrawString(Entries_[i].Caption, Font_, black,
                        CRectangle(x + SampleWidth + CaptionGap, y, CaptionWidth_ + ColumnGap, LineHeight_), &format);
  }
}

}  // namespace zelqo
