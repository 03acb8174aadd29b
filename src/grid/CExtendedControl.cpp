#include "grid/CExtendedControl.h"

#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cstdlib>

#include "forms/KeyCodes.h"
#include "forms/UnhandledException.h"
#include "framework/system/Exception.h"

namespace zelqo {

namespace {

// The platform's code of a bar action; -1 for none.
int32_t ScrollCodeOf(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
      return SB_LINEUP;
    case QAbstractSlider::SliderSingleStepAdd:
      return SB_LINEDOWN;
    case QAbstractSlider::SliderPageStepSub:
      return SB_PAGEUP;
    case QAbstractSlider::SliderPageStepAdd:
      return SB_PAGEDOWN;
    case QAbstractSlider::SliderMove:
      return SB_THUMBTRACK;
    case QAbstractSlider::SliderToMinimum:
      return SB_TOP;
    case QAbstractSlider::SliderToMaximum:
      return SB_BOTTOM;
    default:
      return -1;
  }
}

uint64_t ScrollWParam(int32_t code, int32_t position) {
  return static_cast<uint64_t>(static_cast<uint16_t>(code)) |
         (static_cast<uint64_t>(static_cast<uint16_t>(position)) << 16);
}

}  // namespace

CExtendedControl::CExtendedControl(QWidget* parent) : CControl(parent) {
  set_DoubleBuffered(false);
  set_BorderStyle(BorderStyleFlag::BorderStyle_Fixed3D);
  ScrollbarOptions_ = std::make_unique<TScrollBarOptions>(this);
  BufferedSurface_ = std::make_unique<TBufferedSurface>();
  // The surface covers the whole client area: nothing is erased before a paint.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAutoFillBackground(false);
  ConnectBar(horizontalScrollBar(), WM_HSCROLL);
  ConnectBar(verticalScrollBar(), WM_VSCROLL);
}

CExtendedControl::~CExtendedControl() = default;

TBufferedSurface* CExtendedControl::get_BufferedSurface() {
  ApplySurfaceSize();
  return BufferedSurface_.get();
}

void CExtendedControl::set_BufferedSurface(std::unique_ptr<TBufferedSurface> value) noexcept {
  BufferedSurface_ = std::move(value);
  PendingWidth_ = PendingHeight_ = 0;
}

void CExtendedControl::ConnectBar(QScrollBar* bar, uint32_t message) {
  QObject::connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar, message](int action) {
    const int32_t code = ScrollCodeOf(action);
    if (code < 0) return;
    const int32_t proposed = bar->sliderPosition();
    // A handler reads the dragged position as the track position; afterwards the control
    // decides the position: the bar keeps its value unless a handler set one.
    GuardQtEntry([&] { SendMessage(message, ScrollWParam(code, code == SB_THUMBTRACK ? proposed : 0), 0); });
    bar->setSliderPosition(bar->value());
  });
  QObject::connect(bar, &QAbstractSlider::sliderReleased, this, [this, bar, message] {
    GuardQtEntry([&] {
      SendMessage(message, ScrollWParam(SB_THUMBPOSITION, bar->sliderPosition()), 0);
      SendMessage(message, ScrollWParam(SB_ENDSCROLL, 0), 0);
    });
  });
}

// --- messages ---

void CExtendedControl::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_PAINT:
      WmPaint(m);
      m.Result = 0;
      break;
    case WM_ERASEBKGND:
      m.Result = 1;
      break;
    case WM_GETDLGCODE:
      if (IsInputKey(static_cast<int32_t>(m.WParam)))
        m.Result = m.WParam == static_cast<uint64_t>(VK_TAB) ? DLGC_WANTTAB : DLGC_WANTALLKEYS_CHARS;
      else
        m.Result = 0;
      break;
    case WM_HSCROLL:
      WmScroll(m, TScrollOrientation::HorizontalScroll);
      break;
    case WM_VSCROLL:
      WmScroll(m, TScrollOrientation::VerticalScroll);
      break;
    default:
      CControl::WndProc(m);
      break;
  }
}

