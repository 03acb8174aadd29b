// Qt started offscreen with the layers under the application's windows (the drawing layer,
// the grid, the charts and the application's own start-up), for the benchmarks that open
// those windows. Benchmark code only.
#pragma once

#include <QApplication>

#include <string>

#include "app/modules/AppInit.h"
#include "drawing/DrawingInit.h"
#include "grid/GridInit.h"
#include "platform/LocaleProvider.h"
#include "timebar/ChartsInit.h"

namespace zelqo {

// Once per process; later calls do nothing. programName: Qt's argv[0].
inline void StartOffscreenApp(const char* programName) {
  // Qt and the layers under the windows live until the process ends: static destructors
  // must not tear them down.
  static QApplication* app = nullptr;
  if (app) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static std::string name = programName;
  static int argc = 1;
  static char* argv[] = {name.data(), nullptr};
  app = new QApplication(argc, argv);
  LocaleProvider::SetUserLocaleOverride(LocaleId::EnglishUS);
  AppStartup();
  static DrawingScope* drawing = new DrawingScope();
  (void)drawing;
  GridStartup();
  ChartsStartup();
}

}  // namespace zelqo
