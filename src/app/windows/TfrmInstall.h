// TfrmInstall: the self-install offer. A program run straight from a download offers, when its
// main window closes, to copy itself and its settings into a folder of the user's choice and
// to add launchers (freedesktop ".desktop" files) on the desktop and in the applications menu.
// The offer is not made when the program was started with "/clickonce", after it was declined
// for good ("Next time, do not perform this check") or after an install.
//
//   TfrmInstall::InstallCheck(settings);      // the main window's close query
//
// Each copy and launcher is checked: a failure names the file and leaves the install
// unrecorded. GUI thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "app/windows/TAppForm.h"
#include "framework/system/CString.h"

class QCheckBox;
class QLineEdit;
class QTextEdit;
class QPushButton;

namespace zelqo {

class TSettings;

// Where an install copies from and writes to.
struct InstallPlaces {
  std::filesystem::path Executable;          // the running program
  std::filesystem::path DesktopFolder;       // the desktop launcher's folder
  std::filesystem::path ApplicationsFolder;  // the applications menu's folder
  // The running program (/proc/self/exe) and the user's desktop and applications folders.
  static InstallPlaces ForProcess();
};

class TfrmInstall : public TAppForm {
 public:
  struct Hooks {
    // Runs the dialog modally (RunModal by default).
    std::function<int(TfrmInstall& dialog)> RunDialog;
    std::optional<InstallPlaces> Places;
  };

  TfrmInstall(TSettings& settings, InstallPlaces places, QWidget* parent = nullptr);

  // Decides whether to offer the install and runs the dialog.
  static void InstallCheck(TSettings& settings, const Hooks& hooks = {});
  // The install into edInstallDir; the error's text when a copy or launcher failed.
  std::optional<CString> Install();

  void done(int result) override;

  QTextEdit* Memo1 = nullptr;
  QLineEdit* edInstallDir = nullptr;
  QPushButton* btnSelectDirectory = nullptr;
  QCheckBox* chkDesktop = nullptr;
  QCheckBox* chkQuickLaunch = nullptr;
  QCheckBox* chkStartMenu = nullptr;
  QCheckBox* SkipInstallCheck = nullptr;
  QPushButton* Button1 = nullptr;  // Install
  QPushButton* Button2 = nullptr;  // Skip

 private:
  void SelectDirectory();

  TSettings& Settings_;
  InstallPlaces Places_;
};

}  // namespace zelqo
