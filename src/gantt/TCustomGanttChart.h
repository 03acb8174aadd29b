// TCustomGanttChart: the styled control that draws the rows of a data-model view as a Gantt
// chart under a time scale. Each view row becomes a chart row (made on demand through the
// chart site) whose bars come from the bar templates. Changes only record pending states
// (AddState); the next paint applies them all (ApplyStateChanges) and then paints.
//
//   auto chart = std::make_unique<TGanttControl>();
//   chart->set_Timebar(timebar);               // follows its dates and layout
//   chart->set_RowHeights(tree->RowHeights()); // rows line up with the tree beside it
//   chart->set_DataModelView(view);            // bound again by the next paint
//
// Coordinates: bars, rows and dependency lines are kept in content coordinates (y from the
// top of the first row, x the time scale's x plus XOffset). Client coordinates subtract
// XOffset from x and add content-top minus the top row's top to y.
//
// Lifetime: a form component; it owns its option objects, templates and selection and
// holds the view, the row heights and the time scale it follows (with free notifications).
// Thread rules: GUI thread only.
#pragma once

#include <memory>

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/IDataModel.h"
#include "forms/dragdrop/DragDropTypes.h"
#include "forms/services/CTimer.h"
#include "forms/services/Cursors.h"
#include "gantt/GanttChartIntf.h"
#include "gantt/GanttChartSite.h"
#include "gantt/GanttEventArgs.h"
#include "gantt/GanttRowIntf.h"
#include "gantt/GanttMarkerIntf.h"
#include "gantt/GanttbarIntf.h"
#include "gantt/GanttbarTemplateIntf.h"
#include "gantt/PredecessorLineInfo.h"
#include "gantt/TBackgroundOptions.h"
#include "gantt/TMarkerOptions.h"
#include "gantt/TPredecessorLineOptions.h"
#include "gantt/internal/RowStyleMemo.h"
#include "grid/TCssControl.h"
#include "grid/TRowHeightCollection.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/ProjectInterfaces.h"
#include "timebar/TTimebar.h"

namespace zelqo {

class TCustomGanttChart : public TCssControl, public virtual IGanttChart, public IGanttChartSite {
 public:
  // No content x is drawn for the current-time line.
  static constexpr int32_t NoMarkerPosition = INT32_MIN;

  explicit TCustomGanttChart(QWidget* parent = nullptr);
  ~TCustomGanttChart() override;

  // --- IGanttChart ---
  Ref<IStyle> GetChartStyle() override { return get_Style(); }
  void SetChartStyle(const Ref<IStyle>& value) override { set_Style(value); }

  // --- IBaseInterface: no counting, hash 0, never equal, the name alone ---
  Ref<IInterface> QueryInterface(const GUID& iid) override;
  int32_t GetHashCode() override { return 0; }
  bool Equals(const CObject&) override { return false; }
  CString ToString() override;

  // --- IGanttChartSite ---
  Ref<IGanttRow> CreateRow(const Ref<IDataRowView>& viewRow, int32_t index) override;
  void PrepareRow(const Ref<IGanttRow>& row) override;
  void AddState(GanttStates flags) override;
  void Invalidate() override { TCssControl::Invalidate(); }
  using TCssControl::Invalidate;

  // --- binding ---
  const Ref<IDataModelView>& get_DataModelView() const noexcept { return DataModelView_; }
  // Drops the rows and the project data model; the next paint binds again.
  void set_DataModelView(const Ref<IDataModelView>& value);
  TTimebar* get_Timebar() const noexcept { return Timebar_; }
  void set_Timebar(TTimebar* value);
  const Ref<IRowHeightCollection>& get_RowHeights() const noexcept { return RowHeights_; }
  void set_RowHeights(const Ref<IRowHeightCollection>& value);
  const Ref<ITaskDependencyList>& get_Dependencies() const noexcept { return Dependencies_; }
  void set_Dependencies(const Ref<ITaskDependencyList>& value);
  const Ref<IProjectDataModel>& get_ProjectDataModel() const noexcept { return ProjectDataModel_; }
  const Ref<IDataModelColumn>& get_TaskTypeDataColumn() const noexcept { return TaskTypeDataColumn_; }

