// TfrmExport: the dialog of the main window's "Export ..." command: writes the project of
// the active project window as a Microsoft Project XML file, with the fields only this
// system keeps (TXmlProjectExport). "Export" is enabled while a file name is given; the
// label under it shows every tenth object written.
//
//   TfrmExport dialog(mainWindow);
//   dialog.SetProjectDataModel(module->ProjectDataModel->ProjectDataModel());
//   RunModal(dialog);
//
// An error while exporting leaves the click for the program's handling of exceptions.
// Centred on its owner. GUI thread only.
#pragma once

#include "app/windows/TAppForm.h"
#include "projectmodel/ProjectInterfaces.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zelqo {

class TfrmExport : public TAppForm {
 public:
  explicit TfrmExport(QWidget* owner = nullptr);

  // The project to export; the caption names it.
  void SetProjectDataModel(const Ref<IProjectDataModel>& value);
  const Ref<IProjectDataModel>& ProjectDataModel() const noexcept { return ProjectDataModel_; }

  void btnExportClick();

  QLabel* Label8 = nullptr;  // "Export to"
  QLineEdit* edExportFile = nullptr;
  QPushButton* Button1 = nullptr;  // "..."
  QPushButton* btnExport = nullptr;
  QPushButton* Button3 = nullptr;  // "&Close"
  QLabel* lblProgress = nullptr;

 private:
  void ChooseFile();
  void ShowProgress(const CString& objectText);

  Ref<IProjectDataModel> ProjectDataModel_;
};

}  // namespace zelqo
