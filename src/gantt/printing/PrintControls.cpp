#include "gantt/printing/PrintControls.h"

#include <algorithm>
#include <optional>

#include <QImage>
#include <QPainter>

#include "drawing/Matrix.h"
#include "gantt/printing/GraphicsStateScope.h"
#include "gantt/TGanttControl.h"
#include "grid/TTreeControl.h"
#include "grid/column/TTreeLayout.h"
#include "timebar/TTimebar.h"

namespace zelqo {

// Opens the chart's painting to the printer.
class PrintControls::ChartCopy : public TGanttControl {
 public:
  using TGanttControl::OnPaint;
};

// Opens the tree's painting to the printer; a printed cell is never the current one.
class PrintControls::TreeCopy : public TTreeControl {
 public:
  using TTreeControl::OnPaint;

 protected:
  void PaintCell(CGraphics& graphics, const Ref<ITreeCell>& cell, bool flag, bool) override {
    TTreeControl::PaintCell(graphics, cell, flag, false);
  }
};

namespace {

// A copy paints from the view's top row, which the view keeps for every control bound to it:
// the page's first row is set for one paint and the row the screen showed put back.
template <class Control>
class TopRowScope {
 public:
  TopRowScope(Control& control, int32_t row) : Control_(control), Saved_(control.get_TopRow()) { control.set_TopRow(row); }
  ~TopRowScope() {
    if (Saved_ >= 0) Control_.set_TopRow(Saved_);
  }
  TopRowScope(const TopRowScope&) = delete;
  TopRowScope& operator=(const TopRowScope&) = delete;

