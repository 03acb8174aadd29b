#include "app/windows/resourceload/dialogs/TfrmResourceLoadGraphsSetup.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/widgets/TDateEdit.h"
#include "app/windows/resourceload/ResourceLoadHorizon.h"
#include "app/windows/WindowPlacement.h"
#include "app/windows/internal/FormControls.h"
#include "drawing/internal/QtText.h"
#include "forms/UnhandledException.h"

namespace zelqo {

namespace {

constexpr int CaptionHeight = 16;
constexpr int DateRangeHeight = 72;
constexpr int GraphTypeHeight = 104;
constexpr int ResourceClassesHeight = 56;
// The date row: margins, the gap between a label and its picker and between the pairs.
constexpr int RowMargin = 16;
constexpr int LabelGap = 4;
constexpr int PairGap = 20;
// The design's picker width.
constexpr int PickerWidth = 130;

// A panel under its 16-px caption bar (colour 16244690, navy-blue text, a soft bevel below).
QWidget* NewPanel(QWidget* parent, QVBoxLayout* layout, const char* name, const char* caption, int height) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QString::fromUtf8(name));
  panel->setFixedHeight(height);
  auto* bar = new QLabel(QString::fromUtf8(caption), panel);
  bar->setObjectName(QStringLiteral("Caption"));
  bar->setGeometry(0, 0, TfrmResourceLoadGraphsSetup::DesignWidth, CaptionHeight);
  bar->setStyleSheet(
      QStringLiteral("background-color: #D2DFF7; color: #004080; border-bottom: 1px solid #B4C4E4;"));
  layout->addWidget(panel);
  return panel;
}

QRadioButton* NewRadio(QWidget* parent, const char* name, const char* text, const QRect& place) {
  auto* radio = new QRadioButton(QString::fromUtf8(text), parent);
  radio->setObjectName(QString::fromUtf8(name));
  radio->setGeometry(place);
  return radio;
}

TDateEdit* NewPicker(QWidget* parent, const char* name, const QRect& place) {
  auto* picker = new TDateEdit(parent);
  picker->setObjectName(QString::fromUtf8(name));
  picker->setCalendarPopup(true);
  picker->setDisplayFormat(QStringLiteral("d MMMM yyyy"));
  picker->setGeometry(place);
  return picker;
}

}  // namespace

