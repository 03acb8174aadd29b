// The chart's painting into its back buffer: background, profile shading, rows, line
// markers, bars, dependency lines and the shading outside the project dates, all in content
// coordinates; and the current-time line drawn over the copied picture.
#include <QPainter>
#include <QPen>
#include <algorithm>

#include "css/Renderer.h"
#include "drawing/CGraphics.h"
#include "drawing/Matrix.h"
#include "framework/resources/CBitmap.h"
#include "gantt/TCustomGanttChart.h"
#include "gantt/TGanttDrawInfo.h"
#include "projectmodel/AvailabilityInterfaces.h"
#include "projectmodel/AvailabilityPointReader.h"

namespace zelqo {

namespace {

// Css counts as set when either its class or its style text is non-empty. A null helper counts as
// unset, so callers can pass on whatever the options return.
bool HasCss(const Ref<ICssHelper>& css) {
  return css && (!CString::IsNullOrEmpty(css->get_CssClass()) || !CString::IsNullOrEmpty(css->get_CssStyle()));
}

// All bits of the area must be in the answer. With an answer of 2 | 16 = 18, area 16 gives 18 & 16
// = 16 and is handled, while area 8 gives 0 and is still painted by the chart.
bool Handles(PaintAreas handled, uint8_t area) { return (handled & PaintAreas(area)) == PaintAreas(area); }

}  // namespace

// The order of the calls decides what covers what: markers lie over the row backgrounds but under
// the bars, and the shading outside the project dates goes over everything else.
void TCustomGanttChart::OnPaint(PaintEventArgs* e) {
  if (e->ClipRectangle().IsEmpty()) return;
  if (InternalState_.Bits() != 0) {
    const bool resized = ApplyPendingStates();
    // Reset after the call, so any bits that are set while the states are being applied are
    // cleared as well.
    InternalState_ = GanttStates();
    // A scroll bar appeared or went: the whole picture is painted again at the new size.
    if (resized) {
      // The kept bounds belong to the old size. IsPainting_ is not set yet here, so this early
      // return has nothing to undo.
      ContentBounds_ = CRectangle();
      update();
      return;
    }
  }
  // Has to be false again on every way out from here, which is why the catch block below resets it
  // and rethrows.
  IsPainting_ = true;
  try {
    Ref<IGanttDrawInfo> info = CreateDrawInfo(e);
    CGraphics& graphics = *e->Graphics();
    const uint32_t saved = graphics.Save();
    std::unique_ptr<Matrix> transform = graphics.Transform();
    // From here on drawing takes content coordinates: client x plus XOffset_, client y plus the
    // top row position. With an XOffset_ of 30, something drawn at content x 130 lands at client x
    // 100.
    transform->Translate(static_cast<float>(-XOffset_), static_cast<float>(-info->get_TopRowPosition()));
    graphics.SetTransform(*transform);
    // The handler draws through the graphics already moved to content coordinates, but the clip
    // rectangle it gets is still in client coordinates.
    const PaintAreas handled = DoPaintBackGround(e);
    if (!Handles(handled, 1)) PaintControlBackground(info);
    if (!Handles(handled, 4)) PaintProfile(info);
    // A first row of -1 means that no row meets the clip. Markers are still painted then, since
    // they run the whole height of the window. The bars have no area bit, so a handler's answer
    // cannot leave them out.
    if (info->get_FirstRow() != -1) {
      if (!Handles(handled, 2)) PaintRows(info);
      if (!Handles(handled, 16)) PaintMarkers(info);
      PaintBars(info);
    } else if (!Handles(handled, 16)) {
      PaintMarkers(info);
    }
    // Hidden lines are never hit either.
    if (PredecessorLineOptions_->get_Visible()) PaintDependencyLines(info, GetDependencies());
    else PredecessorLines_->Clear();
    if (!Handles(handled, 8)) PaintOutsideProjectDates(info);
    graphics.Restore(saved);
    ShownTopRow_ = View_ && HasActiveTimebar() ? get_TopRow() : -1;
  } catch (...) {
    IsPainting_ = false;
    throw;
  }
  IsPainting_ = false;
}

// Finds the rows that the clip touches and moves the clip to content coordinates. Example: with
// the top row at 200 and content bounds starting at y 40, the top row position is 160. A clip of y
// 0 to 100 then covers 160 to 260, and with rows 20 high it takes those at 200, 220 and 240 but
// not the one at 260.
Ref<IGanttDrawInfo> TCustomGanttChart::CreateDrawInfo(PaintEventArgs* e) {
  Ref<TGanttDrawInfo> info = MakeRef<TGanttDrawInfo>();
  info->set_Graphics(e->Graphics());
  // Stays -1 when there are no rows, no active time scale, or only a clip below the last row.
  info->set_FirstRow(-1);
  const CRectangle clip = e->ClipRectangle();
  const int32_t rows = View_ && HasActiveTimebar() ? View_->Count() : 0;
  const int32_t top = get_TopRow();
  if (rows > 0 && top >= 0 && top < rows) {
    const int32_t topRowPosition = View_->GetRow(top)->get_Top() - GetContentBounds().Y();
    info->set_TopRowPosition(topRowPosition);
    const int32_t y0 = topRowPosition + clip.Y();
    int32_t first = top;
    // The search starts at the top row, so rows scrolled off above it are never painted. A row
    // whose bottom equals y0 does not touch the clip and is skipped.
    while (first < rows) {
      Ref<IGanttRow> row = View_->GetRow(first);
      if (y0 < row->get_Top() + row->get_Height()) break;
      ++first;
    }
    if (first < rows) {
      info->set_FirstRow(first);
      const int32_t y1 = topRowPosition + clip.Bottom();
      int32_t last = first;
      while (last + 1 < rows && View_->GetRow(last + 1)->get_Top() < y1) ++last;
      info->set_LastRow(last);
    }
  }
  CRectangle contentClip = clip;
  // Needs the top row position, so it has to come after the row search has set it.
  contentClip.Offset(XOffset_, info->get_TopRowPosition());
  info->set_ClipRectangle(contentClip);
  return info;
}

// With no handler attached the answer is empty and the chart paints every area itself.
PaintAreas TCustomGanttChart::DoPaintBackGround(PaintEventArgs* e) {
  if (!PaintBackGround_) return PaintAreas();
  PaintBackgroundEventArgs args(e->Graphics(), e->ClipRectangle());
  PaintBackGround_(this, &args);
  return args.Handled();
}

void TCustomGanttChart::PaintControlBackground(const Ref<IGanttDrawInfo>& info) {
  Ref<IStyle> style = get_Style();
  if (!style) return;
  CRectangle area = style->AdjustRectangleWithMargin(get_ClientRectangle(), false);
  // Adding the offsets cancels the transform set in OnPaint, so the background and borders stay
  // fixed to the window while the content scrolls.
  area.Offset(XOffset_, info->get_TopRowPosition());
  Renderer::RenderBackground(*info->get_Graphics(), style.get(), area);
  Renderer::RenderBorders(*info->get_Graphics(), style.get(), area, Borders::All);
}

// Walks the availability points from the one in force at the left edge of the clip. Each point
// holds until the next one, and a stretch is shaded when its point has zero units.
void TCustomGanttChart::PaintProfile(const Ref<IGanttDrawInfo>& info) {
  Ref<IAvailabilityProfile> profile = BackgroundOptions_->get_Profile();
  if (!profile || !HasCss(BackgroundOptions_->get_ProfileCss()) || !HasActiveTimebar()) return;
  Ref<IStyle> style = GetStyle(BackgroundOptions_->get_ProfileCss(), CObject());
  if (!style) return;
  const CRectangle clip = info->get_ClipRectangle();
  // The clip is in content coordinates but the time scale works with client x, hence the
  // subtraction.
  const CDateTime start = Timebar_->X2DateTime(clip.X() - XOffset_);
  const CDateTime stop = Timebar_->X2DateTime(clip.Right() - XOffset_);
  // Comes before the points are read, so that the reader sees what the profile has prepared for
  // this range.
  profile->PrepareDateRange(start, stop);
  AvailabilityPointReader points(profile->get_Points().get());
  const int32_t count = points.Count();
  if (count == 0) return;
  // No point at or before the start: the shading starts at the first point.
  int32_t i = std::max(points.FindDateIndex(start), 0);
  // Holds the end of the stretch last handled, so the loop ends once a stretch reaches the right
  // edge of the clip.
  CDateTime date;
  while (date < stop) {
    const int32_t x1 = ContentX(points[i]->get_DateTime());
    int32_t x2;
    const bool last = i == count - 1;
    if (!last) {
      date = points[i + 1]->get_DateTime();
      x2 = ContentX(date);
    } else {
      // The last point holds without end: its stretch is drawn up to the clip's edge, and the
      // maximum date then ends the loop, as i does not advance any more.
      date = CDateTime::MaxValue();
      x2 = clip.Right();
    }
    if (points[i]->get_Units() == 0)
      Renderer::RenderBackground(*info->get_Graphics(), style.get(),
                                 CRectangle(x1, clip.Y(), x2 - x1, clip.Height()));
    if (!last) ++i;
  }
}

// With collapsed borders, a row leaves out its top border when the row above shows a bottom
// border, so that the shared edge is drawn once. The top row keeps its border because the row
// above it is not in view. The test for index 0 also keeps the lookup of the previous row from
// asking for row -1.
Borders TCustomGanttChart::GetRowBorders(const Ref<IGanttRow>& row) {
  Ref<IStyle> chartStyle = get_Style();
  if (!chartStyle || row->get_Index() == get_TopRow() || row->get_Index() == 0) return Borders::All;
  Ref<IBorderStyle> chartBorder = chartStyle->get_Border();
  if (!chartBorder || chartBorder->get_Collapse() != BorderCollapse_Collapse) return Borders::All;
  Ref<IStyle> previous = View_->GetRow(row->get_Index() - 1)->get_Style();
  if (!previous || !previous->get_Border()) return Borders::All;
  Ref<IBorderLineStyle> bottom = previous->get_Border()->get_Bottom();
  if (!bottom || !bottom->Showing()) return Borders::All;
  return static_cast<Borders>(static_cast<uint8_t>(Borders::All) & ~static_cast<uint8_t>(Borders::Top));
}

void TCustomGanttChart::PaintRows(const Ref<IGanttDrawInfo>& info) {
  const CRectangle bounds = GetContentBounds();
  // Rows are drawn without left and right borders, whatever GetRowBorders answers.
  const auto sides = [](Borders b) {
    return static_cast<Borders>(static_cast<uint8_t>(b) &
                                ~(static_cast<uint8_t>(Borders::Left) | static_cast<uint8_t>(Borders::Right)));
  };
  for (int32_t i = info->get_FirstRow(); i <= info->get_LastRow(); ++i) {
    Ref<IGanttRow> row = View_->GetRow(i);
    Ref<IStyle> style = row->get_Style();
    if (!style) continue;
    // The content bounds are in client x and need XOffset_, whereas the row's top is already a
    // content y.
    const CRectangle r(bounds.X() + XOffset_, row->get_Top(), bounds.Width(), row->get_Height());
    Renderer::RenderBackground(*info->get_Graphics(), style.get(), r);
    Renderer::RenderBorders(*info->get_Graphics(), style.get(), r, sides(GetRowBorders(row)));
  }
}

void TCustomGanttChart::PaintMarkers(const Ref<IGanttDrawInfo>& info) {
  if (!HasActiveTimebar()) return;
  Ref<IMarkerList> markers = Markers_->get_Items();
  const CRectangle clip = info->get_ClipRectangle();
  // Drawn over the whole height of the window, so that a paint of a strip draws the same
  // pixels of a dashed line as a paint of everything.
  CRectangle client = get_ClientRectangle();
  client.Offset(XOffset_, info->get_TopRowPosition());
  for (int32_t i = 0; i < markers->Count(); ++i) {
    Ref<IMarker> marker = markers->get_Item_marker(i);
    // The style is looked up once and kept on the marker. After a change to its css the style must
    // be set to null, or the old one goes on being used.
    if (!marker->get_Style()) marker->set_Style(GetStyle(marker->get_Css(), CObject::FromInterface(marker)));
    Ref<IStyle> style = marker->get_Style();
    if (!style || !style->get_visibility()) continue;
    const int32_t x = ContentX(marker->get_Position());
    // The right edge is excluded, so a marker on the border of two neighbouring strips belongs to
    // just one of them.
    if (clip.X() <= x && x < clip.Right())
      Renderer::RenderLine(*info->get_Graphics(), style.get(), CPoint{x, client.Bottom()}, CPoint{x, client.Y()});
  }
}

void TCustomGanttChart::PaintBars(const Ref<IGanttDrawInfo>& info) {
  const CRectangle bounds = GetContentBounds();
  for (int32_t i = info->get_FirstRow(); i <= info->get_LastRow(); ++i) {
    Ref<IGanttRow> row = View_->GetRow(i);
    PaintRowBars(info, row, CRectangle(bounds.X() + XOffset_, row->get_Top(), bounds.Width(), row->get_Height()));
  }
}

// Draws in list order, so a later bar lies over an earlier one where they overlap.
void TCustomGanttChart::PaintRowBars(const Ref<IGanttDrawInfo>& info, const Ref<IGanttRow>& row,
                                     const CRectangle& rowRect) {
  Ref<IGanttbarList> bars = row->get_Bars();
  const CRectangle drawClip = info->get_ClipRectangle();
  for (int32_t i = 0; i < bars->Count(); ++i) {
    Ref<IGanttBar> bar = bars->get_Item_bar(i);
    if (bar->get_State().Contains(GanttbarState_Hidden)) continue;
    // A bar with a hidden parent, such as a progress bar, goes with it. Only the direct parent is
    // looked at.
    if (IGanttBar* parent = bar->get_Parent(); parent && parent->get_State().Contains(GanttbarState_Hidden)) continue;
    // The clip's x is in content coordinates, but its y counts from the top of the row. The
    // location that comes back does the same, so the row's y is added when the image is drawn.
    CRectangle clip(drawClip.X(), 0, drawClip.Width(), rowRect.Height());
    Ref<IStyle> style = bar->get_Style();
    if (style)
      if (Ref<IShadow> shadow = style->get_Shadow(); shadow && shadow->Showing() && shadow->get_OffsetX() != 0) {
        // A bar just outside the clip can still throw its shadow into it. With an offset of -4, a
        // clip from x 100 with width 50 becomes one from 96 with width 58.
        const int32_t grow = std::abs(shadow->get_OffsetX());
        clip = CRectangle(clip.X() - grow, clip.Y(), clip.Width() + 2 * grow, clip.Height());
      }
    CPoint location;
    Ref<CBitmap> image = CreateBarImage(bar, clip, location, rowRect.Height());
    if (image) Renderer::RenderImage(*info->get_Graphics(), style.get(), location.X, rowRect.Y() + location.Y, *image);
  }
}

void TCustomGanttChart::PaintOutsideProjectDates(const Ref<IGanttDrawInfo>& info) {
  const CDateTime start = BackgroundOptions_->get_ProjectStartDate();
  const CDateTime end = BackgroundOptions_->get_ProjectEndDate();
  // A date with zero ticks counts as not set. Each side is shaded on its own, so one date is
  // enough.
  if ((start.Ticks() == 0 && end.Ticks() == 0) || !HasCss(BackgroundOptions_->get_OutsideProjectDatesCss()) ||
      !HasActiveTimebar())
    return;
  // Kept in the options after the first lookup, so later paints reuse it.
  if (!BackgroundOptions_->get_OutsideProjectDatesStyle())
    BackgroundOptions_->set_OutsideProjectDatesStyle(
        GetStyle(BackgroundOptions_->get_OutsideProjectDatesCss(), CObject()));
  Ref<IStyle> style = BackgroundOptions_->get_OutsideProjectDatesStyle();
  if (!style) return;
  const CRectangle clip = info->get_ClipRectangle();
  if (start.Ticks() != 0) {
    const int32_t x = ContentX(start);
    // Shades from the clip's left edge up to the start date: with the clip at 100 and the date at
    // 160, the strip is 60 wide.
    if (x >= clip.X())
      Renderer::RenderBackground(*info->get_Graphics(), style.get(),
                                 CRectangle(clip.X(), clip.Y(), x - clip.X(), clip.Height()));
  }
  if (end.Ticks() != 0) {
    const int32_t x = ContentX(end);
    if (x < clip.Right())
      Renderer::RenderBackground(*info->get_Graphics(), style.get(),
                                 CRectangle(x, clip.Y(), clip.Right() - x, clip.Height()));
  }
}

// --- current-time line ---

Ref<IMarker> TCustomGanttChart::CurrentTimeMarker() {
  // The index is used only after HasCurrentTimeMarker has agreed, so callers get null when there
  // is no such marker.
  if (!Markers_ || !Markers_->HasCurrentTimeMarker()) return nullptr;
  return Markers_->get_Items()->get_Item_marker(Markers_->get_CurrentTimeMarker());
}

// Forgets the position first and then asks for a repaint of the 5 pixels around the line, x - 2 to
// x + 2. The repaint restores the picture there, because WmPaint draws no line without a position.
void TCustomGanttChart::EraseCurrentTimeMarker() {
  if (MarkerTimePosition_ == NoMarkerPosition) return;
  const int32_t x = MarkerTimePosition_ - XOffset_;
  MarkerTimePosition_ = NoMarkerPosition;
  viewport()->update(x - 2, 0, 5, viewport()->height());
}

// Draws nothing itself: it moves the stored position and invalidates the old and the new strip,
// and WmPaint then draws the line.
void TCustomGanttChart::UpdateCurrentTimeMarker() {
  // The marker list or its index may have changed without telling the chart.
  Ref<IMarker> marker = CurrentTimeMarker();
  if (!marker) {
    EraseCurrentTimeMarker();
    return;
  }
  // During a drag the line stays where it is. A marker that has gone is erased even then, since
  // that test comes first.
  if (DragObjectOverControl_ || !HasActiveTimebar()) return;
  const int32_t x = Timebar_->DateTime2X(CDateTime::Now());
  const CRectangle client = get_ClientRectangle();
  if (x < client.X() || x >= client.Right()) {
    EraseCurrentTimeMarker();
    return;
  }
  // Now is still on the same pixel, so no repaint is needed.
  if (x + XOffset_ == MarkerTimePosition_) return;
  EraseCurrentTimeMarker();
  if (!marker->get_Style()) marker->set_Style(GetStyle(marker->get_Css(), CObject::FromInterface(marker)));
  Ref<IStyle> style = marker->get_Style();
  if (!style || !style->get_visibility()) return;
  // Stored as a content x, so that a later change of XOffset_ moves the line along with the
  // picture.
  MarkerTimePosition_ = x + XOffset_;
  viewport()->update(x - 2, 0, 5, viewport()->height());
}

void TCustomGanttChart::WmPaint(TMessage& message) {
  TCssControl::WmPaint(message);
  // The message carries the painter's pointer as an integer; without one there is nothing to draw
  // on.
  auto* painter = reinterpret_cast<QPainter*>(message.WParam);
  if (!painter) return;
  Ref<IMarker> marker = MarkerTimePosition_ != NoMarkerPosition ? CurrentTimeMarker() : nullptr;
  if ((!marker || !marker->get_Style()) && DragFeedback_.empty()) return;
  // The line and the drag feedback lie over the copied picture, so a paint never wipes them
  // and a scroll moves the line.
  std::unique_ptr<CGraphics> graphics = CGraphics::FromHdc(painter);
  if (marker && marker->get_Style()) {
    const int32_t x = MarkerTimePosition_ - XOffset_;
    const CRectangle client = get_ClientRectangle();
    Renderer::RenderLine(*graphics, marker->get_Style().get(), CPoint{x, client.Bottom()}, CPoint{x, client.Y()});
  }
  // Drawn last, so the drag feedback covers the current-time line.
  for (const FeedbackItem& item : DragFeedback_) graphics->DrawImage(*item.Image, item.Rectangle);
}

}  // namespace zelqo
