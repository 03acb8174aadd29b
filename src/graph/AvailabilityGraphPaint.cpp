// The graph's painting into its back buffer: the plot's background and grid, the axes with
// their ticks and unit labels, the lines with shadow and area fill (or drawn by the host),
// and the shading of the time outside the background options' date range. Only the clip
// rectangle is painted; the lines prepare only the time range shown.
#include <string>

#include "css/Renderer.h"
#include "drawing/Brush.h"
#include "drawing/CGraphics.h"
#include "drawing/Pen.h"
#include "graph/TAvailabilityGraph.h"

namespace zelqo::graph {

namespace {

// Transparent and Empty colours are not drawn.
bool IsDrawn(const CColor& color) { return !color.IsEmpty() && color.ToArgb() != CColor::Transparent().ToArgb(); }

// Empty for a null style or one without a pen, which IsDrawn refuses. Callers ask this before
// PenOf, which does not check for null.
CColor PenColor(IStyle* style) {
  Ref<IPen> pen = style ? style->get_Pen() : nullptr;
  return pen ? pen->get_CColor() : CColor::Empty();
}

// Needs a style that has a pen. The pen style's number is cast straight to DashStyle, so the two
// enumerations must keep matching values.
Pen PenOf(IStyle* style) {
  Ref<IPen> stylePen = style->get_Pen();
  Pen pen(stylePen->get_CColor(), static_cast<float>(stylePen->get_Width()));
  pen.SetDashStyle(static_cast<DashStyle>(stylePen->get_Style()));
  return pen;
}

CColor BackgroundColor(IStyle* style) {
  Ref<IBackground> background = style ? style->get_Background() : nullptr;
  return background ? background->get_CColor() : CColor::Empty();
}

CString UnitText(int32_t value) { return CString(Utf8ToUtf16(std::to_string(value))); }

// The width of the unit labels' column.
constexpr int32_t LabelWidth = 30;

}  // namespace

// Goes from back to front: background and grid, axes, labels, then lines and overlays. The plot
// takes its rows from the clip but its columns from the client, so the line ends do not depend on
// the clip's width: with the y axis at 30 in a client 200 wide it starts at 31 and is 169 wide.
// Without an active time bar the axes and grid still appear.
void TAvailabilityGraph::OnPaint(PaintEventArgs* e) {
  const CRectangle clip = e->ClipRectangle();
  CGraphics& graphics = *e->Graphics();
  const CRectangle client = get_ClientRectangle();
  // The x axis position counts up from the bottom edge: 20 in a client 200 high puts the baseline
  // at y 180.
  const int32_t baseline = client.Height() - XAxHelper_->get_Position();
  const int32_t ypos = YAxHelper_->get_Position();
  const CRectangle plot(ypos + 1, clip.Y(), client.Width() - ypos - 1, clip.Height());
  const bool plotShows = plot.Width() >= 1 && plot.Height() >= 1;
  if (plotShows) PaintBackgroundAndGrid(graphics, plot, baseline);
  PaintAxes(graphics, clip, baseline);
  PaintUnitLabels(graphics, clip, baseline);
  if (!plotShows || !HasActiveTimebar()) return;
  // An owner-draw handler runs inside PaintLines and may throw, so the clip is restored on that
  // path too before the exception goes on.
  const uint32_t saved = graphics.Save();
  graphics.SetClip(plot);
  try {
    PaintLines(e, plot, baseline);
    // Comes after the lines, so the shading also lies over them.
    PaintOverlays(graphics, clip);
  } catch (...) {
    graphics.Restore(saved);
    throw;
  }
  graphics.Restore(saved);
}

// Both walks start at the baseline, so the grid stays on whole units whatever the clip. A unit of
// zero or less returns first, as the loops would not end with it.
void TAvailabilityGraph::PaintBackgroundAndGrid(CGraphics& graphics, const CRectangle& plot, int32_t baseline) {
  const CColor background = BackgroundColor(get_Style().get());
  if (IsDrawn(background)) graphics.FillRectangle(SolidBrush(background), plot);
  const int32_t unit = YAxHelper_->get_UnitSize();
  if (unit <= 0) return;
  const Pen grid(CColor::LightGray(), 1.0f);
  // The baseline itself is the x axis: no grid line there.
  for (int32_t y = baseline - unit; y >= plot.Y(); y -= unit)
    if (y < plot.Bottom()) graphics.DrawLine(grid, CPoint{plot.X(), y}, CPoint{plot.Right(), y});
  for (int32_t y = baseline + unit; y < plot.Bottom(); y += unit)
    if (y >= plot.Y()) graphics.DrawLine(grid, CPoint{plot.X(), y}, CPoint{plot.Right(), y});
}

// The ticks depend on the y axis: if its style is missing, hidden or has no drawn pen colour, or
// the clip starts right of it, neither is painted.
void TAvailabilityGraph::PaintAxes(CGraphics& graphics, const CRectangle& clip, int32_t baseline) {
  const int32_t ypos = YAxHelper_->get_Position();
  Ref<IStyle> xax = GetElementStyle(u"xax", XAxHelper_->get_Css());
  if (xax && xax->get_visibility() && clip.Y() <= baseline && baseline < clip.Bottom() && IsDrawn(PenColor(xax.get())))
    graphics.DrawLine(PenOf(xax.get()), CPoint{ypos, baseline}, CPoint{clip.Right(), baseline});
  Ref<IStyle> yax = GetElementStyle(u"yax", YAxHelper_->get_Css());
  if (!yax || !yax->get_visibility() || clip.X() > ypos || !IsDrawn(PenColor(yax.get()))) return;
  graphics.DrawLine(PenOf(yax.get()), CPoint{ypos, clip.Y()}, CPoint{ypos, baseline});
  const int32_t ticks = YAxHelper_->get_Ticks();
  if (ticks <= 0) return;
  const int32_t unit = YAxHelper_->get_UnitSize();
  const Pen tick(CColor::Blue(), 1.0f);
  int32_t y = baseline;
  // Tests after drawing, so the baseline gets its tick even when the unit size is zero or less;
  // the unit check then ends the loop.
  do {
    graphics.DrawLine(tick, CPoint{ypos - ticks, y}, CPoint{ypos, y});
    y -= unit;
  } while (unit > 0 && y >= clip.Y());
}

// Each label has a box one unit high, centred on its unit line. With unit 20 and baseline 180, "0"
// fills 170 to 190, "1" 150 to 170 and "-1" 190 to 210. The value steps on even where the clip
// skips the text, so the numbers stay right in a partial paint.
void TAvailabilityGraph::PaintUnitLabels(CGraphics& graphics, const CRectangle& clip, int32_t baseline) {
  const int32_t unit = YAxHelper_->get_UnitSize();
  Ref<IStyle> yax = GetElementStyle(u"yax", YAxHelper_->get_Css());
  if (unit <= 0 || !yax) return;
  int32_t value = 0;
  for (int32_t top = baseline - unit / 2; top + unit > clip.Y(); top -= unit, ++value)
    if (top < clip.Bottom()) Renderer::RenderText(graphics, yax.get(), CRectangle(0, top, LabelWidth, unit), UnitText(value));
  value = -1;
  for (int32_t top = baseline + unit - unit / 2; top < clip.Bottom(); top += unit, --value)
    if (top + unit > clip.Y()) Renderer::RenderText(graphics, yax.get(), CRectangle(0, top, LabelWidth, unit), UnitText(value));
}

void TAvailabilityGraph::PaintLines(PaintEventArgs* e, const CRectangle& plot, int32_t baseline) {
  CGraphics& graphics = *e->Graphics();
  const int32_t ypos = YAxHelper_->get_Position();
  for (int32_t i = 0; i < Lines_->Count(); ++i) {
    TAvailabilityGraphLine* line = Lines_->Items(i);
    if (!line->get_Visible()) continue;
    Ref<IStyle> style = GetElementStyle(u"line", line->get_Css());
    // An owner-drawn line is skipped here even when no handler is set. The handler can receive a
    // null style, because the null check comes only afterwards.
    if (line->get_OwnerDraw()) {
      if (OwnerDrawLine_) {
        OwnerDrawGraphEventArgs args(e, plot, line, style);
        OwnerDrawLine_(this, &args);
      }
      continue;
    }
    if (!style) continue;
    IGraphLine& data = *line->get_Data();
    // The range is counted from the y axis, and the point builders add ypos back. With ypos 30 and
    // a plot 169 wide, 1 to 169 becomes client x 31 to 199.
    const int32_t x1 = plot.X() - ypos;
    const int32_t x2 = plot.Width();
    const PointArray points =
        data.IsStepped() ? StepLinePoints(data, *this, ypos, x1, x2) : PolylinePoints(data, *this, ypos, x1, x2);
    if (points.empty()) continue;
    if (Ref<IShadow> shadow = style->get_Shadow(); shadow && IsDrawn(shadow->get_CColor()))
      graphics.DrawLines(Pen(shadow->get_CColor(), 2.0f), ShadowPoints(points, shadow->get_OffsetX(), shadow->get_OffsetY()));
    if (IsDrawn(PenColor(style.get()))) graphics.DrawLines(PenOf(style.get()), points);
    // The fill comes after the line and so lies over it.
    const CColor fill = BackgroundColor(style.get());
    if (IsDrawn(fill)) {
      // Drops both ends of the line to the baseline to close the area: (31,140), (199,140) gains
      // (31,180) in front and (199,180) behind. The empty check above keeps front() and back()
      // valid.
      PointArray area;
      area.reserve(points.size() + 2);
      area.push_back(CPoint{points.front().X, baseline});
      area.insert(area.end(), points.begin(), points.end());
      area.push_back(CPoint{points.back().X, baseline});
      graphics.FillPolygon(SolidBrush(fill), area);
    }
  }
}

void TAvailabilityGraph::PaintOverlays(CGraphics& graphics, const CRectangle& clip) {
  const CDateTime start = BackGround_->get_StartDate();
  const CDateTime end = BackGround_->get_EndDate();
  if (start.Ticks() == 0 && end.Ticks() == 0) return;
  // The style is looked up on the first paint that needs it and then kept in the background
  // options.
  if (!BackGround_->get_OverlayStyle())
    BackGround_->set_OverlayStyle(GetElementStyle(u"overlay", BackGround_->get_OverlayCss()));
  Ref<IStyle> style = BackGround_->get_OverlayStyle();
  if (!style || !IsDrawn(BackgroundColor(style.get()))) return;
  // An unset date shades nothing on its side.
  if (start.Ticks() != 0) {
    // The rectangle may begin in the axis column or run past the right edge; the plot clip set by
    // OnPaint trims it. A start left of the clip shades nothing.
    const int32_t xs = TimeBar_->DateTime2X(start);
    if (xs >= clip.X())
      Renderer::RenderBackground(graphics, style.get(), CRectangle(clip.X(), clip.Y(), xs - clip.X(), clip.Height()));
  }
  if (end.Ticks() != 0) {
    const int32_t xe = TimeBar_->DateTime2X(end);
    if (xe < clip.Right())
      Renderer::RenderBackground(graphics, style.get(), CRectangle(xe, clip.Y(), clip.Right() - xe, clip.Height()));
  }
}

}  // namespace zelqo::graph
