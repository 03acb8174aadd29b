// TfrmSetup: the setup dialog. It hosts the service client's connection page on its one tab,
// "Connection"; OK lets the page store and apply the proxy choice and marks the
// configuration complete, anything else closes the page without saving.
//
//   TfrmSetup setup(settings, mainWindow);
//   RunModal(setup);
//
// Opened from the main window's "Setup ..." and from the service client's connection-failure
// question. GUI thread only.
#pragma once

#include "app/windows/TAppForm.h"

class QLabel;
class QPushButton;
class QTabWidget;

namespace zelqo {

class TSettings;
class TfrmRemoteConfiguration;

class TfrmSetup : public TAppForm {
 public:
  explicit TfrmSetup(TSettings& settings, QWidget* parent = nullptr);
  ~TfrmSetup() override;

  void done(int result) override;

  QTabWidget* PageControl1 = nullptr;
  QWidget* tsData = nullptr;
  QLabel* Image3 = nullptr;
  QLabel* HeaderImage1 = nullptr;
  TfrmRemoteConfiguration* Page = nullptr;  // owned by tsData; null without a page
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

 private:
  void ClosePage(bool doSave);

  TSettings& Settings_;
  bool PageClosed_ = false;
};

}  // namespace zelqo
