// The main window with its desktop area empty (no desktop window exists yet) and a long
// operation reporting progress, the install offer, and the date-time selector.
#include <QCalendarWidget>
#include <QTime>
#include <filesystem>
#include <memory>

#include "ScreenCatalog.h"
#include "app/widgets/TTimeOfDayEdit.h"
#include "app/windows/TfrmInstall.h"
#include "app/windows/TfrmSelectDateTime.h"
#include "app/windows/main/TMainForm.h"
#include "remote/settings/TSettings.h"

namespace zelqo::screens {

namespace {

// Settings in a folder of their own, freed with the window that uses them.
TSettings* SettingsFor(const char* name) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return new TSettings(nullptr, SettingsLocation{folder, folder / "config"});
}

template <class Window>
std::unique_ptr<QWidget> Owning(std::unique_ptr<Window> window, TSettings* settings) {
  QObject::connect(window.get(), &QObject::destroyed, [settings] { delete settings; });
  return window;
}

std::unique_ptr<QWidget> MainWindow() {
  TSettings* settings = SettingsFor("zelqo-screens-main");
  auto window = std::make_unique<TMainForm>(*settings);
  window->resize(900, 560);
  window->SetMessagePump([] {});
  window->SetProgressPhase(CString(u"scheduling"));
  window->SetProgress(40);
  return Owning(std::move(window), settings);
}

std::unique_ptr<QWidget> InstallOffer() {
  TSettings* settings = SettingsFor("zelqo-screens-install");
  auto dialog = std::make_unique<TfrmInstall>(*settings, InstallPlaces{});
  return Owning(std::move(dialog), settings);
}

std::unique_ptr<QWidget> DateTimeSelector() {
  auto dialog = std::make_unique<TfrmSelectDateTime>();
  dialog->caDate->setSelectedDate(QDate(2039, 12, 14));
  dialog->edTime->setTime(QTime(13, 30));
  return dialog;
}

}  // namespace

static void AddMainWindowScreens(std::vector<ScreenEntry>& screens) {
  screens.push_back({"main_window", [] { return MainWindow(); }});
  screens.push_back({"install", [] { return InstallOffer(); }});
  screens.push_back({"select_date_time", [] { return DateTimeSelector(); }});
}

static const ScreenRegistration kMainWindowScreens(&AddMainWindowScreens);

}  // namespace zelqo::screens
