// TfrmSplash: the start-up window. It shows the lines of its TSplashLines (the splash log of
// the start-up, installed with SetSplashLog), repainting at once on each change so progress
// shows while the GUI thread is busy; the progress of a download; and, with its button
// panel, it is the program's About box.
//
//   auto* splash = new TfrmSplash();            // no owner: the entry frees it
//   SetSplashLog(splash->Lines());
//   splash->show();
//   ...
//   splash->ShowAbout();                        // modal, with "Close"
//
// Frameless, on top, centred, white; the header pictures and the application style's image
// as the program's other dialogs have them. Thread rules: the GUI thread.
#pragma once

#include <cstdint>

#include "app/modules/TSplashLines.h"
#include "app/windows/TAppForm.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QWidget;

namespace zelqo {

class TfrmSplash : public TAppForm {
 public:
  explicit TfrmSplash(QWidget* parent = nullptr);
  ~TfrmSplash() override;

  const Ref<TSplashLines>& Lines() const noexcept { return Lines_; }
  void AddMessage(const CString& message) { Lines_->AddMessage(message); }
  void AppendMessage(const CString& message) { Lines_->AppendMessage(message); }

  // A download's progress: shows the panel, sets maximum and position (a maximum of 0, an
  // unknown length, shows no progress) and lets pending events run once. Never cancels.
  void DownloadProgress(QObject* sender, int64_t progress, int64_t progressMax, bool& cancel);
  void DownloadComplete();

  // The About box: the same window with its button panel, modal, lines kept.
  void ShowAbout();

  // The two addresses of the left column, as links opened by the desktop.
  static QString ContactMailUrl();
  static QString WebSiteUrl();

  QLabel* HeaderImage = nullptr;
  QLabel* lblWelcome = nullptr;
  QLabel* lblSlogan = nullptr;
  QLabel* lblNotice = nullptr;
  QLabel* lblVersion = nullptr;
  QLabel* lblMail = nullptr;
  QLabel* lblWeb = nullptr;
  QLabel* ApplicationImage = nullptr;
  QListWidget* ListBox1 = nullptr;
  QWidget* pnlDownloading = nullptr;
  QProgressBar* ProgressBar = nullptr;
  QWidget* ButtonPanel = nullptr;
  QPushButton* btnClose = nullptr;

 private:
  void FormCreate();
  void LinesChanged();

  Ref<TSplashLines> Lines_ = MakeRef<TSplashLines>();
};

// Opens a link of the splash window: mailto and https only, anything else is ignored.
bool OpenSplashLink(const QString& link);

}  // namespace zelqo