  // --- options ---
  TBackgroundOptions* get_BackgroundOptions() const noexcept { return BackgroundOptions_.get(); }
  void set_BackgroundOptions(TBackgroundOptions* value) { BackgroundOptions_->Assign(value); }
  TMarkerOptions* get_Markers() const noexcept { return Markers_.get(); }
  void set_Markers(TMarkerOptions* value) { Markers_->Assign(value); }
  TPredecessorLineOptions* get_PredecessorLineOptions() const noexcept { return PredecessorLineOptions_.get(); }
  void set_PredecessorLineOptions(TPredecessorLineOptions* value) { PredecessorLineOptions_->Assign(value); }
  const Ref<IGanttbarTemplateList>& get_Templates() const noexcept { return BarTemplates_; }
  const Ref<IGanttbarList>& get_SelectedBars() const noexcept { return SelectedBars_; }
  const Ref<IPredecessorLineInfoList>& get_PredecessorLines() const noexcept { return PredecessorLines_; }

  // --- rows and coordinates ---
  // The row list; nil until a paint binds the view.
  const Ref<IGanttRowList>& get_View() const noexcept { return View_; }
  // The row list's current and top rows; -1 without a row list.
  int32_t get_Current();
  void set_Current(int32_t value);
  int32_t get_TopRow();
  void set_TopRow(int32_t value);
  // The content top of the top row; 0 without one.
  int32_t get_TopRowPosition();
  int32_t get_XOffset() const noexcept { return XOffset_; }
  GanttStates get_InternalState() const noexcept { return InternalState_; }
  CDateTime get_LeftScrollExtend() const noexcept { return LeftScrollExtend_; }
  CDateTime get_RightScrollExtend() const noexcept { return RightScrollExtend_; }
  // The client rectangle inside the chart style's margin, computed once per size.
  CRectangle GetContentBounds();
  // The row at client y; -1 without rows or below the last row.
  int32_t RowIndexFromY(int32_t y);
  // Whole rows that fit into the content height from startIndex down (up); at least 1.
  int32_t FitRowsDownwards(int32_t startIndex);
  int32_t FitRowsUpwards(int32_t startIndex);
  // Every made row is placed again (each top the sum of the heights above it) when next read.
  void ResetRowTops();
  // Applies what is pending and makes the rows shown from the top row down, so that their
  // heights are in the shared row heights before a control beside the chart paints its rows.
  void MeasureShownRows();
  // Applies what is pending and makes the rows down to index (placed, without their bars)
  // with the dependency lines that reach them: a jump to a far row then finds its rows made.
  // A caller makes them in steps and lets the windows' events through in between.
  void MakeRowsThrough(int32_t index);
  // Content to client coordinates and back.
  CRectangle ContentToClient(const CRectangle& rect);
  CPoint ClientToContent(const CPoint& point);
  void InvalidateBar(const Ref<IGanttBar>& bar);

  // --- updates ---
  void BeginUpdate() noexcept { ++UpdateCount_; }
  void EndUpdate() noexcept {
    if (UpdateCount_ > 0) --UpdateCount_;
  }
  virtual void ApplyStateChanges();
  // Applies the pending states (all of them dropped when one fails); true when a scroll bar
  // appeared or went meanwhile, so that the content has another size.
  bool ApplyPendingStates();
  virtual void UpdateHorizontalScrollBar();
  virtual void UpdateVerticalScrollBar();
  // Moves the time scale's date by steps of its controlling band.
  void ScrollByUnits(int32_t steps);
  void ScrollClientArea(int32_t dx, int32_t dy, const CRectangle& clip) override;
  bool IsPainting() const noexcept { return IsPainting_; }

  // --- current-time marker ---
  void UpdateMarkerTimer();
  const Ref<Timer>& get_MarkerTimer() const noexcept { return MarkerTimer_; }
  int32_t get_MarkerTimePosition() const noexcept { return MarkerTimePosition_; }

  // --- events ---
  void set_BarLoaded(const BarLoadedEvent& handler) { BarLoaded_ = handler; }
  void set_PaintBackGround(const PaintBackgroundEventHandler& handler) { PaintBackGround_ = handler; }
  void set_SelectionChanged(const NotifyCollectionChangedEventHandlerProc& handler) { SelectionChanged_ = handler; }
  void set_BarSizing(const BarSizingEvent& handler) { BarSizing_ = handler; }
  void set_BarSized(const BarSizingEvent& handler) { BarSized_ = handler; }
  void set_TooltipNeededEvent(const GanttToolTipNeededEvent& handler) { ToolTipNeeded_ = handler; }
  // The chart's drag events replace the control's.
  void set_DragOver(const GanttDragEvent& handler) { GanttDragOver_ = handler; }
  void set_DragDrop(const GanttDragEvent& handler) { GanttDragDrop_ = handler; }

