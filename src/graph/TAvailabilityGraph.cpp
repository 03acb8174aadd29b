/*
 * Connects the availability graph to its time scale, turns dates and units into pixels, and
 * handles its input, hints and form storage. The shown date belongs to the time scale: scrolling
 * and the wheel act on TimeBar_, and the handlers registered with it refresh the scroll bar and
 * ask for a repaint. Dates met on the way widen a remembered range, which serves as the target of
 * jumps to either end of the scroll bar. TimeBar_ may be null, and CalcX and X2DateTime do not
 * check for that, so they need a time scale to be set first.
 */
#include "graph/TAvailabilityGraph.h"

#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>

#include "css/TStyleSelector.h"
#include "css/TStyleSelectorList.h"
#include "framework/system/DateExtensions.h"
#include "forms/UnhandledException.h"
#include "platform/StoredProperties.h"
#include "platform/TPersistent.h"

namespace zelqo::graph {

namespace {

// How long a hint stays without a move.
constexpr int HintHideTimeoutMs = 10000;
// The scroll bar only steps the time scale: its thumb always sits in the middle.
constexpr int32_t ScrollRangeMax = 200;
constexpr int32_t ScrollMiddle = 50;

}  // namespace

TAvailabilityGraph::TAvailabilityGraph(QWidget* parent)
    : TCssControl(parent),
      BackGround_(std::make_unique<TBackgroundOptions>(this)),
      YAxHelper_(std::make_unique<TYAxHelper>(this)),
      XAxHelper_(std::make_unique<TXAxHelper>(this)),
      Lines_(std::make_unique<TAvailabilityGraphLines>(this)) {
  setFocusPolicy(Qt::TabFocus);
  resize(200, 200);
}

// Stops following the time scale first, because it holds handlers bound to this graph. The
// helpers, which were given a pointer to the graph, are then freed while the graph's other members
// still exist.
TAvailabilityGraph::~TAvailabilityGraph() {
  set_Timebar(nullptr);
  BackGround_.reset();
  YAxHelper_.reset();
  XAxHelper_.reset();
  Lines_.reset();
}

void TAvailabilityGraph::set_Options(TGraphOptions value) {
  if (Options_ == value) return;
  Options_ = value;
  Invalidate();
}

// Registers or removes the same pair of handlers, depending on listen. TimeBar_ must not be null
// here.
void TAvailabilityGraph::ListenToTimebar(bool listen) {
  TimeBar_->SetFollower(this, DateChangedEventHandler::Of<&TAvailabilityGraph::TimebarDateChanged>(this),
                  EventHandlerProc::Of<&TAvailabilityGraph::TimebarLayoutChanged>(this), listen);
}

// The old time scale has to be left before TimeBar_ changes, since ListenToTimebar works on the
// current pointer. Null just detaches. The remembered scroll range is kept and widened by the new
// scale's date, not restarted.
void TAvailabilityGraph::set_Timebar(TTimebar* value) {
  if (TimeBar_) ListenToTimebar(false);
  TimeBar_ = value;
  if (TimeBar_) {
    ListenToTimebar(true);
    WidenScrollRange(TimeBar_->get_Date());
  }
  Invalidate();
}

// Options and Timebar are read through their setters, so a loaded graph repaints and follows its
// time scale as if they had been set in code. HitMargin goes straight into its field because
// nothing is drawn from it here. The last argument for Lines leaves an empty collection out of the
// form.
void TAvailabilityGraph::DefineProperties(platform::TFiler& filer) {
  TCssControl::DefineProperties(filer);
  platform::DefineNestedProperties(filer, u"BackGround", *BackGround_);
  platform::DefineNestedProperties(filer, u"Xax", *XAxHelper_);
  platform::DefineNestedProperties(filer, u"Yax", *YAxHelper_);
  platform::DefineStoredInteger(filer, u"HitMargin", HitMargin_, 5, [this](int32_t v) { HitMargin_ = v; });
  platform::DefineStoredSet(filer, u"Options", Options_.Bits(), TGraphOptions{goGrid, goHSnap, goVSnap}.Bits(),
                            TGraphOptionNames, [this](uint32_t bits) {
                              set_Options(TGraphOptions::FromBits(static_cast<uint8_t>(bits)));
                            });
  platform::DefineNestedProperties(filer, u"Scrollbars", *get_Scrollbars());
  platform::DefineStoredReference<TTimebar>(filer, u"Timebar", TimeBar_, [this](TTimebar* t) { set_Timebar(t); });
  filer.DefineProperty(
      u"Lines", [this](platform::TReader& r) { r.ReadCollection(*Lines_); },
      [this](platform::TWriter& w) { w.WriteCollection(*Lines_); }, Lines_->Count() > 0);
}

void TAvailabilityGraph::Notification(platform::TComponent* component, platform::TOperation operation) {
  TCssControl::Notification(component, operation);
  // A time scale freed before the graph (a form frees its controls in any order).
  if (operation == platform::TOperation::opRemove && TimeBar_ &&
      component == static_cast<platform::TComponent*>(TimeBar_)) {
    // Cleared directly and not through set_Timebar, which would call SetFollower on a time scale
    // that is being destroyed.
    TimeBar_ = nullptr;
    Invalidate();
  }
}

// The first date becomes both ends; later ones can only push an end outwards. Dates of the 10th,
// the 5th and the 20th, in that order, leave the range at 5th to 20th.
void TAvailabilityGraph::WidenScrollRange(const CDateTime& date) {
  if (!ScrollRangeSet_) {
    ScrollRangeMin_ = date;
    ScrollRangeMax_ = date;
    ScrollRangeSet_ = true;
    return;
  }
  if (date < ScrollRangeMin_) ScrollRangeMin_ = date;
  if (date > ScrollRangeMax_) ScrollRangeMax_ = date;
}

void TAvailabilityGraph::TimebarDateChanged(TObject*, DateChangedEventArgs*) {
  UpdateHorizontalScrollBar();
  Invalidate();
}

// The update count doubles as a guard against re-entry: a layout change raised while the scroll
// bar is being refreshed returns at once. One arriving during a caller's own BeginUpdate is
// dropped, not replayed, as EndUpdate only counts down. Date changes are not held back this way.
void TAvailabilityGraph::TimebarLayoutChanged(TObject*, EventArgs*) {
  if (UpdateCount_ > 0) return;
  BeginUpdate();
  UpdateHorizontalScrollBar();
  Invalidate();
  EndUpdate();
}

void TAvailabilityGraph::UpdateHorizontalScrollBar() {
  const ScrollStyleFlag visible = get_Scrollbars()->get_Visible();
  // Leaving here also skips the widening below, so dates passed while the graph is hidden or
  // disabled do not enter the range by this route.
  if (!TScrollBarOptions::NamesHorizontal(visible) || !IsHandleCreated() || !isVisible() || !isEnabled() ||
      !HasActiveTimebar())
    return;
  WidenScrollRange(TimeBar_->get_Date());
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  // With this flag a bar that has nothing to scroll is shown disabled instead of being hidden.
  if (TScrollBarOptions::NamesHorizontal(get_Scrollbars()->get_AlwaysVisible())) info.fMask |= SIF_DISABLENOSCROLL;
  info.nMin = 0;
  info.nMax = ScrollRangeMax;
  const Ref<ITimescaleBand>& band = TimeBar_->get_ControllingBand();
  const int32_t cellWidth = band ? band->get_CellWidth() : 0;
  // The page is the number of whole cells that fit: a width of 700 with cells of 30 gives 23.
  // Without a band or a cell width it is 0, which avoids dividing by zero.
  info.nPage = static_cast<uint32_t>(cellWidth > 0 ? std::max(TimeBar_->width() / cellWidth, 0) : 0);
  info.nPos = ScrollMiddle;
  SetScrollInfo(SB_HORZ, info, true);
}

// Turns the scroll action into a signed number of steps of the controlling band, one for an arrow
// and a page of whole cells for the trough. First and Last jump to the ends of the remembered
// range instead and leave steps at 0, as do the types not listed, so they end at the check after
// the switch.
void TAvailabilityGraph::OnHScroll(ScrollEventArgs* e) {
  if (!HasActiveTimebar()) return;
  const Ref<ITimescaleBand>& band = TimeBar_->get_ControllingBand();
  if (!band) return;
  const int32_t page = band->get_CellWidth() > 0 ? TimeBar_->width() / band->get_CellWidth() : 0;
  int32_t steps = 0;
  switch (e->ScrollType) {
    case ScrollEventType::SmallDecrement: steps = -1; break;
    case ScrollEventType::SmallIncrement: steps = 1; break;
    case ScrollEventType::LargeDecrement: steps = -page; break;
    case ScrollEventType::LargeIncrement: steps = page; break;
    case ScrollEventType::First:
      if (ScrollRangeSet_) TimeBar_->set_Date(ScrollRangeMin_);
      UpdateHorizontalScrollBar();
      break;
    case ScrollEventType::Last:
      if (ScrollRangeSet_) TimeBar_->set_Date(ScrollRangeMax_);
      UpdateHorizontalScrollBar();
      break;
    default: break;
  }
  if (steps == 0) return;
  TimeBar_->set_Date(DateAdd(TimeBar_->get_Date(), band->get_Scale(), band->get_Count(), steps));
  // Puts the thumb back at its fixed position, so the next scroll starts from the same place.
  UpdateHorizontalScrollBar();
}

// With an axis position of 30, a date at x 50 on the time scale is drawn at 80; a zero or negative
// position adds nothing.
int32_t TAvailabilityGraph::CalcX(const CDateTime& date) {
  const int32_t ypos = YAxHelper_->get_Position();
  return TimeBar_->DateTime2X(date) + (ypos > 0 ? ypos : 0);
}

int32_t TAvailabilityGraph::CalcY(double units) {
  // From the x axis as painted: above a shown scroll bar.
  const QScrollBar* bar = horizontalScrollBar();
  // isVisibleTo asks whether the bar would show along with the graph, so the result is the same
  // before the graph itself is on screen. With height 200, a 15 pixel bar, the x axis at 20 and 40
  // pixels of units, y is 125; without the bar it is 140.
  const int32_t bottom = height() - (bar->isVisibleTo(this) ? bar->height() : 0);
  return bottom - XAxHelper_->get_Position() - YAxHelper_->CalcY(units);
}

// Expects an x of the time scale, without the axis offset that CalcX adds.
CDateTime TAvailabilityGraph::X2DateTime(int32_t x) { return TimeBar_->X2DateTime(x); }

Ref<IStyleSelector> TAvailabilityGraph::GetStyleSelector() {
  return MakeRef<TStyleSelector>(CString(u"graph"), get_Css()->get_CssClass(), CString(), get_Css()->get_CssStyle(),
                                 CObject());
}

// The chain runs from the outside in: the graph's selector first, then the element with the
// helper's class and style.
Ref<IStyle> TAvailabilityGraph::GetElementStyle(const char16_t* element, const Ref<ICssHelper>& css) {
  Ref<TStyleSelectorList> chain = MakeRef<TStyleSelectorList>();
  chain->Add(CObject::FromInterface(GetStyleSelector()));
  chain->Add(CObject::FromInterface(Ref<IStyleSelector>(MakeRef<TStyleSelector>(
      CString(element), css->get_CssClass(), CString(), css->get_CssStyle(), CObject()))));
  return DoLoadStyle(chain, CObject());
}

CString TAvailabilityGraph::GetToolTip(const Ref<IGraphHitInfo>& hitInfo) {
  if (!ToolTipNeededEvent_) return CString();
  // The arguments live on the stack, so a handler must set its text before returning and must not
  // keep the pointer.
  ToolTipNeededEventArgs args(hitInfo);
  ToolTipNeededEvent_(this, &args);
  return args.get_ToolTip();
}

// text stays empty when hints are off or the handler gives none; the event is then ignored and a
// hint still showing is hidden. The hit is in viewport coordinates, the hint's place in screen
// coordinates. Returning true keeps the base class from handling the event as well.
bool TAvailabilityGraph::viewportEvent(QEvent* e) {
  if (e->type() != QEvent::ToolTip) return TCssControl::viewportEvent(e);
  auto* help = static_cast<QHelpEvent*>(e);
  CString text;
  if (get_ShowHint())
    GuardQtEntry([&] { text = GetToolTip(MakeRef<TGraphHitInfo>(CPoint{help->pos().x(), help->pos().y()})); });
  if (CString::IsNullOrEmpty(text)) e->ignore();
  DisplayHint(help->globalPos(), text, HintHideTimeoutMs);
  return true;
}

void TAvailabilityGraph::DisplayHint(const QPoint& globalPos, const CString& text, int hideAfterMs) {
  if (CString::IsNullOrEmpty(text)) {
    QToolTip::hideText();
    return;
  }
  QToolTip::showText(globalPos, QString::fromStdU16String(std::u16string(text.View())), viewport(), QRect(), hideAfterMs);
}

void TAvailabilityGraph::OnMouseDown(MouseEventArgs* e) {
  TCssControl::OnMouseDown(e);
  // The focus policy covers the Tab key only, so a click has to take the focus explicitly.
  Focus();
}

void TAvailabilityGraph::OnMouseWheel(HandledMouseEventArgs* e) {
  TCssControl::OnMouseWheel(e);
  // One notch is 120.
  if (TimeBar_) TimeBar_->Zoom(e->Delta() / 120, e->X());
}

void TAvailabilityGraph::OnResize(EventArgs* e) {
  UpdateHorizontalScrollBar();
  // CalcY measures from the bottom edge, so a new height moves the whole plot and not just the
  // uncovered strip.
  Invalidate();
  TCssControl::OnResize(e);
}

}  // namespace zelqo::graph
