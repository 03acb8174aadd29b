/*
 * Exercises TZelqoPrinter's settings, page geometry, pagination and print jobs without drawing a
 * page. RecordingPrinter sends its job to a PDF in a temporary directory and replaces PrintPageTo
 * with a recorder, so Print runs its own page loop while the tests read back the page order, the
 * progress reports and the sheets written. A test either plants the page grid with SetPages or
 * lets the printer count pages from the model's rows. No tree, chart or time scale is attached, so
 * row heights alone decide how many pages go down. The expected pixel sizes assume 96 pixels per
 * inch.
 */
#include "gantt/printing/TZelqoPrinter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

#include "data/testing/SmallTree.h"

namespace zelqo {
namespace {

using testing::MapModel;
using testing::Text;

// A view of rows "R0", "R1", ... at the default row height.
Ref<MapModel> ModelOfRows(int32_t rows) {
  Ref<MapModel> model = MakeRef<MapModel>();
  model->AddPropertyColumn(u"Name");
  for (int32_t i = 0; i < rows; ++i) {
    const std::string name = "R" + std::to_string(i);
    model->Add(Text(std::u16string(name.begin(), name.end()).c_str()), CObject(), 2);
  }
  return model;
}

// One DoProgress call. The defaulted comparison lets EXPECT_EQ compare whole vectors of records.
struct ProgressRecord {
  int32_t Stage, Position, Maximum;
  friend bool operator==(const ProgressRecord&, const ProgressRecord&) = default;
};

// Records the pages it is asked to print and the progress it reports.
class RecordingPrinter : public TZelqoPrinter {
 public:
  RecordingPrinter() : TZelqoPrinter(nullptr) {
    // PDF output lets a complete job run without a printing device. Dir is a member, so it already
    // exists when this body runs.
    get_Printer()->setOutputFormat(QPrinter::PdfFormat);
    get_Printer()->setOutputFileName(Dir.filePath("job.pdf"));
  }
  // IsPrinting is static and stays set after a print, so it has to be reset here or one test's job
  // would show in the next.
  ~RecordingPrinter() override { ResetPrintingForTests(); }

  // The page is recorded before OnPage runs, so a page whose hook throws still counts in Pages.
  void PrintPageTo(CGraphics&, PrintRange&, int32_t, int32_t, const PageCoordinate& page) override {
    Pages.push_back(page);
    if (OnPage) OnPage();
  }
  // The pages without pagination: a grid of h by v pages.
  void SetPages(int32_t h, int32_t v) {
    // With this flag set, Print takes the planted grid as it is; without it, the pages would be
    // counted from the model's rows.
    get_PrintRange()->DateBoundsOK = true;
    get_PrintRange()->Pages = PageCount{h, v};
  }
  // The number of pages of the written PDF.
  int PdfPages() const {
    QFile file(Dir.filePath("job.pdf"));
    // -1 keeps a file that can't be opened apart from a PDF in which no page is found.
    if (!file.open(QIODevice::ReadOnly)) return -1;
    // The character after "/Page" must not be an "s", which leaves out the "/Type /Pages" nodes of
    // the page tree. Latin-1 maps each byte to one character, so binary streams do no harm to the
    // search.
    return static_cast<int>(QString::fromLatin1(file.readAll()).count(QRegularExpression("/Type\\s*/Page[^s]")));
  }

  QTemporaryDir Dir;
  std::vector<PageCoordinate> Pages;
  std::vector<ProgressRecord> Progress;
  std::function<void()> OnPage;

 protected:
  void DoProgress(int32_t stage, int32_t position, int32_t maximum) override {
    Progress.push_back({stage, position, maximum});
  }
};

CString MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const ZelqoPrintException& e) {
    return e.GetMessage();
  }
  // An action that doesn't throw yields a text no expected message equals, so the comparison fails
  // visibly. Exceptions of other types pass through to the test framework.
  return CString(u"(no exception)");
}

