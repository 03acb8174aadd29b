/*
 * Paints a load profile as a stepped line with a filled area, and answers tool tips and double
 * clicks with the tasks behind the point under the mouse. The graph control keeps the axes,
 * background and scale and calls back to have the line drawn; painting and PointAt both let the
 * line prepare its data before they read its points. The project, operation mode and scheduler are
 * fetched from the host on each call, so a change of project needs no more than a repaint. The
 * tool tip and the double click share PointAt and so refer to the same point for the same x.
 */
#include "app/windows/resourceload/cells/TLoadGraphCell.h"

#include <QVBoxLayout>

#include <algorithm>

#include "app/windows/AppResources.h"
#include "app/windows/resourceload/cells/TaskComparers.h"
#include "drawing/Brush.h"
#include "drawing/CGraphics.h"
#include "drawing/Pen.h"
#include "framework/collections/generic/CList.h"
#include "framework/resources/CBitmap.h"
#include "projectmodel/AvailabilityPointReader.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/SchedulerInterfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "timebar/TTimebar.h"

namespace zelqo {

namespace {

// The x axis, the zero line, lies this many pixels above the graph's bottom edge.
constexpr int32_t ZeroLineFromBottom = 4;

// A colour counts as absent both when it is empty and when it is fully transparent; either way the
// caller skips the shadow or fill.
bool IsDrawn(const CColor& color) { return !color.IsEmpty() && color.ToArgb() != CColor::Transparent().ToArgb(); }

// The highlight brush: the "hatch" picture tiled, solid Navy without it.
std::unique_ptr<CBrush> HighlightBrush() {
  // A missing resource, one that is not a bitmap and a bitmap of zero width all lead to the solid
  // brush, so the result is never null.
  CObject value = get_ApplicationResources()->GetObject(CString(u"hatch"));
  auto* bitmap = value.GetKind() == System_Interface ? dynamic_cast<CBitmap*>(value.ToInterface().get()) : nullptr;
  if (bitmap && bitmap->Width() > 0) return std::make_unique<TextureBrush>(*bitmap, WrapMode::Tile);
  return std::make_unique<SolidBrush>(CColor::Navy());
}

// Projects are compared by identity. The project must not be null, since a null one would match a
// task that has no project; the paint code checks this before calling.
bool CarriesTaskOf(ICCRPoint* point, IProject* project) {
  Ref<List<Ref<ICCRTask>>> tasks = point ? point->get_Tasks() : nullptr;
  if (!tasks) return false;
  for (int32_t i = 0; i < tasks->Count(); ++i) {
    Ref<ITask> task = tasks->get_Item(i)->get_Task();
    Ref<IProject> owner = task ? task->get_Project() : nullptr;
    if (owner.get() == project) return true;
  }
  return false;
}

// The pens and brushes of one paint of the line.
struct StepPainter {
  // Holds a reference to the graphics of the current paint event, so a painter must not be kept
  // beyond it.
  CGraphics& Graphics;
  Pen LinePen;
  std::unique_ptr<Pen> ShadowPen;
  CPoint ShadowOffset{0, 0};
  std::unique_ptr<CBrush> Fill;
  // Must be set whenever Fill is, because Segment uses it without a test of its own.
  std::unique_ptr<CBrush> Highlight;
  int32_t ZeroY;

