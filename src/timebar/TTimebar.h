// TTimebar: the time scale, a styled control that shows the active scale of a shared
// configuration as horizontal bands of date cells and owns the mapping between dates and
// x positions. The Gantt chart and the graphs place everything by time through it.
//
//   timebar->set_Configuration(configuration);
//   timebar->set_ScaleIndex(1);                    // the day scale
//   int32_t x = timebar->DateTime2X(task->get_Start());
//
// The controlling band (the band of the active scale with the finest unit) fixes the pixels
// per day, the unit Date snaps to and the unit of scrolling (Ticks2Date, TickCount). Every
// change of the configuration lays the control out again: it chooses the controlling band,
// re-aligns Date (raising DateChanging/DateChanged when it moves) and raises LayoutChanged.
// Its look comes from the style sheet: the element "timebar", a band's strip as class
// "band", a cell as class "cell" (TTimebarPaint.cpp).
//
// Lifetime: belongs to its Qt parent; holds the configuration by plain pointer with free
// notification. Thread rules: GUI thread only.
#pragma once

#include "css/IStyle.h"
#include "drawing/CGraphics.h"
#include "grid/TCssControl.h"
#include "timebar/TTimebarConfiguration.h"
#include "timebar/TimeAxis.h"
#include "timebar/TimebarEvents.h"
#include "timebar/TimebarIntf.h"

namespace zelqo {

// The result of a hit test.
struct PMTimebarHitInfo {
  Ref<ITimescale> Scale;
  Ref<ITimescaleBand> Band;
  CRectangle BandRect;
  CRectangle CellRect;
  TimebarHitPosition HitPositions;
  CPoint HitPoint;
  // 1-based number of the cell whose right border was hit.
  int32_t ScaleCells = 0;
  // Steps of the controlling band from Date to the hit border or cell end.
  int32_t MajorCells = 0;
};

class TTimebar : public TCssControl, public virtual ITimebar {
 public:
  // 40 pixels high, no scroll bars; Date is now, no configuration, no scale.
  explicit TTimebar(QWidget* parent = nullptr);
  ~TTimebar() override;

  TTimebarConfiguration* get_Configuration() const noexcept override { return Configuration_; }
  void set_Configuration(TTimebarConfiguration* value) override;
  int32_t get_ScaleIndex() const noexcept override { return ScaleIndex_; }
  // Lowered to the last scale of the configuration; -1 shows none.
  void set_ScaleIndex(int32_t value) override;
  bool HasActiveScale();
  // CException "No active scale" when none is.
  Ref<ITimescale> get_ActiveScale() override;
  // A scale outside the configuration; acts only while a scale is active.
  void set_ActiveScale(const Ref<ITimescale>& value);
  // Null until a layout found one.
  const Ref<ITimescaleBand>& get_ControllingBand() const noexcept override { return ControllingBand_; }

  CDateTime get_Date() const noexcept override { return Date_; }
  // Aligned to the controlling band's cell; raises DateChanging and DateChanged.
  void set_Date(const CDateTime& value) override;
  // The period that labels may refer to.
  CDateTime get_StartDate() const noexcept override { return StartDate_; }
  void set_StartDate(const CDateTime& value) override;
  CDateTime get_EndDate() const noexcept override { return EndDate_; }
  void set_EndDate(const CDateTime& value) override;
  bool get_UserCanEdit() const noexcept override { return UserCanEdit_; }
  void set_UserCanEdit(bool value) noexcept override { UserCanEdit_ = value; }

  // Sum and number of the bands of fixed height; recomputed at every layout.
  int32_t get_FixedHeight() override;
  int32_t get_FixedBands() override;
  // x of the left border of the time axis: margin, border and padding of the control's
  // style; recomputed when the style is reset.
  int32_t get_BorderOffset();

  void set_DateChangingEvent(const DateChangedEventHandler& h) { DateChangingEvent_ = h; }
  void set_DateChangedEvent(const DateChangedEventHandler& h) { DateChangedEvent_ = h; }
  void set_LayoutChangedEvent(const EventHandlerProc& h) { LayoutChangedEvent_ = h; }
  // Created on first read.
  Ref<IDateChangedDelegate> get_DateChanging() override;
  Ref<IDateChangedDelegate> get_DateChanged() override;
  Ref<EventHandler> get_LayoutChanged() override;
  // A control that follows the time scale (the Gantt chart, a graph) attaches its date-changed
  // and layout-changed handlers and asks to hear when the time scale is freed (follow true),
  // or detaches all three (follow false).
  void SetFollower(platform::TComponent* follower, const DateChangedEventHandler& dateChanged,
                   const EventHandlerProc& layoutChanged, bool follow);