TEST(PrintSettings, Defaults) {
  TZelqoPrinter printer(nullptr);
  const PageSettings& page = *printer.get_PageSettings();
  // Lengths are in hundredths of a millimetre: 21000 x 29700 is A4, and 1250 is a 12.5 mm margin.
  EXPECT_EQ(page.PageSize, (CSize{21000, 29700}));
  EXPECT_EQ(page.Margins.Left, 1250);
  EXPECT_EQ(page.Margins.Top, 1250);
  EXPECT_EQ(page.Margins.Right, 1250);
  EXPECT_EQ(page.Margins.Bottom, 1250);
  EXPECT_EQ(printer.get_HeaderHeight(), 0);
  EXPECT_EQ(printer.get_FooterHeight(), 0);
  const ScaleToFitSettings& fit = *printer.get_ScaleToFit();
  EXPECT_EQ(fit.get_ScaleHoriz(), 100);
  EXPECT_EQ(fit.get_ScaleVert(), 100);
  EXPECT_EQ(fit.get_HPages(), -1);
  EXPECT_EQ(fit.get_VPages(), -1);
  EXPECT_EQ(fit.get_ScaleStep(), 5);
  EXPECT_EQ(fit.get_ScaleMin(), 50);
  EXPECT_EQ(printer.get_Copies(), 1);
  EXPECT_FALSE(printer.get_Collate());
}

TEST(PrintSettings, StepAndMinimumAreClamped) {
  TZelqoPrinter printer(nullptr);
  ScaleToFitSettings& fit = *printer.get_ScaleToFit();
  const struct {
    int32_t Step, Expected;
  } steps[] = {{1, 5}, {80, 50}, {20, 20}};
  // The step is held between 5 and 50: 1 rises to 5, 80 drops to 50 and 20 stays.
  for (const auto& c : steps) {
    fit.set_ScaleStep(c.Step);
    EXPECT_EQ(fit.get_ScaleStep(), c.Expected) << c.Step;
  }
  fit.set_ScaleMin(200);
  EXPECT_EQ(fit.get_ScaleMin(), 100);
  fit.set_ScaleMin(1);
  EXPECT_EQ(fit.get_ScaleMin(), 5);
}

TEST(PrintSettings, ARaisedMinimumLiftsAScaleAndClearsTheRequests) {
  TZelqoPrinter printer(nullptr);
  ScaleToFitSettings& fit = *printer.get_ScaleToFit();
  // The requests come before the scales because set_HPages puts both scales back to 100 and would
  // wipe out the 60 set below.
  fit.set_HPages(2);
  fit.set_VPages(3);
  fit.SetScalesDirectly(60, 100);
  fit.set_ScaleMin(80);
  EXPECT_EQ(fit.get_ScaleHoriz(), 80);
  EXPECT_EQ(fit.get_ScaleVert(), 100);
  EXPECT_EQ(fit.get_HPages(), -1);
  EXPECT_EQ(fit.get_VPages(), -1);
}

TEST(PrintSettings, PageRequestsAndScalesExcludeEachOther) {
  TZelqoPrinter printer(nullptr);
  ScaleToFitSettings& fit = *printer.get_ScaleToFit();
  fit.set_ScaleHoriz(70);
  fit.set_ScaleVert(90);
  EXPECT_EQ(fit.get_Scale(), 70) << "the smaller scale";
  // Planted as true so that the reset made by set_HPages can be seen.
  printer.get_PrintRange()->DateBoundsOK = true;
  fit.set_HPages(2);
  EXPECT_EQ(fit.get_ScaleHoriz(), 100);
  EXPECT_EQ(fit.get_ScaleVert(), 100);
  EXPECT_FALSE(printer.get_PrintRange()->DateBoundsOK) << "the print range is reset";
  // A scale set by hand stops at 5, even though ScaleMin is 50 by default. Setting it also
  // withdraws the page request.
  fit.set_ScaleVert(2);
  EXPECT_EQ(fit.get_ScaleVert(), 5);
  EXPECT_EQ(fit.get_HPages(), -1);
}