  void Loaded() override;
  // The form's stored chart (GanttChartStreaming.cpp): the control's own properties, the
  // option objects under their paths (BackgroundOptions., Markers., PredecessorLineOptions.,
  // Scrollbars.), and RowHeights, Timebar and DataModelView by their components' names.
  void DefineProperties(platform::TFiler& filer) override;

  // --- styles, bars and row layout ---
  Ref<IStyle> GetRowStyle(const Ref<IGanttRow>& row);
  // viewRow may be nil (a repeated bar): then IsExpanded and IsOddRow stay unset.
  Ref<IStyle> GetBarStyle(const Ref<IDataRowView>& viewRow, const Ref<IDataRow>& dataRow, bool isRepeat,
                          const Ref<IGanttbarTemplate>& barTemplate);
  // Nil when the helper has neither a class nor a style.
  Ref<IStyle> GetBarImageStyle(const Ref<IGanttRow>& row, const Ref<IDataRow>& dataRow, bool isRepeat,
                               const Ref<ICssHelper>& image);
  Ref<IStyle> GetStyle(const Ref<ICssHelper>& helper, const CObject& source);
  // A legend's picture of barTemplate: its bar (or its milestone image) across lane, as on a
  // row lane high without data, in the template's styles: those of a row without children,
  // else of a parent row. Answers false, having drawn nothing, for a template whose bar shows
  // on neither.
  bool PaintTemplateSample(CGraphics& graphics, const Ref<IGanttbarTemplate>& barTemplate, const CRectangle& lane);
  // The Active, else the Hover sub-style the state asks for, else the style itself.
  static Ref<IStyle> GetStateStyle(const Ref<IStyle>& style, GanttbarStateFlags state);
  bool DoBarLoaded(const Ref<IGanttBar>& bar);
  void CreateBarsForRow(const Ref<IGanttRow>& row);
  void CreateBar(const Ref<IGanttRow>& row, const Ref<IDataRow>& dataRow, bool isRepeat, const Ref<IStyle>& style,
                 const Ref<IGanttbarTemplate>& barTemplate);
  // The row's height := its style's fixed height, else its minimum height, when it has one.
  void SetStyleHeight(const Ref<IGanttRow>& row);
  // Lanes per z-index layer; the row grows to its lanes plus its insets unless fixed.
  void LayoutRow(const Ref<IGanttRow>& row);
  // The bar's rectangles in row coordinates; an available height of -1 counts as 999.
  void MeasureBar(const Ref<IGanttBar>& bar, int32_t availableHeight);
  // The part of the bar inside clip (row coordinates) as a 32-bit ARGB image placed at location.
  Ref<CBitmap> CreateBarImage(const Ref<IGanttBar>& bar, const CRectangle& clip, CPoint& location,
                              int32_t availableHeight);
  // The time scale's x of date plus XOffset.
  int32_t ContentX(const CDateTime& date);

  // --- painting ---
  Ref<IGanttDrawInfo> CreateDrawInfo(PaintEventArgs* e);
  PaintAreas DoPaintBackGround(PaintEventArgs* e);
  void PaintControlBackground(const Ref<IGanttDrawInfo>& info);
  void PaintProfile(const Ref<IGanttDrawInfo>& info);
  void PaintRows(const Ref<IGanttDrawInfo>& info);
  Borders GetRowBorders(const Ref<IGanttRow>& row);
  void PaintMarkers(const Ref<IGanttDrawInfo>& info);
  void PaintBars(const Ref<IGanttDrawInfo>& info);
  void PaintRowBars(const Ref<IGanttDrawInfo>& info, const Ref<IGanttRow>& row, const CRectangle& rowRect);
  void PaintOutsideProjectDates(const Ref<IGanttDrawInfo>& info);

