/*
 * Builds the small print form and, on each click, makes a new TZelqoPrinter, gives it the form's
 * three controls and prints at once.
 */
#include "gantt/printing/TfrmPrintDialog.h"

#include <QVBoxLayout>

#include "forms/UnhandledException.h"
#include "gantt/printing/TZelqoPrinter.h"

namespace zelqo {

TfrmPrintDialog::TfrmPrintDialog(QWidget* parent)
    : QDialog(parent), Button1_(new QPushButton(QStringLiteral("Button1"), this)), PrinterSetupDialog_(new QPrintDialog(this)) {
  setWindowTitle(QStringLiteral("Print"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Button1_);
  layout->addStretch();
  resize(240, 120);
  // A failed print is reported by the process-wide handler, never thrown into Qt.
  connect(Button1_, &QPushButton::clicked, this, [this] { GuardQtEntry([this] { Button1Click(); }); });
}

TfrmPrintDialog::~TfrmPrintDialog() = default;

void TfrmPrintDialog::Button1Click() {
  auto* printer = new TZelqoPrinter(&Components_);
  // Stored before Print, which may throw, so the printer can still be inspected after a failed
  // job. A further click replaces this pointer, but the earlier printer stays with Components_.
  LastPrinter_ = printer;
  if (!OutputFileName_.isEmpty()) {
    printer->get_Printer()->setOutputFormat(QPrinter::PdfFormat);
    printer->get_Printer()->setOutputFileName(OutputFileName_);
  }
  printer->set_TimebarControl(Timebar);
  printer->set_TreeControl(Tree);
  printer->set_GanttControl(Gantt);
  printer->Print();
}

}  // namespace zelqo