TEST(PrintSettings, PageLengthsInTheChosenUnit) {
  TZelqoPrinter printer(nullptr);
  PageSettings& page = *printer.get_PageSettings();
  page.Margins.Left = 1299;
  EXPECT_EQ(page.get_LeftMargin(), 12) << "millimetres, rounded down";
  page.set_TopMargin(20);
  EXPECT_EQ(page.Margins.Top, 2000);
  printer.set_Units(TVyUnit::vuInches);
  // 21000 / 2540 is 8.27, rounded down to 8.
  EXPECT_EQ(page.get_PageWidth(), 8) << "210 mm";
  page.set_RightMargin(1);
  EXPECT_EQ(page.Margins.Right, 2540);
  printer.set_Units(TVyUnit::vuNative);
  EXPECT_EQ(page.get_PageLength(), 29700);
}

// A screen of 120 pixels per inch.
class FineScreenPrinter : public TZelqoPrinter {
 public:
  FineScreenPrinter() : TZelqoPrinter(nullptr) {}

 protected:
  // 120 differs from the usual 96, so a conversion that ignored this override would give other
  // numbers: an inch would come out as 96.
  CSize ScreenPixelsPerInch() override { return CSize(120, 120); }
};

TEST(PrintSettings, PixelsAreTheScreensFromTheFirstConversion) {
  const struct {
    int32_t Native, Pixels;
  } cases[] = {
      {2540, 120},    // an inch
      {2539, 119},    // rounded down
      {21000, 992},   // the A4 page's width
      {0, 0},
  };
  for (const auto& c : cases) {
    // A new printer for each case, because the resolution is read once per printer and each case
    // has to go through that first read.
    FineScreenPrinter printer;
    EXPECT_EQ(printer.ToUnit(c.Native, TVyUnit::vuPixels), c.Pixels) << c.Native;
    EXPECT_EQ(printer.get_ScreenDpiX(), 120) << "read once, at the first conversion";
  }
  FineScreenPrinter printer;
  EXPECT_EQ(printer.ToNative(120, TVyUnit::vuPixels), 2540);
  printer.set_Units(TVyUnit::vuPixels);
  EXPECT_EQ(printer.get_PageSettings()->get_LeftMargin(), 59) << "12.5 mm";
}

class PrinterGeometry : public ::testing::Test {
 protected:
  void SetUp() override { printer.set_DataModelView(Model->get_DefaultView()); }
  Ref<MapModel> Model = ModelOfRows(3);
  RecordingPrinter printer;
  // Bound to the printer's own range, so it must stay declared after printer: members are
  // initialised in the order of their declaration.
  PrintRange& range = *printer.get_PrintRange();
};

TEST_F(PrinterGeometry, ThePageIsThePaperInsideTheMargins) {
  // The paper is 793 x 1122 px when rounded down; taking 47 px off each side leaves 699 x 1028.
  printer.CalcPage(range, PageCoordinate{0, 0});
  // 12.5 mm at 96 px per inch: 47 px; A4 210 x 297 mm.
  EXPECT_EQ(range.PageBounds, CRectangle(47, 47, 699, 1028));
  EXPECT_EQ(range.PrintRect, range.PageBounds);
  EXPECT_TRUE(range.PageSettingsOK);
}

TEST_F(PrinterGeometry, AHeaderPutsThePrintRectangleBelowIt) {
  printer.set_HeaderHeight(1000);
  printer.set_FooterHeight(500);
  printer.CalcPage(range, PageCoordinate{0, 0});
  EXPECT_EQ(range.HeaderRect, CRectangle(47, 47, 699, 38)) << "10 mm";
  // The print rectangle starts one pixel past the header's Bottom and ends one pixel before the
  // footer's top.
  EXPECT_EQ(range.PrintRect.Y(), range.HeaderRect.Bottom() + 1);
  EXPECT_EQ(range.FooterRect.Bottom(), range.PageBounds.Bottom());
  EXPECT_EQ(range.PrintRect.Bottom(), range.FooterRect.Y() - 1);
}

