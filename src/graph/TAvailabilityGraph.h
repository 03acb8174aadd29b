// TAvailabilityGraph: a styled control that plots lines of units over time (a resource's
// availability profile) under a time scale. It has no time axis of its own: dates become x
// through its TTimebar, which it follows, steps with its horizontal scroll bar and zooms with
// the wheel. The y axis counts units, Yax.UnitSize pixels per unit, up from the x axis
// drawn Xax.Position pixels above the bottom edge. Its look comes from the "graph", "xax",
// "yax", "line" and "overlay" styles (AvailabilityGraphPaint.cpp).
//
//   graph->set_Timebar(timebar);
//   TAvailabilityGraphLine* line = graph->get_Lines()->Add();
//   line->set_Data(profile);
//   line->set_Visible(true);
//
// Lifetime: belongs to its Qt parent; owns its lines, axes and background options; holds the
// time scale by plain pointer with free notification. Thread rules: GUI thread only.
#pragma once

#include <memory>

#include "framework/drawing/PointArray.h"
#include "graph/AvailabilityGraphIntf.h"
#include "graph/GraphLinePoints.h"
#include "graph/TAvailabilityGraphLine.h"
#include "graph/TGraphAxes.h"
#include "graph/TGraphBackgroundOptions.h"
#include "grid/TCssControl.h"
#include "timebar/TTimebar.h"

namespace zelqo::graph {

using TOverLineEvent = MethodRef<TObject*, TAvailabilityGraphLine*, int32_t, TSelectionKind>;
using TOnLineMovedEvent = MethodRef<TObject*, TAvailabilityGraphLine*, TSelectionKind, const PointArray&>;

class TAvailabilityGraph : public TCssControl, private GraphMapping {
 public:
  // 200 x 200, tab focus, options [goGrid, goHSnap, goVSnap], no lines, no time scale.
  explicit TAvailabilityGraph(QWidget* parent = nullptr);
  ~TAvailabilityGraph() override;

  TBackgroundOptions* get_BackGround() const noexcept { return BackGround_.get(); }
  // The writers copy into the owned objects.
  void set_BackGround(TBackgroundOptions* value) { BackGround_->Assign(value); }
  TAvailabilityGraphLines* get_Lines() const noexcept { return Lines_.get(); }
  void set_Lines(TAvailabilityGraphLines* value) { Lines_->Assign(value); }
  TXAxHelper* get_Xax() const noexcept { return XAxHelper_.get(); }
  void set_Xax(TXAxHelper* value) { XAxHelper_->Assign(value); }
  TYAxHelper* get_Yax() const noexcept { return YAxHelper_.get(); }
  void set_Yax(TYAxHelper* value) { YAxHelper_->Assign(value); }
  TGraphOptions get_Options() const noexcept { return Options_; }
  void set_Options(TGraphOptions value);

  TTimebar* get_Timebar() const noexcept { return TimeBar_; }
  // Follows the new time scale's date and layout changes instead of the old one's.
  void set_Timebar(TTimebar* value);

  // Stored only: the graph edits no lines.
  int32_t get_HitMargin() const noexcept { return HitMargin_; }
  void set_HitMargin(int32_t value) noexcept { HitMargin_ = value; }
  int32_t get_SnapCount() const noexcept { return SnapCount_; }
  void set_SnapCount(int32_t value) noexcept { SnapCount_ = value; }
  // Reads empty whatever was written.
  CString get_SnapSize() const { return CString(u""); }
  void set_SnapSize(const CString&) {}
  void set_OnOverLine(const TOverLineEvent& handler) { OnOverLine_ = handler; }
  void set_OnLineMoved(const TOnLineMovedEvent& handler) { OnLineMoved_ = handler; }
  void set_ToolTipNeededEvent(const GraphToolTipNeededEvent& handler) { ToolTipNeededEvent_ = handler; }
  void set_OwnerDrawLine(const GraphOwnerDrawLine& handler) { OwnerDrawLine_ = handler; }