  // --- dependency lines (GanttChartLines.cpp) ---
  // The chart's Dependencies, else the bound project's; nil without either.
  Ref<ITaskDependencyList> GetDependencies();
  // Draws and keeps (PredecessorLines) every line that can cross the painted rows.
  void PaintDependencyLines(const Ref<IGanttDrawInfo>& info, const Ref<ITaskDependencyList>& dependencies);
  // Draws the kept lines that reach into the paint's clip, routing none.
  void DrawKeptLines(const Ref<IGanttDrawInfo>& info);
  // The bounding rectangle (content coordinates) of the row's bar of dataRow that takes
  // lines, of the earliest template when several do; false when there is none.
  bool FindBarRectangle(const Ref<IDataRow>& dataRow, const Ref<IGanttRow>& row, CRectangle& rectangle);
  // The place of the bar's template among the chart's templates (their count when it has none).
  int32_t TemplateIndexOf(const Ref<IGanttBar>& bar);
  // The horizontally mirrored copy of image, made once per image; nil for nil.
  Ref<CBitmap> GetFlippedImage(const Ref<CBitmap>& image);
  // The line's points and image rectangles from the predecessor's to the successor's bar.
  void RouteDependencyLine(const CRectangle& pred, const CRectangle& succ, const Ref<IPredecessorLineInfo>& line,
                           DependencyType relation);
  // Nil when the helper has neither a class nor a style.
  Ref<IStyle> GetPredecessorLineImageStyle(const Ref<ICssHelper>& helper);
  // The dependencies' rows are looked up again at the next paint.
  void ForgetDependencyRows() noexcept { DependencyRowsValid_ = false; }
  // The rows made alone for the ends of lines go (their bars lie where the old time scale put
  // them); the dependencies keep their rows.
  void ForgetLineRows() noexcept { LineRows_.clear(); }

  // --- hit test, selection and resizing (GanttChartMouse.cpp) ---
  // What lies under the client point.
  Ref<IGanttHitInfo> GetHitInfo(int32_t x, int32_t y);
  void SetHover(const Ref<IGanttHitInfo>& hit);
  void ClearHover();
  // The rows were dropped: the hovered bar and a pending press name bars of rows that are
  // gone (a bar does not keep its row alive), so both go with them.
  void ForgetRowHits() noexcept {
    MouseHoverInfo_ = nullptr;
    MouseDownHitInfo_ = nullptr;
  }
  const Ref<IGanttHitInfo>& get_MouseHoverInfo() const noexcept { return MouseHoverInfo_; }
  void SelectBar(const Ref<IGanttBar>& bar);
  void DeselectBar(const Ref<IGanttBar>& bar);
  void ClearSelection();
  // The copy being resized; nil when no bar is.
  const Ref<IGanttDragInfo>& get_BarSizingInfo() const noexcept { return BarSizingInfo_; }
  void BeginSizing(const Ref<IGanttHitInfo>& pressHit);
  void SizeBar(MouseEventArgs* e);
  void EndSizing(MouseEventArgs* e);
  // The resize timer's tick: near an edge the time scale moves one step.
  void AutoScrollTick();
  const Ref<Timer>& get_AutoScrollTimer() const noexcept { return Timer_; }
  bool DoBarSizing(const Ref<IGanttDragInfo>& barInfo, MouseEventArgs* e);
  bool DoBarSized(const Ref<IGanttDragInfo>& barInfo, MouseEventArgs* e);
  CString DoToolTipNeeded(const Ref<IGanttHitInfo>& hit);

  // --- snapping (GanttChartSnap.cpp) ---
  // "2 day(s)" and the like; empty when dates are not snapped.
  CString get_SnapSize();
  // Count and unit from a text such as "1d", "2 W", "15m" or "3M"; EConvertError when the
  // part up to the last digit is no integer, ArgumentOutOfRangeException for "SnapSize" when
  // one unit reaches beyond the calendar (snapping then stays off).
  void set_SnapSize(const CString& value);
  int32_t get_SnapCount() const noexcept { return SnapCount_; }
  Scale get_SnapScale() const noexcept { return SnapScale_; }
  CDateTime SnapDate(const CDateTime& date);
  // Snaps the end nearer to a unit boundary and keeps the duration.
  BarSnap SnapDates(CDateTime& start, CDateTime& stop);

