// The time scale's painting: the control's CSS frame, each band of the active scale as a
// strip styled by "timebar" with class "band …", and the band's date cells styled by
// "timebar" with class "cell …", each with its label. The cells follow the band's calendar
// units while their x positions come from the controlling band's mapping.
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
    const CRectangle cell = style->AdjustRectangleWithMargin(whole, false);
    if (!cell.IntersectsWith(clip)) continue;
    CString label;
    if (!formatRefused) {
      try {
        label = FormatDateLabel(start, format, StartDate_, EndDate_);
      } catch (const FormatException&) {
        formatRefused = true;
      }
    }
    Renderer::RenderBackground(graphics, style.get(), cell);
    Renderer::RenderBorders(graphics, style.get(), cell, Borders::All);
    // The renderer places the text inside margin, border and padding itself.
    Renderer::RenderText(graphics, style.get(), whole, label);
  }
}

}  // namespace zelqo
