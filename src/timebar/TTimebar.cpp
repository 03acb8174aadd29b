/*
 * Keeps a time axis consistent: which scale is shown, which of its bands controls the pixel
 * mapping, and at which date the axis begins. Changes of configuration, scale or index go to
 * UpdateLayout, which picks the controlling band, drops the cached heights and border offset,
 * realigns Date_ and raises the layout events. The mapping and zoom methods then work from that
 * band, Date_ and the border offset. Until a layout has found a band, Align returns dates
 * unchanged, TickCount gives 0 and the pixel mappings throw.
 */
#include "timebar/TTimebar.h"

#include <algorithm>

#include "css/TStyleSelector.h"
#include "framework/componentmodel/PropertyChangedEventArgs.h"
#include "framework/system/CException.h"
#include "framework/system/DateExtensions.h"
#include "platform/StoredProperties.h"

namespace zelqo {

TTimebar::TTimebar(QWidget* parent) : TCssControl(parent), Date_(CDateTime::Now()) {
  SetStyle(ControlStyles_UserPaint | ControlStyles_Selectable | ControlStyles_ResizeRedraw |
               ControlStyles_AllPaintingInWmPaint,
           true);
  get_Scrollbars()->set_Visible(ScrollStyleFlag::ScrollStyle_None);
  // Only the height is flagged as specified, so the zeros for position and width are placeholders
  // and change nothing.
  SetBoundsCore(0, 0, 0, 40, BoundsSpecified::Height);
}

TTimebar::~TTimebar() {
  set_Configuration(nullptr);
  // Must run before ActiveScale_ is cleared, because the notifier to unsubscribe from is found
  // through that field.
  ListenToScale(false);
  ActiveScale_ = nullptr;
}

// Needed only for an explicit scale: scales inside the configuration report their changes through
// its collection-changed event.
void TTimebar::ListenToScale(bool listen) {
  Ref<INotifyPropertyChanged> notifier = Query<INotifyPropertyChanged>(ActiveScale_);
  if (!notifier) return;
  if (listen)
    notifier->get_PropertyChanged()->Add(ScaleHandler());
  else
    notifier->get_PropertyChanged()->Remove(ScaleHandler());
}

Ref<IInterface> TTimebar::QueryInterface(const GUID& iid) {
  if (iid == ITimebar::IID) return Ref<IInterface>::Retain(static_cast<ITimebar*>(this));
  return TCssControl::QueryInterface(iid);
}

CString TTimebar::ToString() { return CString(Name()); }

// --- configuration and scale ---

void TTimebar::set_Configuration(TTimebarConfiguration* value) {
  // Detaching before attaching means that setting the same configuration again still leaves a
  // single subscription.
  if (Configuration_) {
    Configuration_->RemoveFreeNotification(this);
    Configuration_->get_CollectionChanged()->Remove(ConfigurationHandler());
  }
  Configuration_ = value;
  if (Configuration_) {
    Configuration_->get_CollectionChanged()->Add(ConfigurationHandler());
    // Asks for the opRemove call in Notification, which clears the plain pointer when the
    // configuration is freed first.
    Configuration_->FreeNotification(this);
  }
  UpdateLayout();
}

void TTimebar::Notification(platform::TComponent* component, platform::TOperation operation) {
  TCssControl::Notification(component, operation);
  if (operation == platform::TOperation::opRemove && Configuration_ &&
      component == static_cast<platform::TComponent*>(Configuration_)) {
    // It is going: nothing of it may be called any more.
    Configuration_ = nullptr;
    Invalidate();
  }
}

void TTimebar::set_ScaleIndex(int32_t value) {
  // With five scales, 9 becomes 4; with an empty list any index from 0 up becomes -1. Without a
  // configuration the value is stored as given, so the index may be set before the configuration.
  if (Configuration_) value = std::min(value, Configuration_->get_Scales()->Count() - 1);
  if (value == ScaleIndex_) return;
  ScaleIndex_ = value;
  UpdateLayout();
}

bool TTimebar::HasActiveScale() {
  if (ActiveScale_) return true;
  // An index past the end, as after scales were removed from the configuration, counts as no
  // active scale instead of failing.
  return Configuration_ && ScaleIndex_ != -1 && ScaleIndex_ < Configuration_->get_Scales()->Count();
}

Ref<ITimescale> TTimebar::get_ActiveScale() {
  // An explicit scale takes precedence over the one chosen by index.
  if (ActiveScale_) return ActiveScale_;
  if (!HasActiveScale()) throw CException(CString(u"No active scale"));
  return Configuration_->get_Scales()->get_Item_scale(ScaleIndex_);
}

void TTimebar::set_ActiveScale(const Ref<ITimescale>& value) {
  if (!HasActiveScale() || get_ActiveScale().get() == value.get()) return;
  // Unsubscribing must come before the assignment and subscribing after it, since ListenToScale
  // acts on whatever ActiveScale_ holds at that moment.
  ListenToScale(false);
  ActiveScale_ = value;
  ScaleIndex_ = -1;
  ListenToScale(true);
  UpdateLayout();
}

void TTimebar::ConfigurationChanged(TObject*, NotifyCollectionChangedEventArgs*) { UpdateLayout(); }

void TTimebar::ScaleChanged(TObject*, PropertyChangedEventArgs*) { UpdateLayout(); }

// --- layout ---

int32_t TTimebar::get_BorderOffset() {
  // -1 marks a value not yet computed; clamping the result at 0 keeps a negative offset from being
  // mistaken for that mark.
  if (BorderOffset_ < 0) {
    Ref<IStyle> style = get_Style();
    // Where the frame's content begins: margin, border and padding on the left.
    BorderOffset_ = style ? std::max(0, style->AdjustRectangle(CRectangle::Create(0, 0, 0, 0), false).X()) : 0;
  }
  return BorderOffset_;
}

int32_t TTimebar::get_FixedHeight() {
  if (FixedHeight_ < 0) ComputeFixedHeights();
  return FixedHeight_;
}

int32_t TTimebar::get_FixedBands() {
  // FixedHeight_ is the marker for both cached values, because 0 is a valid number of fixed bands.
  if (FixedHeight_ < 0) ComputeFixedHeights();
  return FixedBands_;
}

// Bands of height 20, -1 and 15 give FixedHeight_ 35 and FixedBands_ 2. Both are zeroed first, so
// without an active scale they count as computed until the next reset.
void TTimebar::ComputeFixedHeights() {
  FixedHeight_ = 0;
  FixedBands_ = 0;
  if (!HasActiveScale()) return;
  Ref<ITimescaleBandList> bands = get_ActiveScale()->get_Bands();
  for (int32_t i = 0; i < bands->Count(); ++i) {
    const int32_t height = bands->get_Item_band(i)->get_Height();
    if (height == -1) continue;
    FixedHeight_ += height;
    ++FixedBands_;
  }
}

int32_t TTimebar::SharedBandHeight(int32_t contentHeight, int32_t bandCount) {
  const int32_t sharing = bandCount - get_FixedBands();
  // With one fixed band of 20 among three bands, a content height of 101 gives (101 - 20) / 2 = 40
  // for each of the other two; the odd pixel is dropped by the integer division.
  return sharing > 0 ? (contentHeight - get_FixedHeight()) / sharing : 0;
}

void TTimebar::OnCssPropertyChanged(TObject* sender, PropertyChangedEventArgs* e) {
  // The caches are dropped before the base class reacts, so whatever it sets off computes them
  // from the new style.
  BorderOffset_ = -1;
  FixedHeight_ = -1;
  TCssControl::OnCssPropertyChanged(sender, e);
}

Ref<IStyleSelector> TTimebar::GetStyleSelector() {
  return MakeRef<TStyleSelector>(CString(u"timebar"), get_Css()->get_CssClass(), CString(), get_Css()->get_CssStyle(),
                                 CObject());
}

void TTimebar::UpdateLayout() {
  if (UpdateCount_ > 0 || !HasActiveScale()) return;
  Ref<ITimescaleBandList> bands = get_ActiveScale()->get_Bands();
  // The finest band is the one whose first step from the smallest date ends first.
  CDateTime best = CDateTime::MaxValue();
  for (int32_t i = 0; i < bands->Count(); ++i) {
    Ref<ITimescaleBand> band = bands->get_Item_band(i);
    const CDateTime step = DateAdd(CDateTime::MinValue(), band->get_Scale(), EffectiveCount(band->get_Count()), 1);
    // Count matters as well as unit: a 12-hour step beats one day, a 48-hour step does not. On a
    // tie the earlier band stays.
    if (step < best) {
      best = step;
      ControllingBand_ = band;
    }
  }
  BorderOffset_ = -1;
  FixedHeight_ = -1;
  Invalidate();
  // Comes last, so that handlers asking for positions already get the new band and fresh offsets.
  DoLayoutChanged();
}

void TTimebar::DoLayoutChanged() {
  // Realigns the current date to the possibly new band. Date events therefore come before the
  // layout events, which are raised even if the date stays or its change is cancelled.
  set_Date(Date_);
  if (LayoutChangedEvent_) LayoutChangedEvent_(this, EventArgs::Empty());
  if (LayoutChanged_) LayoutChanged_->Invoke(this, EventArgs::Empty());
}

void TTimebar::DefineProperties(platform::TFiler& filer) {
  TCssControl::DefineProperties(filer);
  // Reading goes through the setter, so a loaded configuration also gets its subscription and free
  // notification.
  platform::DefineStoredReference<TTimebarConfiguration>(
      filer, u"Configuration", Configuration_, [this](TTimebarConfiguration* value) { set_Configuration(value); });
  platform::DefineStoredInteger(filer, u"ScaleIndex", ScaleIndex_, -1, [this](int32_t v) { set_ScaleIndex(v); });
}

void TTimebar::Loaded() {
  TCssControl::Loaded();
  UpdateLayout();
}

void TTimebar::OnResize(EventArgs* e) {
  TCssControl::OnResize(e);
  Invalidate();
}

// --- dates ---

TimeAxisBand TTimebar::AxisBand() const {
  if (!ControllingBand_) throw CException(CString(u"No active scale"));
  return {ControllingBand_->get_Scale(), ControllingBand_->get_Count(), ControllingBand_->get_CellWidth()};
}

CDateTime TTimebar::Align(const CDateTime& date) const {
  if (!ControllingBand_) return date;
  return TruncDateToScale(date, ControllingBand_->get_Scale(), EffectiveCount(ControllingBand_->get_Count()),
                          ControllingBand_->get_Offset(), ControllingBand_->get_WeekStart());
}

void TTimebar::set_Date(const CDateTime& value) {
  // While loading, the date is kept unaligned and no event is raised; Loaded then starts the
  // layout that aligns it.
  if (IsLoading()) {
    Date_ = value;
    return;
  }
  CDateTime aligned = Align(value);
  // The aligned value is compared: on a day band, going from 09:00 to 17:00 of the date already
  // shown changes nothing and raises nothing.
  if (aligned == Date_) return;
  const CDateTime proposed = aligned;
  if (DoDateChanging(Date_, aligned)) return;
  // A handler may have put in a date from the middle of a cell, so it is aligned again, and may
  // then turn out to be the current date.
  if (aligned != proposed) {
    aligned = Align(aligned);
    if (aligned == Date_) return;
  }
  const CDateTime old = Date_;
  Date_ = aligned;
  Invalidate();
  DoDateChanged(old, aligned);
}

bool TTimebar::DoDateChanging(const CDateTime& oldDate, CDateTime& newDate) {
  if (!DateChangingEvent_ && !DateChanging_) return false;
  DateChangingEventArgs args(oldDate, newDate);
  if (DateChangingEvent_) {
    DateChangingEvent_(this, &args);
    // Cancelling in the published event ends the matter; the delegate's subscribers are not asked.
    if (args.get_Cancel()) return true;
  }
  if (DateChanging_) DateChanging_->Invoke(this, &args);
  newDate = args.get_NewDate();
  return args.get_Cancel();
}

void TTimebar::DoDateChanged(const CDateTime& oldDate, const CDateTime& newDate) {
  if (!DateChangedEvent_ && !DateChanged_) return;
  DateChangedEventArgs args(oldDate, newDate);
  if (DateChangedEvent_) DateChangedEvent_(this, &args);
  if (DateChanged_) DateChanged_->Invoke(this, &args);
}

void TTimebar::set_StartDate(const CDateTime& value) {
  if (value == StartDate_) return;
  StartDate_ = value;
  DoLayoutChanged();
}

void TTimebar::set_EndDate(const CDateTime& value) {
  if (value == EndDate_) return;
  EndDate_ = value;
  DoLayoutChanged();
}

Ref<IDateChangedDelegate> TTimebar::get_DateChanging() {
  if (!DateChanging_) DateChanging_ = MakeRef<DateChangedDelegate>();
  return DateChanging_;
}

Ref<IDateChangedDelegate> TTimebar::get_DateChanged() {
  if (!DateChanged_) DateChanged_ = MakeRef<DateChangedDelegate>();
  return DateChanged_;
}

Ref<EventHandler> TTimebar::get_LayoutChanged() {
  if (!LayoutChanged_) LayoutChanged_ = MakeRef<EventHandlerDelegate>();
  return LayoutChanged_;
}

void TTimebar::SetFollower(platform::TComponent* follower, const DateChangedEventHandler& dateChanged,
                           const EventHandlerProc& layoutChanged, bool follow) {
  if (follow) {
    get_DateChanged()->Add(dateChanged);
    get_LayoutChanged()->Add(layoutChanged);
    // The direction is the reverse of set_Configuration: here the follower is told when this
    // control goes.
    FreeNotification(follower);
  } else {
    get_DateChanged()->Remove(dateChanged);
    get_LayoutChanged()->Remove(layoutChanged);
    RemoveFreeNotification(follower);
  }
}

// --- mapping and zoom ---

CDateTime TTimebar::X2DateTime(int32_t x) { return XToDate(AxisBand(), Date_, get_BorderOffset(), x); }

// Both mappings read the band, Date_ and border offset on each call, so a stored x is out of date
// after a scroll, zoom or layout.
int32_t TTimebar::DateTime2X(const CDateTime& date) { return DateToX(AxisBand(), Date_, get_BorderOffset(), date); }

CDateTime TTimebar::Ticks2Date(const CDateTime& start, int32_t ticks) {
  const TimeAxisBand band = AxisBand();
  return DateAdd(start, band.Unit, EffectiveCount(band.Count), ticks);
}

int32_t TTimebar::TickCount(const CDateTime& start, const CDateTime& stop) {
  if (!ControllingBand_) return 0;
  return DateDiff(ControllingBand_->get_Scale(), EffectiveCount(ControllingBand_->get_Count()), start, stop);
}

void TTimebar::Zoom(int32_t delta, int32_t mousePosition) {
  if (!ControllingBand_) return;
  CDateTime anchor;
  // The date under the mouse has to be taken now, while the old scale and cell width still apply.
  if (mousePosition != -1) anchor = X2DateTime(mousePosition);
  const int32_t scaleCount = Configuration_ ? Configuration_->get_Scales()->Count() : -1;
  const ZoomChoice choice = ChooseZoom(delta, ControllingBand_->get_CellWidth(), ScaleIndex_, scaleCount);
  // The scale is switched before the width is set, because the layout it starts can replace
  // ControllingBand_, and the new width belongs to the new band.
  if (choice.ScaleIndex != ScaleIndex_) set_ScaleIndex(choice.ScaleIndex);
  ControllingBand_->set_CellWidth(choice.CellWidth);
  if (mousePosition == -1) return;
  const int32_t n = AnchorShift(mousePosition, DateTime2X(anchor), ControllingBand_->get_CellWidth());
  // A shift of 2 moves Date two steps earlier, which moves the drawn dates two cells to the right,
  // back towards the mouse; a negative shift moves it later.
  if (n != 0) set_Date(Ticks2Date(Date_, -n));
}

}  // namespace zelqo