  // --- drag and drop (GanttChartDrag.cpp) ---
  // The format of a dragged bar's data.
  static constexpr const char16_t* GanttbarFormat = u"ganttbar";
  void StartDrag(const Ref<IGanttHitInfo>& pressHit);
  Ref<IGanttDropInfo> GetDropInfo(DragEventArgs* e, const Ref<IGanttHitInfo>& hit, const Ref<IGanttDragInfo>& dragInfo);
  // Moves the copy to the dates under the client point p.
  void SetDropDates(const Ref<IGanttDragInfo>& dragInfo, const CPoint& p, const Ref<IGanttDropInfo>& drop);
  void DoDragOverEvent(DragEventArgs* e, const Ref<IGanttHitInfo>& hit, const Ref<IGanttDropInfo>& drop,
                       const Ref<IGanttDragInfo>& dragInfo);
  void DoDragDropEvent(DragEventArgs* e, const Ref<IGanttHitInfo>& hit, const Ref<IGanttDropInfo>& drop,
                       const Ref<IGanttDragInfo>& dragInfo);
  // Drag feedback: pictures laid over the copied picture (client coordinates).
  struct FeedbackItem {
    Ref<CBitmap> Image;
    CRectangle Rectangle;
  };
  const std::vector<FeedbackItem>& get_DragFeedback() const noexcept { return DragFeedback_; }
  CRectangle get_DragImageRectangle() const noexcept { return DragImageRectangle_; }
  CRectangle get_MoveIndicatorRectangle() const noexcept { return MoveIndicatorRectangle_; }
  // Removes every feedback picture; the back buffer shows through again.
  void EraseDragFeedback();
  void DrawDragImage(const Ref<IGanttDragInfo>& dragInfo, const CPoint& p, const Ref<IGanttDropInfo>& drop);
  void DrawMoveIndicator(const Ref<IGanttDragInfo>& dragInfo, const Ref<IGanttDropInfo>& drop);
  void DrawSnapMarks(const Ref<IGanttDragInfo>& dragInfo, const Ref<IGanttDropInfo>& drop);

  // --- current-time line (an overlay over the copied picture) ---
  // The timer tick: moves, removes or draws the line at the x of now.
  void UpdateCurrentTimeMarker();
  void EraseCurrentTimeMarker();
  // A drag of the chart's interaction is over the chart; the line then stays as it is.
  bool get_DragObjectOverControl() const noexcept { return DragObjectOverControl_; }
  void set_DragObjectOverControl(bool value) noexcept { DragObjectOverControl_ = value; }

 protected:
  void WmPaint(TMessage& message) override;
  Ref<IStyleSelector> GetStyleSelector() override;
  void Notification(platform::TComponent* component, platform::TOperation operation) override;
  void OnResize(EventArgs* e) override;
  void OnHScroll(ScrollEventArgs* e) override;
  void OnVScroll(ScrollEventArgs* e) override;
  void OnPaint(PaintEventArgs* e) override;
  void OnMouseDown(MouseEventArgs* e) override;
  void OnMouseMove(MouseEventArgs* e) override;
  void OnMouseUp(MouseEventArgs* e) override;
  void OnMouseLeave(EventArgs* e) override;
  void OnMouseWheel(HandledMouseEventArgs* e) override;
  void OnDragEnter(DragEventArgs* e) override;
  void OnDragLeave(EventArgs* e) override;
  void OnDragOver(DragEventArgs* e) override;
  void OnDragDrop(DragEventArgs* e) override;
  // The tool tip (QEvent::ToolTip) is asked of the chart.
  bool viewportEvent(QEvent* e) override;

