// The chart's dependency lines: finding the two bars of a dependency, routing the
// orthogonal polyline between them with its end images, and drawing it. Only dependencies
// that can cross the rows in view are routed, so a paint's work follows what is shown, not
// the size of the project: the project's dependencies are looked up by the tasks of the rows
// down to the view (each once, until the data, the view or the dependencies change), after a
// jump far down all at once through one pass over the tasks' rows, and a line to a row far
// below the view makes that row alone; the lines drawn are kept for the hit test. A routed
// line is kept with the two bar rectangles it joins and routed again only when either moved,
// its relation or the lines' look changed; a paint of a strip draws only the lines that
// reach into it.
#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "css/Renderer.h"
#include "drawing/CGraphics.h"
#include "drawing/Pen.h"
#include "gantt/PredecessorLineInfo.h"
#include "gantt/TCustomGanttChart.h"

namespace zelqo {

namespace {

// The horizontal stub at both ends of a line.
constexpr int32_t Stub = 5;
// Images and crossing levels keep this distance from bars.
constexpr int32_t Clearance = 3;

int32_t Middle(const CRectangle& r) { return r.Y() + r.Height() / 2; }

bool Is(DependencyType relation, DependencyTypeFlag flag) { return relation.ToFlag() == flag; }

// The level of the horizontal run between the stubs of a 6-point finish-start or
// start-finish line.
int32_t CrossingLevel(const CRectangle& pred, const CRectangle& succ) {
  if (succ.Y() - pred.Bottom() >= Stub) return succ.Y() - Clearance;
  if (pred.Y() - succ.Bottom() >= Stub) return pred.Y() - Clearance;
  if (succ.Y() <= pred.Y()) return succ.Y() - Clearance;
  if (succ.Bottom() >= pred.Bottom()) return succ.Bottom() + Clearance;
  return pred.Y() - Clearance;
}

}  // namespace

Ref<ITaskDependencyList> TCustomGanttChart::GetDependencies() {
  if (Dependencies_) return Dependencies_;
  return Project_ ? Project_->get_Dependencies() : nullptr;
}

Ref<IStyle> TCustomGanttChart::GetPredecessorLineImageStyle(const Ref<ICssHelper>& helper) {
  if (!helper || (CString::IsNullOrEmpty(helper->get_CssClass()) && CString::IsNullOrEmpty(helper->get_CssStyle())))
    return nullptr;
  return GetStyle(helper, CObject());
}

Ref<CBitmap> TCustomGanttChart::GetFlippedImage(const Ref<CBitmap>& image) {
  if (!image) return nullptr;
  auto found = FlippedImages_.find(image.get());
  if (found != FlippedImages_.end()) return found->second.Flipped;
  Ref<CBitmap> flipped = image->Clone();
  flipped->RotateFlip(RotateFlipType::RotateNoneFlipX);
  FlippedImages_.emplace(image.get(), FlippedImage{image, flipped});
  return flipped;
}

bool TCustomGanttChart::FindBarRectangle(const Ref<IDataRow>& dataRow, const Ref<IGanttRow>& row,
                                         CRectangle& rectangle) {
  // Of the task's bars that take lines, the one of the earliest template: the row keeps its
  // bars by layer and start, so the first of them was a mark before the bar (a constraint's
  // diamond days earlier) as often as the task's bar, and the line ended there.
  Ref<IGanttbarList> bars = row->get_Bars();
  Ref<IGanttBar> chosen;
  int32_t chosenTemplate = 0;
  for (int32_t i = 0; i < bars->Count(); ++i) {
    Ref<IGanttBar> bar = bars->get_Item_bar(i);
    if (!bar->get_Options().Contains(GanttbarOption_AttachPredecessorLines)) continue;
    if (!TBaseInterfacedObject::Equals(bar->get_DataRow(), dataRow.get())) continue;
    const int32_t index = TemplateIndexOf(bar);
    if (chosen && index >= chosenTemplate) continue;
    chosen = bar;
    chosenTemplate = index;
  }
  if (!chosen) return false;
  rectangle = chosen->get_BoundingRectangle();
  rectangle.Offset(0, row->get_Top());
  return true;
}

int32_t TCustomGanttChart::TemplateIndexOf(const Ref<IGanttBar>& bar) {
  const int32_t count = BarTemplates_->Count();
  IGanttbarTemplate* barTemplate = bar->get_Template().get();
  for (int32_t i = 0; i < count; ++i)
    if (BarTemplates_->get_Item_template(i).get() == barTemplate) return i;
  return count;
}

void TCustomGanttChart::RouteDependencyLine(const CRectangle& pred, const CRectangle& succ,
                                            const Ref<IPredecessorLineInfo>& line, DependencyType relation) {
  const bool fromStart = Is(relation, Relation_StartFinish) || Is(relation, Relation_StartStart);
  const bool toFinish = Is(relation, Relation_StartFinish) || Is(relation, Relation_FinishFinish);
  const CPoint P{fromStart ? pred.X() : pred.Right(), Middle(pred)};
  const CPoint S{toFinish ? succ.Right() : succ.X(), Middle(succ)};

  int32_t a = 0;
  if (Ref<CBitmap> image = line->get_StartImage()) {
    CRectangle r = Renderer::GetImageOuterRectangle(line->get_StartImageStyle().get(), CRectangle(P.X, P.Y, 0, 0), *image);
    a = r.Right() - P.X;
    if (fromStart) r.Offset(-r.Width(), 0);
    line->set_StartImageRect(r);
  }
  int32_t b = 0;
  if (Ref<CBitmap> image = line->get_EndImage()) {
    CRectangle r = Renderer::GetImageOuterRectangle(line->get_EndImageStyle().get(), CRectangle(S.X, S.Y, 0, 0), *image);
    b = S.X - r.X();
    if (toFinish) r.Offset(r.Width(), 0);
    line->set_EndImageRect(r);
  }

  PointArray points;
  // S.y lies clear of the predecessor's bar: a start-start or finish-finish line needs no
  // run around it.
  const bool clear = pred.Y() > S.Y + Clearance || pred.Bottom() < S.Y - Clearance;
  const int32_t around = P.Y < S.Y ? pred.Bottom() + Clearance : pred.Y() - Clearance;
  switch (relation.ToFlag()) {
    case Relation_FinishStart: {
      const CPoint p0{P.X + a, P.Y};
      const CPoint p5{S.X - b, S.Y};
      if (p0.X + Stub < p5.X - Stub) {
        if (P.Y == S.Y) {
          points = {p0, p5};
        } else {
          const int32_t m = p0.X + (p5.X - p0.X) / 2;
          points = {p0, {m, P.Y}, {m, S.Y}, p5};
        }
      } else {
        const int32_t y = CrossingLevel(pred, succ);
        points = {p0, {p0.X + Stub, P.Y}, {p0.X + Stub, y}, {p5.X - Stub, y}, {p5.X - Stub, S.Y}, p5};
      }
      break;
    }
    case Relation_StartFinish: {
      const CPoint p0{P.X - a, P.Y};
      const CPoint p5{S.X + b, S.Y};
      if (p0.X - Stub > p5.X + Stub) {
        if (P.Y == S.Y) {
          points = {p0, p5};
        } else {
          const int32_t m = p0.X - (p0.X - p5.X) / 2;
          points = {p0, {m, P.Y}, {m, S.Y}, p5};
        }
      } else {
        const int32_t y = CrossingLevel(pred, succ);
        points = {p0, {p0.X - Stub, P.Y}, {p0.X - Stub, y}, {p5.X + Stub, y}, {p5.X + Stub, S.Y}, p5};
      }
      break;
    }
    case Relation_StartStart: {
      const CPoint p0{P.X - a, P.Y};
      const CPoint p3{S.X - b, S.Y};
      if (clear) {
        // The vertical leg runs left of both stubs.
        const int32_t x = std::min(p0.X - Stub, p3.X - Stub);
        points = {p0, {x, P.Y}, {x, S.Y}, p3};
      } else {
        points = {p0, {p0.X - Stub, P.Y}, {p0.X - Stub, around}, {p3.X - Stub, around}, {p3.X - Stub, S.Y}, p3};
      }
      break;
    }
    case Relation_FinishFinish: {
      const CPoint p0{P.X + a, P.Y};
      const CPoint p3{S.X + b, S.Y};
      if (clear) {
        const int32_t x = std::max(p0.X + Stub, p3.X + Stub);
        points = {p0, {x, P.Y}, {x, S.Y}, p3};
      } else {
        points = {p0, {p0.X + Stub, P.Y}, {p0.X + Stub, around}, {p3.X + Stub, around}, {p3.X + Stub, S.Y}, p3};
      }
      break;
    }
  }
  line->set_Points(std::move(points));
}

namespace {

// A key's data row and the view index of its nearest shown row; consecutive look-ups of one
// key (a list sorted by successor, then predecessor) find it once.
class KeyRows {
 public:
  KeyRows(IDataModel& model, IDataModelView& view) : Model_(model), ModelRows_(model.get_Rows()), View_(view) {}
  void Find(const CObject& key, Ref<IDataRow>& row, int32_t& index) {
    if (!Set_ || !(Key_ == key)) {
      Set_ = true;
      Key_ = key;
      Row_ = nullptr;
      Index_ = -1;
      const int32_t at = Model_.IndexOf(key);
      if (at >= 0) {
        Row_ = ModelRows_->get_Row(at);
        Ref<IDataRowView> viewRow;
        View_.FindVisibleRow(Row_.get(), viewRow);
        if (viewRow) Index_ = viewRow->get_ViewIndex();
      }
    }
    row = Row_;
    index = Index_;
  }

