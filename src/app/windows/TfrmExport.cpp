/*
 * Lays out the export dialog at fixed positions and runs the export from its button. The file name
 * arrives in the edit by typing or from the file chooser, and the edit's change signal switches
 * the Export button. The click hands the project and the name to TXmlProjectExport and does not
 * return until the export has ended, with progress texts coming back through OnProgress. The
 * project has to be set before that click.
 */
#include "app/windows/TfrmExport.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/modules/XmlProjectExport.h"
#include "app/windows/ProcessEventsWithoutInput.h"
#include "app/windows/WaitCursor.h"
#include "app/windows/internal/FormControls.h"
#include "drawing/internal/QtText.h"
#include "forms/UnhandledException.h"
#include "forms/services/MessageBox.h"

namespace zelqo {

TfrmExport::TfrmExport(QWidget* owner) : TAppForm(owner) {
  setObjectName(QStringLiteral("frmExport"));
  setWindowTitle(QStringLiteral("Export project: ''"));
  setFixedSize(393, 99);

  Label8 = internal::NewLabel(this, "Export to", QRect(8, 12, 60, 21), "Label8");
  edExportFile = internal::NewEdit(this, "edExportFile", nullptr, QRect(72, 12, 282, 21));
  Button1 = internal::NewButton(this, "Button1", "...", QRect(360, 11, 25, 23));
  lblProgress = internal::NewLabel(this, "", QRect(8, 40, 377, 17), "lblProgress");
  lblProgress->setAlignment(Qt::AlignCenter);
  lblProgress->hide();
  btnExport = internal::NewButton(this, "btnExport", "Export", QRect(229, 66, 75, 25));
  // The edit starts empty and textChanged comes with the first change, so the starting state is
  // set by hand.
  btnExport->setEnabled(false);
  Button3 = internal::NewButton(this, "Button3", "&Close", QRect(310, 66, 75, 25));

  connect(Button1, &QPushButton::clicked, this, [this] { GuardQtEntry([this] { ChooseFile(); }); });
  connect(edExportFile, &QLineEdit::textChanged, this,
          [this](const QString& text) { btnExport->setEnabled(!text.isEmpty()); });
  connect(btnExport, &QPushButton::clicked, this, [this] { GuardQtEntry([this] { btnExportClick(); }); });
  connect(Button3, &QPushButton::clicked, this, [this] { reject(); });
  UseApplicationBackground();
}

// A null project is accepted and gives the caption with nothing between its quotes.
void TfrmExport::SetProjectDataModel(const Ref<IProjectDataModel>& value) {
  ProjectDataModel_ = value;
  const CString description = value ? value->get_Project()->get_Description() : CString::Empty();
  setWindowTitle(QStringLiteral("Export project: '") + internal::ToQString(description) + QStringLiteral("'"));
}

void TfrmExport::ChooseFile() {
  QFileDialog dialog(this);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // A name typed without a suffix gets this one: "plan" becomes "plan.xml".
  dialog.setDefaultSuffix(QStringLiteral("xml"));
  dialog.setNameFilter(QStringLiteral("MS Project XML files (*.xml)"));
  dialog.selectFile(edExportFile->text());
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
    edExportFile->setText(dialog.selectedFiles().first());
}

void TfrmExport::btnExportClick() {
  WaitCursor wait;
  TXmlProjectExport exporter;
  exporter.OnProgress = [this](const CString& text) { ShowProgress(text); };
  exporter.Export(ProjectDataModel_, internal::FromQString(edExportFile->text()));
  // Restored before the message box, which waits for the user and would otherwise do so under the
  // wait cursor.
  wait.Restore();
  MessageBox::Show(CString(u"Data has been exported"));
}

void TfrmExport::ShowProgress(const CString& objectText) {
  lblProgress->setText(QStringLiteral("(") + internal::ToQString(objectText) + QStringLiteral(")"));
  lblProgress->show();
  // The export holds the thread, so the label would not be painted without this; input stays out
  // so that no second click starts an export inside the first.
  ProcessEventsWithoutInput();
}

}  // namespace zelqo