 private:
  struct BarDates {
    enum KindOf { None, Bar, Milestone } Kind = None;
    CDateTime Start;
    CDateTime Stop;
  };
  BarDates GetBarDates(const Ref<IDataRow>& dataRow, const Ref<IGanttbarTemplate>& barTemplate);
  CObject DataRowValue(const Ref<IDataRow>& dataRow, const CString& field);
  CString GetBarCaption(const Ref<IDataRow>& dataRow, const Ref<IGanttbarTemplate>& barTemplate);
  CString TaskTypeName(const Ref<IDataRow>& dataRow);
  Ref<IGanttbarTemplate> FindTemplate(const CString& name);
  void AddBar(const Ref<IGanttRow>& row, const Ref<IGanttBar>& bar);
  void CreateProgressBar(const Ref<IGanttRow>& row, const Ref<IDataRow>& dataRow, bool isRepeat,
                         const Ref<IGanttBar>& bar, const Ref<IGanttbarTemplate>& barTemplate);
  Ref<IMarker> CurrentTimeMarker();
  // The rows of the row list made so far.
  int32_t MadeRowCount() const;
  bool HasActiveTimebar() const;
  void SetScrollExtendsFromProject();
  void EnsureView();
  void BindProjectDataModel();
  void ReleaseProjectDataModel();
  void ListenToTimebar(bool listen);
  void TimebarDateChanged(TObject* sender, DateChangedEventArgs* args);
  void TimebarLayoutChanged(TObject* sender, EventArgs* args);
  void DependenciesChanged(TObject* sender, NotifyCollectionChangedEventArgs* args);
  void SelectedBarsChanged(TObject* sender, NotifyCollectionChangedEventArgs* args);
  void MarkerTimerTick(TObject* sender, EventArgs* args);
  void AutoScrollTimerTick(TObject* sender, EventArgs* args);
  void UpdateHover(const Ref<IGanttHitInfo>& hit);
  void ClickSelect(MouseEventArgs* e, bool& raiseMouseUp);
  void EndRubberBand();
  void DrawRubberBand();
  // The chart's drag data of a drag event; nil for any other drag.
  static Ref<IGanttDragInfo> DragInfoOf(DragEventArgs* e);
  DragDropEffectFlag DropEffect(DragEventArgs* e, const Ref<IGanttDropInfo>& drop);
  void ExpandRowAtRest(const Ref<IGanttHitInfo>& hit, const CPoint& p, const Ref<IGanttDragInfo>& dragInfo);
  void WriteBarDates(const Ref<IGanttBar>& copy);
  void AddFeedback(const Ref<CBitmap>& image, const CRectangle& rectangle);
  // The client rectangle of the copy's body top; the copy is moved back after measuring.
  Ref<CBitmap> CreateCopyImage(const Ref<IGanttBar>& copy, CPoint& location, int32_t& y0);
  // Finds the two data rows and view rows (of the nearest shown ancestor) of every
  // dependency that has a task on view rows 0 to lastRow: the project's by those rows' tasks,
  // a list of the chart's own all at once. Kept until the data, the view or the dependencies
  // change; a later paint further down looks up only the rows it adds, and one that shows
  // rows firstRow to lastRow after a jump further down looks up all at once.
  void ResolveDependencyRows(const Ref<ITaskDependencyList>& dependencies, int32_t firstRow, int32_t lastRow);
  // DependencyRows_ from index from on in the project's list order (InListOrder).
  void SortInListOrder(size_t from);
  void ResolveAllDependencyRows(const Ref<ITaskDependencyList>& dependencies);
  // The dependencies of row's task, and of the tasks under it that the view does not show.
  void AddProjectDependenciesOf(IDataModel& model, IDataRow* row);
  void AddDependencyRows(const Ref<ITaskDependency>& dependency);
  // The chart row at index for a line's end: a row made, or one below every row made, made
  // alone and placed just below them (a line to it leaves the painted rows downwards
  // wherever it lies), so that a far line does not make every row down to it.
  Ref<IGanttRow> LineRow(int32_t index);
  void ListenToDependencies(bool listen);
  // A top row that moved while the rows stay as painted moves the picture: only the rows
  // that came into view are painted then. False when the chart must be painted whole.
  bool ScrollToTopRow();
  // The component behind an interface reference, for free notifications; nil when none.
  static platform::TComponent* ComponentOf(IBaseInterface* value);

  std::unique_ptr<TBackgroundOptions> BackgroundOptions_;
  Ref<IGanttbarTemplateList> BarTemplates_;
  CRectangle ContentBounds_;
  GanttStates InternalState_;
  Ref<IGanttbarList> SelectedBars_;
  Ref<IPredecessorLineInfoList> PredecessorLines_;
  std::unique_ptr<TPredecessorLineOptions> PredecessorLineOptions_;
  Ref<Cursor> CursorMoveGanttbar_;
  Ref<Cursor> CursorMoveStartDate_;
  Ref<Cursor> CursorMoveStopDate_;
  bool IsPainting_ = false;
  CDateTime LeftScrollExtend_;
  std::unique_ptr<TMarkerOptions> Markers_;
  Ref<Timer> MarkerTimer_;
  int32_t MarkerTimePosition_ = NoMarkerPosition;
  Ref<IProjectDataModel> ProjectDataModel_;
  Ref<IProject> Project_;
  CDateTime RightScrollExtend_;
  Ref<IDataModelColumn> TaskTypeDataColumn_;
  Ref<IDataModelView> DataModelView_;
  Ref<IGanttRowList> View_;
  bool DragObjectOverControl_ = false;
  TTimebar* Timebar_ = nullptr;
  Ref<IRowHeightCollection> RowHeights_;
  int32_t UpdateCount_ = 0;
  int32_t XOffset_ = 0;
  // The rows' styles by their facts, while no LoadStyle handler answers.
  internal::RowStyleMemo RowStyles_;
  // The top row of the picture in the back buffer; -1 before a paint of rows.
  int32_t ShownTopRow_ = -1;
  Ref<ITaskDependencyList> Dependencies_;
  BarLoadedEvent BarLoaded_;
  PaintBackgroundEventHandler PaintBackGround_;
  NotifyCollectionChangedEventHandlerProc SelectionChanged_;
  BarSizingEvent BarSizing_;
  BarSizingEvent BarSized_;
  GanttToolTipNeededEvent ToolTipNeeded_;
  GanttDragEvent GanttDragOver_;
  GanttDragEvent GanttDragDrop_;