 private:
  IDataModel& Model_;
  Ref<IRowList> ModelRows_;
  IDataModelView& View_;
  bool Set_ = false;
  CObject Key_;
  Ref<IDataRow> Row_;
  int32_t Index_ = -1;
};

// Every task of a model with the view index of its nearest shown row, found in one pass over
// the model's rows in order, where a row's parent is the nearest row above it of a smaller
// level: a shown task takes its own view row, a hidden one its parent's.
class TaskRows {
 public:
  TaskRows(IDataModel& model, IDataModelView& view) : Model_(model) {
    std::unordered_map<const IDataRow*, int32_t> shown;
    Ref<IViewRowList> viewRows = view.get_Rows();
    const int32_t shownCount = viewRows->Count();
    shown.reserve(static_cast<size_t>(shownCount));
    for (int32_t i = 0; i < shownCount; ++i) shown.emplace(viewRows->get_RowView(i)->get_Row().get(), i);
    Ref<IRowList> rows = model.get_Rows();
    const int32_t count = rows->Count();
    // The model holds its rows while the look-ups last.
    Rows_.resize(static_cast<size_t>(count));
    ShownIndex_.resize(static_cast<size_t>(count));
    ByKeyObject_.reserve(static_cast<size_t>(count));
    // The level and view index of each row on the path down to the current one.
    std::vector<std::pair<int32_t, int32_t>> path;
    for (int32_t i = 0; i < count; ++i) {
      Ref<IDataRow> row = rows->get_Row(i);
      const int32_t level = row->get_Level();
      while (!path.empty() && path.back().first >= level) path.pop_back();
      const auto found = shown.find(row.get());
      const int32_t index = found != shown.end() ? found->second : path.empty() ? -1 : path.back().second;
      path.emplace_back(level, index);
      Rows_[static_cast<size_t>(i)] = row.get();
      ShownIndex_[static_cast<size_t>(i)] = index;
      const CObject key = row->get_Data();
      if (key.GetKind() == System_Interface && !key.IsNull()) ByKeyObject_.emplace(key.GetReference().get(), i);
    }
  }

