// What a printed page shows, rendered into an image through PrintPageTo: the tree's header,
// the time scale's band labels and the chart's bars where the page's dates put them.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "css/TStylesheet.h"
#include "data/TDataModelView.h"
#include "gantt/printing/TZelqoPrinter.h"
#include "gantt/printing/TfrmPrintDialog.h"
#include "gantt/testing/GanttChartFixture.h"
#include "grid/TTreeControl.h"
#include "grid/column/TTreeColumn.h"

namespace zelqo {
namespace {

constexpr QRgb BarBlue = 0xFF0000FFu;

// Pixels darker than mid gray inside rect.
int InkIn(const QImage& image, const CRectangle& rect) {
  int count = 0;
  for (int y = std::max(rect.Y(), 0); y < std::min(rect.Bottom(), image.height()); ++y)
    for (int x = std::max(rect.X(), 0); x < std::min(rect.Right(), image.width()); ++x)
      count += qGray(image.pixel(x, y)) < 128;
  return count;
}

class PrintedPage : public GanttChartFixture {
 protected:
  void SetUp() override {
    GanttChartFixture::SetUp();
    AddTemplate(u"Task", u"taskbar");
    SheetText += u"timebar { font-family: Tahoma; font-size: 11px; color: #000000; }"
                 u".cell { border-right: 1px solid #808080; text-align: center; }";
    MakeChart();
    Timebar->set_StyleSheet(Sheet.get_CssParser());
    // Day numbers as the band's labels.
    Timebar->get_ActiveScale()->get_Bands()->get_Item_band(0)->set_DisplayFormat(CString(u"dd"));
    Tree = std::make_unique<TTreeControl>();
    TreeSheet.set_CssString(CString(TreeSheetText));
    Tree->set_StyleSheet(TreeSheet.get_CssParser());
    AddColumn(u"Name", u"Task name", u"tree");
    Tree->set_RowHeights(Heights);
    Tree->set_DataModelView(Model->get_DefaultView());
    Printer.set_TreeControl(Tree.get());
    Printer.set_TimebarControl(Timebar.get());
    Printer.set_GanttControl(Chart.get());
  }
  void TearDown() override { TZelqoPrinter::ResetPrintingForTests(); }

  // The page rendered at paper size (A4 at 96 px per inch), white first.
  QImage Render(const PageCoordinate& page) {
    PrintRange& range = *Printer.get_PrintRange();
    if (!range.DateBoundsOK) Printer.CalcPrintSize(range);
    QImage image(794, 1123, QImage::Format_ARGB32);
    image.fill(0xFFFFFFFFu);
    QPainter painter(&image);
    std::unique_ptr<CGraphics> graphics = CGraphics::FromHdc(&painter);
    Printer.PrintPageTo(*graphics, range, 0, 0, page);
    return image;
  }

  Ref<TTreeColumn> AddColumn(const char16_t* property, const char16_t* caption, const char16_t* cssClass = nullptr) {
    Ref<TTreeColumn> column = MakeRef<TTreeColumn>();
    column->set_PropertyName(CString(property));
    column->set_Caption(CString(caption));
    if (cssClass) column->get_Css()->set_CssClass(CString(cssClass));
    column->get_ExpandImage()->set_CssClass(CString(u"expandimage"));
    Tree->get_Columns()->Add(CObject(Ref<ITreeColumn>(column)));
    return column;
  }

