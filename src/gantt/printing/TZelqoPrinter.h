// TZelqoPrinter: prints a task tree, a time scale and a Gantt chart side by side over a grid
// of pages: columns of pages across (the tree's columns, then the chart's dates) and rows of
// pages down (the view's rows), with optional header and footer texts, margins, copies and
// collation, and a scale-to-fit that searches the scales for a requested number of pages.
// With the print range's PrintLegend set, the chart's bar templates are explained in a legend
// (BarLegend) at the foot of the last page of rows, or on a page of its own after it
// (ExtraLegendPage) where the rows leave no room for it.
//
//   TZelqoPrinter printer(form);
//   printer.set_TreeControl(tree); printer.set_TimebarControl(timebar); printer.set_GanttControl(chart);
//   printer.Print();                        // ZelqoPrintException on failure
//
// Lengths of the settings are 1/100 mm; the page geometry is in screen pixels in paper
// coordinates. A page draws through private copies of the three controls (PrintControls),
// never by scrolling the controls on screen.
//
// Lifetime: a component (owned by its form); it owns its settings, its print range and its
// QPrinter, and holds the three controls by plain pointer: they must outlive a print.
// Thread rules: GUI thread only.
#pragma once

#include <QPrinter>
#include <memory>

#include "data/IDataModel.h"
#include "drawing/CGraphics.h"
#include "drawing/Font.h"
#include "framework/system/CException.h"
#include "gantt/printing/PrintRange.h"
#include "gantt/printing/PrintSettings.h"
#include "platform/TComponent.h"

namespace zelqo {

class TCustomGanttChart;
class TTimebar;
class TTreeControl;
class BarLegend;
class PrintControls;

class ZelqoPrintException : public CException {
 public:
  explicit ZelqoPrintException(const CString& message) : CException(message) {}
};

class TZelqoPrinter : public platform::TComponent {
 public:
  explicit TZelqoPrinter(platform::TComponent* owner);
  ~TZelqoPrinter() override;

  // Prints every page of the current settings.
  void Print();

  bool get_Collate() const noexcept { return Collate_; }
  void set_Collate(bool value) noexcept { Collate_ = value; }
  int32_t get_Copies() const noexcept { return Copies_; }
  void set_Copies(int32_t value) noexcept { Copies_ = value; }
  // The field when set; else the tree's view, else the chart's (kept). None: "No data to print".
  Ref<IDataModelView> get_DataModelView();
  void set_DataModelView(const Ref<IDataModelView>& value) { DataModelView_ = value; }
  bool HasData();
  CString get_DebugDir() const { return DebugDir_; }
  void set_DebugDir(const CString& value) { DebugDir_ = value; }
  const Ref<Font>& get_FooterFont() const noexcept { return FooterFont_; }
  void set_FooterFont(const Ref<Font>& value) { FooterFont_ = value; }
  int32_t get_FooterHeight() const noexcept { return FooterHeight_; }
  void set_FooterHeight(int32_t value) noexcept { FooterHeight_ = value; }
  const Ref<Font>& get_HeaderFont() const noexcept { return HeaderFont_; }
  void set_HeaderFont(const Ref<Font>& value) { HeaderFont_ = value; }
  int32_t get_HeaderHeight() const noexcept { return HeaderHeight_; }
  void set_HeaderHeight(int32_t value) noexcept { HeaderHeight_ = value; }
  CString FooterLeft, FooterCenter, FooterRight;
  CString HeaderLeft, HeaderCenter, HeaderRight;
  TCustomGanttChart* get_GanttControl() const noexcept { return GanttControl_; }
  void set_GanttControl(TCustomGanttChart* value) { GanttControl_ = value; }
  TTimebar* get_TimebarControl() const noexcept { return Timebar_; }
  void set_TimebarControl(TTimebar* value) { Timebar_ = value; }
  TTreeControl* get_TreeControl() const noexcept { return TreeControl_; }
  void set_TreeControl(TTreeControl* value) { TreeControl_ = value; }
  PageSettings* get_PageSettings() const noexcept { return PageSettings_.get(); }
  void set_PageSettings(PageSettings* value) { PageSettings_->Assign(value); }
  ScaleToFitSettings* get_ScaleToFit() const noexcept { return ScaleToFit_.get(); }
  void set_ScaleToFit(ScaleToFitSettings* value) { ScaleToFit_->Assign(value); }
  PrintRange* get_PrintRange() const noexcept { return PrintRange_.get(); }
  bool get_ShowPrinterBounds() const noexcept { return ShowPrinterBounds_; }
  void set_ShowPrinterBounds(bool value) noexcept { ShowPrinterBounds_ = value; }
  CString get_Title() const { return Title_; }
  void set_Title(const CString& value) { Title_ = value; }
  TVyUnit get_Units() const noexcept { return Units_; }
  void set_Units(TVyUnit value) noexcept { Units_ = value; }
  // The printer the job goes to (a PDF file when its output file name is set).
  QPrinter* get_Printer() const noexcept { return Printer_.get(); }
  int32_t get_ScreenDpiX() const noexcept { return Scrn_DpiX_; }
  int32_t get_ScreenDpiY() const noexcept { return Scrn_DpiY_; }

