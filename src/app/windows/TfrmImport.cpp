/*
 * Binds the import dialog's controls to TXmlProjectImport, which reads the file and creates the
 * project. A change of the file name loads a preview into the edits; the Import click passes the
 * edited name and dates back and runs the import. Meanwhile the import calls back with lines and
 * save percentages, which go into Lines_, the model behind the list, in batches. A timer reports
 * the trial's share to the main window's progress bar. Both loading and importing end in a local
 * object's destructor, which brings list and button up to date even when an exception passes
 * through.
 */
#include "app/windows/TfrmImport.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include "app/startup/QtMainThreadDispatcher.h"
#include "app/windows/ProcessEventsWithoutInput.h"
#include "app/windows/WaitCursor.h"
#include "app/windows/internal/FormControls.h"
#include "app/windows/main/TMainForm.h"
#include "drawing/internal/QtText.h"
#include "forms/UnhandledException.h"
#include "forms/services/MessageBox.h"

namespace zelqo {

namespace {

// Used both as the shortest pause between two batches of lines and as the timer's interval: a
// thousand lines made within one second reach the view in about ten insertions.
constexpr qint64 ShowLinesEveryMs = 100;

QLabel* RightLabel(QWidget* parent, const char* name, const char* text, int y) {
  QLabel* label = internal::NewLabel(parent, text, QRect(8, y, 120, 21), name);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

QLineEdit* Edit(QWidget* parent, const char* name, int x, int y, int width, bool readOnly) {
  QLineEdit* edit = internal::NewEdit(parent, name, nullptr, QRect(x, y, width, 21));
  edit->setReadOnly(readOnly);
  return edit;
}

}  // namespace

TfrmImport::TfrmImport(QWidget* owner) : TAppForm(owner) {
  setObjectName(QStringLiteral("frmImport"));
  setWindowTitle(QStringLiteral("Import MS Project XML file"));
  setFixedSize(447, 418);

  Label8 = RightLabel(this, "Label8", "Import from", 12);
  edImportFrom = Edit(this, "edImportFrom", 136, 12, 268, false);
  Button1 = internal::NewButton(this, "Button1", "...", QRect(410, 11, 25, 23));
  Label1 = RightLabel(this, "Label1", "Project name", 44);
  edProjectname = Edit(this, "edProjectname", 136, 44, 299, false);
  Label2 = RightLabel(this, "Label2", "Start date", 72);
  edStartDate = Edit(this, "edStartDate", 136, 72, 160, false);
  Label3 = RightLabel(this, "Label3", "Finish date", 100);
  edFinishDate = Edit(this, "edFinishDate", 136, 100, 160, false);
  Label4 = RightLabel(this, "Label4", "Calendars in project", 128);
  edNoCalendars = Edit(this, "edNoCalendars", 136, 128, 60, true);
  Label5 = RightLabel(this, "Label5", "Resources in project", 156);
  edNoResources = Edit(this, "edNoResources", 136, 156, 60, true);
  Label6 = RightLabel(this, "Label6", "Tasks in project", 184);
  edNoTasks = Edit(this, "edNoTasks", 136, 184, 60, true);

  lvProgress = new QTreeView(this);
  lvProgress->setObjectName(QStringLiteral("lvProgress"));
  lvProgress->setGeometry(0, 216, 447, 161);
  lvProgress->setRootIsDecorated(false);
  // Every line is one line of text: the view lays out tens of thousands without measuring each.
  lvProgress->setUniformRowHeights(true);
  lvProgress->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvProgress->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The view does not own its model; Lines_ is a member of the form.
  lvProgress->setModel(&Lines_);
  // A stretched last column would take whatever width is left, and the widths set here and in
  // AddLine would not hold.
  lvProgress->header()->setStretchLastSection(false);
  // The style's own minimum can be larger than 20 pixels and would then widen the first column.
  lvProgress->header()->setMinimumSectionSize(20);
  lvProgress->setColumnWidth(0, 20);
  lvProgress->setColumnWidth(1, 320);
  lvProgress->setColumnWidth(2, 100);

  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(0, 377, 447, 41);
  btnImport = internal::NewButton(Panel1, "btnImport", "Import", QRect(279, 8, 75, 25));
  Button3 = internal::NewButton(Panel1, "Button3", "Cancel", QRect(362, 8, 75, 25));

  Import_.OnLine = [this](const ImportLine& line) { AddLine(line); };
  Import_.OnSaveProgress = [this](int32_t percent) { ShowSaveProgress(percent); };
  // Repaints, but takes no clicks: no second command may start inside the import.
  Import_.ProcessMessages = ProcessEventsWithoutInput;
  // Reading a file of tens of thousands of tasks and trying it take seconds: meanwhile the
  // windows repaint, and take no clicks either.
  Import_.RunAside = [](const std::function<void()>& work) { MakeRef<QtMainThreadDispatcher>()->RunAside(work); };
  connect(Button1, &QPushButton::clicked, this, [this] { GuardQtEntry([this] { ChooseFile(); }); });
  // Loads on each change of the text, so a name typed by hand is tried after every key; ChooseFile
  // relies on this signal too and does no loading of its own.
  connect(edImportFrom, &QLineEdit::textChanged, this, [this] { GuardQtEntry([this] { LoadFile(); }); });
  connect(btnImport, &QPushButton::clicked, this, [this] { GuardQtEntry([this] { btnImportClick(); }); });
  connect(Button3, &QPushButton::clicked, this, [this] { reject(); });
  acImportUpdate();
  UseApplicationBackground();
}

void TfrmImport::ChooseFile() {
  const QString chosen = QFileDialog::getOpenFileName(this, QString(), edImportFrom->text(),
                                                      QStringLiteral("MS Project XML files (*.xml)"));
  // A cancelled chooser returns an empty string, and the present file stays loaded. Choosing the
  // name already in the edit changes no text, so nothing is read again.
  if (!chosen.isEmpty()) edImportFrom->setText(chosen);
}

void TfrmImport::LoadFile() {
  // Emptied before the load, so a file that cannot be read leaves no values of the previous one
  // behind.
  for (QLineEdit* edit : {edProjectname, edStartDate, edFinishDate, edNoCalendars, edNoResources, edNoTasks})
    edit->clear();
  ClearLines();
  // Whatever happens, the list shows every line made and the button follows what is loaded.
  struct Update {
    TfrmImport* Form;
    ~Update() {
      Form->ShowPendingLines();
      Form->acImportUpdate();
    }
  } update{this};
  const ImportPreview preview = Import_.Load(internal::FromQString(edImportFrom->text()));
  edProjectname->setText(internal::ToQString(preview.ProjectName));
  edStartDate->setText(internal::ToQString(preview.StartDate));
  edFinishDate->setText(internal::ToQString(preview.FinishDate));
  edNoCalendars->setText(internal::ToQString(preview.Calendars));
  edNoResources->setText(internal::ToQString(preview.Resources));
  edNoTasks->setText(internal::ToQString(preview.Tasks));
}

void TfrmImport::acImportUpdate() { btnImport->setEnabled(Import_.CanImport()); }

void TfrmImport::btnImportClick() {
  // Declared first and so destroyed last: the timer and the wait cursor are gone when it runs. It
  // also covers a name refused below, where enabling the controls changes nothing.
  struct Update {
    TfrmImport* Form;
    ~Update() {
      Form->ShowPendingLines();
      Form->ShowTrialProgress();
      Form->EnableInput(true);
      Form->acImportUpdate();
    }
  } update{this};
  const CString name = internal::FromQString(edProjectname->text());
  // Checked before the list is cleared and the controls are disabled, so a refused name leaves the
  // dialog as it was.
  TXmlProjectImport::CheckProjectName(name);
  EnableInput(false);
  WaitCursor wait;
  ClearLines();
  // Ticks while the import lets events through, and stops when it goes out of scope, by return or
  // by exception.
  QTimer trial;
  connect(&trial, &QTimer::timeout, this, [this] { ShowTrialProgress(); });
  trial.start(ShowLinesEveryMs);
  Import_.Import(name, internal::FromQString(edStartDate->text()), internal::FromQString(edFinishDate->text()));
  // The message box waits for the user while the update object has yet to run, so the last lines
  // are shown here; the controls stay disabled until the box is answered.
  ShowPendingLines();
  wait.Restore();
  MessageBox::Show(CString(u"Import completed"));
}

void TfrmImport::ShowTrialProgress() {
  TMainForm* main = MainForm();
  if (!main) return;
  const int32_t percent = Import_.TrialPercent();
  // A negative percent means that no trial is running. The bar is reset once, and only if this
  // dialog had set it, so progress shown by others is left alone.
  if (percent < 0) {
    if (TrialShown_) main->SetProgress(-1);
    TrialShown_ = false;
    return;
  }
  main->SetProgressPhase(CString(u"loading"));
  main->SetProgress(percent);
  TrialShown_ = true;
}

void TfrmImport::EnableInput(bool enabled) {
  // The three count edits are missing here because they are read-only throughout.
  for (QWidget* control : std::initializer_list<QWidget*>{edProjectname, edStartDate, edFinishDate, edImportFrom,
                                                          Button1, btnImport, Button3})
    control->setEnabled(enabled);
}

void TfrmImport::ShowSaveProgress(int32_t percent) {
  // SetLastMessage works on the last line, so pending lines, the saving line among them, have to
  // be in the list first. A percent of 40 then shows as "40%", and -1 empties the message.
  ShowPendingLines();
  // The line's message is the share of the save done; it goes when the save has ended.
  Lines_.SetLastMessage(percent < 0 ? CString::Empty() : CString(std::to_string(percent) + "%"));
}

void TfrmImport::AddLine(const ImportLine& line) {
  // The columns keep their widths, but a message is never cut off: its column grows to the
  // widest message and the list scrolls sideways to it. The lines repeat a few messages, so
  // only a message unlike the last one is measured.
  const QString message = internal::ToQString(line.Message);
  if (message != MeasuredMessage_) {
    MeasuredMessage_ = message;
    // The 12 pixels leave room around the text. A message 110 pixels wide makes the column 122;
    // one of 60 needs 72 and leaves the column at 100.
    const int messageWidth = lvProgress->fontMetrics().horizontalAdvance(message) + 12;
    if (messageWidth > lvProgress->columnWidth(2)) lvProgress->setColumnWidth(2, messageWidth);
  }
  Lines_.Append(line);
  // A line that comes too early waits for a later one, or for the ShowPendingLines calls that end
  // a load or an import.
  if (!SinceLinesShown_.isValid() || SinceLinesShown_.hasExpired(ShowLinesEveryMs)) ShowPendingLines();
}

void TfrmImport::ClearLines() {
  Lines_.Clear();
  // The first lines after clearing thus wait for their batch as well.
  SinceLinesShown_.start();
}

void TfrmImport::ShowPendingLines() {
  // Restarted even when nothing is pending, so the pause counts from the last look and not from
  // the last insertion.
  SinceLinesShown_.start();
  if (!Lines_.HasAppended()) return;
  Lines_.ShowAppended();
  lvProgress->scrollToBottom();
}

}  // namespace zelqo
