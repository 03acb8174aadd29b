// TfrmImport: the dialog of the main window's "Import ..." command. The user picks a
// Microsoft Project XML file, sees its project name, dates and counts, may change the name
// and dates, and imports it once as a new project of the space; the progress list shows
// each calendar ("C"), resource ("R") and task ("T") as it is imported. What the dialog
// decides lives in TXmlProjectImport; this binds it to the controls.
//
//   TfrmImport dialog(mainWindow);
//   RunModal(dialog);
//
// An error while importing (an empty name, a date that does not parse, the service) leaves
// the click for the program's handling of exceptions. Centred on its owner. GUI thread only.
#pragma once

#include <QElapsedTimer>
#include <QString>

#include "app/modules/XmlProjectImport.h"
#include "app/windows/TAppForm.h"
#include "app/windows/internal/ImportLinesModel.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class QWidget;

namespace zelqo {

class TfrmImport : public TAppForm {
 public:
  explicit TfrmImport(QWidget* owner = nullptr);

  // The import button's click.
  void btnImportClick();
  // Enables the import while a file is loaded and nothing has been imported.
  void acImportUpdate();

  QLabel* Label1 = nullptr;  // "Project name"
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label8 = nullptr;  // "Import from"
  QLineEdit* edProjectname = nullptr;
  QLineEdit* edStartDate = nullptr;
  QLineEdit* edFinishDate = nullptr;
  QLineEdit* edNoCalendars = nullptr;
  QLineEdit* edNoResources = nullptr;
  QLineEdit* edNoTasks = nullptr;
  QLineEdit* edImportFrom = nullptr;
  QPushButton* Button1 = nullptr;  // "..."
  QTreeView* lvProgress = nullptr;  // its model: the lines
  QWidget* Panel1 = nullptr;
  QPushButton* btnImport = nullptr;
  QPushButton* Button3 = nullptr;  // "Cancel"

 private:
  void ChooseFile();
  void LoadFile();
  void AddLine(const ImportLine& line);
  // The last line ("Import completed, saving data") tells how far the save is.
  void ShowSaveProgress(int32_t percent);
  // The main window's progress bar shows how far the file's second reading and trial are,
  // while they run aside (the list has nothing to show before the first item is imported).
  void ShowTrialProgress();
  // Nothing in the dialog takes input while the import runs (its events are let through for
  // the repaints only): it looks so.
  void EnableInput(bool enabled);
  // Puts the lines made since the last call into the list and scrolls to the last one. The
  // list lays out all its rows after each insertion, so lines go in together, at most every
  // ShowLinesEveryMs, not one at a time (which grows with the square of the lines).
  void ShowPendingLines();
  void ClearLines();

  TXmlProjectImport Import_;
  internal::ImportLinesModel Lines_;
  QElapsedTimer SinceLinesShown_;
  bool TrialShown_ = false;
  // The message the message column was last measured for: the lines repeat a few words.
  QString MeasuredMessage_;
};

}  // namespace zelqo
