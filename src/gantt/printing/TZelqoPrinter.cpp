/*
 * Runs a print job from start to finish and supplies the geometry and unit conversions that
 * pagination relies on. Print marks printing as begun, has CalcPrintSize count the pages if
 * needed, then PrintPages sends each page to PrintPageTo. CalcPage calls ReadScreenDpi and then
 * CalcPageGeometry, which fills the shared PrintRange; the order matters because the geometry uses
 * the stored screen resolution directly. Layout stays in screen pixels until PrintPages scales it
 * to the printer's resolution. The control copies and the legend are made on first use and dropped
 * when Print ends.
 */
#include "gantt/printing/TZelqoPrinter.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "drawing/Matrix.h"
#include "gantt/TCustomGanttChart.h"
#include "gantt/printing/BarLegend.h"
#include "gantt/printing/PrintControls.h"
#include "grid/TTreeControl.h"
#include "timebar/TTimebar.h"

namespace zelqo {

namespace {

// Set by the first Print, never cleared: from then on the geometry uses the printable area.
bool PrintingMark = false;

// Native lengths are 1/100 mm: 100 per millimetre, 2540 per inch.
constexpr int32_t NativePerMillimetre = 100;
constexpr int32_t NativePerInch = 2540;

// Division that rounds towards minus infinity, as lengths shown in a unit are rounded down.
int32_t FloorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  // C++ division truncates towards zero, so an inexact quotient of mixed signs is lowered by one:
  // -250 / 100 gives -2 with a remainder, hence -3, while 250 / 100 stays 2.
  return static_cast<int32_t>((a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q);
}

CRectangle ToRectangle(const QRectF& rect) {
  return CRectangle(static_cast<int32_t>(rect.x()), static_cast<int32_t>(rect.y()), static_cast<int32_t>(rect.width()),
                    static_cast<int32_t>(rect.height()));
}

}  // namespace

TZelqoPrinter::TZelqoPrinter(platform::TComponent* owner)
    : platform::TComponent(owner),
      PrintRange_(std::make_unique<PrintRange>()),
      ScaleToFit_(std::make_unique<ScaleToFitSettings>(this)),
      PageSettings_(std::make_unique<PageSettings>(this)),
      Printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  // Every rectangle in paper coordinates.
  Printer_->setFullPage(true);
}

// Defined here, where PrintControls and BarLegend are complete types; the header only declares
// them, and unique_ptr needs the full type to delete them.
TZelqoPrinter::~TZelqoPrinter() = default;

bool TZelqoPrinter::IsPrinting() noexcept { return PrintingMark; }

void TZelqoPrinter::ResetPrintingForTests() noexcept { PrintingMark = false; }

Ref<IDataModelView> TZelqoPrinter::get_DataModelView() {
  if (!DataModelView_) {
    // The tree's view wins over the chart's. The one found is stored, so later calls return it
    // even if the control has since been given another.
    if (TreeControl_ && TreeControl_->get_DataModelView()) DataModelView_ = TreeControl_->get_DataModelView();
    else if (GanttControl_) DataModelView_ = GanttControl_->get_DataModelView();
  }
  if (!DataModelView_) throw ZelqoPrintException(CString(u"No data to print"));
  return DataModelView_;
}

// Neither stores a view nor throws, so CalcPage can use it to leave quietly. A view already held
// counts without a look at its data model; one taken from a control must have a model.
bool TZelqoPrinter::HasData() {
  if (DataModelView_) return true;
  Ref<IDataModelView> view;
  if (TreeControl_) view = TreeControl_->get_DataModelView();
  if (!view && GanttControl_) view = GanttControl_->get_DataModelView();
  return view && view->get_DataModel();
}

int32_t TZelqoPrinter::ToNative(int32_t value, TVyUnit unit) {
  switch (unit) {
    case TVyUnit::vuMillimeters: return value * NativePerMillimetre;
    case TVyUnit::vuInches: return value * NativePerInch;
    // At 96 pixels per inch, 96 pixels become 2540. The horizontal resolution serves for lengths
    // in either direction.
    case TVyUnit::vuPixels: return MulDiv(value, NativePerInch, ReadScreenDpi().Width());
    case TVyUnit::vuNative: break;
  }
  return value;
}

int32_t TZelqoPrinter::ToUnit(int32_t value, TVyUnit unit) {
  switch (unit) {
    case TVyUnit::vuMillimeters: return FloorDiv(value, NativePerMillimetre);
    case TVyUnit::vuInches: return FloorDiv(value, NativePerInch);
    // The product is formed in 64 bits, as a long length times the resolution could overflow 32.
    case TVyUnit::vuPixels: return FloorDiv(int64_t{value} * ReadScreenDpi().Width(), NativePerInch);
    case TVyUnit::vuNative: break;
  }
  return value;
}