TEST_F(PrinterGeometry, ThePrintableAreaCutsThePageInPaperCoordinates) {
  printer.set_ShowPrinterBounds(true);
  printer.CalcPage(range, PageCoordinate{0, 0});
  ASSERT_FALSE(range.PrinterBounds.IsEmpty());
  EXPECT_TRUE(range.PrinterBounds.Contains(range.PageBounds));
  EXPECT_LE(range.PageBounds.Right(), 794) << "inside A4's 794 px";
  EXPECT_LE(range.PageBounds.Bottom(), 1123);
}

TEST_F(PrinterGeometry, ASmallPageIsRefused) {
  // 30 mm less two margins of 12.5 mm leaves 5 mm of width. Print has to refuse the page just as
  // CalcPage does.
  printer.get_PageSettings()->set_PageWidth(30);
  EXPECT_EQ(MessageOf([&] { printer.CalcPage(range, PageCoordinate{0, 0}); }), CString(u"Page size too small"));
  EXPECT_EQ(MessageOf([&] { printer.Print(); }), CString(u"Page size too small"));
}

TEST(PrintJobWithoutData, NoViewAnywhereIsNoData) {
  RecordingPrinter printer;
  EXPECT_EQ(MessageOf([&] { printer.Print(); }), CString(u"No data to print"));
  EXPECT_FALSE(printer.HasData());
}

class PrintJob : public ::testing::Test {
 protected:
  void SetUp() override { printer.set_DataModelView(Model->get_DefaultView()); }
  Ref<MapModel> Model = ModelOfRows(3);
  RecordingPrinter printer;
};

TEST_F(PrintJob, CopiesWithoutCollationRepeatEachPage) {
  printer.set_Copies(2);
  printer.SetPages(2, 1);
  printer.Print();
  const std::vector<PageCoordinate> expected{{0, 0}, {0, 0}, {1, 0}, {1, 0}};
  EXPECT_EQ(printer.Pages, expected);
  EXPECT_EQ(printer.PdfPages(), 4) << "each page after the first on a new sheet";
  // The job repeats the pages itself, so Qt's own copy count has to stay at 1 or the copies would
  // multiply.
  EXPECT_EQ(printer.get_Printer()->copyCount(), 1);
}

TEST_F(PrintJob, CollatedCopiesRepeatTheWholeSet) {
  printer.set_Copies(2);
  printer.set_Collate(true);
  printer.SetPages(2, 1);
  printer.Print();
  const std::vector<PageCoordinate> expected{{0, 0}, {1, 0}, {0, 0}, {1, 0}};
  EXPECT_EQ(printer.Pages, expected);
  // Stage 1 counts pages from 1 and starts again with each copy. There are no stage 0 records,
  // since the planted grid skips pagination.
  const std::vector<ProgressRecord> progress{{1, 1, 2}, {1, 2, 2}, {1, 1, 2}, {1, 2, 2}};
  EXPECT_EQ(printer.Progress, progress);
}

TEST_F(PrintJob, ThreePagesDownMakeAThreePagePdf) {
  // 120 rows of 20 px: 51 rows on a 1028-px page.
  Model = ModelOfRows(120);
  // Replacing Model isn't enough: the printer still holds the view that SetUp gave it.
  printer.set_DataModelView(Model->get_DefaultView());
  printer.Print();
  EXPECT_EQ(printer.get_PrintRange()->Pages, (PageCount{1, 3}));
  EXPECT_EQ(printer.PdfPages(), 3);
  EXPECT_TRUE(TZelqoPrinter::IsPrinting()) << "set by the first print and kept";
  // CalcPage turns this flag on, so finding it off shows that a finished job leaves no page
  // geometry marked as valid.
  EXPECT_FALSE(printer.get_PrintRange()->PageSettingsOK);
}

TEST_F(PrintJob, PaginationReportsEachPageRowWithoutAMaximum) {
  Model = ModelOfRows(120);
  printer.set_DataModelView(Model->get_DefaultView());
  printer.CalcPrintSize(*printer.get_PrintRange());
  ASSERT_EQ(printer.get_PrintRange()->Pages, (PageCount{1, 3}));
  // Stage 0 counts page rows from 0, and its maximum is -1 because the total isn't known until
  // pagination ends.
  const std::vector<ProgressRecord> progress{{0, 0, -1}, {0, 1, -1}, {0, 2, -1}};
  EXPECT_EQ(printer.Progress, progress);
}