void CExtendedControl::WmScroll(TMessage& m, TScrollOrientation orientation) {
  const int32_t code = static_cast<uint16_t>(m.WParam & 0xFFFF);
  const int32_t position = static_cast<int16_t>(static_cast<uint16_t>((m.WParam >> 16) & 0xFFFF));
  const auto type = code > static_cast<int32_t>(ScrollEventType::EndScroll) ? ScrollEventType::First
                                                                              : static_cast<ScrollEventType>(code);
  ScrollEventArgs e(type, -1, position, orientation);
  if (type == ScrollEventType::SmallIncrement) e.NewValue = 1;
  if (type == ScrollEventType::SmallDecrement) e.NewValue = -1;
  if (orientation == TScrollOrientation::HorizontalScroll)
    OnHScroll(&e);
  else
    OnVScroll(&e);
}

void CExtendedControl::OnHScroll(ScrollEventArgs*) {}

void CExtendedControl::OnVScroll(ScrollEventArgs*) {}

// --- painting ---

void CExtendedControl::WmPaint(TMessage& m) {
  auto* painter = reinterpret_cast<QPainter*>(m.WParam);
  const CRectangle client = get_ClientRectangle();
  // A painter handed in without a rectangle takes the whole picture.
  const QRect area = m.LParam ? *reinterpret_cast<const QRect*>(m.LParam)
                              : QRect(0, 0, client.Width(), client.Height());
  if (!painter || area.isEmpty()) return;
  if (PaintsHeld_) {
    if (BufferedSurface_)
      BufferedSurface_->BitBltToDC(painter, area.x(), area.y(), area.width(), area.height(), area.x(), area.y());
    return;
  }
  if (!BufferedSurface_) {
    BufferedSurface_ = std::make_unique<TBufferedSurface>();
    PendingWidth_ = PendingHeight_ = 0;
    if (!client.IsEmpty()) BufferedSurface_->Resize(client.Width(), client.Height());
  }
  ApplySurfaceSize();
  if (!BufferedSurface_->Updated() && BufferedSurface_->GdiPlusGraphics()) {
    // After scrolls alone only what they uncovered is painted, each strip clipped to it.
    const bool strips = PartlyStale_ && BufferedSurface_->Width() == client.Width() &&
                        BufferedSurface_->Height() == client.Height();
    std::vector<CRectangle> areas;
    if (strips) areas.swap(StaleAreas_);
    else areas.push_back(client);
    PartlyStale_ = false;
    StaleAreas_.clear();
    Painting_ = true;
    InvalidatedWhilePainting_ = false;
    ResizedWhilePainting_ = false;
    for (CRectangle area : areas) {
      area.Intersect(client);
      if (area.IsEmpty()) continue;
      BufferedSurface_->ClearRect(area);
      if (strips) BufferedSurface_->SetClip(area.X(), area.Y(), area.Width(), area.Height());
      try {
        PaintEventArgs e(BufferedSurface_->GdiPlusGraphics(), area);
        OnPaint(&e);
      } catch (...) {
        Painting_ = false;
        if (strips) BufferedSurface_->ResetClip();
        throw;
      }
      if (strips) BufferedSurface_->ResetClip();
      // The whole picture is painted again anyway.
      if (InvalidatedWhilePainting_ || ResizedWhilePainting_) break;
    }
    Painting_ = false;
    BufferedSurface_->SetUpdated(!InvalidatedWhilePainting_ && !ResizedWhilePainting_);
    if (ResizedWhilePainting_) DeferSurfaceResize();
    if (!BufferedSurface_->Updated()) viewport()->update();
  }
  BufferedSurface_->BitBltToDC(painter, area.x(), area.y(), area.width(), area.height(), area.x(), area.y());
  WaitingForPaint_ = false;
}

void CExtendedControl::set_PaintsHeld(bool value) {
  if (PaintsHeld_ == value) return;
  PaintsHeld_ = value;
  if (!value) viewport()->update();
}

void CExtendedControl::MarkStale() {
  if (BufferedSurface_) BufferedSurface_->SetUpdated(false);
  PartlyStale_ = false;
  StaleAreas_.clear();
  if (Painting_) InvalidatedWhilePainting_ = true;
}

void CExtendedControl::InvalidateScrolled(const CRectangle& rect) {
  if (rect.IsEmpty()) return;
  if (Painting_ || !BufferedSurface_ || !PartlyStale_) {
    Invalidate();
    return;
  }
  AddStaleArea(rect);
  viewport()->update(QRect(rect.X(), rect.Y(), rect.Width(), rect.Height()));
}

