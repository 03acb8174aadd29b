// What a printed page shows, rendered into an image through PrintPageTo: the tree's header,
// the time scale's band labels and the chart's bars where the page's dates put them.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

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
    Ref<TTreeColumn> name = MakeRef<TTreeColumn>();
    name->set_PropertyName(CString(u"Name"));
    name->set_Caption(CString(u"Task name"));
    Tree->get_Columns()->Add(CObject(Ref<ITreeColumn>(name)));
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

  std::unique_ptr<TTreeControl> Tree;
  TZelqoPrinter Printer{nullptr};
};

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