  // Nesting of updates, which hold back the repaint of a layout change; never below 0.
  void BeginUpdate() noexcept { ++UpdateCount_; }
  void EndUpdate() noexcept {
    if (UpdateCount_ > 0) --UpdateCount_;
  }
  int32_t get_UpdateCount() const noexcept { return UpdateCount_; }

  // The time scale's x of date, moved right by Yax.Position when that is positive.
  int32_t CalcX(const CDateTime& date) override;
  // The y of units: Height − Xax.Position − Yax.CalcY(units).
  int32_t CalcY(double units) override;
  // The time scale's date at x.
  CDateTime X2DateTime(int32_t x) override;
  void OpenSetupDialog() {}

  // The style of element ("xax", "line", ...) with a helper's CSS inside the graph's own.
  Ref<IStyle> GetElementStyle(const char16_t* element, const Ref<ICssHelper>& css);
  // The ToolTipNeededEvent handler's text for the hit, null without a handler.
  CString GetToolTip(const Ref<IGraphHitInfo>& hitInfo);

  // Forms store the control's properties (StyleSheet by its component's name), then
  // BackGround.*, Xax.* and Yax.* under their paths, a HitMargin other than 5, the lines as a
  // collection ("Lines"), Options as a set unless it is a new graph's, Scrollbars.* and
  // Timebar by its component's name.
  void DefineProperties(platform::TFiler& filer) override;

 protected:
  Ref<IStyleSelector> GetStyleSelector() override;
  void OnMouseDown(MouseEventArgs* e) override;
  void OnMouseWheel(HandledMouseEventArgs* e) override;
  void OnPaint(PaintEventArgs* e) override;
  void OnResize(EventArgs* e) override;
  void OnHScroll(ScrollEventArgs* e) override;
  void Notification(platform::TComponent* component, platform::TOperation operation) override;
  // The hint: asked of ToolTipNeededEvent at every tool-tip event while ShowHint is set, so a
  // move asks again.
  bool viewportEvent(QEvent* e) override;
  // Shows text at the screen point for hideAfterMs milliseconds with no cursor rectangle (so
  // the next move asks again); an empty text hides the hint. Qt's tool tip.
  virtual void DisplayHint(const QPoint& globalPos, const CString& text, int hideAfterMs);
  void UpdateHorizontalScrollBar();

 private:
  void TimebarDateChanged(TObject* sender, DateChangedEventArgs* e);
  void TimebarLayoutChanged(TObject* sender, EventArgs* e);
  void ListenToTimebar(bool listen);
  // The scroll range starts at the time scale's date when the graph first meets it.
  void WidenScrollRange(const CDateTime& date);
  bool HasActiveTimebar() const { return TimeBar_ && TimeBar_->HasActiveScale(); }

  // Painting (AvailabilityGraphPaint.cpp).
  void PaintBackgroundAndGrid(CGraphics& graphics, const CRectangle& plot, int32_t baseline);
  void PaintAxes(CGraphics& graphics, const CRectangle& clip, int32_t baseline);
  void PaintUnitLabels(CGraphics& graphics, const CRectangle& clip, int32_t baseline);
  void PaintLines(PaintEventArgs* e, const CRectangle& plot, int32_t baseline);
  void PaintOverlays(CGraphics& graphics, const CRectangle& clip);

  std::unique_ptr<TBackgroundOptions> BackGround_;
  CDateTime ScrollRangeMin_;
  CDateTime ScrollRangeMax_;
  bool ScrollRangeSet_ = false;
  int32_t HitMargin_ = 5;
  std::unique_ptr<TYAxHelper> YAxHelper_;
  std::unique_ptr<TXAxHelper> XAxHelper_;
  TGraphOptions Options_{goGrid, goHSnap, goVSnap};
  TTimebar* TimeBar_ = nullptr;
  std::unique_ptr<TAvailabilityGraphLines> Lines_;
  int32_t SnapCount_ = 0;
  int32_t UpdateCount_ = 0;
  TOverLineEvent OnOverLine_;
  TOnLineMovedEvent OnLineMoved_;
  GraphToolTipNeededEvent ToolTipNeededEvent_;
  GraphOwnerDrawLine OwnerDrawLine_;
};

}  // namespace zelqo::graph