  // Pagination of the whole job into range.Pages, with the scale-to-fit search.
  void CalcPrintSize(PrintRange& range);
  // Prepares page: the geometry and date bounds when needed, then the page's columns, dates
  // and rows.
  void CalcPage(PrintRange& range, const PageCoordinate& page);
  // Draws page of range into graphics with its paper origin at (x, y), in screen pixels.
  virtual void PrintPageTo(CGraphics& graphics, PrintRange& range, int32_t y, int32_t x, const PageCoordinate& page);

  // Lengths between Units and the native 1/100 mm (rounded down towards the unit).
  // Pixels are the screen's, read through ScreenPixelsPerInch the first time they are needed.
  int32_t ToNative(int32_t value, TVyUnit unit);
  int32_t ToUnit(int32_t value, TVyUnit unit);
  // A content length at the scale-to-fit factors.
  int32_t ScaleValueHoriz(int32_t value) const;
  int32_t ScaleValueVert(int32_t value) const;

  // The process-wide mark of the first Print: from then on the page geometry takes the
  // printer's printable area into account.
  static bool IsPrinting() noexcept;
  static void ResetPrintingForTests() noexcept;

 protected:
  // The date range of the job: the chart's project dates when both are set, else the dates
  // the time scale shows; aligned to the time scale's cells.
  virtual void CalcDateBounds(PrintRange& range);
  // Progress: stage 0 paginating, 1 printing; maximum -1 when unknown. Nothing by default.
  virtual void DoProgress(int32_t stage, int32_t position, int32_t maximum);
  // The screen's pixels per inch (x, y); offscreen Qt answers 96.
  virtual CSize ScreenPixelsPerInch();

 private:
  // The screen's pixels per inch, read once.
  CSize ReadScreenDpi();
  void CalcPageGeometry(PrintRange& range);
  void LayoutAcross(PrintRange& range, int32_t hPage);
  void LayoutDown(PrintRange& range, int32_t vPage);
  // One pagination pass; the scale-to-fit search repeats it.
  void Paginate(PrintRange& range);
  void PrintPages(PrintRange& range);
  PrintControls& Controls();
  // Made with the copies and freed with them.
  BarLegend& Legend();
  // The height above the rows: the time scale's bands or the tree's header.
  int32_t TopHeight();
  int32_t RowCount();
  int32_t RowHeight(int32_t row);
  bool HasTimeAxis(const PrintRange& range);

  bool Collate_ = false;
  int32_t Copies_ = 1;
  Ref<IDataModelView> DataModelView_;
  CString DebugDir_;
  Ref<Font> FooterFont_;
  int32_t FooterHeight_ = 0;
  Ref<Font> HeaderFont_;
  int32_t HeaderHeight_ = 0;
  TCustomGanttChart* GanttControl_ = nullptr;
  TTimebar* Timebar_ = nullptr;
  std::unique_ptr<PrintRange> PrintRange_;
  std::unique_ptr<ScaleToFitSettings> ScaleToFit_;
  std::unique_ptr<PageSettings> PageSettings_;
  int32_t Printer_DpiX_ = 0;
  int32_t Printer_DpiY_ = 0;
  int32_t Scrn_DpiX_ = 0;
  int32_t Scrn_DpiY_ = 0;
  bool ShowPrinterBounds_ = false;
  CString Title_;
  TTreeControl* TreeControl_ = nullptr;
  TVyUnit Units_ = TVyUnit::vuMillimeters;
  std::unique_ptr<QPrinter> Printer_;
  std::unique_ptr<PrintControls> Controls_;
  std::unique_ptr<BarLegend> Legend_;
};

}  // namespace zelqo
