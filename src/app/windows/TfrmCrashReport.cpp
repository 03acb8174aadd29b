#include "app/windows/TfrmCrashReport.h"

#include <QApplication>
#include <QBuffer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "forms/services/MessageBox.h"
#include "forms/services/ModalRunner.h"
#include "remote/ProductName.h"

namespace zelqo {

namespace {

QString Text(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// The visible top-level windows, one under the other, as PNG bytes; empty when none shows.
std::string ScreenshotOfWindows() {
  std::vector<QImage> pictures;
  int width = 0;
  int height = 0;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible()) continue;
    pictures.push_back(window->grab().toImage());
    width = std::max(width, pictures.back().width());
    height += pictures.back().height();
  }
  if (pictures.empty()) return {};
  QImage sheet(width, height, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  int y = 0;
  for (const QImage& picture : pictures) {
    painter.drawImage(0, y, picture);
    y += picture.height();
  }
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  sheet.save(&buffer, "PNG");
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace

TfrmCrashReport::TfrmCrashReport(const std::string& message, const std::string& report, bool canSend,
                                 QWidget* owner)
    : TAppForm(owner) {
  setObjectName(QStringLiteral("frmCrashReport"));
  setWindowTitle(QApplication::applicationName().isEmpty() ? Text(ProductName().ToUtf8())
                                                           : QApplication::applicationName());
  setModal(true);
  resize(520, 380);

  lblMessage = new QLabel(Text(message), this);
  lblMessage->setObjectName(QStringLiteral("lblMessage"));
  lblMessage->setWordWrap(true);
  lblMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);

  grpDetails = new QGroupBox(QStringLiteral("Details"), this);
  grpDetails->setObjectName(QStringLiteral("grpDetails"));
  memReport = new QPlainTextEdit(Text(report), grpDetails);
  memReport->setObjectName(QStringLiteral("memReport"));
  memReport->setReadOnly(true);
  memReport->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* details = new QVBoxLayout(grpDetails);
  details->addWidget(memReport);

  btnSend = new QPushButton(QStringLiteral("Send report"), this);
  btnSend->setObjectName(QStringLiteral("btnSend"));
  btnSend->setVisible(canSend);
  btnClose = new QPushButton(QStringLiteral("Close"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  btnClose->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnSend);
  buttons->addWidget(btnClose);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblMessage);
  layout->addWidget(grpDetails, 1);
  layout->addLayout(buttons);

  connect(btnSend, &QPushButton::clicked, this, [this] { done(SendResult); });
  connect(btnClose, &QPushButton::clicked, this, [this] { done(0); });
  UseApplicationBackground();
}

CrashReportBox DesktopCrashReportBox() {
  CrashReportBox box;
  box.Show = [](const std::string& message, const std::string& report, bool canSend) {
    TfrmCrashReport dialog(message, report, canSend, QApplication::activeWindow());
    return RunModal(dialog) == TfrmCrashReport::SendResult ? CrashBoxAnswer::Send : CrashBoxAnswer::Close;
  };
  box.Screenshot = &ScreenshotOfWindows;
  box.ShowCheckMessage = [](const std::string& message) { MessageBox::ShowError(CString(message)); };
  box.QtVersion = qVersion();
  return box;
}

}  // namespace zelqo