 private:
  Control& Control_;
  int32_t Saved_;
};

// A control makes its rows in its first paint after a change: a paint into a scratch pixel
// makes them.
template <class Control>
void MakeRows(Control& control) {
  QImage scratch(1, 1, QImage::Format_ARGB32);
  QPainter painter(&scratch);
  PaintEventArgs e(&painter, CRectangle(0, 0, 1, 1));
  control.OnPaint(&e);
}

// Lays a copy out without showing it on screen.
void ShowOffScreen(QWidget* widget) {
  widget->setAttribute(Qt::WA_DontShowOnScreen);
  widget->show();
}

}  // namespace

PrintControls::PrintControls(TTreeControl* tree, TTimebar* timebar, TCustomGanttChart* chart) {
  // The copies share one row-height collection, so that their rows line up: the originals'
  // when they share one, else one of their own.
  Ref<IRowHeightCollection> heights = chart ? chart->get_RowHeights() : tree ? tree->get_RowHeights() : nullptr;
  if (!heights || (chart && tree && tree->get_RowHeights().get() != heights.get()))
    heights = MakeRef<TRowHeightCollection>();
  if (timebar) {
    Timebar_ = std::make_unique<TTimebar>();
    Timebar_->set_StyleSheet(timebar->get_StyleSheet());
    Timebar_->get_Css()->set_CssClass(timebar->get_Css()->get_CssClass());
    Timebar_->get_Css()->set_CssStyle(timebar->get_Css()->get_CssStyle());
    Timebar_->resize(timebar->width(), timebar->height());
    ShowOffScreen(Timebar_.get());
    Timebar_->set_Configuration(timebar->get_Configuration());
    Timebar_->set_ScaleIndex(timebar->get_ScaleIndex());
    if (Timebar_->get_ScaleIndex() < 0 && timebar->HasActiveScale()) Timebar_->set_ActiveScale(timebar->get_ActiveScale());
    Timebar_->set_StartDate(timebar->get_StartDate());
    Timebar_->set_EndDate(timebar->get_EndDate());
    Timebar_->set_Date(timebar->get_Date());
  }
  if (chart) {
    Chart_ = std::make_unique<ChartCopy>();
    Chart_->set_StyleSheet(chart->get_StyleSheet());
    Chart_->get_Css()->set_CssClass(chart->get_Css()->get_CssClass());
    Chart_->get_Css()->set_CssStyle(chart->get_Css()->get_CssStyle());
    Chart_->get_Scrollbars()->set_Visible(ScrollStyleFlag::ScrollStyle_None);
    Ref<IGanttbarTemplateList> templates = chart->get_Templates();
    for (int32_t i = 0; i < templates->Count(); ++i) Chart_->get_Templates()->Add(templates->get_Item(i));
    Chart_->get_BackgroundOptions()->Assign(chart->get_BackgroundOptions());
    Chart_->set_RowHeights(heights);
    ShowOffScreen(Chart_.get());
    Chart_->set_Timebar(Timebar_.get());
    Chart_->set_DataModelView(chart->get_DataModelView());
  }
  if (tree) MakeTreeCopy(tree, heights);
}

void PrintControls::MakeTreeCopy(TTreeControl* tree, const Ref<IRowHeightCollection>& heights) {
  Tree_ = std::make_unique<TreeCopy>();
  Tree_->Assign(tree);
  Tree_->set_RowHeights(heights);
  Tree_->get_Scrollbars()->set_Visible(ScrollStyleFlag::ScrollStyle_None);
  // At the screen's size the copy's first layout keeps the current row where the screen has it.
  Tree_->resize(tree->width(), tree->height());
  ShowOffScreen(Tree_.get());
  {
    TopRowScope<TTreeControl> screen(*tree, tree->get_TopRow());
    MakeRows(*Tree_);
  }
  const Ref<ITreeRowList>& rows = Tree_->get_View();
  if (!rows || !Tree_->get_Layout()) return;
  // The tree and the chart keep their rows' heights in the shared row-height collection, and a
  // tree row's top follows the heights above it when it is made: the chart's rows are laid
  // out first, so that the tree's rows start where the chart's do.
  if (Chart_)
    for (int32_t row = 0; row < rows->Count(); ++row) ChartRowHeight(row);
  // Every row made once with its cells (a grid makes the cells of the rows it shows only):
  // each column is measured over all its cells, so that it has the same width on every page
  // and the pagination can rely on it.
  for (int32_t row = 0; row < rows->Count(); ++row) rows->get_Row(row)->get_Cells();
  int32_t width = Tree_->get_ContentBounds().X();
  for (int32_t column = 0; column < ColumnCount(); ++column) width += ColumnWidth(column);
  Tree_->resize(std::max(width, 1), Tree_->height());
  MakeRows(*Tree_);
}

PrintControls::~PrintControls() {
  if (Chart_) {
    Chart_->set_Timebar(nullptr);
    Chart_->set_DataModelView(nullptr);
  }
  Chart_.reset();
  Timebar_.reset();
  Tree_.reset();
}

bool PrintControls::HasTimeAxis() { return Timebar_ && Timebar_->HasActiveScale() && CellWidth() > 0; }

int32_t PrintControls::CellWidth() {
  const Ref<ITimescaleBand>& band = Timebar_ ? Timebar_->get_ControllingBand() : Ref<ITimescaleBand>();
  return band ? band->get_CellWidth() : 0;
}

CDateTime PrintControls::AlignDate(const CDateTime& date) {
  Timebar_->set_Date(date);
  return Timebar_->get_Date();
}

CDateTime PrintControls::AdvanceCells(const CDateTime& date, int32_t cells) { return Timebar_->Ticks2Date(date, cells); }

int32_t PrintControls::TimebarHeight() { return Timebar_ ? Timebar_->height() : 0; }

int32_t PrintControls::ColumnCount() { return Tree_ ? Tree_->get_Layout()->get_Columns()->Count() : 0; }

int32_t PrintControls::ColumnWidth(int32_t column) {
  return Tree_->get_Layout()->get_Columns()->get_Item_layoutColumn(column)->get_Width();
}

int32_t PrintControls::FrozenColumnCount() { return Tree_ && Tree_->get_Layout() ? Tree_->get_Layout()->get_FrozenColumns() : 0; }

int32_t PrintControls::FrozenWidth() {
  int32_t width = 0;
  for (int32_t column = 0; column < FrozenColumnCount(); ++column) width += ColumnWidth(column);
  return width;
}

int32_t PrintControls::TreeTop() {
  if (!Tree_ || !Tree_->get_Layout()) return 0;
  const Ref<IHeaderRowList> header = Tree_->get_HeaderRows();
  return Tree_->get_ContentBounds().Y() + (header ? header->get_Height() : 0);
}

void PrintControls::PaintTree(CGraphics& graphics, const CRectangle& rect, int32_t left, bool withFrozen, int32_t top,
                              int32_t firstRow, int32_t rowsHeight) {
  const int32_t frozen = FrozenColumnCount();
  // The tree shows its frozen columns and then the columns from its first column on.
  Tree_->set_FirstColumn(std::max(left, frozen));
  const int32_t hidden = left >= frozen && !withFrozen ? FrozenWidth() : 0;
  const int32_t treeTop = TreeTop();
  // A page's first row goes where the screen's top row would be: the header ends on top.
  std::optional<TopRowScope<TreeCopy>> topRow;
  if (firstRow >= 0) topRow.emplace(*Tree_, firstRow);
  GraphicsStateScope scope(graphics);
  std::unique_ptr<Matrix> transform = graphics.Transform();
  transform->Translate(static_cast<float>(rect.X() - hidden), static_cast<float>(rect.Y() + top - treeTop));
  graphics.SetTransform(*transform);
  const CRectangle page(hidden, treeTop - top, rect.Width(), top + rowsHeight);
  graphics.SetClip(page);
  PaintEventArgs e(&graphics, page);
  Tree_->OnPaint(&e);
}

void PrintControls::PaintTimebar(CGraphics& graphics, const CRectangle& rect, const CDateTime& start) {
  Timebar_->resize(rect.Width(), Timebar_->height());
  Timebar_->set_Date(start);
  // The bands map dates to the copy's client x: its left edge goes to the rectangle's.
  GraphicsStateScope scope(graphics);
  std::unique_ptr<Matrix> transform = graphics.Transform();
  transform->Translate(static_cast<float>(rect.X()), 0.0f);
  graphics.SetTransform(*transform);
  Timebar_->PrintTo(graphics, CRectangle(0, rect.Y(), rect.Width(), rect.Height()));
}

int32_t PrintControls::RowHeight(int32_t row) {
  if (Chart_) return ChartRowHeight(row);
  const Ref<ITreeRowList> rows = Tree_ ? Tree_->get_View() : nullptr;
  return rows && row < rows->Count() ? rows->get_Row(row)->get_Height() : 0;
}

int32_t PrintControls::ChartRowHeight(int32_t row) {
  if (!Chart_) return 0;
  if (!Chart_->get_View()) MakeRows(*Chart_);
  const Ref<IGanttRowList>& rows = Chart_->get_View();
  return rows && row < rows->Count() ? rows->GetRow(row)->get_Height() : 0;
}

void PrintControls::PaintChart(CGraphics& graphics, const CRectangle& rect, const CDateTime& start, int32_t firstRow) {
  Timebar_->resize(rect.Width(), Timebar_->height());
  Timebar_->set_Date(start);
  Chart_->resize(rect.Width(), rect.Height());
  // The page's first row is set on rows made for this size and date.
  MakeRows(*Chart_);
  TopRowScope<ChartCopy> top(*Chart_, firstRow);
  const CRectangle client(0, 0, rect.Width(), rect.Height());
  GraphicsStateScope scope(graphics);
  std::unique_ptr<Matrix> transform = graphics.Transform();
  transform->Translate(static_cast<float>(rect.X()), static_cast<float>(rect.Y()));
  graphics.SetTransform(*transform);
  graphics.SetClip(client);
  PaintEventArgs e(&graphics, client);
  Chart_->OnPaint(&e);
}

}  // namespace zelqo
