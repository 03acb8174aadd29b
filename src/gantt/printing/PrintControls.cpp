#include "gantt/printing/PrintControls.h"

#include <QImage>
#include <QPainter>

#include "css/Renderer.h"
#include "drawing/Matrix.h"
#include "drawing/Pen.h"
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

namespace {

// The printed cells' lines, light gray.
constexpr uint32_t GridLineArgb = 0xFFC0C0C0u;
// The room between a printed cell's lines and its text.
constexpr int32_t CellPadding = 2;

CRectangle Inset(const CRectangle& cell) {
  return CRectangle(cell.X() + CellPadding, cell.Y(), cell.Width() - 2 * CellPadding, cell.Height());
}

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
  if (tree) {
    Tree_ = std::make_unique<TTreeControl>();
    Tree_->Assign(tree);
    Tree_->set_RowHeights(tree->get_RowHeights());
    Tree_->Initialize();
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
    Chart_->set_RowHeights(chart->get_RowHeights());
    ShowOffScreen(Chart_.get());
    Chart_->set_Timebar(Timebar_.get());
    Chart_->set_DataModelView(chart->get_DataModelView());
  }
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

CString PrintControls::ColumnCaption(int32_t column) {
  return Tree_->get_Layout()->get_Columns()->get_Item_layoutColumn(column)->get_Column()->get_Caption();
}

CString PrintControls::CellText(int32_t column, int32_t row) {
  Ref<IDataModelView> view = Tree_->get_DataModelView();
  if (!view || !view->get_DataModel()) return CString(u"");
  Ref<ITreeColumn> treeColumn = Tree_->get_Layout()->get_Columns()->get_Item_layoutColumn(column)->get_Column();
  Ref<IDataModelColumn> dataColumn = view->get_DataModel()->get_Columns()->FindColumn(treeColumn->get_PropertyName());
  if (!dataColumn) return CString(u"");
  Ref<IDataRow> dataRow = view->get_Rows()->get_RowView(row)->get_Row();
  const CObject value = view->get_DataModel()->GetFieldValue(dataColumn.get(), dataRow.get());
  return value.IsNull() ? CString(u"") : value.ToString();
}

void PrintControls::PaintTree(CGraphics& graphics, const CRectangle& rect, int32_t left, int32_t right,
                              int32_t headerHeight, int32_t firstRow, const std::vector<int32_t>& rowHeights) {
  Ref<IStyle> style = Tree_->get_Style();
  const Pen grid(CColor::FromArgb(GridLineArgb), 1.0f);
  int32_t x = rect.X();
  for (int32_t column = left; column <= right; ++column) {
    const int32_t width = ColumnWidth(column);
    CRectangle cell(x, rect.Y(), width, headerHeight);
    graphics.DrawRectangle(grid, cell);
    if (style) Renderer::RenderText(graphics, style.get(), Inset(cell), ColumnCaption(column));
    int32_t y = rect.Y() + headerHeight;
    for (size_t i = 0; i < rowHeights.size(); ++i) {
      cell = CRectangle(x, y, width, rowHeights[i]);
      graphics.DrawRectangle(grid, cell);
      if (style) Renderer::RenderText(graphics, style.get(), Inset(cell), CellText(column, firstRow + static_cast<int32_t>(i)));
      y += rowHeights[i];
    }
    x += width;
  }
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
