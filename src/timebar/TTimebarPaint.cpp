// The time scale's painting: the control's CSS frame, each band of the active scale as a
// strip styled by "timebar" with class "band …", and the band's date cells styled by
// "timebar" with class "cell …", each with its label. The cells follow the band's calendar
// units while their x positions come from the controlling band's mapping.
#include <algorithm>
#include <vector>

#include "css/Renderer.h"
#include "css/TStyleSelector.h"
#include "css/TStyleSelectorList.h"
#include "framework/system/CException.h"
#include "framework/system/DateExtensions.h"
#include "timebar/TTimebar.h"

namespace zelqo {

namespace {

Ref<IStyleSelectorList> ChainOf(const Ref<IStyleSelector>& selector) {
  Ref<TStyleSelectorList> chain = MakeRef<TStyleSelectorList>();
  chain->Add(CObject::FromInterface(selector));
  return chain;
}

// "band " or "cell " followed by the band's own classes.
CString ClassesOf(const char16_t* kind, const Ref<ICssHelper>& css) {
  return CString::Concat(CString(kind), css->get_CssClass());
}

// The cells of one round of the unit (the hours of a day, the minutes of an hour, the months
// of a year, the quarters of a year) for single-unit cells; 0 for none.
int32_t CellsPerRound(Scale unit, int32_t count) {
  if (count != 1) return 0;
  switch (unit.Value) {
    case Scale_Hour: return 24;
    case Scale_Minute: return 60;
    case Scale_Month: return 12;
    case Scale_Quarter: return 4;
    default: return 0;
  }
}

// The cell's place in its round (or, without one, in an endless row of the band's cells), so
// that thinned labels keep to the same cells while the scale scrolls.
int64_t CellOrdinal(const CDateTime& start, Scale unit, int32_t count) {
  switch (unit.Value) {
    case Scale_Year:
      return start.Year() / count;
    case Scale_Quarter:
      return (int64_t{start.Year()} * 4 + (start.Month() - 1) / 3) / count;
    case Scale_Month:
      return (int64_t{start.Year()} * 12 + start.Month() - 1) / count;
    case Scale_Hour:
      if (count == 1) return start.Hour();
      break;
    case Scale_Minute:
      if (count == 1) return start.Minute();
      break;
    default:
      break;
  }
  const int64_t span = DateAdd(CDateTime(), unit, count, 1).Ticks();
  return span > 0 ? start.Ticks() / span : 0;
}

// Every how many cells a label fits with a gap of a quarter of its width after it (labels
// that fill their cells run into each other): 1 when one cell holds both, else enough cells,
// rounded up to a divisor of the round, so that the labels keep their distance where a
// round begins again.
int32_t LabelStep(float labelWidth, int32_t cellWidth, int32_t round) {
  if (cellWidth <= 0 || labelWidth * 1.25f <= cellWidth) return 1;
  int32_t step = static_cast<int32_t>((labelWidth * 1.25f + cellWidth - 1) / cellWidth);
  if (round > 0) {
    while (step < round && round % step != 0) ++step;
  }
  return step;
}

}  // namespace

Ref<IStyleSelector> TTimebar::GetBandSelector(const Ref<ITimescaleBand>& band) {
  return MakeRef<TStyleSelector>(CString(u"timebar"), ClassesOf(u"band ", band->get_Css()), CString(),
                                 band->get_Css()->get_CssStyle(), CObject::FromInterface(band));
}

Ref<IStyleSelector> TTimebar::GetCellSelector(const Ref<ITimescaleBand>& band, const CObject& source) {
  return MakeRef<TStyleSelector>(CString(u"timebar"), ClassesOf(u"cell ", band->get_CellCss()), CString(),
                                 band->get_CellCss()->get_CssStyle(), source);
}

void TTimebar::OnPaint(PaintEventArgs* e) { PaintBands(e, get_ClientRectangle()); }

void TTimebar::PrintTo(CGraphics& graphics, const CRectangle& rect) {
  PaintEventArgs e(&graphics, rect);
  PaintBands(&e, rect);
}

void TTimebar::PaintBands(PaintEventArgs* e, const CRectangle& rect) {
  if (!HasActiveScale()) return;
  CGraphics& graphics = *e->Graphics();
  CRectangle content = rect;
  if (Ref<IStyle> style = get_Style()) {
    content = style->AdjustRectangleWithMargin(content, false);
    Renderer::RenderBackground(graphics, style.get(), content);
    Renderer::RenderBorders(graphics, style.get(), content, Borders::All);
    content = style->AdjustRectangleWithPadding(style->AdjustRectangleWithBorder(content, false), false);
  }
  Ref<ITimescaleBandList> bands = get_ActiveScale()->get_Bands();
  const int32_t count = bands->Count();
  if (count == 0) return;
  const int32_t shared = SharedBandHeight(content.Height(), count);
  // Each strip clips its own cells only: every band starts from the caller's clip, which
  // the graphics gets back at the end.
  const std::unique_ptr<CRegion> callerClip = graphics.Clip();
  int32_t top = content.Y();
  for (int32_t i = 0; i < count; ++i) {
    Ref<ITimescaleBand> band = bands->get_Item_band(i);
    const int32_t height = band->get_Height() == -1 ? shared : band->get_Height();
    CRectangle strip = CRectangle::Create(content.X(), top, content.Width(), height);
    Ref<IStyle> bandStyle = DoLoadStyle(ChainOf(GetBandSelector(band)), CObject::FromInterface(band));
    if (bandStyle) strip = bandStyle->AdjustRectangleWithMargin(strip, false);
    if (strip.IntersectsWith(e->ClipRectangle())) {
      graphics.SetClip(*callerClip);
      if (bandStyle) Renderer::RenderBackground(graphics, bandStyle.get(), strip);
      const CDateTime first = TruncDateToScale(X2DateTime(strip.X()), band->get_Scale(),
                                               EffectiveCount(band->get_Count()), band->get_Offset(),
                                               band->get_WeekStart());
      graphics.SetClip(strip, CombineMode::Intersect);
      PaintCells(graphics, e->ClipRectangle(), band, first, strip);
    }
    top += height;
  }
  graphics.SetClip(*callerClip);
}

void TTimebar::PaintCells(CGraphics& graphics, const CRectangle& clip, const Ref<ITimescaleBand>& band,
                          const CDateTime& firstCell, const CRectangle& strip) {
  const CString format = band->get_DisplayFormat();
  const Scale unit = band->get_Scale();
  const int32_t count = EffectiveCount(band->get_Count());
  // A format the date formatting refuses (a new band's "$") leaves the labels empty rather
  // than failing the whole paint.
  bool formatRefused = false;
  // Labels wider than their cells are thinned out, by the widest label shown; a label kept
  // then spans the cells of the labels left out, so labels go on after all backgrounds.
  struct Cell {
    CRectangle Whole, Area;
    Ref<IStyle> Style;
    CString Label;
    CDateTime Start;
    // A cell begun left of the strip whose label is wider than what is left of it.
    bool LabelCut = false;
  };
  std::vector<Cell> cells;
  float widest = 0;
  int32_t narrowest = 0;
  CDateTime next = firstCell;
  int32_t left = strip.X();
  while (left < strip.Right()) {
    const CDateTime start = next;
    const CObject source = start.ToCObject();
    Ref<IStyle> style = DoLoadStyle(ChainOf(GetCellSelector(band, source)), source);
    next = DateAdd(start, unit, count, 1);
    const int32_t width = DateTime2X(next) - left;
    // Only a first cell that ends less than a pixel right of the strip's edge.
    if (width <= 0) continue;
    const CRectangle whole = CRectangle::Create(left, strip.Y(), width, strip.Height());
    left += width;
    if (!style) continue;
    const CRectangle area = style->AdjustRectangleWithMargin(whole, false);
    CString label;
    if (!formatRefused) {
      try {
        label = FormatDateLabel(start, format, StartDate_, EndDate_);
      } catch (const FormatException&) {
        formatRefused = true;
      }
    }
    bool labelCut = false;
    if (!CString::IsNullOrEmpty(label)) {
      const float labelWidth = Renderer::MeasureString(style.get(), label).Width();
      widest = std::max(widest, labelWidth);
      // A cell cut at the strip's edges does not say how wide the cells are.
      const int32_t inner =
          style->AdjustRectangleWithPadding(style->AdjustRectangleWithBorder(area, false), false).Width();
      if (whole.X() > strip.X() && whole.Right() < strip.Right()) narrowest = narrowest == 0 ? inner : std::min(narrowest, inner);
      labelCut = DateTime2X(start) < strip.X() && labelWidth > inner;
    }
    cells.push_back({whole, area, style, label, start, labelCut});
  }
  const int32_t step = narrowest > 0 ? LabelStep(widest, narrowest, CellsPerRound(unit, count)) : 1;
  for (const Cell& cell : cells) {
    if (!cell.Area.IntersectsWith(clip)) continue;
    Renderer::RenderBackground(graphics, cell.Style.get(), cell.Area);
    Renderer::RenderBorders(graphics, cell.Style.get(), cell.Area, Borders::All);
  }
  for (const Cell& cell : cells) {
    // A fragment of a label would run into the next cell's label as if one text.
    if (CString::IsNullOrEmpty(cell.Label) || cell.LabelCut) continue;
    if (step > 1 && CellOrdinal(cell.Start, unit, count) % step != 0) continue;
    const CRectangle area = CRectangle::Create(cell.Whole.X(), cell.Whole.Y(), cell.Whole.Width() * step, cell.Whole.Height());
    // The renderer places the text inside margin, border and padding itself.
    if (area.IntersectsWith(clip)) Renderer::RenderText(graphics, cell.Style.get(), area, cell.Label);
  }
}

}  // namespace zelqo