void CExtendedControl::AddStaleArea(CRectangle rect) {
  const auto area = [](const CRectangle& r) { return int64_t{r.Width()} * r.Height(); };
  // A rectangle that overlaps or continues another joins it when their union covers no more.
  for (size_t i = 0; i < StaleAreas_.size();) {
    const CRectangle joined = CRectangle::Union(StaleAreas_[i], rect);
    if (area(joined) <= area(StaleAreas_[i]) + area(rect)) {
      rect = joined;
      StaleAreas_.erase(StaleAreas_.begin() + static_cast<std::ptrdiff_t>(i));
      i = 0;
    } else {
      ++i;
    }
  }
  StaleAreas_.push_back(rect);
}

void CExtendedControl::Invalidate() {
  MarkStale();
  CControl::Invalidate();
}

void CExtendedControl::Invalidate(const CRectangle& rect) {
  MarkStale();
  viewport()->update(QRect(rect.X(), rect.Y(), rect.Width(), rect.Height()));
}

void CExtendedControl::ScrollClientArea(int32_t dx, int32_t dy, const CRectangle& clip) {
  const CRectangle client = get_ClientRectangle();
  if (std::abs(dx) >= client.Width() || std::abs(dy) >= client.Height() || (dx != 0 && dy != 0)) {
    Invalidate();
    return;
  }
  // A picture that is whole, or stale only where earlier scrolls uncovered it, keeps all
  // but the strip this one uncovers; anything else is painted whole.
  const bool keeps = !Painting_ && PendingWidth_ == 0 && BufferedSurface_ &&
                     (BufferedSurface_->Updated() || PartlyStale_) && BufferedSurface_->Width() == client.Width() &&
                     BufferedSurface_->Height() == client.Height();
  std::vector<CRectangle> stale;
  if (keeps && PartlyStale_) stale.swap(StaleAreas_);
  MarkStale();
  ApplySurfaceSize();
  if (BufferedSurface_) BufferedSurface_->Scroll(dx, dy, clip);
  if (keeps) {
    PartlyStale_ = true;
    for (CRectangle area : stale) {
      area.Offset(dx, dy);
      area.Intersect(client);
      if (!area.IsEmpty()) AddStaleArea(area);
    }
    AddStaleArea(dx > 0   ? CRectangle(0, 0, dx, client.Height())
                 : dx < 0 ? CRectangle(client.Width() + dx, 0, -dx, client.Height())
                 : dy > 0 ? CRectangle(0, 0, client.Width(), dy)
                          : CRectangle(0, client.Height() + dy, client.Width(), -dy));
  }
  viewport()->scroll(dx, dy);
}

void CExtendedControl::OnResize(EventArgs*) {
  ZELQO_ASSERT(BufferedSurface_ != nullptr);
  if (Painting_)
    ResizedWhilePainting_ = true;
  else
    DeferSurfaceResize();
}

void CExtendedControl::DeferSurfaceResize() {
  const CRectangle client = get_ClientRectangle();
  if (client.Width() <= 0 || client.Height() <= 0) return;
  if (PendingWidth_ == 0) {
    KeptWidth_ = BufferedSurface_->Width();
    KeptHeight_ = BufferedSurface_->Height();
  }
  PendingWidth_ = client.Width();
  PendingHeight_ = client.Height();
  KeptWidth_ = std::min(KeptWidth_, PendingWidth_);
  KeptHeight_ = std::min(KeptHeight_, PendingHeight_);
}

void CExtendedControl::ApplySurfaceSize() {
  if (PendingWidth_ == 0 || !BufferedSurface_) return;
  BufferedSurface_->ResizeKeeping(PendingWidth_, PendingHeight_, KeptWidth_, KeptHeight_);
  PendingWidth_ = PendingHeight_ = 0;
}

void CExtendedControl::scrollContentsBy(int, int) {}

// --- window ---