  // The task's data row and the view index of its nearest shown row; nothing for a key the
  // model does not know.
  void Find(const CObject& key, Ref<IDataRow>& row, int32_t& index) {
    int32_t at = -1;
    // A key that is a row's own key object (the project links its tasks themselves) is found
    // without comparing values, when it equals itself as the model's keys need; any other goes
    // to the model's keys.
    if (key.GetKind() == System_Interface && !key.IsNull() && CObject::Equals(key, key))
      if (const auto found = ByKeyObject_.find(key.GetReference().get()); found != ByKeyObject_.end())
        at = found->second;
    if (at < 0) at = Model_.IndexOf(key);
    if (at < 0) return;
    row = Ref<IDataRow>::Retain(Rows_[static_cast<size_t>(at)]);
    index = ShownIndex_[static_cast<size_t>(at)];
  }

 private:
  IDataModel& Model_;
  std::vector<IDataRow*> Rows_;
  std::vector<int32_t> ShownIndex_;
  std::unordered_map<const IBaseInterface*, int32_t> ByKeyObject_;
};

// The project's list order: by successor key, then predecessor key.
bool InListOrder(const Ref<ITaskDependency>& a, const Ref<ITaskDependency>& b) {
  const int32_t bySuccessor = CObject::CompareTo(a->get_SuccessorID(), b->get_SuccessorID());
  if (bySuccessor != 0) return bySuccessor < 0;
  return CObject::CompareTo(a->get_PredecessorID(), b->get_PredecessorID()) < 0;
}

}  // namespace

void TCustomGanttChart::ResolveDependencyRows(const Ref<ITaskDependencyList>& dependencies, int32_t firstRow,
                                              int32_t lastRow) {
  const int32_t count = dependencies->Count();
  // The project may hand out a new list object each time: the rows are kept by the
  // notifications that forget them, and a list of another length is looked up again.
  if (!DependencyRowsValid_ || DependencyCount_ != count) {
    DependencyRows_.clear();
    DependenciesFound_.clear();
    LineRows_.clear();
    DependencyRowsScanned_ = 0;
    DependencyCount_ = count;
    DependencyRowsValid_ = true;
    // The project finds a task's dependencies without a pass over all of them.
    DependencyRowsByTask_ = !Dependencies_ && Project_;
    if (!DependencyRowsByTask_) {
      ResolveAllDependencyRows(dependencies);
      return;
    }
  }
  if (!DependencyRowsByTask_) return;
  IDataModel* model = DataModelView_->get_DataModel();
  const int32_t last = std::min(lastRow, View_->Count() - 1);
  if (!model || DependencyRowsScanned_ > last) return;
  // A jump further down than the view is high would look up every row passed, with the tasks
  // hidden under it: each dependency is looked up once instead.
  if (last - DependencyRowsScanned_ > lastRow - firstRow) {
    DependencyRows_.clear();
    DependenciesFound_.clear();
    DependencyRowsByTask_ = false;
    ResolveAllDependencyRows(dependencies);
    return;
  }
  const size_t before = DependencyRows_.size();
  Ref<IViewRowList> viewRows = DataModelView_->get_Rows();
  for (; DependencyRowsScanned_ <= last; ++DependencyRowsScanned_)
    AddProjectDependenciesOf(*model, viewRows->get_RowView(DependencyRowsScanned_)->get_Row().get());
  SortInListOrder(before);
  auto byList = [](const DependencyRows& a, const DependencyRows& b) { return InListOrder(a.Dependency, b.Dependency); };
  const auto added = DependencyRows_.begin() + static_cast<std::ptrdiff_t>(before);
  std::inplace_merge(DependencyRows_.begin(), added, DependencyRows_.end(), byList);
}

void TCustomGanttChart::SortInListOrder(size_t from) {
  // The keys are read once per dependency, not once per comparison: a scan of a whole large
  // project sorts tens of thousands of them.
  struct Keyed {
    CObject Successor, Predecessor;
    size_t At;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(DependencyRows_.size() - from);
  for (size_t i = from; i < DependencyRows_.size(); ++i)
    keyed.push_back({DependencyRows_[i].Dependency->get_SuccessorID(), DependencyRows_[i].Dependency->get_PredecessorID(), i});
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    const int32_t bySuccessor = CObject::CompareTo(a.Successor, b.Successor);
    if (bySuccessor != 0) return bySuccessor < 0;
    const int32_t byPredecessor = CObject::CompareTo(a.Predecessor, b.Predecessor);
    if (byPredecessor != 0) return byPredecessor < 0;
    return a.At < b.At;
  });
  std::vector<DependencyRows> sorted;
  sorted.reserve(keyed.size());
  for (const Keyed& k : keyed) sorted.push_back(std::move(DependencyRows_[k.At]));
  std::move(sorted.begin(), sorted.end(), DependencyRows_.begin() + static_cast<std::ptrdiff_t>(from));
}

