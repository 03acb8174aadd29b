// TfrmPrintDialog: the print form of a project window. The main window hands it the active
// project window's tree, chart and time scale; its button prints them through a
// TZelqoPrinter that the form owns. Its printer-setup dialog is not opened by anything yet.
//
//   TfrmPrintDialog form(mainWindow);
//   form.Gantt = chart; form.Timebar = timebar; form.Tree = tree;
//   form.exec();
//
// Lifetime: a Qt dialog; it owns the printers its button made (freed with the form).
// Thread rules: GUI thread only.
#pragma once

#include <QDialog>
#include <QPrintDialog>
#include <QPushButton>

#include "platform/TComponent.h"

namespace zelqo {

class TCustomGanttChart;
class TTimebar;
class TTreeControl;
class TZelqoPrinter;

class TfrmPrintDialog : public QDialog {
 public:
  explicit TfrmPrintDialog(QWidget* parent = nullptr);
  ~TfrmPrintDialog() override;

  // Set by the main window; not owned.
  TCustomGanttChart* Gantt = nullptr;
  TTimebar* Timebar = nullptr;
  TTreeControl* Tree = nullptr;

  QPushButton* get_Button1() const noexcept { return Button1_; }
  QPrintDialog* get_PrinterSetupDialog() const noexcept { return PrinterSetupDialog_; }
  // The printer the last click made, null before one.
  TZelqoPrinter* get_LastPrinter() const noexcept { return LastPrinter_; }
  // Points the next printers at a PDF file instead of the system's printer (tests, headless runs).
  void set_OutputFileName(const QString& value) { OutputFileName_ = value; }

  // Creates a printer owned by the form, hands it the three controls and prints.
  void Button1Click();

 private:
  // Owns the printers the button made.
  platform::TComponent Components_{nullptr};
  QPushButton* Button1_;
  QPrintDialog* PrinterSetupDialog_;
  TZelqoPrinter* LastPrinter_ = nullptr;
  QString OutputFileName_;
};

}  // namespace zelqo
