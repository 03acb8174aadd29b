/*
 * Fills one cell's Gantt chart from a virtual dataset whose rows are the profile at level 0 and
 * its tasks at level 1. The constructor sets up the chart, adds the rows, opens the dataset and
 * only then hands its view to the chart. After that the chart pulls what it needs through
 * callbacks: field values, bar dates, inline styles and tool tips are worked out from the task and
 * the host's current scheduler at the moment of the call, and no dates are stored here. TaskOf
 * decides which rows take part: for the profile row it gives null, and the handlers then leave the
 * defaults alone.
 */
#include "app/windows/resourceload/cells/TGanttCell.h"

#include <QMenu>
#include <QVBoxLayout>

#include <unordered_set>
#include <vector>

#include "css/IStyleSelector.h"
#include "data/TVirtualDatasetDataModel.h"
#include "data/dataset/TField.h"
#include "framework/collections/generic/CDictionary.h"
#include "framework/system/CObjectHash.h"
#include "gantt/TMarker.h"
#include "gantt/TMarkerOptions.h"
#include "projectmodel/ScheduleInformationInterfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "timebar/TTimebar.h"

namespace zelqo {

namespace {

constexpr int HeaderHeight = TResourceLoadCells::HeaderHeight;
// One chart row fills the cell.
constexpr int RowHeight = TResourceLoadCells::CellHeight;
// Released, Started and Paused: the statuses the scheduler's make span describes.
constexpr int32_t ScheduledStatuses = StatusCode::Released | StatusCode::Started | StatusCode::Paused;

// The name must match in three places: here, in GanttFieldValue, which compares it with the
// column's name, and in the bar template's start, stop and caption fields.
void AddField(TVirtualDatasetDataModel* dataset, const char16_t* name, TFieldType type) {
  auto* field = new TField(nullptr, type);
  field->SetFieldName(CString(name));
  field->SetDataSet(dataset);
}

// The level test keeps the root out, whose data is the profile and not a task. A null row is
// accepted, so callers can pass the result of a failed dynamic_cast straight in.
Ref<ITask> TaskOf(IDataRow* row) {
  return row && row->get_Level() == 1 ? Query<ITask>(row->get_Data().ToInterface()) : nullptr;
}

// The first marker of the template, copied.
Ref<IMarker> CopyOf(const Ref<IMarker>& marker) {
  // The copy is made member by member, so a further property set on the template's marker reaches
  // the cells only if it is added here too.
  Ref<TMarker> copy = MakeRef<TMarker>();
  copy->set_Caption(marker->get_Caption());
  copy->set_Position(marker->get_Position());
  copy->get_Css()->set_CssClass(marker->get_Css()->get_CssClass());
  copy->get_Css()->set_CssStyle(marker->get_Css()->get_CssStyle());
  return copy;
}

}  // namespace

TGanttCell::TGanttCell(TResourceLoadCells& cells, const Ref<ICCRProfile>& profile, const Ref<List<Ref<ITask>>>& tasks,
                       QWidget* parent)
    : QWidget(parent), Cells_(cells), Dataset_(std::make_unique<TVirtualDatasetDataModel>(nullptr)) {
  setObjectName(QStringLiteral("GanttChart"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The empty widget keeps the top 17 pixels free for the statistics header; in a cell 120 pixels
  // high the chart is left with 103.
  auto* spacer = new QWidget(this);
  spacer->setFixedHeight(HeaderHeight);
  layout->addWidget(spacer);

  IResourceLoadCellHost& host = cells.Host();
  Chart_ = new TGanttControl(this);
  Chart_->setObjectName(QStringLiteral("Chart"));
  Chart_->BeginLoading();
  Chart_->set_StyleSheet(host.MainStyleSheet());
  TGanttControl* model = cells.templateGanttControl();
  // The template is cloned, so a later change to this chart's bars does not reach the other cells.
  // With no template in the model, the chart simply gets none.
  if (model->get_Templates()->Count() > 0)
    Chart_->get_Templates()->Add(Query<ICloneable>(model->get_Templates()->get_Item_template(0))->Clone());
  Ref<IMarkerList> markers = model->get_Markers()->get_Items();
  if (markers->Count() > 0) Chart_->get_Markers()->get_Items()->Add(CObject(CopyOf(markers->get_Item_marker(0))));
  Chart_->Loaded();
  // Index 0 is the marker copied above, which thereby becomes the one for the current time.
  Chart_->get_Markers()->set_CurrentTimeMarker(0);
  Chart_->get_Scrollbars()->set_Visible(ScrollStyleFlag::ScrollStyle_None);
  Chart_->set_ShowHint(true);
  Chart_->set_TooltipNeededEvent(GanttToolTipNeededEvent::Of<&TGanttCell::GanttToolTipNeeded>(this));
  Chart_->set_LoadStyle(LoadStyleEvent::Of<&TGanttCell::GanttDataModel_LoadStyle>(this));
  Chart_->set_BarLoaded(BarLoadedEvent::Of<&TGanttCell::templateGanttControlBarLoaded>(this));
  Chart_->set_MouseDown(MouseEventHandler::Of<&TGanttCell::templateGanttControlMouseDown>(this));
  Chart_->set_Timebar(host.CellTimebar());
  layout->addWidget(Chart_, 1);

  AddField(Dataset_.get(), u"Description", ftWideString);
  AddField(Dataset_.get(), u"Start", ftDateTime);
  AddField(Dataset_.get(), u"Stop", ftDateTime);
  Dataset_->GetFieldValue = [this](TCustomVirtualDatasetDataModel*, IDataModelColumn* column, IDataRow* row,
                                   CObject& value) { GanttFieldValue(column, row, value); };
  Ref<IDataModel> data = Dataset_->DataModel();
  // Rows are identified by the object itself, here the profile as IBaseInterface; the tasks below
  // are wrapped in the same way, so that a row can be found again from its task.
  const CObject root{Ref<IBaseInterface>(profile)};
  data->Add(root, CObject(), InsertPosition(2));
  // The tasks stand in the reverse order of their first place in the list (a profile lists a
  // task once per load it added; a row per task). Appended one after the other: inserting each
  // as the first child instead moves every row before it.
  std::vector<CObject> rows;
  // Not a CHashtable: growing one to a profile's tasks cost as much as adding the rows.
  std::unordered_set<CObject, CObjectHash> seen;
  // The list A, B, A gives rows A, B, because insert reports true only for a first occurrence;
  // walked backwards below, they appear as B, A. A null list leaves the profile as the only row.
  for (int32_t i = 0; tasks && i < tasks->Count(); ++i) {
    CObject task{Ref<IBaseInterface>(tasks->get_Item(i))};
    // The set takes its own copy of the key, so the task can be moved into the vector afterwards.
    if (seen.insert(task).second) rows.push_back(std::move(task));
  }
  // For A, B, C the loop adds C under the profile, then B after C, then A after B, so previous
  // must advance on each pass.
  CObject previous = root;
  for (auto task = rows.rbegin(); task != rows.rend(); ++task) {
    // The first as the profile's child, each next one after the one before.
    data->Add(*task, previous, InsertPosition(task == rows.rbegin() ? 3 : 2));
    previous = *task;
  }
  Dataset_->Open();
  Chart_->set_DataModelView(Dataset_->DataModelView());
}

// Members are destroyed before the QWidget base deletes its children, so without the explicit
// delete Dataset_ would go while the chart still used it. Deleting a child also takes it off its
// parent's list, so it is not deleted twice.
TGanttCell::~TGanttCell() {
  // The chart reads the dataset's view until it goes.
  delete Chart_;
}

// A missing scheduler, a null task and a task unknown to the scheduler all end in the same empty
// interval, which callers take as the sign to keep the dates they have.
TimeInterval TGanttCell::MakeSpanOf(const Ref<ITask>& task) {
  Ref<IScheduler> scheduler = Cells_.Host().ProfilerScheduler();
  Ref<ITaskScheduleInformation> information = scheduler && task ? scheduler->TaskInformation(task) : nullptr;
  return information ? information->get_MakeSpan() : TimeInterval();
}

// For the profile row and for unknown columns value is left as it came in.
void TGanttCell::GanttFieldValue(IDataModelColumn* column, IDataRow* row, CObject& value) {
  Ref<ITask> task = TaskOf(row);
  if (!task) return;
  const CString name = column->get_Name();
  if (name == CString(u"Description")) {
    value = CObject(TResourceLoadCells::GetTaskDescription(task, Cells_.Host().ProfilerScheduler(), TaskShow(0)));
    return;
  }
  const bool start = name == CString(u"Start");
  if (!start && name != CString(u"Stop")) return;
  // The status is tested before the scheduler is asked: a task that is still Scheduling shows its
  // own dates even if a make span is held for it. With own dates from 8:00 to 16:00 and a make
  // span starting at 10:00, Start is 10:00 once released and 8:00 while scheduling.
  const TimeInterval makeSpan =
      (task->get_ScheduleStatus().Value & ScheduledStatuses) != 0 ? MakeSpanOf(task) : TimeInterval();
  if (!makeSpan.IsEmpty())
    value = CObject(start ? makeSpan.Start() : makeSpan.Stop());
  else
    value = CObject(start ? task->get_Start() : task->get_Stop());
}

// The selectors form a path down to the element being styled, so only the last one is examined and
// given an override.
void TGanttCell::GanttDataModel_LoadStyle(TObject*, LoadStyleEventArgs* e) {
  Ref<IStyleSelectorList> selectors = e->get_Selectors();
  if (!selectors || selectors->Count() == 0) return;
  Ref<IStyleSelector> last = selectors->get_Item_selector(selectors->Count() - 1);
  const CString element = last->get_HTMLClass();
  if (element == CString(u"ganttrow")) {
    last->set_StyleOverride(CString::Format(CString(u"border: none; height: {0}px"), CObject(RowHeight)));
    return;
  }
  if (element != CString(u"ganttbar")) return;
  // A bar's source is the pair (data row, template).
  Ref<IBaseInterface> source = e->get_Source().GetKind() == System_Interface ? e->get_Source().ToInterface() : nullptr;
  auto* pair = dynamic_cast<KeyValuePair<Ref<IDataRow>, Ref<IGanttbarTemplate>>*>(source.get());
  Ref<ITask> task = pair ? TaskOf(pair->Key().get()) : nullptr;
  // An equality test, not a flag test as in GanttFieldValue: Released and Paused tasks get no red
  // border.
  if (task && task->get_ScheduleStatus().Value == StatusCode::Started)
    last->set_StyleOverride(CString(u"border: 1px solid Red;"));
}

// Replaces the dates the bar was loaded with whenever the scheduler holds a make span; the task's
// status is not consulted here.
void TGanttCell::templateGanttControlBarLoaded(TObject*, BarLoadedEventArgs* e) {
  auto* row = dynamic_cast<IDataRow*>(e->Bar()->get_DataRow());
  const TimeInterval makeSpan = MakeSpanOf(TaskOf(row));
  if (makeSpan.IsEmpty()) return;
  e->Bar()->set_Start(makeSpan.Start());
  e->Bar()->set_Stop(makeSpan.Stop());
}

void TGanttCell::templateGanttControlMouseDown(TObject*, MouseEventArgs* e) {
  if (e->Button() != MouseButtons::Right) return;
  Ref<IGanttHitInfo> hit = Chart_->GetHitInfo(e->X(), e->Location().Y);
  // The menu opens only over a bar. It needs screen coordinates, while the event gives them
  // relative to the chart.
  if (hit && hit->get_Bar()) Cells_.GanttPopup()->popup(Chart_->mapToGlobal(QPoint(e->X(), e->Location().Y)));
}

CString TGanttCell::ToolTipAt(int32_t x, int32_t y) { return ToolTipFor(Chart_->GetHitInfo(x, y)); }

// A bar whose row yields no task falls through to the date, just like empty space.
CString TGanttCell::ToolTipFor(const Ref<IGanttHitInfo>& hit) {
  if (hit->get_Bar()) {
    auto* row = dynamic_cast<IDataRow*>(hit->get_Bar()->get_DataRow());
    if (Ref<ITask> task = TaskOf(row))
      return TResourceLoadCells::GetTaskDescription(task, Cells_.Host().ProfilerScheduler(),
                                                    TaskShow(TaskShow::ScheduledDates | TaskShow::Comments));
  }
  // The hit lies in the chart's content; less the chart's horizontal offset it is the time scale's x.
  const CDateTime date = Cells_.Host().CellTimebar()->X2DateTime(hit->get_Location().X - Chart_->get_XOffset());
  return CString::Format(CString(u"{0:f}"), CObject(date));
}

void TGanttCell::GanttToolTipNeeded(TObject*, ToolTipNeededEventArgs* e) {
  e->SetToolTip(ToolTipFor(e->HitInfo()));
}

}  // namespace zelqo
