// The chart's dependency lines: finding the two bars of a dependency, routing the
// orthogonal polyline between them with its end images, and drawing it. Only dependencies
// that can cross the rows in view are routed, so a paint's work follows what is shown, not
// the size of the project (each dependency's rows are looked up once, until the data, the
// view or the dependencies change); the lines drawn are kept for the hit test.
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
  Ref<IGanttbarList> bars = row->get_Bars();
  for (int32_t i = 0; i < bars->Count(); ++i) {
    Ref<IGanttBar> bar = bars->get_Item_bar(i);
    if (!bar->get_Options().Contains(GanttbarOption_AttachPredecessorLines)) continue;
    if (!TBaseInterfacedObject::Equals(bar->get_DataRow(), dataRow.get())) continue;
    rectangle = bar->get_BoundingRectangle();
    rectangle.Offset(0, row->get_Top());
    return true;
  }
  return false;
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

void TCustomGanttChart::ResolveDependencyRows(const Ref<ITaskDependencyList>& dependencies) {
  const int32_t count = dependencies->Count();
  // The project may hand out a new list object each time: the rows are kept by the
  // notifications that forget them, and a list of another length is looked up again.
  if (DependencyRowsValid_ && static_cast<int32_t>(DependencyRows_.size()) == count) return;
  DependencyRows_.assign(static_cast<size_t>(count), DependencyRows());
  DependencyRowsValid_ = true;
  IDataModel* model = DataModelView_->get_DataModel();
  if (!model) return;
  Ref<IRowList> modelRows = model->get_Rows();
  // Consecutive dependencies of one task (the list is sorted by successor, then
  // predecessor) look it up once.
  struct LastKey {
    CObject Key;
    bool Set = false;
    Ref<IDataRow> Row;
    int32_t Index = -1;
  };
  auto resolve = [&](LastKey& last, const CObject& key, Ref<IDataRow>& row, int32_t& index) {
    if (!last.Set || !(last.Key == key)) {
      last = LastKey();
      last.Key = key;
      last.Set = true;
      const int32_t at = model->IndexOf(key);
      if (at >= 0) {
        last.Row = modelRows->get_Row(at);
        Ref<IDataRowView> viewRow;
        DataModelView_->FindVisibleRow(last.Row.get(), viewRow);
        if (viewRow) last.Index = viewRow->get_ViewIndex();
      }
    }
    row = last.Row;
    index = last.Index;
  };
  LastKey successor;
  LastKey predecessor;
  for (int32_t i = 0; i < count; ++i) {
    Ref<ITaskDependency> dependency = dependencies->get_Item_dependency(i);
    DependencyRows& rows = DependencyRows_[static_cast<size_t>(i)];
    resolve(successor, dependency->get_SuccessorID(), rows.Successor, rows.SuccessorIndex);
    if (rows.SuccessorIndex < 0) continue;
    resolve(predecessor, dependency->get_PredecessorID(), rows.Predecessor, rows.PredecessorIndex);
  }
}

void TCustomGanttChart::PaintDependencyLines(const Ref<IGanttDrawInfo>& info,
                                             const Ref<ITaskDependencyList>& dependencies) {
  PredecessorLines_->Clear();
  if (!dependencies || !View_ || !DataModelView_ || info->get_FirstRow() < 0) return;
  ResolveDependencyRows(dependencies);

  // The rows in view. A line leaves its bars' rows only by its 3-pixel runs and its images,
  // which stay within the next row: a dependency whose rows both lie more than one row
  // above or below the view cannot show.
  const int32_t top = std::max(get_TopRow(), 0);
  const int32_t lastInView = std::min(top + FitRowsDownwards(top), View_->Count() - 1);
  const int32_t shownFrom = top - 1;
  const int32_t shownTo = lastInView + 1;

  // One style and one pair of images for every line of this paint.
  Ref<IStyle> style = GetStyle(PredecessorLineOptions_->get_Css(), CObject());
  Ref<IStyle> endImageStyle = GetPredecessorLineImageStyle(PredecessorLineOptions_->get_EndImage());
  Ref<IStyle> startImageStyle = GetPredecessorLineImageStyle(PredecessorLineOptions_->get_StartImage());
  Ref<CBitmap> endImage = endImageStyle ? endImageStyle->LoadImage() : nullptr;
  Ref<CBitmap> startImage = startImageStyle ? startImageStyle->LoadImage() : nullptr;
  std::unique_ptr<Pen> pen;
  if (style && style->get_Pen() && style->get_Pen()->get_Width() > 0) {
    const Ref<IPen> stylePen = style->get_Pen();
    pen = std::make_unique<Pen>(stylePen->get_CColor(), static_cast<float>(stylePen->get_Width()));
    pen->SetDashStyle(static_cast<DashStyle>(stylePen->get_Style()));
  }
  CGraphics& graphics = *info->get_Graphics();

  const int32_t count = static_cast<int32_t>(DependencyRows_.size());
  for (int32_t i = 0; i < count; ++i) {
    const DependencyRows& rows = DependencyRows_[static_cast<size_t>(i)];
    if (rows.SuccessorIndex < 0 || rows.PredecessorIndex < 0) continue;
    if ((rows.SuccessorIndex < shownFrom && rows.PredecessorIndex < shownFrom) ||
        (rows.SuccessorIndex > shownTo && rows.PredecessorIndex > shownTo))
      continue;
    CRectangle succ;
    CRectangle pred;
    if (!FindBarRectangle(rows.Successor, View_->GetRow(rows.SuccessorIndex), succ) ||
        !FindBarRectangle(rows.Predecessor, View_->GetRow(rows.PredecessorIndex), pred))
      continue;
    const DependencyType relation = dependencies->get_Item_dependency(i)->get_Relation();
    Ref<PredecessorLineInfo> line = MakeRef<PredecessorLineInfo>();
    line->set_EndImageStyle(endImageStyle);
    if (endImage)
      line->set_EndImage(Is(relation, Relation_StartFinish) || Is(relation, Relation_FinishFinish)
                             ? GetFlippedImage(endImage)
                             : endImage);
    line->set_StartImageStyle(startImageStyle);
    if (startImage)
      line->set_StartImage(Is(relation, Relation_StartFinish) || Is(relation, Relation_StartStart)
                               ? GetFlippedImage(startImage)
                               : startImage);
    line->set_Style(style);
    RouteDependencyLine(pred, succ, line, relation);
    PredecessorLines_->Add(Ref<IPredecessorLineInfo>(line));
    if (pen) graphics.DrawLines(*pen, line->get_Points());
    if (Ref<CBitmap> image = line->get_EndImage()) graphics.DrawImage(*image, line->get_EndImageRect());
    if (Ref<CBitmap> image = line->get_StartImage()) graphics.DrawImage(*image, line->get_StartImageRect());
  }
}

}  // namespace zelqo
