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

#include "data/IDataModel.h"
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
  // Every row's top := the sum of the heights above it.
  void ResetRowTops();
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

  void Loaded() override;

  // --- styles, bars and row layout ---
  Ref<IStyle> GetRowStyle(const Ref<IGanttRow>& row);
  // viewRow may be nil (a repeated bar): then IsExpanded and IsOddRow stay unset.
  Ref<IStyle> GetBarStyle(const Ref<IDataRowView>& viewRow, const Ref<IDataRow>& dataRow, bool isRepeat,
                          const Ref<IGanttbarTemplate>& barTemplate);
  // Nil when the helper has neither a class nor a style.
  Ref<IStyle> GetBarImageStyle(const Ref<IGanttRow>& row, const Ref<IDataRow>& dataRow, bool isRepeat,
                               const Ref<ICssHelper>& image);
  Ref<IStyle> GetStyle(const Ref<ICssHelper>& helper, const CObject& source);
  // The Active, else the Hover sub-style the state asks for, else the style itself.
  static Ref<IStyle> GetStateStyle(const Ref<IStyle>& style, GanttbarStateFlags state);
  bool DoBarLoaded(const Ref<IGanttBar>& bar);
  void CreateBarsForRow(const Ref<IGanttRow>& row);
  void CreateBar(const Ref<IGanttRow>& row, const Ref<IDataRow>& dataRow, bool isRepeat, const Ref<IStyle>& style,
                 const Ref<IGanttbarTemplate>& barTemplate);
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
  // Dependency lines come with the chart's interaction; until then nothing is drawn.
  void PaintDependencyLines(const Ref<IGanttDrawInfo>&) {}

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
  Ref<ITaskDependencyList> Dependencies_;
  BarLoadedEvent BarLoaded_;
  PaintBackgroundEventHandler PaintBackGround_;
  NotifyCollectionChangedEventHandlerProc SelectionChanged_;
};

}  // namespace zelqo
