// The time scale's hit test and the sizing of the controlling band's cells by dragging a
// cell border.
#include <algorithm>

#include "framework/system/DateExtensions.h"
#include "timebar/TTimebar.h"

namespace zelqo {

namespace {

// A border is hit this many pixels either side of it.
constexpr int32_t BorderReach = 4;

}  // namespace

// Works inwards from control to band to cell and returns what is filled in so far as soon as a
// level has no match, so callers must check HitPositions before using the other fields.
PMTimebarHitInfo TTimebar::HitTest(int32_t x, int32_t y) {
  PMTimebarHitInfo info;
  info.HitPoint = CPoint::Create(x, y);
  const CRectangle client = get_ClientRectangle();
  if (!client.Contains(x, y)) return info;
  info.HitPositions = TimebarHitPosition::FromInteger(TimebarHitPosition::InControl);
  if (!HasActiveScale()) return info;
  info.Scale = get_ActiveScale();
  Ref<ITimescaleBandList> bands = info.Scale->get_Bands();
  const int32_t count = bands->Count();
  if (count == 0 || !ControllingBand_) return info;
  const int32_t shared = SharedBandHeight(client.Height(), count);
  int32_t top = 0;
  for (int32_t i = 0; i < count && !info.Band; ++i) {
    Ref<ITimescaleBand> band = bands->get_Item_band(i);
    const int32_t height = band->get_Height() == -1 ? shared : band->get_Height();
    if (top <= y && y < top + height) {
      info.Band = band;
      info.HitPositions = info.HitPositions | TimebarHitPosition::FromInteger(TimebarHitPosition::InBand);
      info.BandRect = CRectangle::Create(client.X(), top, client.Width(), height);
    }
    top += height;
  }
  if (!info.Band) return info;

  const Scale unit = info.Band->get_Scale();
  const int32_t bandCount = EffectiveCount(info.Band->get_Count());
  const Scale major = ControllingBand_->get_Scale();
  const int32_t majorCount = EffectiveCount(ControllingBand_->get_Count());
  // The walk begins with the cell that holds Date_, which can start left of the band: with weeks
  // from Monday and Date_ on a Wednesday, cellX is two days negative.
  CDateTime cell = TruncDateToScale(Date_, unit, bandCount, info.Band->get_Offset(), info.Band->get_WeekStart());
  int32_t cellX = DateTime2X(cell);
  for (int32_t i = 1; cellX < info.BandRect.Right(); ++i) {
    const CDateTime next = DateAdd(cell, unit, bandCount, 1);
    const int32_t nextX = DateTime2X(next);
    // Half-open ranges give a border to the cell on its left. For a cell from 30 to 60, x 34 to 55
    // is inside and 56 to 63 is on the border, while 64 is inside the next cell. Cells of 8 px or
    // less have no inside.
    const bool inside = cellX + BorderReach <= x && x < nextX - BorderReach;
    const bool onBorder = !inside && nextX - BorderReach <= x && x < nextX + BorderReach;
    if (inside || onBorder) {
      info.CellRect = CRectangle::Create(cellX, info.BandRect.Y(), nextX - cellX, info.BandRect.Height());
      // Counts controlling cells from Date_ to the hit cell's right border, also when the hit band
      // is a coarser one; OnMouseMove divides the mouse position by this count.
      const int32_t steps = DateDiff(major, majorCount, Date_, X2DateTime(nextX));
      if (inside) {
        info.HitPositions = info.HitPositions | TimebarHitPosition::FromInteger(TimebarHitPosition::InCell);
        info.MajorCells = steps;
      } else {
        info.HitPositions = info.HitPositions | TimebarHitPosition::FromInteger(TimebarHitPosition::OnCellBorder);
        info.ScaleCells = i;
        info.MajorCells = std::max(1, steps);
      }
      break;
    }
    // Both ends clamped far outside: nothing further can be hit.
    if (nextX <= cellX) break;
    cellX = nextX;
    cell = next;
  }
  return info;
}

void TTimebar::OnMouseDown(MouseEventArgs* e) {
  if (HasActiveScale()) {
    const bool canFocus = isVisible() && isEnabled() && focusPolicy() != Qt::NoFocus;
    if (canFocus) Focus();
    // A control that can take the focus must have got it before a drag may start; one that cannot
    // take it sizes without.
    if ((!canFocus || hasFocus()) && e->Button() == MouseButtons::Left) {
      HitInfo_ = HitTest(e->X(), e->Y());
      if (HitInfo_.HitPositions.Has(TimebarHitPosition::OnCellBorder)) {
        ColSizing_ = true;
        // The drag goes on wherever the mouse moves until the button is released.
        if (viewport()->isVisible()) viewport()->grabMouse();
      }
    }
  }
  TCssControl::OnMouseDown(e);
}

void TTimebar::OnMouseMove(MouseEventArgs* e) {
  if (HasActiveScale() && ControllingBand_) {
    if (ColSizing_) {
      // Every cell of the controlling band takes the width that puts the border under the mouse.
      ControllingBand_->set_CellWidth(std::max(5, e->X() / std::max(1, HitInfo_.MajorCells)));
    } else {
      // Only hovering refreshes HitInfo_. During a drag it must keep the MajorCells of the press,
      // or the divisor would change while the cells are being resized.
      HitInfo_ = HitTest(e->X(), e->Y());
      set_Cursor(HitInfo_.HitPositions.Has(TimebarHitPosition::OnCellBorder) ? Cursors::SizeWE() : Cursors::Default());
    }
  }
  TCssControl::OnMouseMove(e);
}

void TTimebar::OnMouseUp(MouseEventArgs* e) {
  // The grab is skipped for a hidden viewport and another widget may hold the mouse, so it is
  // released only if it is this viewport's.
  if (ColSizing_ && QWidget::mouseGrabber() == viewport()) viewport()->releaseMouse();
  ColSizing_ = false;
  set_Cursor(Cursors::Default());
  TCssControl::OnMouseUp(e);
}

}  // namespace zelqo
