// zelqo_screens: opens every window and dialog that exists and writes one PNG each, so a
// reviewer sees the program without clicking through it.
//
//   zelqo_screens <folder>     writes <folder>/<name>.png for every entry
//   zelqo_screens --list       prints the entries' names, one a line
// Entries that show a file of the shared test data are left out when it is missing (a clone
// without it); the run says which on standard error.
#include <QApplication>
#include <QDir>
#include <QTemporaryFile>
#include <cstdio>
#include <filesystem>
#include <string>

#include "ScreenCatalog.h"
#include "app/modules/AppInit.h"
#include "framework/testing/BuildPaths.h"
#include "timebar/ChartsInit.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zelqo_screens <folder> | --list\n");
    return 2;
  }
  // Offscreen, the windows are pictured on a desktop-sized screen, not on the platform's own
  // 800 x 600 one: a dialog that grows to show its texts whole is pictured as a user sees it.
  QTemporaryFile screenConfig;
  if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && screenConfig.open()) {
    screenConfig.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1920, "height": 1080,
                          "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    screenConfig.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screenConfig.fileName().toLocal8Bit());
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zelqo"));
  // The charts start the drawing layer under them.
  zelqo::ChartsScope charts;
  // The service client and the application modules, for the windows filled from the demo data.
  zelqo::AppScope modules;
  std::vector<zelqo::screens::ScreenEntry> screens;
  std::string leftOut;
  for (auto& screen : zelqo::screens::AllScreens()) {
    std::error_code error;
    if (screen.NeedsFile.empty() || std::filesystem::exists(screen.NeedsFile, error))
      screens.push_back(std::move(screen));
    else
      leftOut += (leftOut.empty() ? "" : ", ") + screen.Name;
  }
  if (!leftOut.empty())
    std::fprintf(stderr, "zelqo_screens: left out %s: the shared test data folder %s is missing\n", leftOut.c_str(),
                 zelqo::build_paths::TestDataDir);
  if (std::string(argv[1]) == "--list") {
    for (const auto& screen : screens) std::printf("%s\n", screen.Name.c_str());
    return 0;
  }
  QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "zelqo_screens: cannot create %s\n", argv[1]);
    return 1;
  }
  int failures = 0;
  for (const auto& screen : screens) {
    std::unique_ptr<QWidget> window = screen.Make();
    window->show();
    QApplication::processEvents();
    // What the first paint posted (a layout fitted to what was painted) is shown too.
    QApplication::processEvents();
    const QString file = folder.filePath(QString::fromStdString(screen.Name) + QStringLiteral(".png"));
    if (!window->grab().save(file)) {
      std::fprintf(stderr, "zelqo_screens: cannot write %s\n", file.toLocal8Bit().constData());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