  // The tree's look: gray header cells, yellow cells, the name column indented by level.
  static constexpr const char16_t* TreeSheetText =
      u"table { background-color: #FFFFFF; font-family: Tahoma; font-size: 11px; color: #000000; }"
      u" th { background-color: #C0C0C0; }"
      u" td { background-color: #FFFF00; min-height: 20px; }"
      u" td.tree { hierarchy-layout: indented; hierarchy-indent: 15px; }";
  TStylesheet TreeSheet{nullptr};
  std::unique_ptr<TTreeControl> Tree;
  TZelqoPrinter Printer{nullptr};
};

// The leftmost x with ink in the rows y0 … y1 - 1 from x0 on; -1 without ink.
int FirstInkX(const QImage& image, int x0, int x1, int y0, int y1) {
  for (int x = x0; x < x1; ++x)
    for (int y = y0; y < y1; ++y)
      if (qGray(image.pixel(x, y)) < 128) return x;
  return -1;
}

TEST_F(PrintedPage, TheFirstPageShowsHeaderBandsAndBars) {
  AddTask(3, 6);
  AddTask(5, 9);
  Chart->get_BackgroundOptions()->set_ProjectStartDate(At(2010, 1, 1));
  Chart->get_BackgroundOptions()->set_ProjectEndDate(At(2010, 1, 20));
  const QImage image = Render(PageCoordinate{0, 0});
  const PrintRange& range = *Printer.get_PrintRange();
  ASSERT_EQ(range.LeftColumn, 0);
  ASSERT_EQ(range.RightColumn, 0);
  ASSERT_TRUE(range.ShowSeperator);
  ASSERT_GT(range.TimebarWidth, 0);
  EXPECT_EQ(range.PageStartDate, At(2010, 1, 1));
  const int32_t left = range.PrintRect.X();
  const int32_t top = range.PrintRect.Y();
  const int32_t header = Timebar->height();
  EXPECT_GT(InkIn(image, CRectangle(left, top, range.GridWidth, header)), 20) << "the column's caption";
  EXPECT_GT(InkIn(image, CRectangle(left + range.GridWidth, top, range.TimebarWidth, header)), 20) << "band labels";
  // Task T0 runs from Jan 3 to Jan 6: 20 px a day from the page's first date; its row is the first.
  const int32_t chartLeft = left + range.GridWidth;
  const int32_t barY = top + header + 8;
  EXPECT_EQ(image.pixel(chartLeft + 2 * 20 + 10, barY), BarBlue);
  EXPECT_EQ(image.pixel(chartLeft + 5 * 20 + 10, barY), 0xFFFFFFFFu) << "after the bar's end";
  EXPECT_EQ(image.pixel(chartLeft + 1 * 20 + 10, barY), 0xFFFFFFFFu) << "before its start";
  // T1 (Jan 5 to Jan 9) in the second row.
  EXPECT_EQ(image.pixel(chartLeft + 6 * 20 + 10, barY + 20), BarBlue);
}

TEST_F(PrintedPage, TheTreesCellsPrintThroughItsOwnPaint) {
  Ref<IDataRow> parent = AddTask(3, 6);
  AddTask(3, 6, u"T0");
  Model->get_DefaultView()->SetRowProperties(parent.get(), MakeRef<TRowProperties>(RowFlags{RowFlag_Expanded}));
  const QImage image = Render(PageCoordinate{0, 0});
  const PrintRange& range = *Printer.get_PrintRange();
  ASSERT_EQ(range.FirstRow, 0);
  ASSERT_EQ(range.RecordCount, 2) << "the child row shows";
  const int32_t left = range.PrintRect.X();
  const int32_t top = range.PrintRect.Y() + Timebar->height();
  // The header's cell style above the rows, the cells' style in them.
  EXPECT_EQ(image.pixel(left + 2, top - 2), 0xFFC0C0C0u) << "the header ends where the bands end";
  EXPECT_EQ(image.pixel(left + range.GridWidth - 2, top + 10), 0xFFFFFF00u);
  // The child's name is indented by one level.
  const int parentText = FirstInkX(image, left, left + range.GridWidth, top, top + 20);
  const int childText = FirstInkX(image, left, left + range.GridWidth, top + 20, top + 40);
  ASSERT_GE(parentText, 0);
  ASSERT_GE(childText, 0);
  EXPECT_GE(childText - parentText, 15);
}

TEST_F(PrintedPage, TheTreesRowsLineUpWithTheChartsRows) {
  // Chart rows of 30 px, taller than the tree's own 20.
  Sheet.set_CssString(CString((SheetText + u" ganttrow { min-height: 30px; }").c_str()));
  AddTask(3, 6);
  AddTask(5, 9);
  const QImage image = Render(PageCoordinate{0, 0});
  const PrintRange& range = *Printer.get_PrintRange();
  const int32_t left = range.PrintRect.X();
  const int32_t top = range.PrintRect.Y() + Timebar->height();
  const int32_t cellX = left + range.GridWidth - 2;
  EXPECT_EQ(image.pixel(cellX, top + 55), 0xFFFFFF00u) << "the second row's cell reaches down to 60";
  EXPECT_NE(image.pixel(cellX, top + 65), 0xFFFFFF00u) << "no third row";
  EXPECT_GE(FirstInkX(image, left, left + range.GridWidth, top + 30, top + 60), 0) << "T1's name in its row";
  EXPECT_EQ(image.pixel(left + range.GridWidth + 6 * 20 + 10, top + 30 + 8), BarBlue) << "T1's bar in the same row";
}

TEST_F(PrintedPage, AColumnIsAsWideAsItsWidestCellOnAnyPage) {
  for (int i = 0; i < 70; ++i) AddTask(3, 6);
  PrintRange& range = *Printer.get_PrintRange();
  Printer.CalcPrintSize(range);
  Printer.CalcPage(range, PageCoordinate{0, 0});
  const int32_t narrow = range.GridWidth;
  // A long name in a row of the second page widens the column on the first.
  Model->Set(u"T65", u"Name", CObject(CString(u"T65, a task with a name much longer than the caption")));
  TZelqoPrinter again(nullptr);
  again.set_TreeControl(Tree.get());
  again.set_TimebarControl(Timebar.get());
  again.set_GanttControl(Chart.get());
  PrintRange& wider = *again.get_PrintRange();
  again.CalcPrintSize(wider);
  again.CalcPage(wider, PageCoordinate{0, 0});
  ASSERT_EQ(wider.LastRow, 48) << "row 65 is not on the first page";
  EXPECT_GT(wider.GridWidth, narrow + 100);
}

TEST_F(PrintedPage, FrozenColumnsLeadEveryPageOfColumns) {
  AddTask(3, 6);
  Tree->get_Columns()->get_Item_column(0)->set_Frozen(true);
  // Two columns of about 150 px beside the frozen name column of about 60 px.
  for (const char16_t* caption : {u"Start of the task, as planned", u"Stop of the task, as planned"})
    AddColumn(u"Name", caption);
  // 250 %: about 280 px of content across, room for the frozen column and one other.
  Printer.get_ScaleToFit()->set_ScaleHoriz(250);
  PrintRange& range = *Printer.get_PrintRange();
  Printer.CalcPrintSize(range);
  const QImage first = Render(PageCoordinate{0, 0});
  ASSERT_EQ(range.LeftColumn, 0);
  ASSERT_EQ(range.RightColumn, 1);
  EXPECT_EQ(range.FrozenWidth, 0) << "on its own page already";
  const QImage second = Render(PageCoordinate{1, 0});
  EXPECT_EQ(range.LeftColumn, 2);
  const int32_t frozenWidth = range.FrozenWidth;
  ASSERT_GT(frozenWidth, 0) << "the frozen column leads the second page";
  EXPECT_GT(range.GridWidth, frozenWidth);
  // The frozen column's caption and cell as on the first page, 2.5 times as wide.
  const QRect frozen(range.PrintRect.X(), range.PrintRect.Y(), frozenWidth * 5 / 2, Timebar->height() + 20);
  EXPECT_EQ(second.copy(frozen), first.copy(frozen));
  EXPECT_NE(second.copy(frozen.translated(frozen.width(), 0)), first.copy(frozen.translated(frozen.width(), 0)))
      << "then the page's own column";
  // Without room beside it for the next column, the frozen column stays on the first page.
  Printer.get_ScaleToFit()->set_ScaleHoriz(range.PrintWidth() * 100 / (frozenWidth + 5));
  range.Reset(true, true);
  Printer.CalcPrintSize(range);
  Printer.CalcPage(range, PageCoordinate{1, 0});
  EXPECT_EQ(range.LeftColumn, 1);
  EXPECT_EQ(range.FrozenWidth, 0);
}

TEST_F(PrintedPage, AWiderDateRangeNeedsMorePagesAcross) {
  AddTask(3, 6);
  Chart->get_BackgroundOptions()->set_ProjectStartDate(At(2010, 1, 1));
  Chart->get_BackgroundOptions()->set_ProjectEndDate(At(2010, 1, 20));
  PrintRange& range = *Printer.get_PrintRange();
  Printer.CalcPrintSize(range);
  EXPECT_EQ(range.Pages.HPages, 1) << "19 days of 20 px fit beside the tree";
  Chart->get_BackgroundOptions()->set_ProjectEndDate(At(2010, 6, 30));
  range.Reset(true, true);
  Printer.CalcPrintSize(range);
  EXPECT_GT(range.Pages.HPages, 4);
  // The second page continues where the first ended, with time only.
  Printer.CalcPage(range, PageCoordinate{0, 0});
  const CDateTime firstEnd = range.PageEndDate;
  Printer.CalcPage(range, PageCoordinate{1, 0});
  EXPECT_EQ(range.PageStartDate, firstEnd);
  EXPECT_EQ(range.LeftColumn, -1);
  EXPECT_EQ(range.GridWidth, 0);
}

TEST_F(PrintedPage, MoreRowsThanFitNeedMorePagesDown) {
  for (int i = 0; i < 10; ++i) AddTask(3, 6);
  PrintRange& range = *Printer.get_PrintRange();
  Printer.CalcPrintSize(range);
  EXPECT_EQ(range.Pages.VPages, 1);
  for (int i = 0; i < 60; ++i) AddTask(3, 6);
  range.Reset(true, true);
  Printer.CalcPrintSize(range);
  EXPECT_EQ(range.Pages.VPages, 2) << "70 rows of 20 px; about 49 fit under the time scale";
  Printer.CalcPage(range, PageCoordinate{0, 1});
  EXPECT_EQ(range.LastRow, 69);
}

TEST_F(PrintedPage, PrintingLeavesTheScreensTopRowAlone) {
  for (int i = 0; i < 70; ++i) AddTask(3, 6);
  Paint();
  Chart->set_TopRow(5);
  const QImage second = Render(PageCoordinate{0, 1});
  EXPECT_EQ(Chart->get_TopRow(), 5);
  // The second page starts with the row after the first page's last.
  const PrintRange& range = *Printer.get_PrintRange();
  EXPECT_EQ(range.FirstRow, 49);
  const int32_t barY = range.PrintRect.Y() + Timebar->height() + 8;
  EXPECT_EQ(second.pixel(range.PrintRect.X() + range.GridWidth + 2 * 20 + 10, barY), BarBlue);
}

// --- the legend ---

// Pixels of colour inside rect.
int PixelsOf(const QImage& image, const CRectangle& rect, QRgb colour) {
  int count = 0;
  for (int y = std::max(rect.Y(), 0); y < std::min(rect.Bottom(), image.height()); ++y)
    for (int x = std::max(rect.X(), 0); x < std::min(rect.Right(), image.width()); ++x)
      count += image.pixel(x, y) == colour;
  return count;
}

class PrintedLegend : public PrintedPage {
 protected:
  void SetUp() override {
    PrintedPage::SetUp();
    // A summary bar, shown on parent rows only, and a hidden template.
    SheetText += u".summary { top: 2px; height: 4px; background-color: #00c000; }"
                 u".summary[HasChildren=false] { visibility: hidden; }";
    Sheet.set_CssString(CString(SheetText.c_str()));
    AddTemplate(u"Summary", u"summary");
    AddTemplate(u"Hidden", u"taskbar")->set_Visible(false);
  }
  void AddTasks(int count) {
    for (int i = 0; i < count; ++i) AddTask(3, 6);
  }
  PrintRange& Paginated(bool legend) {
    PrintRange& range = *Printer.get_PrintRange();
    range.PrintLegend = legend;
    range.Reset(true, true);
    Printer.CalcPrintSize(range);
    return range;
  }
};

TEST_F(PrintedLegend, TheLegendShowsEachShownTemplatesBarWithItsNameAtTheFootOfTheLastPage) {
  AddTasks(2);
  PrintRange& range = Paginated(true);
  EXPECT_EQ(range.Pages.VPages, 1);
  EXPECT_FALSE(range.ExtraLegendPage);
  const QImage image = Render(PageCoordinate{0, 0});
  const CRectangle legend = range.LegendRect;
  ASSERT_FALSE(legend.IsEmpty());
  EXPECT_EQ(legend.Bottom(), range.PrintRect.Bottom()) << "at the foot of the page";
  EXPECT_EQ(legend.X(), range.PrintRect.X());
  // Both bars in their colours, the task's under the line of its name, the hidden one not at all.
  const int blue = PixelsOf(image, legend, BarBlue);
  const int green = PixelsOf(image, legend, 0xFF00C000u);
  EXPECT_GT(blue, 100) << "the task bar's sample";
  EXPECT_GT(green, 40) << "the summary bar, as on a parent row";
  EXPECT_LT(blue, 1000) << "one task bar sample: the hidden template's is not there";
  EXPECT_GT(InkIn(image, legend), 40) << "the names";
  // The rows above are printed as without a legend.
  const QImage plain = [&] {
    Paginated(false);
    return Render(PageCoordinate{0, 0});
  }();
  EXPECT_TRUE(Printer.get_PrintRange()->LegendRect.IsEmpty());
  EXPECT_EQ(PixelsOf(plain, legend, BarBlue), 0);
  EXPECT_EQ(InkIn(plain, legend), 0);
  const QRect rows(0, 0, image.width(), legend.Y());
  EXPECT_EQ(image.copy(rows), plain.copy(rows));
}

TEST_F(PrintedLegend, RowsThatLeaveNoRoomPutTheLegendOnAPageOfItsOwn) {
  // About 49 rows of 20 px fill the first page.
  AddTasks(49);
  PrintRange& range = Paginated(true);
  ASSERT_EQ(range.Pages.VPages, 2);
  EXPECT_TRUE(range.ExtraLegendPage);
  const QImage first = Render(PageCoordinate{0, 0});
  EXPECT_EQ(range.LastRow, 48);
  EXPECT_TRUE(range.LegendRect.IsEmpty());
  const QImage second = Render(PageCoordinate{0, 1});
  const CRectangle legend = range.LegendRect;
  ASSERT_FALSE(legend.IsEmpty());
  EXPECT_EQ(legend.Y(), range.PrintRect.Y()) << "at the top of its page";
  EXPECT_GT(PixelsOf(second, legend, BarBlue), 100);
  // Nothing else on it: no tree header, no time scale.
  const CRectangle below(range.PrintRect.X(), legend.Bottom() + 1, range.PrintRect.Width(),
                         range.PrintRect.Bottom() - legend.Bottom() - 1);
  EXPECT_EQ(InkIn(second, below), 0);
  EXPECT_EQ(PixelsOf(second, below, 0xFFC0C0C0u), 0) << "no header cells";
  // A page of rows that leaves room: the legend at its foot, no extra page.
  AddTasks(21);
  Paginated(true);
  EXPECT_EQ(range.Pages.VPages, 2);
  EXPECT_FALSE(range.ExtraLegendPage);
  const QImage last = Render(PageCoordinate{0, 1});
  EXPECT_EQ(range.LastRow, 69);
  EXPECT_GT(PixelsOf(last, range.LegendRect, BarBlue), 100);
}

TEST_F(PrintedPage, ThePrintFormsButtonPrintsTheThreeControls) {
  AddTask(3, 6);
  QTemporaryDir dir;
  TfrmPrintDialog form;
  form.Gantt = Chart.get();
  form.Timebar = Timebar.get();
  form.Tree = Tree.get();
  form.set_OutputFileName(dir.filePath("chart.pdf"));
  EXPECT_EQ(form.get_Button1()->text(), QString("Button1"));
  QTest::mouseClick(form.get_Button1(), Qt::LeftButton);
  TZelqoPrinter* printer = form.get_LastPrinter();
  ASSERT_NE(printer, nullptr);
  EXPECT_NE(printer->Owner(), nullptr) << "owned by the form";
  EXPECT_EQ(printer->get_GanttControl(), Chart.get());
  EXPECT_EQ(printer->get_TimebarControl(), Timebar.get());
  EXPECT_EQ(printer->get_TreeControl(), Tree.get());
  EXPECT_GT(QFileInfo(dir.filePath("chart.pdf")).size(), 0);
  EXPECT_FALSE(form.get_PrinterSetupDialog()->isVisible());
}

}  // namespace
}  // namespace zelqo
