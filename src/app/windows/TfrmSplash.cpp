/*
 * Builds a frameless window that mirrors a shared list of text lines and can also run as a modal
 * box. A change to the lines calls OnChanged, which updates the list widget and paints before
 * returning, so no event loop is needed to see it. Download progress uses a panel that stays
 * hidden until the first report. ShowAbout() reuses the same window and shows its button panel
 * only while the modal loop runs.
 */
#include "app/windows/TfrmSplash.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "app/BuildInfo.h"
#include "app/windows/ApplicationLook.h"
#include "app/windows/HeaderImages.h"
#include "drawing/HBitmap.h"
#include "forms/services/ModalRunner.h"
#include "framework/resources/CBitmap.h"
#include "drawing/internal/QtText.h"
#include "remote/ProductName.h"

namespace zelqo {

namespace {

using internal::ToQString;

// Both texts are escaped because they are placed in HTML. The two-argument arg() fills both
// markers in one pass, so a percent sequence inside the address is not taken for a marker.
QLabel* MakeLink(QWidget* parent, const QString& text, const QString& url) {
  auto* label = new QLabel(parent);
  label->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), text.toHtmlEscaped()));
  label->setTextFormat(Qt::RichText);
  label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  // With this off, the label emits linkActivated instead of opening the address itself, so each
  // click passes the scheme check in OpenSplashLink().
  label->setOpenExternalLinks(false);
  label->setCursor(Qt::PointingHandCursor);
  QObject::connect(label, &QLabel::linkActivated, [](const QString& link) { OpenSplashLink(link); });
  return label;
}

}  // namespace