void TCustomGanttChart::ResolveAllDependencyRows(const Ref<ITaskDependencyList>& dependencies) {
  IDataModel* model = DataModelView_->get_DataModel();
  if (!model) return;
  const int32_t count = dependencies->Count();
  DependencyRows_.resize(static_cast<size_t>(count));
  // Every task's shown row is found in one pass, not by a walk up from each task.
  TaskRows tasks(*model, *DataModelView_);
  for (int32_t i = 0; i < count; ++i) {
    DependencyRows& rows = DependencyRows_[static_cast<size_t>(i)];
    rows.Dependency = dependencies->get_Item_dependency(i);
    tasks.Find(rows.Dependency->get_SuccessorID(), rows.Successor, rows.SuccessorIndex);
    if (rows.SuccessorIndex < 0) continue;
    tasks.Find(rows.Dependency->get_PredecessorID(), rows.Predecessor, rows.PredecessorIndex);
  }
}

void TCustomGanttChart::AddProjectDependenciesOf(IDataModel& model, IDataRow* row) {
  // A row's data is its key, as the project keys its own look-ups.
  const CObject key = row->get_Data();
  if (!key.IsNull()) {
    if (Ref<ITaskDependencyList> predecessors = Project_->FindPredecessors(key))
      for (int32_t i = 0; i < predecessors->Count(); ++i) AddDependencyRows(predecessors->get_Item_dependency(i));
    if (Ref<IList> successors = Project_->GetSuccessors(key))
      for (int32_t i = 0; i < successors->Count(); ++i)
        AddDependencyRows(Query<ITaskDependency>(successors->get_Item(i).ToInterface()));
  }
  // A task the view does not show takes its lines to its nearest shown ancestor: this row.
  if (!model.HasChildren(row)) return;
  Ref<IRowList> children = model.Children(row);
  for (int32_t i = 0; i < children->Count(); ++i) {
    Ref<IDataRow> child = children->get_Row(i);
    Ref<IDataRowView> shown;
    if (!DataModelView_->FindRow(child.get(), shown)) AddProjectDependenciesOf(model, child.get());
  }
}

