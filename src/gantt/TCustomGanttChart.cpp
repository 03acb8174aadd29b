#include "gantt/TCustomGanttChart.h"

#include <algorithm>

#include "css/TStyleSelector.h"
#include "framework/system/DateExtensions.h"
#include "framework/system/Exception.h"
#include "gantt/TGanttDatamodelViewRowList.h"
#include "projectmodel/DependencyInterfaces.h"
#include "gantt/TGanttRow.h"
#include "gantt/TGanttbarSelection.h"
#include "gantt/TGanttbarTemplateList.h"

namespace zelqo {

namespace {

// The states after which the made rows no longer match the view.
constexpr uint16_t RowsInvalidStates =
    (1u << GanttState_DataChanged) | (1u << GanttState_DataBindingChanged) | (1u << GanttState_ViewChanged);
// A new layout of the time scale (a zoom) moves the bars sideways only: the made rows keep
// their places and heights and the dependencies their rows, and only the bars are made again,
// where rows are painted. Made again from the first row, the rows down to the top one held the
// window for half a second at the end of 50,000 tasks, and every dependency was looked up again.
constexpr uint16_t BarsInvalidStates = 1u << GanttState_TimebarLayoutChanged;
// The states after which the chart binds again.
constexpr uint16_t BindingStates = (1u << GanttState_CssChanged) | (1u << GanttState_DataChanged) |
                                   (1u << GanttState_DataBindingChanged) | (1u << GanttState_TimebarLayoutChanged);

bool HasAny(GanttStates states, uint16_t mask) { return (states.Bits() & mask) != 0; }

// The move and resize cursors, made once for every chart: each cursor made from a resource
// takes a new entry in the screen's cursor table, entries are never freed, and a program that
// builds charts again and again (the resource-load window's Gantt view) would fill the table
// and leave later charts with the plain arrow. Never destroyed, so nothing is torn down after
// the framework at exit.
struct ChartCursors {
  Ref<Cursor> MoveGanttbar = MakeRef<CCursor>(0, CString(u"MOVEGANTTBAR"));
  Ref<Cursor> MoveStartDate = MakeRef<CCursor>(0, CString(u"MOVESTARTDATE"));
  Ref<Cursor> MoveStopDate = MakeRef<CCursor>(0, CString(u"MOVESTOPDATE"));
};

const ChartCursors& SharedChartCursors() {
  static const ChartCursors* const cursors = new ChartCursors;
  return *cursors;
}

}  // namespace

TCustomGanttChart::TCustomGanttChart(QWidget* parent) : TCssControl(parent) {
  SetStyle(ControlStyles_UserPaint | ControlStyles_ResizeRedraw | ControlStyles_Selectable |
               ControlStyles_AllPaintingInWmPaint,
           true);
  InternalState_ = GanttStates{GanttState_CssChanged, GanttState_Refresh};
  const ChartCursors& cursors = SharedChartCursors();
  CursorMoveGanttbar_ = cursors.MoveGanttbar;
  CursorMoveStartDate_ = cursors.MoveStartDate;
  CursorMoveStopDate_ = cursors.MoveStopDate;
  set_Cursor(Cursors::Default());
  BackgroundOptions_ = std::make_unique<TBackgroundOptions>(this);
  BarTemplates_ = MakeRef<TGanttbarTemplateList>();
  Markers_ = std::make_unique<TMarkerOptions>(this);
  Ref<TGanttbarSelection> selection = MakeRef<TGanttbarSelection>();
  selection->get_CollectionChanged()->Add(
      NotifyCollectionChangedEventHandlerProc::Of<&TCustomGanttChart::SelectedBarsChanged>(this));
  SelectedBars_ = selection;
  PredecessorLineOptions_ = std::make_unique<TPredecessorLineOptions>(this);
  PredecessorLines_ = MakeRef<PredecessorLineInfoList>();
  LeftScrollExtend_ = CDateTime::Now();
  RightScrollExtend_ = LeftScrollExtend_;
  setEnabled(true);
  resize(200, 200);
}

TCustomGanttChart::~TCustomGanttChart() {
  set_DataModelView(nullptr);
  MarkerTimer_ = nullptr;
  BackgroundOptions_.reset();
  Markers_.reset();
  PredecessorLineOptions_.reset();
  set_Timebar(nullptr);
  ListenToDependencies(false);
  Ref<INotifyCollectionChanged> selection = Query<INotifyCollectionChanged>(SelectedBars_);
  if (selection)
    selection->get_CollectionChanged()->Remove(
        NotifyCollectionChangedEventHandlerProc::Of<&TCustomGanttChart::SelectedBarsChanged>(this));
}

Ref<IInterface> TCustomGanttChart::QueryInterface(const GUID& iid) {
  if (iid == IGanttChart::IID) return Ref<IInterface>::Retain(static_cast<IGanttChart*>(this));
  return TCssControl::QueryInterface(iid);
}

CString TCustomGanttChart::ToString() { return CString(Name()); }

Ref<IStyleSelector> TCustomGanttChart::GetStyleSelector() {
  return MakeRef<TStyleSelector>(CString(u"gantt"), get_Css()->get_CssClass(), CString(), get_Css()->get_CssStyle(),
                                 CObject());
}

platform::TComponent* TCustomGanttChart::ComponentOf(IBaseInterface* value) {
  return value ? dynamic_cast<platform::TComponent*>(value->GetObject()) : nullptr;
}

// --- pending states ---

void TCustomGanttChart::AddState(GanttStates flags) {
  // Whatever the chart records, rows that moved in the view move their lines.
  if (HasAny(flags, RowsInvalidStates)) ForgetDependencyRows();
  else if (HasAny(flags, BarsInvalidStates)) ForgetLineRows();
  if (IsPainting_ || UpdateCount_ > 0 || IsLoading()) return;
  if (flags == GanttStates{GanttState_Refresh} && ScrollToTopRow()) return;
  // Setting the time scale's dates below reports back; nothing of that may be recorded.
  BeginUpdate();
  try {
    if (InternalState_.Bits() == 0) Invalidate();
    if (flags.Contains(GanttState_ProjectBoundariesChanged)) {
      SetScrollExtendsFromProject();
      if (Timebar_) {
        Timebar_->set_StartDate(BackgroundOptions_->get_ProjectStartDate());
        Timebar_->set_EndDate(BackgroundOptions_->get_ProjectEndDate());
      }
    }
    if (flags.Contains(GanttState_TimeMarker)) UpdateMarkerTimer();
    if (View_ && HasAny(flags, RowsInvalidStates | BarsInvalidStates)) {
      SetScrollExtendsFromProject();
      if (HasAny(flags, RowsInvalidStates))
        View_->Clear();
      else
        dynamic_cast<TGanttDatamodelViewRowList&>(*View_).ForgetBars();
      SelectedBars_->Clear();
      ForgetRowHits();
    }
    InternalState_ = GanttStates::FromBits(InternalState_.Bits() | flags.Bits());
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TCustomGanttChart::SetScrollExtendsFromProject() {
  LeftScrollExtend_ = BackgroundOptions_->get_ProjectStartDate();
  RightScrollExtend_ = BackgroundOptions_->get_ProjectEndDate();
}

bool TCustomGanttChart::HasActiveTimebar() const { return Timebar_ && Timebar_->HasActiveScale(); }

void TCustomGanttChart::ApplyStateChanges() {
  if (DataModelView_ && HasActiveTimebar()) {
    if (HasAny(InternalState_, BindingStates)) {
      // The sheet's rules may have changed under the same sheet.
      if (InternalState_.Contains(GanttState_CssChanged)) RowStyles_.Clear();
      if (!ProjectDataModel_) BindProjectDataModel();
      EnsureView();
      // Content x starts again at 0 only while no row is made. A row made since the rows were
      // dropped (a long command makes the rows in view before the next paint, after it
      // scrolled the time scale) was measured at the time scale's x plus the offset then: at 0
      // its bars were drawn that far off their dates.
      if (!View_->HasRows()) {
        // The drawn current-time line keeps its client x.
        if (MarkerTimePosition_ != NoMarkerPosition) MarkerTimePosition_ -= XOffset_;
        XOffset_ = 0;
      }
    }
    if (InternalState_.Contains(GanttState_RowsHeightsChanged)) ResetRowTops();
  }
  UpdateHorizontalScrollBar();
  UpdateVerticalScrollBar();
  InternalState_ = GanttStates();
}

void TCustomGanttChart::BindProjectDataModel() {
  ForgetDependencyRows();
  IDataModel* model = DataModelView_->get_DataModel();
  ProjectDataModel_ = model ? Query<IProjectDataModel>(Ref<IBaseInterface>::Retain(model)) : nullptr;
  Project_ = ProjectDataModel_ ? ProjectDataModel_->get_Project() : nullptr;
  if (!ProjectDataModel_) return;
  TaskTypeDataColumn_ = model->get_Columns()->FindColumn(CString(u"TaskType"));
  ProjectDataModel_->get_TaskDependenciesChanged()->Add(
      NotifyCollectionChangedEventHandlerProc::Of<&TCustomGanttChart::DependenciesChanged>(this));
}

void TCustomGanttChart::ReleaseProjectDataModel() {
  ForgetDependencyRows();
  if (ProjectDataModel_)
    ProjectDataModel_->get_TaskDependenciesChanged()->Remove(
        NotifyCollectionChangedEventHandlerProc::Of<&TCustomGanttChart::DependenciesChanged>(this));
  ProjectDataModel_ = nullptr;
  Project_ = nullptr;
  TaskTypeDataColumn_ = nullptr;
}

void TCustomGanttChart::DependenciesChanged(TObject*, NotifyCollectionChangedEventArgs*) {
  ForgetDependencyRows();
  Invalidate();
}

void TCustomGanttChart::ListenToDependencies(bool listen) {
  Ref<INotifyCollectionChanged> list = Query<INotifyCollectionChanged>(Dependencies_);
  if (!list) return;
  auto handler = NotifyCollectionChangedEventHandlerProc::Of<&TCustomGanttChart::DependenciesChanged>(this);
  if (listen) list->get_CollectionChanged()->Add(handler);
  else list->get_CollectionChanged()->Remove(handler);
}

void TCustomGanttChart::EnsureView() {
  if (!View_) View_ = MakeRef<TGanttDatamodelViewRowList>(this, DataModelView_, RowHeights_);
}

// --- binding ---

void TCustomGanttChart::set_DataModelView(const Ref<IDataModelView>& value) {
  AddState(GanttStates{GanttState_DataBindingChanged});
  ReleaseProjectDataModel();
  ForgetDependencyRows();
  View_ = nullptr;
  ForgetRowHits();
  if (platform::TComponent* old = ComponentOf(DataModelView_.get())) old->RemoveFreeNotification(this);
  if (platform::TComponent* added = ComponentOf(value.get())) added->FreeNotification(this);
  DataModelView_ = value;
}

void TCustomGanttChart::ListenToTimebar(bool listen) {
  Timebar_->SetFollower(this, DateChangedEventHandler::Of<&TCustomGanttChart::TimebarDateChanged>(this),
                  EventHandlerProc::Of<&TCustomGanttChart::TimebarLayoutChanged>(this), listen);
}

void TCustomGanttChart::set_Timebar(TTimebar* value) {
  if (Timebar_) ListenToTimebar(false);
  Timebar_ = value;
  if (Timebar_) {
    Timebar_->set_StartDate(BackgroundOptions_ ? BackgroundOptions_->get_ProjectStartDate() : CDateTime());
    Timebar_->set_EndDate(BackgroundOptions_ ? BackgroundOptions_->get_ProjectEndDate() : CDateTime());
    ListenToTimebar(true);
  }
  AddState(GanttStates{GanttState_TimebarLayoutChanged});
}

void TCustomGanttChart::set_RowHeights(const Ref<IRowHeightCollection>& value) {
  AddState(GanttStates{GanttState_Refresh});
  if (platform::TComponent* old = ComponentOf(RowHeights_.get())) old->RemoveFreeNotification(this);
  if (platform::TComponent* added = ComponentOf(value.get())) added->FreeNotification(this);
  RowHeights_ = value;
}

void TCustomGanttChart::set_Dependencies(const Ref<ITaskDependencyList>& value) {
  ListenToDependencies(false);
  Dependencies_ = value;
  ListenToDependencies(true);
  ForgetDependencyRows();
  AddState(GanttStates());
}

void TCustomGanttChart::Notification(platform::TComponent* component, platform::TOperation operation) {
  TCssControl::Notification(component, operation);
  if (operation != platform::TOperation::opRemove) return;
  if (DataModelView_ && component == ComponentOf(DataModelView_.get())) set_DataModelView(nullptr);
  // The time scale is being destroyed (its own parts already are): let go without calling it.
  if (Timebar_ && component == static_cast<platform::TComponent*>(Timebar_)) {
    Timebar_ = nullptr;
    AddState(GanttStates{GanttState_TimebarLayoutChanged});
  }
}

void TCustomGanttChart::OnResize(EventArgs* e) {
  TCssControl::OnResize(e);
  ContentBounds_ = CRectangle();
  AddState(GanttStates{GanttState_Refresh});
}

void TCustomGanttChart::Loaded() {
  TCssControl::Loaded();
  UpdateMarkerTimer();
}

void TCustomGanttChart::SelectedBarsChanged(TObject* sender, NotifyCollectionChangedEventArgs* args) {
  auto mark = [](const Ref<IList>& items, bool active) {
    if (!items) return;
    for (int32_t i = 0; i < items->Count(); ++i) {
      Ref<IGanttBar> bar = Query<IGanttBar>(items->get_Item(i).ToInterface());
      if (!bar) continue;
      GanttbarStateFlags state = bar->get_State();
      if (active) state.Include(GanttbarState_Active);
      else state.Exclude(GanttbarState_Active);
      bar->set_State(state);
    }
  };
  mark(args->OldItems(), false);
  mark(args->NewItems(), true);
  if (SelectionChanged_) SelectionChanged_(sender, args);
}

// --- rows and coordinates ---

int32_t TCustomGanttChart::get_Current() { return View_ ? View_->get_Current() : -1; }
void TCustomGanttChart::set_Current(int32_t value) {
  if (View_) View_->set_Current(value);
}
int32_t TCustomGanttChart::get_TopRow() { return View_ ? View_->get_TopRow() : -1; }
void TCustomGanttChart::set_TopRow(int32_t value) {
  if (View_) View_->set_TopRow(value);
}

int32_t TCustomGanttChart::get_TopRowPosition() {
  const int32_t top = get_TopRow();
  if (!View_ || top < 0 || top >= View_->Count()) return 0;
  return View_->GetRow(top)->get_Top();
}

CRectangle TCustomGanttChart::GetContentBounds() {
  if (ContentBounds_.IsEmpty()) {
    ContentBounds_ = get_ClientRectangle();
    if (Ref<IStyle> style = get_Style()) ContentBounds_ = style->AdjustRectangleWithMargin(ContentBounds_, false);
  }
  return ContentBounds_;
}

int32_t TCustomGanttChart::RowIndexFromY(int32_t y) {
  if (!View_) return -1;
  const int32_t count = View_->Count();
  int32_t sum = GetContentBounds().Y();
  for (int32_t i = std::max(get_TopRow(), 0); i < count; ++i) {
    const int32_t height = View_->GetRow(i)->get_Height();
    if (y < sum + height) return i;
    sum += height;
  }
  return -1;
}

int32_t TCustomGanttChart::FitRowsDownwards(int32_t startIndex) {
  int32_t left = GetContentBounds().Height();
  int32_t fit = 0;
  if (View_) {
    const int32_t count = View_->Count();
    for (int32_t i = std::max(startIndex, 0); i < count; ++i) {
      const int32_t height = View_->GetRow(i)->get_Height();
      if (height > left) break;
      left -= height;
      ++fit;
    }
  }
  return std::max(fit, 1);
}

int32_t TCustomGanttChart::FitRowsUpwards(int32_t startIndex) {
  ZELQO_ASSERT(get_TopRow() >= 0);
  int32_t left = GetContentBounds().Height();
  int32_t fit = 0;
  if (View_) {
    for (int32_t i = std::min(startIndex, View_->Count() - 1); i >= 0; --i) {
      const int32_t height = View_->GetRow(i)->get_Height();
      if (height > left) break;
      left -= height;
      ++fit;
    }
  }
  return std::max(fit, 1);
}

int32_t TCustomGanttChart::MadeRowCount() const {
  return View_ ? dynamic_cast<TGanttDatamodelViewRowList*>(View_.get())->CArrayList::Count() : 0;
}

void TCustomGanttChart::ResetRowTops() {
  // Only the rows made so far, when next read; later rows take their top when they are made.
  if (View_) dynamic_cast<TGanttDatamodelViewRowList&>(*View_).PlaceAgain();
}

bool TCustomGanttChart::ApplyPendingStates() {
  const CRectangle client = get_ClientRectangle();
  try {
    ApplyStateChanges();
  } catch (...) {
    InternalState_ = GanttStates();
    throw;
  }
  return get_ClientRectangle() != client;
}

void TCustomGanttChart::MeasureShownRows() {
  if (IsPainting_ || UpdateCount_ > 0 || IsLoading()) return;
  if (InternalState_.Bits() != 0 && ApplyPendingStates()) ContentBounds_ = CRectangle();
  if (!View_ || !HasActiveTimebar()) return;
  const int32_t count = View_->Count();
  // The row cut off at the bottom is shown too.
  int32_t left = GetContentBounds().Height();
  for (int32_t i = std::max(get_TopRow(), 0); i < count && left > 0; ++i) left -= View_->GetRow(i)->get_Height();
}

void TCustomGanttChart::MakeRowsThrough(int32_t index) {
  if (IsPainting_ || UpdateCount_ > 0 || IsLoading()) return;
  if (InternalState_.Bits() != 0 && ApplyPendingStates()) ContentBounds_ = CRectangle();
  if (!View_ || !HasActiveTimebar()) return;
  const int32_t last = std::min(index, View_->Count() - 1);
  if (last < 0) return;
  dynamic_cast<TGanttDatamodelViewRowList&>(*View_).MakeRowsThrough(last);
  if (const Ref<ITaskDependencyList> dependencies = PredecessorLineOptions_->get_Visible() ? GetDependencies() : nullptr)
    ResolveDependencyRows(dependencies, std::min(DependencyRowsScanned_, last), last);
}

CRectangle TCustomGanttChart::ContentToClient(const CRectangle& rect) {
  return CRectangle(rect.X() - XOffset_, rect.Y() + GetContentBounds().Y() - get_TopRowPosition(), rect.Width(),
                    rect.Height());
}

CPoint TCustomGanttChart::ClientToContent(const CPoint& point) {
  return CPoint{point.X + XOffset_, point.Y - GetContentBounds().Y() + get_TopRowPosition()};
}

void TCustomGanttChart::InvalidateBar(const Ref<IGanttBar>& bar) {
  CRectangle shadow = bar->get_ShadowBoundary();
  if (IGanttRow* row = bar->get_GanttRow()) shadow.Offset(0, row->get_Top());
  Invalidate(ContentToClient(shadow));
}

Ref<IGanttRow> TCustomGanttChart::CreateRow(const Ref<IDataRowView>& viewRow, int32_t index) {
  BeginUpdate();
  try {
    Ref<TGanttRow> row = MakeRef<TGanttRow>(View_.get(), Ref<IBaseInterface>(viewRow), index);
    row->set_Style(GetRowStyle(row));
    // The row list makes rows in order, each under the one before (prepared or not); a row
    // made alone for a line (LineRow) is placed by its caller.
    if (index > 0 && index <= MadeRowCount()) {
      Ref<IGanttRow> previous = GanttRowOf(View_->get_Item(index - 1));
      row->set_Top(previous->get_Top() + previous->get_Height());
    }
    SetStyleHeight(row);
    EndUpdate();
    return row;
  } catch (...) {
    EndUpdate();
    throw;
  }
}

void TCustomGanttChart::PrepareRow(const Ref<IGanttRow>& row) {
  auto* made = dynamic_cast<TGanttRow*>(row.get());
  if (!made || made->get_BarsMade()) return;
  // Marked first: a bar-loaded handler may ask the list for the row again.
  made->set_BarsMade(true);
  BeginUpdate();
  try {
    const int32_t height = row->get_Height();
    CreateBarsForRow(row);
    LayoutRow(row);
    if (const int32_t shift = row->get_Height() - height; shift != 0)
      dynamic_cast<TGanttDatamodelViewRowList&>(*View_).MoveRowsBelow(row->get_Index(), shift);
  } catch (...) {
    row->get_Bars()->Clear();
    made->set_BarsMade(false);
    EndUpdate();
    throw;
  }
  EndUpdate();
}

// --- scrolling ---

void TCustomGanttChart::ScrollClientArea(int32_t dx, int32_t dy, const CRectangle& clip) {
  TCssControl::ScrollClientArea(dx, dy, clip);
  XOffset_ -= dx;
  // The chart's margin stays where it is while the rows move.
  if (GetContentBounds() != get_ClientRectangle()) Invalidate();
}

bool TCustomGanttChart::ScrollToTopRow() {
  // Only a picture of the current rows can be moved: nothing else may be pending.
  if (InternalState_.Bits() != 0 || !View_ || !HasActiveTimebar() || ShownTopRow_ < 0) return false;
  const int32_t top = get_TopRow();
  const int32_t count = View_->Count();
  if (top == ShownTopRow_ || top < 0 || top >= count || ShownTopRow_ >= count) return false;
  const int32_t shownTop = ShownTopRow_;
  // Rows made now may report changes; they are not a scroll of their own.
  ShownTopRow_ = top;
  // The picture moves by the heights of the rows between the two tops, laid out as they come
  // into view; rows a jump passes further than the window is high are not needed: the chart
  // is painted whole.
  const int32_t height = GetContentBounds().Height();
  int32_t distance = 0;
  for (int32_t i = std::min(top, shownTop); i < std::max(top, shownTop) && distance < height; ++i)
    distance += View_->GetRow(i)->get_Height();
  if (InternalState_.Bits() != 0 || distance >= height) return false;
  const int32_t dy = top < shownTop ? distance : -distance;
  ScrollClientArea(0, dy, CRectangle());
  // The top row draws its top border itself where the rows below leave it to the row above:
  // rows with a top border from the new top row down to the old one are painted again.
  const int32_t lowest = std::max(top, shownTop);
  for (int32_t i = top; i <= lowest; ++i) {
    const Ref<IStyle> style = View_->GetRow(i)->get_Style();
    const Ref<IBorderStyle> border = style ? style->get_Border() : nullptr;
    if (!border || !border->get_Top() || !border->get_Top()->Showing()) continue;
    const Ref<IGanttRow> last = View_->GetRow(lowest);
    const CRectangle content = GetContentBounds();
    const int32_t bottom =
        std::min(last->get_Top() + last->get_Height() - View_->GetRow(top)->get_Top(), content.Height());
    InvalidateScrolled(CRectangle(content.X(), content.Y(), content.Width(), bottom));
    break;
  }
  UpdateVerticalScrollBar();
  return true;
}

void TCustomGanttChart::TimebarDateChanged(TObject*, DateChangedEventArgs* args) {
  EraseDragFeedback();
  const int32_t steps = Timebar_->TickCount(args->get_OldDate(), args->get_NewDate());
  const Ref<ITimescaleBand>& band = Timebar_->get_ControllingBand();
  if (steps != 0 && band) ScrollClientArea(-steps * band->get_CellWidth(), 0, CRectangle());
  UpdateHorizontalScrollBar();
}

void TCustomGanttChart::TimebarLayoutChanged(TObject*, EventArgs*) {
  AddState(GanttStates{GanttState_TimebarLayoutChanged});
}

void TCustomGanttChart::UpdateHorizontalScrollBar() {
  if (!HasActiveTimebar() || !IsHandleCreated()) return;
  if (!TScrollBarOptions::NamesHorizontal(get_Scrollbars()->get_Visible())) return;
  const Ref<ITimescaleBand>& band = Timebar_->get_ControllingBand();
  if (!band || band->get_CellWidth() <= 0) return;
  const CDateTime date = Timebar_->get_Date();
  if (date < LeftScrollExtend_) LeftScrollExtend_ = date;
  if (date > RightScrollExtend_) RightScrollExtend_ = date;
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  info.nMin = 0;
  info.nPage = static_cast<uint32_t>(std::max(Timebar_->width() / band->get_CellWidth(), 0));
  info.nPos = Timebar_->TickCount(LeftScrollExtend_, date);
  info.nMax = Timebar_->TickCount(LeftScrollExtend_, RightScrollExtend_) + static_cast<int32_t>(info.nPage);
  SetScrollInfo(SB_HORZ, info, true);
}

void TCustomGanttChart::UpdateVerticalScrollBar() {
  if (!View_ || !IsHandleCreated()) return;
  if (!TScrollBarOptions::NamesVertical(get_Scrollbars()->get_Visible())) return;
  const int32_t rows = View_->Count();
  SetRowScrollInfo(rows, rows > 0 ? FitRowsDownwards(get_TopRow()) : 0, get_TopRow());
}

void TCustomGanttChart::ScrollByUnits(int32_t steps) {
  const Ref<ITimescaleBand>& band = Timebar_->get_ControllingBand();
  if (!band) return;
  Timebar_->set_Date(DateAdd(Timebar_->get_Date(), band->get_Scale(), band->get_Count(), steps));
}

void TCustomGanttChart::OnHScroll(ScrollEventArgs* e) {
  TCssControl::OnHScroll(e);
  if (!Timebar_) return;
  const Ref<ITimescaleBand>& band = Timebar_->get_ControllingBand();
  const int32_t page = band && band->get_CellWidth() > 0 ? Timebar_->width() / band->get_CellWidth() : 0;
  auto trackPosition = [&] {
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    GetScrollInfo(SB_HORZ, info);
    return info.nTrackPos;
  };
  int32_t steps = 0;
  switch (e->ScrollType) {
    case ScrollEventType::SmallDecrement: steps = -1; break;
    case ScrollEventType::SmallIncrement: steps = 1; break;
    case ScrollEventType::LargeDecrement: steps = -page; break;
    case ScrollEventType::LargeIncrement: steps = page; break;
    case ScrollEventType::ThumbPosition:
      Timebar_->set_Date(Timebar_->Ticks2Date(LeftScrollExtend_, trackPosition()));
      UpdateHorizontalScrollBar();
      break;
    case ScrollEventType::ThumbTrack:
      steps = Timebar_->TickCount(Timebar_->get_Date(), Timebar_->Ticks2Date(LeftScrollExtend_, trackPosition()));
      break;
    case ScrollEventType::First:
      Timebar_->set_Date(LeftScrollExtend_);
      UpdateHorizontalScrollBar();
      break;
    case ScrollEventType::Last:
      Timebar_->set_Date(RightScrollExtend_);
      UpdateHorizontalScrollBar();
      break;
    case ScrollEventType::EndScroll: break;
  }
  if (steps != 0) ScrollByUnits(steps);
}

void TCustomGanttChart::OnVScroll(ScrollEventArgs* e) {
  TCssControl::OnVScroll(e);
  if (!DataModelView_ || !View_) return;
  const int32_t rows = View_->Count();
  const int32_t top = get_TopRow();
  switch (e->ScrollType) {
    case ScrollEventType::SmallDecrement:
      if (top > 0) set_TopRow(top - 1);
      break;
    case ScrollEventType::SmallIncrement:
      if (top < rows - 1) set_TopRow(top + 1);
      break;
    case ScrollEventType::LargeDecrement: set_TopRow(top - FitRowsUpwards(top)); break;
    case ScrollEventType::LargeIncrement: set_TopRow(top + FitRowsDownwards(top)); break;
    case ScrollEventType::ThumbPosition:
    case ScrollEventType::ThumbTrack: {
      SCROLLINFO info;
      info.fMask = SIF_TRACKPOS;
      GetScrollInfo(SB_VERT, info);
      set_TopRow(info.nTrackPos);
      break;
    }
    case ScrollEventType::First: set_TopRow(0); break;
    // Counted up from the last row, so that the last page is full.
    case ScrollEventType::Last:
      if (rows > 0) set_TopRow(rows - FitRowsUpwards(rows - 1));
      break;
    case ScrollEventType::EndScroll: break;
  }
  // The bar shows the new top row at once: a dragged thumb is not pulled back.
  if (e->ScrollType != ScrollEventType::EndScroll) UpdateVerticalScrollBar();
}

// --- current-time marker timer ---

void TCustomGanttChart::UpdateMarkerTimer() {
  if (Markers_ && Markers_->HasCurrentTimeMarker()) {
    Ref<Timer> timer = MakeRef<CTimer>();
    timer->set_Interval(500);
    timer->set_OnTimer(EventHandlerProc::Of<&TCustomGanttChart::MarkerTimerTick>(this));
    MarkerTimer_ = timer;
    MarkerTimer_->Start();
  } else if (MarkerTimer_) {
    MarkerTimePosition_ = NoMarkerPosition;
    MarkerTimer_ = nullptr;
  }
}

void TCustomGanttChart::MarkerTimerTick(TObject*, EventArgs*) { UpdateCurrentTimeMarker(); }

}  // namespace zelqo
