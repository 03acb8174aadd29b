// The import dialog with a file of the shared test data loaded (name, dates and counts shown),
// and the export dialog for a project with a file name given.
#include <QLineEdit>
#include <memory>

#include "ScreenCatalog.h"
#include "app/windows/TfrmExport.h"
#include "app/windows/TfrmImport.h"
#include "framework/testing/BuildPaths.h"
#include "projectmodel/testing/ModelProject.h"

namespace zelqo::screens {

namespace {

const std::string ImportSample = std::string(build_paths::TestDataDir) + "/mspdi/mpxj__legacy__sample.xml";

std::unique_ptr<QWidget> ImportWithFile() {
  auto dialog = std::make_unique<TfrmImport>();
  dialog->edImportFrom->setText(QString::fromStdString(ImportSample));
  return dialog;
}

std::unique_ptr<QWidget> ExportOfAProject() {
  auto dialog = std::make_unique<TfrmExport>();
  testing::ModelProject model(u"Assembly area");
  dialog->SetProjectDataModel(model.DataModel());
  dialog->edExportFile->setText(QStringLiteral("/home/ann/Assembly area.xml"));
  return dialog;
}

}  // namespace

static void AddImportExportScreens(std::vector<ScreenEntry>& screens) {
  screens.push_back({"import", &ImportWithFile, ImportSample});
  screens.push_back({"export", &ExportOfAProject});
}

static const ScreenRegistration kImportExportScreens(&AddImportExportScreens);

}  // namespace zelqo::screens
