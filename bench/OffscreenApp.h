// Qt started offscreen with the layers under the application's windows (the drawing layer,
// the grid, the charts and the application's own start-up), for the benchmarks that open
// those windows. Benchmark code only.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSize>

#include <string>

#include "app/modules/AppInit.h"
#include "drawing/DrawingInit.h"
#include "grid/GridInit.h"
#include "platform/LocaleProvider.h"
#include "timebar/ChartsInit.h"

namespace zelqo {

// Once per process; later calls do nothing. programName: Qt's argv[0]. screen: the size of
// the one screen (empty: the platform's own, 800 x 800), as the offscreen platform reads it
// from a configuration file.
inline void StartOffscreenApp(const char* programName, QSize screen = {}) {
  // Qt and the layers under the windows live until the process ends: static destructors
  // must not tear them down.
  static QApplication* app = nullptr;
  if (app) return;
  QByteArray platform("offscreen");
  if (!screen.isEmpty()) {
    const QString config = QDir::temp().filePath(QStringLiteral("%1-screen.json").arg(programName));
    QFile file(config);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      file.write(QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": %1, "height": %2}]})")
                     .arg(screen.width())
                     .arg(screen.height())
                     .toUtf8());
      file.close();
      platform += ":configfile=" + config.toUtf8();
    }
  }
  qputenv("QT_QPA_PLATFORM", platform);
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