// Scales are percentages: 200 at a scale of 75 gives 150.
int32_t TZelqoPrinter::ScaleValueHoriz(int32_t value) const { return MulDiv(value, ScaleToFit_->get_ScaleHoriz(), 100); }

int32_t TZelqoPrinter::ScaleValueVert(int32_t value) const { return MulDiv(value, ScaleToFit_->get_ScaleVert(), 100); }

// An exception from an override ends the job: PrintPages aborts the printer, and Print frees the
// copies before passing it on.
void TZelqoPrinter::DoProgress(int32_t, int32_t, int32_t) {}

CSize TZelqoPrinter::ReadScreenDpi() {
  // Zero means not read yet. Both values are then kept for the printer's lifetime, so layout and
  // painting share one resolution.
  if (Scrn_DpiX_ == 0) {
    const CSize dpi = ScreenPixelsPerInch();
    // A screen that answers nothing counts as the usual 96.
    Scrn_DpiX_ = dpi.Width() > 0 ? dpi.Width() : 96;
    Scrn_DpiY_ = dpi.Height() > 0 ? dpi.Height() : 96;
  }
  return CSize(Scrn_DpiX_, Scrn_DpiY_);
}

CSize TZelqoPrinter::ScreenPixelsPerInch() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return CSize(96, 96);
  return CSize(static_cast<int32_t>(screen->logicalDotsPerInchX()), static_cast<int32_t>(screen->logicalDotsPerInchY()));
}

PrintControls& TZelqoPrinter::Controls() {
  if (!Controls_) Controls_ = std::make_unique<PrintControls>(TreeControl_, Timebar_, GanttControl_);
  return *Controls_;
}

BarLegend& TZelqoPrinter::Legend() {
  if (!Legend_) Legend_ = std::make_unique<BarLegend>(GanttControl_);
  return *Legend_;
}

void TZelqoPrinter::CalcPageGeometry(PrintRange& range) {
  const int32_t dpiX = Scrn_DpiX_;
  const int32_t dpiY = Scrn_DpiY_;
  range.PrinterBounds = CRectangle();
  // Without this branch PrinterBounds stays empty, and the page is limited by its margins alone.
  if (PrintingMark || ShowPrinterBounds_) {
    const QPageLayout layout = Printer_->pageLayout();
    const int32_t printerDpi = std::max(Printer_->resolution(), 1);
    Printer_DpiX_ = printerDpi;
    Printer_DpiY_ = printerDpi;
    const QRect paper = layout.fullRectPixels(printerDpi);
    const QRect printable = layout.paintRectPixels(printerDpi);
    range.PagePhysicalWidth = paper.width();
    range.PagePhysicalHeight = paper.height();
    // Printer dots become screen pixels: an offset of 150 dots at 600 per inch is 24 pixels at 96.
    const QRectF bounds(MulDiv(printable.x(), dpiX, printerDpi), MulDiv(printable.y(), dpiY, printerDpi),
                        MulDiv(printable.width(), dpiX, printerDpi), MulDiv(printable.height(), dpiY, printerDpi));
    range.PrinterBounds = ToRectangle(bounds);
  }
  // The paper inside the margins, cut to the printable area when one is known.
  const Margin& m = PageSettings_->Margins;
  const CSize& size = PageSettings_->PageSize;
  // For paper 21590 wide with side margins of 2540, at 96 pixels per inch, the page starts at x 96
  // and is 624 wide.
  CRectangle page(MulDiv(m.Left, dpiX, NativePerInch), MulDiv(m.Top, dpiY, NativePerInch),
                  MulDiv(size.Width() - m.Left - m.Right, dpiX, NativePerInch),
                  MulDiv(size.Height() - m.Top - m.Bottom, dpiY, NativePerInch));
  if (!range.PrinterBounds.IsEmpty()) page.Intersect(range.PrinterBounds);
  range.PageBounds = page;
  range.HeaderRect = HeaderHeight_ <= 0 ? CRectangle()
                                        : CRectangle(page.X(), page.Y(), page.Width(), MulDiv(HeaderHeight_, dpiY, NativePerInch));
  if (FooterHeight_ <= 0) {
    range.FooterRect = CRectangle();
  } else {
    const int32_t height = MulDiv(FooterHeight_, dpiY, NativePerInch);
    range.FooterRect = CRectangle(page.X(), page.Bottom() - height, page.Width(), height);
  }
  CRectangle edge = page;
  if (!range.HeaderRect.IsEmpty()) {
    // One pixel stays free between header and content, and likewise above the footer. A header
    // from 96 to 144 puts the content's top at 145.
    const int32_t top = range.HeaderRect.Bottom() + 1;
    edge = CRectangle(edge.X(), top, edge.Width(), edge.Bottom() - top);
  }
  if (!range.FooterRect.IsEmpty()) edge = CRectangle(edge.X(), edge.Y(), edge.Width(), range.FooterRect.Y() - edge.Y() - 1);
  range.EdgeRect = edge;
  range.PrintRect = edge;
  // Smallest printable rectangle, in screen pixels.
  constexpr int32_t MinimumPrintSize = 100;
  if (range.PrintWidth() < MinimumPrintSize || range.PrintHeight() < MinimumPrintSize)
    throw ZelqoPrintException(CString(u"Page size too small"));
  // Set only after the size check, so a page that is too small leaves the geometry marked invalid
  // and the next CalcPage works it out again.
  range.PageSettingsOK = true;
}