CreateParams* CExtendedControl::GetCreateParams() {
  CreateParams* cp = CControl::GetCreateParams();
  cp->style |= ScrollbarOptions_ ? ScrollbarOptions_->GetWindowStyle() : 0;
  cp->style &= ~WS_BORDER;
  if (get_BorderStyle() == BorderStyleFlag::BorderStyle_FixedSingle)
    cp->style |= WS_BORDER;
  else if (get_BorderStyle() == BorderStyleFlag::BorderStyle_Fixed3D)
    cp->exStyle |= WS_EX_CLIENTEDGE;
  return cp;
}

void CExtendedControl::CreateWindowHandle() {
  ApplyBorder();
  ApplyBar(SB_HORZ);
  ApplyBar(SB_VERT);
  CControl::CreateWindowHandle();
}

void CExtendedControl::ApplyBorder() {
  const CreateParams* cp = GetCreateParams();
  if (cp->style & WS_BORDER) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
  } else if (cp->exStyle & WS_EX_CLIENTEDGE) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  } else {
    setFrameStyle(QFrame::NoFrame);
  }
}

bool CExtendedControl::BarNamed(int32_t bar) {
  return (GetCreateParams()->style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) != 0;
}

int32_t CExtendedControl::LargestPosition(const BarState& state) const noexcept {
  const int32_t page = static_cast<int32_t>(state.Page);
  return std::max(state.Min, state.Max - (page > 0 ? page - 1 : 0));
}

void CExtendedControl::ApplyBar(int32_t bar) {
  const BarState& state = Bars_[bar];
  QScrollBar* widget = bar == SB_VERT ? verticalScrollBar() : horizontalScrollBar();
  const int32_t largest = LargestPosition(state);
  const bool nothingToScroll = largest <= state.Min;
  Qt::ScrollBarPolicy policy = Qt::ScrollBarAlwaysOff;
  if (BarNamed(bar)) policy = nothingToScroll && state.DisableNoScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
  widget->setRange(state.Min, largest);
  if (state.Page > 0) widget->setPageStep(static_cast<int>(state.Page));
  widget->setValue(state.Pos);
  widget->setEnabled(!nothingToScroll);
  if (bar == SB_VERT)
    setVerticalScrollBarPolicy(policy);
  else
    setHorizontalScrollBarPolicy(policy);
}

int32_t CExtendedControl::SetScrollInfo(int32_t bar, const SCROLLINFO& info, bool) {
  if (bar != SB_HORZ && bar != SB_VERT) return 0;
  BarState& state = Bars_[bar];
  if (info.fMask & SIF_RANGE) {
    state.Min = info.nMin;
    state.Max = info.nMax;
  }
  if (info.fMask & SIF_PAGE) state.Page = info.nPage;
  if (info.fMask & SIF_POS) state.Pos = info.nPos;
  state.DisableNoScroll = (info.fMask & SIF_DISABLENOSCROLL) != 0;
  state.Pos = std::clamp(state.Pos, state.Min, LargestPosition(state));
  ApplyBar(bar);
  return state.Pos;
}

void CExtendedControl::SetRowScrollInfo(int32_t rowCount, int32_t fitting, int32_t topRow) {
  SCROLLINFO info;
  if (fitting < rowCount) {
    info.nMin = 0;
    info.nMax = rowCount - 1;
    info.nPage = static_cast<uint32_t>(fitting);
    info.nPos = std::max(topRow, 0);
  } else {
    info.nMin = 1;
    info.nMax = 1;
    info.nPage = 1;
    info.nPos = 0;
  }
  info.fMask = SIF_ALL;
  if (TScrollBarOptions::NamesVertical(ScrollbarOptions_->get_AlwaysVisible())) info.fMask |= SIF_DISABLENOSCROLL;
  SetScrollInfo(SB_VERT, info, true);
}

bool CExtendedControl::GetScrollInfo(int32_t bar, SCROLLINFO& info) const {
  if (bar != SB_HORZ && bar != SB_VERT) return false;
  const BarState& state = Bars_[bar];
  if (info.fMask & SIF_RANGE) {
    info.nMin = state.Min;
    info.nMax = state.Max;
  }
  if (info.fMask & SIF_PAGE) info.nPage = state.Page;
  if (info.fMask & SIF_POS) info.nPos = state.Pos;
  if (info.fMask & SIF_TRACKPOS)
    info.nTrackPos = (bar == SB_VERT ? verticalScrollBar() : horizontalScrollBar())->sliderPosition();
  return true;
}

}  // namespace zelqo
