/*
 * Builds a fixed-size dialog around a page supplied by the remote data object and sees that the
 * page is closed once. The constructor fetches the page and puts it on the tab. OK and Cancel both
 * reach done(), which picks saving or discarding, and the destructor covers a dialog that is
 * destroyed without going through done(). PageClosed_ is the state these routes share.
 */
#include "app/windows/TfrmSetup.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <utility>

#include "app/windows/TfrmRemoteConfiguration.h"
#include "app/windows/internal/FormControls.h"
#include "remote/DataAccess.h"
#include "remote/RemoteData.h"
#include "remote/settings/TSettings.h"

namespace zelqo {

TfrmSetup::TfrmSetup(TSettings& settings, QWidget* parent) : TAppForm(parent), Settings_(settings) {
  setObjectName(QStringLiteral("frmSetup"));
  setWindowTitle(QStringLiteral("Setup"));
  setFixedSize(420, 456);
  internal::UseWhiteBackground(*this);

  HeaderImage1 = new QLabel(this);
  HeaderImage1->setObjectName(QStringLiteral("HeaderImage1"));
  HeaderImage1->setGeometry(0, 0, 420, 48);
  HeaderImage1->setScaledContents(true);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setGeometry(8, 56, 404, 358);
  tsData = new QWidget();
  tsData->setObjectName(QStringLiteral("tsData"));
  internal::UseWhiteBackground(*tsData);
  PageControl1->addTab(tsData, QStringLiteral("Connection"));
  Image3 = new QLabel(tsData);
  Image3->setObjectName(QStringLiteral("Image3"));
  Image3->setGeometry(8, 4, 24, 24);
  Image3->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(24, 24));
  auto* heading = new QLabel(QStringLiteral("Setup your connection"), tsData);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  heading->setGeometry(40, 8, 340, 18);

  btnOK = internal::NewButton(this, "btnOK", "&OK", QRect(256, 422, 75, 25));
  btnOK->setDefault(true);
  btnCancel = internal::NewButton(this, "btnCancel", "&Cancel", QRect(337, 422, 75, 25));
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  if (Ref<IRemoteData> remote = RemoteData()) {
    Page = ConnectionPageWidget(remote->CreateConfigurationForm());
    if (Page) {
      // Changing the parent hides a widget in Qt, so the show() below is needed for the page to
      // appear.
      Page->setParent(tsData);
      Page->move(6, 34);
      Page->show();
    }
  }
  // With an available area of 1920x1040 at the origin, the centres are (959, 519) and (209, 227),
  // so the dialog moves to (750, 292).
  if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->availableGeometry().center() - rect().center());
}

TfrmSetup::~TfrmSetup() { ClosePage(false); }

void TfrmSetup::ClosePage(bool doSave) {
  // The first caller wins: after done() has saved, the destructor's ClosePage(false) returns here
  // and cannot turn the save into a discard.
  if (std::exchange(PageClosed_, true)) return;
  if (Ref<IRemoteData> remote = RemoteData()) remote->CloseConfigurationForm(doSave);
  Page = nullptr;
}

void TfrmSetup::done(int result) {
  // What the page cannot save keeps the dialog open, told once.
  if (result == QDialog::Accepted && Page && !PageClosed_ && !Page->CanSave()) return;
  if (result == QDialog::Accepted) {
    // The page is closed with saving before the configuration is marked complete, and both happen
    // before the base class ends the dialog.
    ClosePage(true);
    Settings_.SetBoolean(SettingIndex::ConfigurationComplete, true);
  } else {
    ClosePage(false);
  }
  TAppForm::done(result);
}

}  // namespace zelqo