  // Mappings of the controlling band; callers use them while a scale is active.
  CDateTime X2DateTime(int32_t x) override;
  int32_t DateTime2X(const CDateTime& date) override;
  // Start plus ticks steps of the controlling band.
  CDateTime Ticks2Date(const CDateTime& start, int32_t ticks);
  // Steps of the controlling band from start to stop; 0 without one.
  int32_t TickCount(const CDateTime& start, const CDateTime& stop);
  // delta in wheel notches; mousePosition -1 for no anchor, else the date under it stays.
  void Zoom(int32_t delta, int32_t mousePosition);

  void UpdateLayout() override;
  // While updating, changes do not lay out; EndUpdate does not lay out by itself.
  void BeginUpdate() noexcept override { ++UpdateCount_; }
  void EndUpdate() noexcept override {
    if (UpdateCount_ > 0) --UpdateCount_;
  }

  // What lies at (x, y) in client coordinates.
  PMTimebarHitInfo HitTest(int32_t x, int32_t y);
  bool get_ColSizing() const noexcept { return ColSizing_; }

  // Paints the bands into rect of graphics, laid out in its height with the control's mapping.
  void PrintTo(CGraphics& graphics, const CRectangle& rect);

  // The first layout after loading aligns the stored Date.
  void Loaded() override;
  // Css_, the dates and StyleSheet (TCssControl), then Configuration by its component's
  // name and ScaleIndex (when not -1).
  void DefineProperties(platform::TFiler& filer) override;
  // The component name.
  CString ToString() override;
  // Answers ITimebar besides the control's own interfaces.
  Ref<IInterface> QueryInterface(const GUID& iid) override;

 protected:
  // The frame, then each band's strip and cells, inside e's clip rectangle.
  virtual void PaintBands(PaintEventArgs* e, const CRectangle& rect);
  virtual Ref<IStyleSelector> GetBandSelector(const Ref<ITimescaleBand>& band);
  virtual Ref<IStyleSelector> GetCellSelector(const Ref<ITimescaleBand>& band, const CObject& source);
  Ref<IStyleSelector> GetStyleSelector() override;
  void OnCssPropertyChanged(TObject* sender, PropertyChangedEventArgs* e) override;
  void OnMouseDown(MouseEventArgs* e) override;
  void OnMouseMove(MouseEventArgs* e) override;
  void OnMouseUp(MouseEventArgs* e) override;
  void OnPaint(PaintEventArgs* e) override;
  void OnResize(EventArgs* e) override;
  void Notification(platform::TComponent* component, platform::TOperation operation) override;

 private:
  // The controlling band's values as the mapping takes them.
  TimeAxisBand AxisBand() const;
  // The start of the controlling band's cell holding date; date itself without a band.
  CDateTime Align(const CDateTime& date) const;
  // The strip height of the bands of Height -1 in a content height.
  int32_t SharedBandHeight(int32_t contentHeight, int32_t bandCount);
  void ComputeFixedHeights();
  void DoLayoutChanged();
  // True when cancelled; newDate becomes the handlers' date.
  bool DoDateChanging(const CDateTime& oldDate, CDateTime& newDate);
  void DoDateChanged(const CDateTime& oldDate, const CDateTime& newDate);
  void PaintCells(CGraphics& graphics, const CRectangle& clip, const Ref<ITimescaleBand>& band,
                  const CDateTime& firstCell, const CRectangle& strip);
  // Subscribes UpdateLayout to the explicit scale's changes, or unsubscribes it.
  void ListenToScale(bool listen);
  void ConfigurationChanged(TObject* sender, NotifyCollectionChangedEventArgs* e);
  void ScaleChanged(TObject* sender, PropertyChangedEventArgs* e);
  NotifyCollectionChangedEventHandlerProc ConfigurationHandler() {
    return NotifyCollectionChangedEventHandlerProc::Of<&TTimebar::ConfigurationChanged>(this);
  }
  PropertyChangedEventHandlerProc ScaleHandler() {
    return PropertyChangedEventHandlerProc::Of<&TTimebar::ScaleChanged>(this);
  }

  Ref<ITimescale> ActiveScale_;
  int32_t BorderOffset_ = -1;
  Ref<ITimescaleBand> ControllingBand_;
  DateChangedEventHandler DateChangedEvent_;
  DateChangedEventHandler DateChangingEvent_;
  EventHandlerProc LayoutChangedEvent_;
  CDateTime EndDate_;
  CDateTime StartDate_;
  CDateTime Date_;
  int32_t ScaleIndex_ = -1;
  TTimebarConfiguration* Configuration_ = nullptr;
  bool UserCanEdit_ = true;
  int32_t FixedHeight_ = -1;
  int32_t FixedBands_ = 0;
  int32_t UpdateCount_ = 0;
  PMTimebarHitInfo HitInfo_;
  bool ColSizing_ = false;
  Ref<IDateChangedDelegate> DateChanging_;
  Ref<IDateChangedDelegate> DateChanged_;
  Ref<EventHandler> LayoutChanged_;
};

}  // namespace zelqo
