// The project window's Gantt chart (GanttWindow.h), its last summary opened, with dependency
// lines of all four relations and the project window's arrow (mirrored where a line ends at a
// finish), and the same chart while a task's bar is dragged onto another row (its picture and
// the "insert as child" indicator).
#include "GanttWindow.h"
#include "ScreenCatalog.h"
#include "data/TDataModelView.h"
#include "forms/dragdrop/DragExecutor.h"
#include "gantt/ProjectWindowChartOptions.h"
#include "projectmodel/TTaskDependency.h"
#include "projectmodel/TTaskDependencyList.h"

namespace zelqo::screens {

namespace {

class GanttLinesWindow : public GanttWindow {
 public:
  // rowMove: a drag of the "Drafts" bar rests over the middle of the "Walls" row.
  explicit GanttLinesWindow(bool rowMove) : RowMove_(rowMove) {
    Link(u"Requirements", u"Drafts", Relation_FinishStart);
    Link(u"Drafts", u"Design approved", Relation_FinishStart);
    Link(u"Design approved", u"Foundation", Relation_FinishStart);
    Link(u"Foundation", u"Walls", Relation_StartStart);
    Link(u"Foundation", u"Roof", Relation_FinishFinish);
    Link(u"Roof", u"Inspection", Relation_StartFinish);
    Expand(u"Handover");
    LoadProjectWindowLineOptions(*Chart()->get_PredecessorLineOptions());
    Chart()->set_Dependencies(Dependencies_);
    setWindowTitle(QString::fromUtf8(rowMove ? "Gantt chart: moving a row" : "Gantt chart: dependencies"));
  }

 protected:
  void showEvent(QShowEvent* e) override {
    GanttWindow::showEvent(e);
    if (RowMove_) DragDraftsOntoWalls();
  }

 private:
  void Link(const char16_t* predecessor, const char16_t* successor, DependencyTypeFlag relation) {
    Dependencies_->Add(Ref<ITaskDependency>(MakeRef<TTaskDependency>(
        CObject(int64_t{Dependencies_->Count() + 1}), CObject(CString(predecessor)), CObject(CString(successor)),
        DependencyType(relation), CTimeSpan(int64_t{0}))));
  }

  void Expand(const char16_t* name) {
    const Ref<IDataModelView>& view = Chart()->get_DataModelView();
    Ref<IRowList> rows = view->get_DataModel()->get_Rows();
    for (int32_t i = 0; i < rows->Count(); ++i)
      if (rows->get_Row(i)->get_Data().ToString() == CString(name))
        view->SetRowProperties(rows->get_Row(i).get(), MakeRef<TRowProperties>(RowFlags{RowFlag_Expanded}));
  }

  // The chart's bars exist after its first paints; the drag loop is replaced by one drag-over
  // at the target, whose feedback stays drawn.
  void DragDraftsOntoWalls() {
    TGanttControl* chart = Chart();
    chart->grab();
    chart->grab();
    const int32_t drafts = RowOf(u"Drafts");
    const int32_t walls = RowOf(u"Walls");
    if (drafts < 0 || walls < 0) return;
    Ref<IGanttRow> source = chart->get_View()->GetRow(drafts);
    const CRectangle click = source->get_Bars()->get_Item_bar(0)->get_ClickRect();
    const CRectangle grab = chart->ContentToClient(
        CRectangle(click.X() + click.Width() / 2, source->get_Top() + click.Y() + click.Height() / 2, 0, 0));
    Ref<IGanttRow> target = chart->get_View()->GetRow(walls);
    const CRectangle over = chart->ContentToClient(
        CRectangle(chart->ContentX(CDateTime::Create(2010, 3, 5)), target->get_Top() + target->get_Height() / 2, 0, 0));
    const CPoint screen = chart->PointToScreen(CPoint{over.X(), over.Y()});
    DragExecutor previous = SetDragExecutor([chart, screen](const DragRequest& request) {
      Ref<IDropTarget> dropTarget = Query<IDropTarget>(chart->get_DragManager());
      uint32_t effect = request.AllowedEffects;
      dropTarget->DragEnter(request.Data.get(), 0, POINTL{screen.X, screen.Y}, effect);
      dropTarget->DragOver(0, POINTL{screen.X, screen.Y}, effect);
      return 0u;
    });
    chart->StartDrag(chart->GetHitInfo(grab.X(), grab.Y()));
    SetDragExecutor(previous);
  }

  int32_t RowOf(const char16_t* name) {
    Ref<IGanttRowList> rows = Chart()->get_View();
    for (int32_t i = 0; i < rows->Count(); ++i)
      if (Query<IDataRowView>(rows->GetRow(i)->get_DataRow())->get_Row()->get_Data().ToString() == CString(name))
        return i;
    return -1;
  }

  bool RowMove_;
  Ref<TTaskDependencyList> Dependencies_ = MakeRef<TTaskDependencyList>();
};

}  // namespace

static void AddGanttLineScreens(std::vector<ScreenEntry>& screens) {
  screens.push_back({"gantt-lines", [] { return std::unique_ptr<QWidget>(new GanttLinesWindow(false)); }});
  screens.push_back({"gantt-row-move", [] { return std::unique_ptr<QWidget>(new GanttLinesWindow(true)); }});
}

static const ScreenRegistration kGanttLineScreens(&AddGanttLineScreens);

}  // namespace zelqo::screens