void TZelqoPrinter::Print() {
  get_DataModelView();
  // Must precede pagination, so that pages are counted with the printable area applied. Clearing
  // PageSettingsOK below discards geometry computed before that.
  PrintingMark = true;
  Printer_DpiX_ = Printer_->resolution();
  Printer_DpiY_ = Printer_->resolution();
  const CString title = !CString::IsNullOrEmpty(Title_)
                            ? Title_
                            : CString(QGuiApplication::applicationDisplayName().toStdU16String() + u" printjob");
  Printer_->setDocName(QString::fromStdU16String(std::u16string(title.View())));
  PrintRange& range = *PrintRange_;
  range.PageSettingsOK = false;
  try {
    // When the date bounds are already valid, the page counts and scales in place are used without
    // a new pagination.
    if (!range.DateBoundsOK) CalcPrintSize(range);
    PrintPages(range);
  } catch (...) {
    range.PageSettingsOK = false;
    Controls_.reset();
    Legend_.reset();
    throw;
  }
  range.PageSettingsOK = false;
  Controls_.reset();
  Legend_.reset();
}

void TZelqoPrinter::PrintPages(PrintRange& range) {
  // The frame makes the copies; the printer's own copy count stays 1.
  Printer_->setCopyCount(1);
  QPainter painter;
  if (!painter.begin(Printer_.get())) {
    const QString target = Printer_->outputFileName().isEmpty() ? Printer_->printerName() : Printer_->outputFileName();
    throw ZelqoPrintException(CString(u"The print job could not be started on \"" + target.toStdU16String() + u"\""));
  }
  const int32_t hPages = range.Pages.HPages;
  const int32_t vPages = range.Pages.VPages;
  const int32_t copies = std::max(Copies_, 1);
  int32_t printed = 0;
  auto printPage = [&](int32_t h, int32_t v) {
    DoProgress(1, (h + 1) * (v + 1), hPages * vPages);
    // Starting the painter opens the first page, so a new one is requested only from the second
    // on, counted across all copies.
    if (printed > 0 && !Printer_->newPage()) throw ZelqoPrintException(CString(u"The printer refused a new page"));
    std::unique_ptr<CGraphics> graphics = CGraphics::FromHdc(&painter);
    // The page is laid out in screen pixels.
    std::unique_ptr<Matrix> transform = graphics->Transform();
    // At 600 printer dots and 96 screen pixels per inch the factor is 6.25.
    transform->Scale(static_cast<float>(Printer_DpiX_) / static_cast<float>(std::max(Scrn_DpiX_, 1)),
                     static_cast<float>(Printer_DpiY_) / static_cast<float>(std::max(Scrn_DpiY_, 1)));
    graphics->SetTransform(*transform);
    PrintPageTo(*graphics, range, 0, 0, PageCoordinate{h, v});
    ++printed;
  };
  try {
    // Two copies of pages A and B come out as A B A B when collated, otherwise as A A B B. Pages
    // run across before down in both.
    if (Collate_) {
      for (int32_t copy = 0; copy < copies; ++copy)
        for (int32_t v = 0; v < vPages; ++v)
          for (int32_t h = 0; h < hPages; ++h) printPage(h, v);
    } else {
      for (int32_t v = 0; v < vPages; ++v)
        for (int32_t h = 0; h < hPages; ++h)
          for (int32_t copy = 0; copy < copies; ++copy) printPage(h, v);
    }
  } catch (...) {
    // Abort comes before end, because ending the painter would otherwise complete the job.
    Printer_->abort();
    painter.end();
    throw;
  }
  if (printed > 0) {
    painter.end();
  } else {
    // With no pages across or down nothing was drawn, so the job is dropped instead of leaving a
    // blank page.
    Printer_->abort();
    painter.end();
  }
}

}  // namespace zelqo