TfrmSplash::TfrmSplash(QWidget* parent) : TAppForm(parent) {
  const QString product = ToQString(ProductName());
  setObjectName(QStringLiteral("frmSplash"));
  setWindowTitle(QStringLiteral("Welcome to %1").arg(product));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  // Window colours the form and Base the list's background; setting only the first would leave the
  // list to the system's colour.
  white.setColor(QPalette::Base, Qt::white);
  setPalette(white);
  resize(560, 380);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* header = new QWidget(this);
  auto* headerLayout = new QVBoxLayout(header);
  HeaderImage = new QLabel(header);
  HeaderImage->setObjectName(QStringLiteral("HeaderImage"));
  lblWelcome = new QLabel(QStringLiteral("welcome to %1").arg(product), header);
  QFont big = lblWelcome->font();
  big.setPointSize(big.pointSize() + 8);
  lblWelcome->setFont(big);
  lblSlogan = new QLabel(QStringLiteral("%1 all your projects together").arg(product), header);
  lblNotice = new QLabel(QString::fromUtf8(ZELQO_NOTICE), header);
  lblVersion = new QLabel(header);
  lblVersion->setObjectName(QStringLiteral("lblVersion"));
  for (QWidget* part : {static_cast<QWidget*>(HeaderImage), static_cast<QWidget*>(lblWelcome),
                        static_cast<QWidget*>(lblSlogan), static_cast<QWidget*>(lblNotice),
                        static_cast<QWidget*>(lblVersion)})
    headerLayout->addWidget(part);
  layout->addWidget(header);

  auto* body = new QHBoxLayout();
  auto* left = new QVBoxLayout();
  lblMail = MakeLink(this, QString::fromUtf8(ZELQO_CONTACT_EMAIL), ContactMailUrl());
  lblWeb = MakeLink(this, QString::fromUtf8(ZELQO_WEB_SITE), WebSiteUrl());
  ApplicationImage = new QLabel(this);
  ApplicationImage->setObjectName(QStringLiteral("ApplicationImage"));
  left->addWidget(lblMail);
  left->addWidget(lblWeb);
  left->addStretch();
  left->addWidget(ApplicationImage);
  body->addLayout(left);

  auto* messages = new QVBoxLayout();
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setFrameShape(QFrame::NoFrame);
  ListBox1->setSelectionMode(QAbstractItemView::NoSelection);
  ListBox1->setFocusPolicy(Qt::NoFocus);
  messages->addWidget(ListBox1, 1);
  pnlDownloading = new QWidget(this);
  pnlDownloading->setObjectName(QStringLiteral("pnlDownloading"));
  auto* downloadLayout = new QHBoxLayout(pnlDownloading);
  ProgressBar = new QProgressBar(pnlDownloading);
  ProgressBar->setTextVisible(false);
  downloadLayout->addWidget(ProgressBar);
  pnlDownloading->hide();
  messages->addWidget(pnlDownloading);
  body->addLayout(messages, 1);
  layout->addLayout(body, 1);

  ButtonPanel = new QWidget(this);
  ButtonPanel->setObjectName(QStringLiteral("ButtonPanel"));
  auto* buttons = new QHBoxLayout(ButtonPanel);
  buttons->addStretch();
  btnClose = new QPushButton(QStringLiteral("Close"), ButtonPanel);
  btnClose->setDefault(true);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
  buttons->addWidget(btnClose);
  ButtonPanel->hide();
  layout->addWidget(ButtonPanel);

  // Connected only now, when ListBox1 exists, because LinesChanged() uses it without a check.
  Lines_->OnChanged = [this] { LinesChanged(); };
  // Runs after all labels are created, since it fills them through their pointers.
  FormCreate();
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

// The lines are reference counted and may outlive the window, for example as the installed splash
// log. Clearing the callback keeps a later message from calling into a destroyed window.
TfrmSplash::~TfrmSplash() { Lines_->OnChanged = nullptr; }

void TfrmSplash::FormCreate() {
  LoadHeaderImages(this);
  if (Ref<CBitmap> image = ApplicationLook::Instance().ApplicationStyle()->LoadImage())
    ApplicationImage->setPixmap(QPixmap::fromImage(GetHBitmap(*image)));
  lblVersion->setText(QStringLiteral("version %1").arg(QStringLiteral(ZELQO_VERSION)));
}

// Brings the list in step with the lines without rebuilding it. Surplus rows are removed from the
// end and deleted here, because takeItem() hands over their ownership. Rows before the last one
// kept are taken as unchanged.
void TfrmSplash::LinesChanged() {
  const std::vector<CString>& lines = Lines_->Lines();
  while (ListBox1->count() > static_cast<int>(lines.size())) delete ListBox1->takeItem(ListBox1->count() - 1);
  // Starts at the last existing row because an append alters that row's text. With one row and two
  // lines, i = 0 rewrites the row and i = 1 adds the second; with no rows, max() turns -1 into 0.
  for (int i = std::max(0, ListBox1->count() - 1); i < static_cast<int>(lines.size()); ++i) {
    const QString text = ToQString(lines[static_cast<size_t>(i)]);
    if (i < ListBox1->count())
      ListBox1->item(i)->setText(text);
    else
      ListBox1->addItem(text);
  }
  ListBox1->scrollToBottom();
  // repaint() paints at once, while update() would wait for an event loop that may not be running
  // during start-up.
  repaint();
}

void TfrmSplash::DownloadProgress(QObject*, int64_t progress, int64_t progressMax, bool&) {
  pnlDownloading->show();
  // The bar's range is int: a larger download is shown in proportion.
  const int64_t scale = std::max<int64_t>(1, progressMax / 1000000000 + 1);
  // For 5000000000 bytes the scale is 6 and the maximum 833333333, which fits an int. A length of
  // 0 gives the range 0 to 1, because Qt shows a range of 0 to 0 as a busy bar.
  ProgressBar->setRange(0, static_cast<int>(std::max<int64_t>(progressMax, 1) / scale));
  // The clamp is reached only for a positive maximum, as it needs its lower bound not to exceed
  // the upper. Progress beyond the maximum shows a full bar.
  ProgressBar->setValue(progressMax > 0 ? static_cast<int>(std::clamp<int64_t>(progress, 0, progressMax) / scale) : 0);
  // Other handlers can run inside this call, so a caller must be ready for events in the middle of
  // its download.
  QApplication::processEvents();
}

void TfrmSplash::DownloadComplete() { pnlDownloading->hide(); }

void TfrmSplash::ShowAbout() {
  ButtonPanel->show();
  // Above the main window, whose native window is younger than this one's.
  raise();
  // Returns only when the dialog has ended, so the panel is hidden again for later use as a plain
  // splash window.
  RunModal(*this);
  ButtonPanel->hide();
}

QString TfrmSplash::ContactMailUrl() { return QStringLiteral("mailto:") + QString::fromUtf8(ZELQO_CONTACT_EMAIL); }

QString TfrmSplash::WebSiteUrl() { return QString::fromUtf8(ZELQO_WEB_SITE); }

// QUrl gives the scheme in lower case, so "HTTPS:" passes as well, while an address without a
// scheme is refused. For an accepted link the result is what the desktop service reports.
bool OpenSplashLink(const QString& link) {
  const QUrl url(link);
  if (url.scheme() != QStringLiteral("mailto") && url.scheme() != QStringLiteral("https")) return false;
  return QDesktopServices::openUrl(url);
}

}  // namespace zelqo