  // The order matters: shadow first, then the area, then the line, so that the line stays visible
  // on top of both.
  void Segment(CPoint a, CPoint b, bool highlighted) {
    if (ShadowPen)
      Graphics.DrawLine(*ShadowPen, CPoint{a.X + ShadowOffset.X, a.Y + ShadowOffset.Y},
                        CPoint{b.X + ShadowOffset.X, b.Y + ShadowOffset.Y});
    // Vertical segments have no width and those on the zero line no height, so neither is filled.
    // With ZeroY at 99, a step at y 40 from x 10 to 30 fills the rectangle from (10, 40) to (30,
    // 99); min and max also allow for a step below the zero line.
    if (Fill && a.Y != ZeroY && b.X > a.X) {
      const CRectangle area = CRectangle::FromLTRB(a.X, std::min(a.Y, ZeroY), b.X, std::max(a.Y, ZeroY));
      Graphics.FillRectangle(highlighted ? *Highlight : *Fill, area);
    }
    Graphics.DrawLine(LinePen, a, b);
  }
};

}  // namespace

TLoadGraphCell::TLoadGraphCell(TResourceLoadCells& cells, const Ref<ICCRProfile>& profile, QWidget* parent)
    : QWidget(parent), Cells_(cells), Profile_(profile) {
  setObjectName(QStringLiteral("Graph"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  IResourceLoadCellHost& host = cells.Host();
  Graph_ = new graph::TAvailabilityGraph(this);
  Graph_->setObjectName(QStringLiteral("LoadGraph"));
  Graph_->set_StyleSheet(host.MainStyleSheet());
  Graph_->get_Scrollbars()->set_Visible(ScrollStyleFlag::ScrollStyle_None);
  Graph_->get_Yax()->set_Position(-1);
  Graph_->get_Xax()->set_Position(ZeroLineFromBottom);
  // The horizon is read once, when the cell is built, unlike the project, which is read at every
  // paint.
  const TimeInterval horizon = host.CellHorizon();
  Graph_->get_BackGround()->set_StartDate(horizon.Start());
  Graph_->get_BackGround()->set_EndDate(horizon.Stop());
  graph::TAvailabilityGraphLine* line = Graph_->get_Lines()->Add();
  line->set_Data(Ref<IGraphLine>(Ref<IAvailabilityProfile>(profile)));
  // Hands the drawing of the line to GraphOwnerDrawLine, set below.
  line->set_OwnerDraw(true);
  line->set_Visible(true);
  Graph_->set_OwnerDrawLine(graph::GraphOwnerDrawLine::Of<&TLoadGraphCell::GraphOwnerDrawLine>(this));
  Graph_->set_ShowHint(true);
  Graph_->set_ToolTipNeededEvent(graph::GraphToolTipNeededEvent::Of<&TLoadGraphCell::GraphToolTipNeeded>(this));
  Graph_->set_MouseDoubleClick(MouseEventHandler::Of<&TLoadGraphCell::GraphDoubleClick>(this));
  Graph_->set_Timebar(host.CellTimebar());
  layout->addWidget(Graph_);
}

void TLoadGraphCell::GraphOwnerDrawLine(TObject*, graph::OwnerDrawGraphEventArgs* e) {
  const Ref<IStyle>& style = e->get_LineStyle();
  if (!style) return;
  Ref<IPen> stylePen = style->get_Pen();
  // A style without a pen falls back to a black line one pixel wide.
  Pen linePen(stylePen ? stylePen->get_CColor() : CColor::Black(),
              stylePen ? static_cast<float>(stylePen->get_Width()) : 1.0f);
  StepPainter painter{*e->get_PaintArgs()->Graphics(), linePen, nullptr, CPoint{0, 0}, nullptr, nullptr,
                      Graph_->CalcY(0)};
  if (Ref<IShadow> shadow = style->get_Shadow(); shadow && IsDrawn(shadow->get_CColor())) {
    painter.ShadowPen = std::make_unique<Pen>(shadow->get_CColor(), 2.0f);
    painter.ShadowOffset = CPoint{shadow->get_OffsetX(), shadow->get_OffsetY()};
  }
  // Without a visible background colour neither brush is made, so the project's highlight does not
  // show either.
  if (Ref<IBackground> background = style->get_Background(); background && IsDrawn(background->get_CColor())) {
    painter.Fill = std::make_unique<SolidBrush>(background->get_CColor());
    painter.Highlight = HighlightBrush();
  }

  const CRectangle& rect = e->get_ContentRect();
  const CDateTime left = Graph_->X2DateTime(rect.X());
  const CDateTime right = Graph_->X2DateTime(rect.Right());
  IGraphLine& line = *e->get_Line()->get_Data();
  // Preparation has to come before get_Points, and covers just the dates being painted.
  if (line.get_RequiresPrepare()) line.PrepareDateRange(left, right);
  AvailabilityPointReader points(line.get_Points().get());
  const int32_t count = points.Count();
  if (count == 0) return;
  Ref<IProject> project = Cells_.Host().CellProject();
  // Points far outside the paint (the first lies at the empty date) are kept just outside it.
  const auto xOf = [&](const CDateTime& date) {
    // With a paint area from 0 to 300, a point at the empty date comes out at -1 and one far in
    // the future at 301. The steps keep their order and the coordinates stay small.
    return std::clamp(Graph_->CalcX(date), rect.X() - 1, rect.Right() + 1);
  };
  // Starts with the point found for the left edge, so that its level is carried into view; a
  // negative index, meaning none was found, becomes the first point.
  int32_t i = std::max(points.FindDateIndex(left), 0);
  CPoint pt1{xOf(points[i]->get_DateTime()), Graph_->CalcY(points[i]->get_Units())};
  for (;;) {
    ReadPoint point = points[i];
    // Points without load have no area to highlight, so their tasks are not looked up.
    Ref<ICCRPoint> ccr = project && point->get_Units() > 0 ? Query<ICCRPoint>(point.AsRef()) : nullptr;
    const bool highlighted = ccr && CarriesTaskOf(ccr.get(), project.get());
    // The last point's level holds from there on, so it is drawn to the right edge.
    if (i == count - 1) {
      painter.Segment(pt1, CPoint{rect.Right(), pt1.Y}, highlighted);
      break;
    }
    // Each step runs level to the next point's x and only then up or down. If the load goes from
    // 0.5 to 1 at x 120, the line reaches 120 at the height of 0.5 and then rises to that of 1.
    ReadPoint next = points[i + 1];
    const int32_t x = xOf(next->get_DateTime());
    painter.Segment(pt1, CPoint{x, pt1.Y}, highlighted);
    if (x < rect.Right()) {
      const CPoint pt2{x, Graph_->CalcY(next->get_Units())};
      // The upright has no area, so the highlight does not matter for it; it is left out when both
      // levels fall on the same pixel.
      if (pt2.Y != pt1.Y) painter.Segment(CPoint{x, pt1.Y}, pt2, false);
      pt1 = pt2;
    }
    ++i;
    // Later points lie beyond the paint area and need not be visited.
    if (next->get_DateTime() >= right) break;
  }
}

// Finds the point for a horizontal position through the window's time scale. Null means that no
// point was found for that date or that the point does not carry tasks; callers treat this like a
// point without a task list.
Ref<ICCRPoint> TLoadGraphCell::PointAt(int32_t x) {
  const CDateTime date = Cells_.Host().CellTimebar()->X2DateTime(x);
  IGraphLine& line = *Profile_;
  // One date is enough here, whereas painting prepares a whole range.
  if (line.get_RequiresPrepare()) line.PrepareDate(date);
  Ref<IAvailabilityPointList> points = line.get_Points();
  const int32_t index = points->FindDateIndex(date);
  return index < 0 ? nullptr : Query<ICCRPoint>(points->get_Item_point(index));
}

// The date comes first and stands alone where there are no tasks; each task's text follows on a
// new line.
CString TLoadGraphCell::ToolTipAt(int32_t x) {
  IResourceLoadCellHost& host = Cells_.Host();
  const CDateTime date = host.CellTimebar()->X2DateTime(x);
  CString text = CString::Format(CString(u"{0:f}"), CObject(date));
  Ref<ICCRPoint> point = PointAt(x);
  Ref<List<Ref<ICCRTask>>> tasks = point ? point->get_Tasks() : nullptr;
  if (!tasks) return text;
  Ref<IProject> project = host.CellProject();
  Ref<IScheduler> scheduler = host.ProfilerScheduler();
  const bool releasedView = host.CellOperationMode() == OperationMode(2);
  for (int32_t i = 0; i < tasks->Count(); ++i) {
    Ref<ITask> task = tasks->get_Item(i)->get_Task();
    const bool own = project && task->get_Project().get() == project.get();
    // In mode 2 with P1 as the window's project, a task of P1 is described as if released, while a
    // task of another project sharing the load gets its scheduled dates. In other modes, or
    // without a project, every task gets the scheduled dates.
    const TaskShow show = releasedView && own ? TaskShow(TaskShow::AsReleased) : TaskShow(TaskShow::ScheduledDates);
    text = CString::Concat(text, u"\r\n", TResourceLoadCells::GetTaskDescription(task, scheduler, show));
  }
  return text;
}

// Asking for the handler first saves preparing and sorting a list that nothing would show.
void TLoadGraphCell::DoubleClickAt(int32_t x) {
  if (!Cells_.CanShowTasks()) return;
  Ref<ICCRPoint> point = PointAt(x);
  Ref<List<Ref<ICCRTask>>> tasks = point ? point->get_Tasks() : nullptr;
  if (!tasks || tasks->Count() == 0) return;
  // Sorts a copy, so the order of the point's own task list, which tool tips follow, is not
  // disturbed.
  Ref<CList<Ref<ICCRTask>>> sorted = MakeRef<CList<Ref<ICCRTask>>>();
  for (int32_t i = 0; i < tasks->Count(); ++i) sorted->Add(tasks->get_Item(i));
  sorted->Sort(Ref<IComparerOf<Ref<ICCRTask>>>(MakeRef<TCCRTaskStartDateComparer>()));
  Cells_.ShowTasks(sorted->AsIList());
}

// Only x counts: the tool tip is the same at any height above a date, whether or not the mouse is
// on the line.
void TLoadGraphCell::GraphToolTipNeeded(TObject*, graph::ToolTipNeededEventArgs* e) {
  e->set_ToolTip(ToolTipAt(e->get_HitInfo()->get_Location().X));
}

void TLoadGraphCell::GraphDoubleClick(TObject*, MouseEventArgs* e) { DoubleClickAt(e->X()); }

}  // namespace zelqo