void TCustomGanttChart::AddDependencyRows(const Ref<ITaskDependency>& dependency) {
  if (!dependency || !DependenciesFound_.insert(dependency.get()).second) return;
  IDataModel* model = DataModelView_->get_DataModel();
  DependencyRows rows;
  rows.Dependency = dependency;
  KeyRows keys(*model, *DataModelView_);
  keys.Find(dependency->get_SuccessorID(), rows.Successor, rows.SuccessorIndex);
  if (rows.SuccessorIndex >= 0) keys.Find(dependency->get_PredecessorID(), rows.Predecessor, rows.PredecessorIndex);
  DependencyRows_.push_back(std::move(rows));
}

Ref<IGanttRow> TCustomGanttChart::LineRow(int32_t index) {
  const int32_t made = MadeRowCount();
  if (index < made) return View_->GetRow(index);
  Ref<IGanttRow>& row = LineRows_[index];
  if (!row) {
    row = CreateRow(DataModelView_->get_Rows()->get_RowView(index), index);
    PrepareRow(row);
  }
  const Ref<IGanttRow> lastMade = View_->GetRow(made - 1);
  row->set_Top(lastMade->get_Top() + lastMade->get_Height());
  return row;
}

namespace {

// What drawing the line covers: its points widened by the pen (and its antialiased edge) and
// its images.
CRectangle DrawnArea(PredecessorLineInfo& line, int32_t penWidth) {
  const PointArray& points = line.get_Points();
  CRectangle area;
  if (!points.empty()) {
    int32_t left = points.front().X, right = left, top = points.front().Y, bottom = top;
    for (const CPoint& p : points) {
      left = std::min(left, p.X);
      right = std::max(right, p.X);
      top = std::min(top, p.Y);
      bottom = std::max(bottom, p.Y);
    }
    const int32_t reach = penWidth + 2;
    area = CRectangle(left - reach, top - reach, right - left + 2 * reach + 1, bottom - top + 2 * reach + 1);
  }
  if (line.get_EndImage()) area = area.IsEmpty() ? line.get_EndImageRect() : CRectangle::Union(area, line.get_EndImageRect());
  if (line.get_StartImage())
    area = area.IsEmpty() ? line.get_StartImageRect() : CRectangle::Union(area, line.get_StartImageRect());
  return area;
}

// The pen of a line style, with its width; none without a visible pen.
std::unique_ptr<Pen> LinePen(const Ref<IStyle>& style, int32_t& width) {
  width = 0;
  if (!style || !style->get_Pen() || style->get_Pen()->get_Width() <= 0) return nullptr;
  const Ref<IPen> stylePen = style->get_Pen();
  width = stylePen->get_Width();
  auto pen = std::make_unique<Pen>(stylePen->get_CColor(), static_cast<float>(width));
  pen->SetDashStyle(static_cast<DashStyle>(stylePen->get_Style()));
  return pen;
}

void DrawLine(CGraphics& graphics, const Pen* pen, PredecessorLineInfo& line) {
  if (pen) graphics.DrawLines(*pen, line.get_Points());
  if (Ref<CBitmap> image = line.get_EndImage()) graphics.DrawImage(*image, line.get_EndImageRect());
  if (Ref<CBitmap> image = line.get_StartImage()) graphics.DrawImage(*image, line.get_StartImageRect());
}

}  // namespace