TEST_F(PrintJob, AFailingPageAbortsTheJobAndIsRaisedAgain) {
  printer.SetPages(3, 1);
  printer.OnPage = [&] {
    // Thrown on the second of three pages: two are recorded, and the third must not be asked for.
    if (printer.Pages.size() == 2) throw ZelqoPrintException(CString(u"out of paper"));
  };
  EXPECT_EQ(MessageOf([&] { printer.Print(); }), CString(u"out of paper"));
  EXPECT_EQ(printer.Pages.size(), 2u);
  EXPECT_FALSE(printer.get_PrintRange()->PageSettingsOK);
}

TEST_F(PrintJob, APrinterThatCannotStartIsAnError) {
  // The folders don't exist in the temporary directory, so the PDF can't be created and the job
  // fails before its first page.
  printer.get_Printer()->setOutputFileName(printer.Dir.filePath("missing/folder/job.pdf"));
  printer.SetPages(1, 1);
  const CString message = MessageOf([&] { printer.Print(); });
  EXPECT_NE(std::u16string(message.View()).find(u"could not be started"), std::u16string::npos);
  EXPECT_TRUE(printer.Pages.empty());
}

TEST_F(PrintJob, ScaleToFitStopsAtTheFirstScaleThatMeetsTheRequest) {
  Model = ModelOfRows(120);
  printer.set_DataModelView(Model->get_DefaultView());
  // The search goes down from 100 in steps of 5. At 95 % a page holds 1028 / 0.95 = 1082 px, or 54
  // rows, so 120 rows still need three pages. One page across already fits, which leaves the
  // horizontal scale at 100.
  printer.get_ScaleToFit()->set_HPages(1);
  printer.get_ScaleToFit()->set_VPages(2);
  PrintRange& range = *printer.get_PrintRange();
  printer.CalcPrintSize(range);
  EXPECT_EQ(range.Pages, (PageCount{1, 2}));
  // No controls, nothing above the rows: 90 %: 57 rows a page, still 3 pages; 85 %: 60 rows.
  EXPECT_EQ(printer.get_ScaleToFit()->get_ScaleVert(), 85);
  EXPECT_EQ(printer.get_ScaleToFit()->get_ScaleHoriz(), 100);
}

TEST_F(PrintJob, ScaleToFitThatCannotBeMetIsAnError) {
  Model = ModelOfRows(500);
  printer.set_DataModelView(Model->get_DefaultView());
  // At the 50 % minimum a page holds 2056 px, or 102 rows, so 500 rows still take five pages.
  printer.get_ScaleToFit()->set_HPages(1);
  printer.get_ScaleToFit()->set_VPages(1);
  EXPECT_EQ(MessageOf([&] { printer.Print(); }), CString(u"Cannot scale output to fit on 1 by 1 pages."));
  EXPECT_EQ(printer.get_ScaleToFit()->get_ScaleVert(), 50) << "down to the minimum";
}

TEST_F(PrintJob, MorePagesThanTheContentFillsEndAtTheLargestScale) {
  Model = ModelOfRows(1);
  printer.set_DataModelView(Model->get_DefaultView());
  printer.get_ScaleToFit()->set_HPages(1);
  // Asking for more pages than there are makes the scale grow. Even at 1000 % a page has room for
  // 102 px of content, and the single 20-px row still fills just one page.
  printer.get_ScaleToFit()->set_VPages(3);
  EXPECT_EQ(MessageOf([&] { printer.CalcPrintSize(*printer.get_PrintRange()); }),
            CString(u"Cannot scale output to fit on 1 by 3 pages."));
  EXPECT_EQ(printer.get_ScaleToFit()->get_ScaleVert(), 1000);
}

}  // namespace
}  // namespace zelqo
