// The program's dialogs answered for a scenario where File > Import is the only dialog
// expected (testing::DesktopProgram::Dialogs).
//
//   Program.Dialogs = planner::ImportingOnly(Plant.Path(), QStringLiteral("Plant"));
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QString>

#include <functional>
#include <string>
#include <utility>

#include "app/scenarios/testing/PlannerHands.h"

namespace zelqo::testing::planner {

// The program's dialogs (testing::DesktopProgram::Dialogs) where File > Import is the only one
// expected: it imports the file as the project; any other is a failure.
inline std::function<int(QDialog&)> ImportingOnly(std::string file, QString project) {
  return [file = std::move(file), project = std::move(project)](QDialog& dialog) {
    if (auto* import = dynamic_cast<TfrmImport*>(&dialog)) {
      Import(import, file, project);
      return int{QDialog::Accepted};
    }
    ADD_FAILURE() << "unexpected dialog " << dialog.objectName().toStdString();
    return int{QDialog::Rejected};
  };
}

}  // namespace zelqo::testing::planner
