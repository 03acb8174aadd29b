// What one printed page shows: the header and footer texts (left, centre, right) in their
// fonts and the legend where the page has one, then at the page's scales the tree's header
// and cells of the page's columns, the time-scale bands and the chart's rows and bars for the
// page's dates and rows. A page past the rows (the legend's own) shows no header of them.
#include "drawing/Brush.h"
#include "drawing/Matrix.h"
#include "drawing/Pen.h"
#include "drawing/StringFormat.h"
#include "gantt/printing/GraphicsStateScope.h"
#include "gantt/printing/BarLegend.h"
#include "gantt/printing/PrintControls.h"
#include "gantt/printing/TZelqoPrinter.h"

namespace zelqo {

namespace {

// The line between the tree's columns and the chart.
constexpr uint32_t SeparatorArgb = 0xFF808080u;

void DrawBandTexts(CGraphics& graphics, const CRectangle& band, const Ref<Font>& font, const CString& left,
                   const CString& centre, const CString& right) {
  if (band.IsEmpty()) return;
  const Ref<Font> used = font ? font : Ref<Font>(MakeRef<CFont>(CString(u"Tahoma"), 10.0f));
  const SolidBrush black(CColor::Black());
  const StringAlignmentFlag alignments[] = {StringAlignment_Near, StringAlignment_Center, StringAlignment_Far};
  const CString* texts[] = {&left, &centre, &right};
  for (int i = 0; i < 3; ++i) {
    if (CString::IsNullOrEmpty(*texts[i])) continue;
    StringFormat format(StringFormat::FlagsNoWrap);
    format.SetAlignment(alignments[i]);
    format.SetLineAlignment(StringAlignment_Center);
    graphics.DrawString(*texts[i], used, black, band, &format);
  }
}

}  // namespace

void TZelqoPrinter::PrintPageTo(CGraphics& graphics, PrintRange& range, int32_t y, int32_t x, const PageCoordinate& page) {
  CalcPage(range, page);
  GraphicsStateScope scope(graphics);
  std::unique_ptr<Matrix> transform = graphics.Transform();
  transform->Translate(static_cast<float>(x), static_cast<float>(y));
  graphics.SetTransform(*transform);
  DrawBandTexts(graphics, range.HeaderRect, HeaderFont_, HeaderLeft, HeaderCenter, HeaderRight);
  DrawBandTexts(graphics, range.FooterRect, FooterFont_, FooterLeft, FooterCenter, FooterRight);
  if (!range.LegendRect.IsEmpty()) Legend().Paint(graphics, range.LegendRect);
  // The content at the page's scales from the print rectangle's top left.
  transform = graphics.Transform();
  transform->Translate(static_cast<float>(range.PrintRect.X()), static_cast<float>(range.PrintRect.Y()));
  transform->Scale(ScaleToFit_->get_ScaleHoriz() / 100.0f, ScaleToFit_->get_ScaleVert() / 100.0f);
  graphics.SetTransform(*transform);
  const bool pastTheRows = range.FirstRow < 0 && range.RecordCount > 0;
  if (!pastTheRows && (range.FirstRow >= 0 || range.GridWidth > 0 || range.TimebarWidth > 0)) {
    PrintControls& controls = Controls();
    const int32_t top = TopHeight();
    int32_t rowsHeight = 0;
    if (range.FirstRow >= 0)
      for (int32_t row = range.FirstRow; row <= range.LastRow; ++row) rowsHeight += RowHeight(row);
    if (range.GridWidth > 0)
      controls.PaintTree(graphics, CRectangle(0, 0, range.GridWidth, top), range.LeftColumn, range.FrozenWidth > 0,
                         top, range.FirstRow, rowsHeight);
    if (range.TimebarWidth > 0) {
      const int32_t left = range.GridWidth;
      if (range.ShowSeperator)
        graphics.DrawLine(Pen(CColor::FromArgb(SeparatorArgb), 1.0f), CPoint{left, 0}, CPoint{left, top + rowsHeight});
      // The bands end where the rows begin.
      const int32_t bands = controls.TimebarHeight();
      controls.PaintTimebar(graphics, CRectangle(left, top - bands, range.TimebarWidth, bands), range.PageStartDate);
      if (range.FirstRow >= 0 && GanttControl_)
        controls.PaintChart(graphics, CRectangle(left, top, range.TimebarWidth, rowsHeight), range.PageStartDate,
                            range.FirstRow);
    }
  }
}

}  // namespace zelqo