  // Mouse state: Pressed (MouseDownHitInfo_), Sizing (BarSizingInfo_), RubberBand
  // (IsDraggingSelection_); Idle when none is set.
  Ref<IGanttHitInfo> MouseDownHitInfo_;
  Ref<IGanttHitInfo> MouseHoverInfo_;
  Ref<IGanttDragInfo> BarSizingInfo_;
  Ref<Timer> Timer_;
  bool IsDraggingSelection_ = false;
  CPoint SelectionLocation_;
  CRectangle SelectionRectangle_;
  int32_t SnapCount_ = 0;
  Scale SnapScale_ = Scale_Day;
  // The source is held with its copy, so that its address stays its key.
  struct FlippedImage {
    Ref<CBitmap> Source;
    Ref<CBitmap> Flipped;
  };
  std::unordered_map<CBitmap*, FlippedImage> FlippedImages_;
  CRectangle DragImageRectangle_;
  CRectangle MoveIndicatorRectangle_;
  std::vector<FeedbackItem> DragFeedback_;
  // Read on the first snapped drag and kept.
  Ref<CBitmap> LeftSnapMark_;
  Ref<CBitmap> RightSnapMark_;
  // Per dependency looked up, in list order: its rows, view index -1 when a task is not in
  // the model.
  struct DependencyRows {
    Ref<ITaskDependency> Dependency;
    Ref<IDataRow> Successor;
    Ref<IDataRow> Predecessor;
    int32_t SuccessorIndex = -1;
    int32_t PredecessorIndex = -1;
    // The line a paint routed between the bars LinePred and LineSucc, kept until a bar or the
    // relation changes; nil when none is routed.
    Ref<PredecessorLineInfo> Line;
    CRectangle LinePred;
    CRectangle LineSucc;
    DependencyTypeFlag LineRelation = Relation_FinishStart;
    // What drawing the line covers (content coordinates).
    CRectangle LineArea;
  };
  // The style and images the kept lines were routed with.
  struct LineLook {
    Ref<IStyle> Style;
    Ref<IStyle> EndImageStyle;
    Ref<IStyle> StartImageStyle;
    Ref<CBitmap> EndImage;
    Ref<CBitmap> StartImage;
    bool operator==(const LineLook& other) const {
      return Style.get() == other.Style.get() && EndImageStyle.get() == other.EndImageStyle.get() &&
             StartImageStyle.get() == other.StartImageStyle.get() && EndImage.get() == other.EndImage.get() &&
             StartImage.get() == other.StartImage.get();
    }
  };
  LineLook RoutedLook_;
  std::vector<DependencyRows> DependencyRows_;
  bool DependencyRowsValid_ = false;
  // The list's length when looked up (the project may hand out a new list object each time).
  int32_t DependencyCount_ = 0;
  // The project's dependencies are looked up by the tasks of view rows 0 to this one - 1.
  bool DependencyRowsByTask_ = false;
  int32_t DependencyRowsScanned_ = 0;
  std::unordered_set<ITaskDependency*> DependenciesFound_;
  // Rows made alone for lines (LineRow), until the rows are made again.
  std::unordered_map<int32_t, Ref<IGanttRow>> LineRows_;
  uint32_t DragLastMessage_ = 0;
  CPoint DragLastPosition_;
};

}  // namespace zelqo