TfrmResourceLoadGraphsSetup::TfrmResourceLoadGraphsSetup(QWidget* parent)
    : TAppForm(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("frmResourceLoadGraphsSetup"));
  setWindowTitle(QStringLiteral("Configure"));
  setAttribute(Qt::WA_DeleteOnClose);
  setFont(NamedFont(QStringLiteral("Tahoma"), 8));
  internal::UseWhiteBackground(*this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  pnlDateRange = NewPanel(this, layout, "pnlDateRange", "  Custom Date range", DateRangeHeight);
  QLabel* startLabel = internal::NewLabel(pnlDateRange, "Start", QRect(16, 28, 40, 16));
  dtpRangeStart = NewPicker(pnlDateRange, "dtpRangeStart", QRect(60, 24, PickerWidth, 22));
  QLabel* stopLabel = internal::NewLabel(pnlDateRange, "Stop", QRect(210, 28, 40, 16));
  dtpRangeStop = NewPicker(pnlDateRange, "dtpRangeStop", QRect(254, 24, PickerWidth, 22));
  PanelWidth_ = std::max(DesignWidth, LayOutDateRow(startLabel, stopLabel));
  lblRangeRefused = internal::NewLabel(pnlDateRange, "", QRect(16, 50, PanelWidth_ - 34, 16), "lblRangeRefused");
  lblRangeRefused->setStyleSheet(QStringLiteral("color: #C00000;"));
  lblRangeRefused->hide();
  // A date typed that is no date is told here too: the box took the focus from the pop-up,
  // which closed as if cancelled and dropped the other choices.
  for (TDateEdit* picker : {dtpRangeStart, dtpRangeStop})
    picker->set_RefusalShown([this](const CString& message) { ShowRefused(internal::ToQString(message)); });

  pnlGraphType = NewPanel(this, layout, "pnlGraphType", "  Graph type", GraphTypeHeight);
  rbScheduled = NewRadio(pnlGraphType, "rbScheduled", "Scheduled", QRect(16, 22, 200, 17));
  rbScheduled->setChecked(true);
  internal::NewLabel(pnlGraphType,
                     "Displays the scheduled load by adding the load using the scheduled \nstart and stop times.",
                     QRect(34, 40, 366, 28));
  rbAverage = NewRadio(pnlGraphType, "rbAverage", "Average", QRect(16, 68, 200, 17));
  internal::NewLabel(pnlGraphType,
                     "Display the average resource load by spreading the load over the \navailable time.",
                     QRect(34, 84, 366, 20));
  pnlGraphType->hide();

  pnlResourceClasses = NewPanel(this, layout, "pnlResourceClasses", "  Resource classes", ResourceClassesHeight);
  rbPerClass = NewRadio(pnlResourceClasses, "rbPerClass", "Show graph per resource class", QRect(16, 20, 300, 17));
  rbPerClass->setChecked(true);
  rbPerResource =
      NewRadio(pnlResourceClasses, "rbPerResource", "Show graph per scheduled resource ", QRect(16, 38, 300, 17));

  auto* buttons = new QWidget(this);
  buttons->setObjectName(QStringLiteral("pnlButtons"));
  // At the design's distance from the right edge.
  btnOK = internal::NewButton(buttons, "btnOK", "OK", QRect(PanelWidth_ - DesignWidth + 238, 6, 75, 23));
  btnOK->setDefault(true);
  btnCancel = internal::NewButton(buttons, "btnCancel", "Cancel", QRect(PanelWidth_ - DesignWidth + 319, 6, 75, 23));
  for (QLabel* caption : findChildren<QLabel*>(QStringLiteral("Caption"))) caption->resize(PanelWidth_, CaptionHeight);
  layout->addWidget(buttons, 1);

  resize(PanelWidth_, DesignHeight);

  connect(btnOK, &QPushButton::clicked, this, [this] { GuardQtEntry([this] { btnOKClick(); }); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { GuardQtEntry([this] { btnCancelClick(); }); });
}

int TfrmResourceLoadGraphsSetup::LayOutDateRow(QLabel* start, QLabel* stop) {
  // The design's places where its row holds the dates of the font shown: "17 December 2026"
  // was cut at the drop-down button.
  const auto labelWidth = [](QLabel* label) { return label->fontMetrics().horizontalAdvance(label->text()) + 2; };
  const auto pickerWidth = [](QDateEdit* picker) { return std::max(PickerWidth, picker->sizeHint().width()); };
  const int startWidth = pickerWidth(dtpRangeStart), stopWidth = pickerWidth(dtpRangeStop);
  if (startWidth == PickerWidth && stopWidth == PickerWidth && labelWidth(start) <= 40 && labelWidth(stop) <= 40)
    return DesignWidth;
  int x = RowMargin;
  start->setGeometry(x, start->y(), labelWidth(start), start->height());
  x += start->width() + LabelGap;
  dtpRangeStart->setGeometry(x, dtpRangeStart->y(), startWidth, dtpRangeStart->height());
  x += startWidth + PairGap;
  stop->setGeometry(x, stop->y(), labelWidth(stop), stop->height());
  x += stop->width() + LabelGap;
  dtpRangeStop->setGeometry(x, dtpRangeStop->y(), stopWidth, dtpRangeStop->height());
  return x + stopWidth + RowMargin;
}

void TfrmResourceLoadGraphsSetup::Popup(const QPoint& point) {
  // The graph-type panel is hidden: the panel is that much shorter.
  resize(PanelWidth_, DesignHeight - (pnlGraphType->isHidden() ? GraphTypeHeight : 0));
  // Laid out first: the size it shows at is the one kept inside the screen.
  if (layout()) layout()->activate();
  QScreen* screen = QGuiApplication::screenAt(point);
  if (!screen) screen = QGuiApplication::primaryScreen();
  QPoint place = point;
  if (screen) {
    // Inside on every side: a load window dragged past the screen's left or bottom edge
    // opened the panel off the screen there.
    const QRect work = screen->availableGeometry();
    const QSize frame = frameGeometry().size();
    place = {Inside(point.x(), frame.width(), work.left(), work.right()),
             Inside(point.y(), frame.height(), work.top(), work.bottom())};
  }
  move(place);
  show();
}

void TfrmResourceLoadGraphsSetup::ShowRefused(const QString& message) {
  lblRangeRefused->setText(message);
  lblRangeRefused->show();
}

void TfrmResourceLoadGraphsSetup::btnOKClick() {
  // The dates as typed, however OK was reached. A range that ends before it starts, or longer
  // than the window shows, is told in the panel, which stays open: a message box would fight
  // the pop-up for the mouse and the keyboard.
  if (!dtpRangeStart->Take() || !dtpRangeStop->Take()) return;
  const QDate start = dtpRangeStart->date();
  const QDate stop = dtpRangeStop->date();
  if (stop <= start) {
    ShowRefused(QStringLiteral("Stop %1 must lie after start %2.")
                    .arg(stop.toString(dtpRangeStop->displayFormat()), start.toString(dtpRangeStart->displayFormat())));
    return;
  }
  if (start.addYears(MaxHorizonYears) < stop) {
    ShowRefused(QStringLiteral("%1 to %2: more than %3 years.")
                    .arg(start.toString(dtpRangeStart->displayFormat()), stop.toString(dtpRangeStop->displayFormat()))
                    .arg(MaxHorizonYears));
    return;
  }
  ShowButtonPressed = true;
  IsClosed = true;
  close();
}

void TfrmResourceLoadGraphsSetup::btnCancelClick() {
  ShowButtonPressed = false;
  IsClosed = true;
  close();
}

void TfrmResourceLoadGraphsSetup::closeEvent(QCloseEvent* event) {
  // The owner reads the choice once, whatever closed the panel (a click elsewhere is Cancel).
  if (!QueryDone_) {
    QueryDone_ = true;
    if (CloseQuery_) GuardQtEntry([this] { CloseQuery_(*this); });
  }
  event->accept();
}

}  // namespace zelqo