void TCustomGanttChart::PaintDependencyLines(const Ref<IGanttDrawInfo>& info,
                                             const Ref<ITaskDependencyList>& dependencies) {
  const bool bound = dependencies && View_ && DataModelView_;
  // A paint whose clip holds no rows (the strip below the last row that a scroll uncovered)
  // routes nothing: the lines of the last paint that drew rows stay for the hit test, and
  // those that reach into the clip (the run under the last bar, the pen's width, an end
  // image) are drawn again there.
  if (bound && info->get_FirstRow() < 0 && View_->Count() > 0 && HasActiveTimebar()) {
    DrawKeptLines(info);
    return;
  }
  PredecessorLines_->Clear();
  if (!bound || info->get_FirstRow() < 0) return;

  // The rows in view. A line leaves its bars' rows only by its 3-pixel runs and its images,
  // which stay within the next row: a dependency whose rows both lie more than one row
  // above or below the view cannot show.
  const int32_t top = std::max(get_TopRow(), 0);
  const int32_t lastInView = std::min(top + FitRowsDownwards(top), View_->Count() - 1);
  const int32_t shownFrom = top - 1;
  const int32_t shownTo = lastInView + 1;
  ResolveDependencyRows(dependencies, shownFrom, shownTo);

  // One style and one pair of images for every line of this paint; lines routed with others
  // are routed again.
  LineLook look;
  look.Style = GetStyle(PredecessorLineOptions_->get_Css(), CObject());
  look.EndImageStyle = GetPredecessorLineImageStyle(PredecessorLineOptions_->get_EndImage());
  look.StartImageStyle = GetPredecessorLineImageStyle(PredecessorLineOptions_->get_StartImage());
  look.EndImage = look.EndImageStyle ? look.EndImageStyle->LoadImage() : nullptr;
  look.StartImage = look.StartImageStyle ? look.StartImageStyle->LoadImage() : nullptr;
  if (!(look == RoutedLook_)) {
    for (DependencyRows& rows : DependencyRows_) rows.Line = nullptr;
    RoutedLook_ = look;
  }
  int32_t penWidth = 0;
  const std::unique_ptr<Pen> pen = LinePen(look.Style, penWidth);
  CGraphics& graphics = *info->get_Graphics();
  const CRectangle clip = info->get_ClipRectangle();

  for (DependencyRows& rows : DependencyRows_) {
    if (rows.SuccessorIndex < 0 || rows.PredecessorIndex < 0) continue;
    if ((rows.SuccessorIndex < shownFrom && rows.PredecessorIndex < shownFrom) ||
        (rows.SuccessorIndex > shownTo && rows.PredecessorIndex > shownTo))
      continue;
    CRectangle succ;
    CRectangle pred;
    if (!FindBarRectangle(rows.Successor, LineRow(rows.SuccessorIndex), succ) ||
        !FindBarRectangle(rows.Predecessor, LineRow(rows.PredecessorIndex), pred)) {
      rows.Line = nullptr;
      continue;
    }
    const DependencyType relation = rows.Dependency->get_Relation();
    // A line is routed again only when a bar at either end moved or the relation changed.
    if (!rows.Line || rows.LinePred != pred || rows.LineSucc != succ || rows.LineRelation != relation.ToFlag()) {
      Ref<PredecessorLineInfo> line = MakeRef<PredecessorLineInfo>();
      line->set_EndImageStyle(look.EndImageStyle);
      if (look.EndImage)
        line->set_EndImage(Is(relation, Relation_StartFinish) || Is(relation, Relation_FinishFinish)
                               ? GetFlippedImage(look.EndImage)
                               : look.EndImage);
      line->set_StartImageStyle(look.StartImageStyle);
      if (look.StartImage)
        line->set_StartImage(Is(relation, Relation_StartFinish) || Is(relation, Relation_StartStart)
                                 ? GetFlippedImage(look.StartImage)
                                 : look.StartImage);
      line->set_Style(look.Style);
      RouteDependencyLine(pred, succ, line, relation);
      rows.Line = line;
      rows.LinePred = pred;
      rows.LineSucc = succ;
      rows.LineRelation = relation.ToFlag();
      rows.LineArea = DrawnArea(*line, penWidth);
    }
    const Ref<PredecessorLineInfo>& line = rows.Line;
    PredecessorLines_->Add(Ref<IPredecessorLineInfo>(line));
    // A paint of a strip draws only the lines that reach into it.
    if (rows.LineArea.IntersectsWith(clip)) DrawLine(graphics, pen.get(), *line);
  }
}

void TCustomGanttChart::DrawKeptLines(const Ref<IGanttDrawInfo>& info) {
  CGraphics& graphics = *info->get_Graphics();
  const CRectangle clip = info->get_ClipRectangle();
  for (int32_t i = 0; i < PredecessorLines_->Count(); ++i) {
    auto* line = dynamic_cast<PredecessorLineInfo*>(PredecessorLines_->get_Item_line(i).get());
    if (!line) continue;
    int32_t penWidth = 0;
    const std::unique_ptr<Pen> pen = LinePen(line->get_Style(), penWidth);
    if (DrawnArea(*line, penWidth).IntersectsWith(clip)) DrawLine(graphics, pen.get(), *line);
  }
}

}  // namespace zelqo
