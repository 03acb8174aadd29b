// The cells' frame and statistics header, the hidden template controls the views copy, and
// the seam to the graph-detail dialog.
#include "app/windows/resourceload/cells/ResourceLoadCells.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStringList>

#include <cstdio>
#include <vector>

#include "app/modules/TdmMaster.h"
#include "app/windows/main/TImageList.h"
#include "app/windows/resourceload/cells/TGanttCell.h"
#include "app/windows/resourceload/cells/TLoadGraphCell.h"
#include "app/windows/resourceload/cells/TTaskListCell.h"
#include "app/windows/resourceload/cells/TaskComparers.h"
#include "drawing/internal/QtText.h"
#include "framework/collections/generic/CList.h"
#include "gantt/TGanttControl.h"
#include "gantt/TGanttbarTemplate.h"
#include "gantt/TMarker.h"
#include "gantt/TMarkerList.h"
#include "gantt/TMarkerOptions.h"
#include "projectmodel/S95Interfaces.h"

namespace zelqo {

// QLabel's size hints of a header label by font, screen resolution, alignment and text: every
// cell shows the same captions and many of the same figures, and measuring their texts again
// was a tenth of building a cell.
class TLabelHints {
 public:
  struct Hints {
    QSize Size;
    QSize Minimum;
  };
  QHash<QString, Hints> ByKey;
};

namespace {

constexpr int CellHeight = TResourceLoadCells::CellHeight;
constexpr int HeaderHeight = TResourceLoadCells::HeaderHeight;
constexpr int FigureWidth = 50;
// Room kept free for the task list's arrows (7 px pictures) beside the header.
constexpr int ArrowRoom = 10;

// The edge between two cells, a line at the top and the bottom of each.
const QColor EdgeColor(0xa0, 0xa0, 0xa0);
constexpr int EdgeWidth = 1;

// A cell: its view inside the edges, and the statistics header over the view (the name label
// and the figures in a row).
class TProfileCell : public QFrame {
 public:
  TProfileCell(QWidget* parent, bool keepArrowsFree) : QFrame(parent), KeepArrowsFree_(keepArrowsFree) {
    // The edges are painted, not a style sheet's border: under a style sheet every widget of
    // the cell resolves its look through the style-sheet style, which doubles the time to
    // build the cells (and drops the window's pixel-sized font for the default one).
    setContentsMargins(0, EdgeWidth, 0, EdgeWidth);
  }
  QWidget* Header = nullptr;
  QLabel* Name = nullptr;
  // The figure panels, in their order.
  std::vector<QWidget*> Figures;
  // Shown in place of the figures the header has no room for; its tool tip holds the whole line.
  QLabel* More = nullptr;

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QFrame::resizeEvent(e);
    if (!Header) return;
    const int inset = KeepArrowsFree_ ? ArrowRoom : 0;
    const int available = width() - 2 * inset;
    Header->setGeometry(inset, contentsRect().top(), available, HeaderHeight);
    LayOutHeader(available);
    Header->raise();
  }

  void paintEvent(QPaintEvent* e) override {
    QFrame::paintEvent(e);
    QPainter painter(this);
    painter.fillRect(0, 0, width(), EdgeWidth, EdgeColor);
    painter.fillRect(0, height() - EdgeWidth, width(), EdgeWidth, EdgeColor);
  }

 private:
  // The line stays inside the header, whatever the pane's width: the name shortened where it
  // alone is too wide, then the figures that fit whole, then an ellipsis for the rest (a line
  // run past the pane's edge hid them without a sign).
  void LayOutHeader(int available) {
    const QMargins margins = Name->contentsMargins();
    const int nameWhole = Name->fontMetrics().horizontalAdvance(Name->text()) + margins.left() + margins.right();
    int all = nameWhole;
    for (QWidget* figure : Figures) all += figure->minimumWidth();
    const int room = all <= available ? available : std::max(available - More->sizeHint().width(), 0);
    const int nameWidth = std::min(nameWhole, room);
    Name->setGeometry(0, 0, nameWidth, HeaderHeight);
    int x = nameWidth;
    bool fits = true;
    for (QWidget* figure : Figures) {
      const int w = figure->minimumWidth();
      fits = fits && x + w <= room;
      figure->setVisible(fits);
      if (fits) {
        figure->setGeometry(x, 0, w, HeaderHeight);
        x += w;
      }
    }
    More->setVisible(!fits);
    if (!fits) More->setGeometry(x, 0, More->sizeHint().width(), HeaderHeight);
  }

  bool KeepArrowsFree_;
};

// The header's name: shortened with "..." where the header is narrower than it, its text whole.
class TNameLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect room = contentsRect();
    painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, room.width()));
  }
};

// A figure's caption or value: its size hints are QLabel's, measured once per font, alignment
// and text for all the window's cells. It keeps QLabel's plain-text defaults (no margin,
// indent, word wrap or picture), which the hints do not tell apart.
class TFigureLabel : public QLabel {
 public:
  TFigureLabel(QWidget* parent, std::shared_ptr<TLabelHints> hints) : QLabel(parent), Hints_(std::move(hints)) {}
  QSize sizeHint() const override { return Measured().Size; }
  QSize minimumSizeHint() const override { return Measured().Minimum; }

 private:
  const TLabelHints::Hints& Measured() const {
    const QString key = font().key() + QLatin1Char('|') + QString::number(logicalDpiX()) + QLatin1Char('|') +
                        QString::number(alignment().toInt()) + QLatin1Char('|') + text();
    auto it = Hints_->ByKey.constFind(key);
    if (it == Hints_->ByKey.cend()) it = Hints_->ByKey.insert(key, {QLabel::sizeHint(), QLabel::minimumSizeHint()});
    return *it;
  }

  std::shared_ptr<TLabelHints> Hints_;
};

// A count figure: underlined, with the hand cursor, opening its task list on mouse-down.
class TCountLabel : public TFigureLabel {
 public:
  TCountLabel(QWidget* parent, std::shared_ptr<TLabelHints> hints, std::function<void()> pressed)
      : TFigureLabel(parent, std::move(hints)), Pressed_(std::move(pressed)) {
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    QLabel::mousePressEvent(e);
    if (e->button() == Qt::LeftButton && Pressed_) Pressed_();
  }

 private:
  std::function<void()> Pressed_;
};

enum class FigureKind { Load, Count, Work };

struct Figure {
  const char* Name;
  const char16_t* Caption;
  const char16_t* Hint;
  FigureKind Kind;
};

const Figure Figures[] = {
    {"Avg", u"Avg:", u"Average load:\r\nThis number indicates the average work load over the selected period.",
     FigureKind::Load},
    {"Tasks", u"Tasks:", u"Tasks:\r\nThis number indicates the number of tasks assigned to this resource.",
     FigureKind::Count},
    {"Late", u"Late:",
     u"Late:\r\nThis number indicates the number of tasks which should have been completed but are still running.",
     FigureKind::Count},
    {"TTS", u"TTS:", u"Tasks To Start:\r\nThis number indicates the number of tasks the resource can start working on.",
     FigureKind::Count},
    {"TIP", u"TIP:",
     u"Tasks In Progress:\r\nThis number indicates the number of tasks being worked on during the selected period.",
     FigureKind::Count},
    {"TTC", u"TTC:",
     u"Tasks To Complete:\r\nThis number indicates the number of tasks to be completed during the selected period.",
     FigureKind::Count},
    {"Peak", u"Peak:", u"Peak load:\r\nThis number indicates the highest load over the selected period.",
     FigureKind::Load},
    {"Work", u"Work:",
     u"Work hours:\r\nThis number indicates the total number of work hours assigned to this resource during the "
     u"selected period.",
     FigureKind::Work},
};

QString ToQ(const CString& text) { return internal::ToQString(text); }

// A load as a whole percentage, "46%".
QString LoadText(double load) {
  char text[64];
  std::snprintf(text, sizeof text, "%1.f%%", load * 100);
  return QString::fromLatin1(text);
}

Ref<List<Ref<ITask>>> ListOf(IProfileStatistics& statistics, const QString& figure) {
  if (figure == QLatin1String("Tasks")) return statistics.get_Tasks();
  if (figure == QLatin1String("Late")) return statistics.get_LateTasks();
  if (figure == QLatin1String("TTS")) return statistics.get_TasksToStart();
  if (figure == QLatin1String("TIP")) return statistics.get_TasksInProgress();
  if (figure == QLatin1String("TTC")) return statistics.get_TasksToComplete();
  return nullptr;
}

QString ValueText(IProfileStatistics& statistics, const Figure& figure) {
  switch (figure.Kind) {
    case FigureKind::Load:
      return LoadText(figure.Name == std::string_view("Avg") ? statistics.get_AverageLoad() : statistics.get_PeakLoad());
    case FigureKind::Work:
      return ToQ(TdmMaster::FormatWorkingHours(statistics.get_WorkHours(), false, false));
    case FigureKind::Count: {
      Ref<List<Ref<ITask>>> tasks = ListOf(statistics, QString::fromLatin1(figure.Name));
      return QString::number(tasks ? tasks->Count() : 0);
    }
  }
  return QString();
}

QLabel* NewLabel(QWidget* parent, const QString& name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

QLabel* NewFigureLabel(QWidget* parent, const std::shared_ptr<TLabelHints>& hints, const QString& name,
                       const QString& text) {
  auto* label = new TFigureLabel(parent, hints);
  label->setObjectName(name);
  label->setText(text);
  return label;
}

}  // namespace

TResourceLoadCells::TResourceLoadCells(IResourceLoadCellHost& host, QWidget* formParent)
    : Host_(host), LabelHints_(std::make_shared<TLabelHints>()) {
  templateGanttControl_ = new TGanttControl(formParent);
  templateGanttControl_->setObjectName(QStringLiteral("templateGanttControl"));
  templateGanttControl_->hide();
  Ref<TGanttbarTemplate> taskbar = MakeRef<TGanttbarTemplate>();
  taskbar->set_Name(CString(u"Taskbar"));
  taskbar->set_BarRepeat(BarRepeatFlags{BarRepeat_OnCollapsedParent});
  taskbar->set_CaptionField(CString(u"Description"));
  taskbar->get_Css()->set_CssClass(CString(u"panelbar"));
  taskbar->set_Options(GanttbarOptions{GanttbarOption_AttachPredecessorLines});
  taskbar->set_StartField(CString(u"Start"));
  taskbar->set_StopField(CString(u"Stop"));
  templateGanttControl_->get_Templates()->Add(CObject(Ref<IGanttbarTemplate>(taskbar)));
  Ref<TMarker> marker = MakeRef<TMarker>();
  marker->set_Caption(CString(u"CurrentTimeMarker"));
  marker->get_Css()->set_CssStyle(CString(u"pen-color: green;"));
  templateGanttControl_->get_Markers()->get_Items()->Add(CObject(Ref<IMarker>(marker)));

  const TImageList arrows(u"SmallArrows", QSize(7, 11));
  imgLeft_ = QPixmap::fromImage(arrows.Image(0));
  imgRight_ = QPixmap::fromImage(arrows.Image(1));

  GanttPopup_ = new QMenu(formParent);
  GanttPopup_->setObjectName(QStringLiteral("GanttPopup"));
  QMenu* status = GanttPopup_->addMenu(QStringLiteral("Status"));
  // What changing a task's status from here should do is open: the commands are shown,
  // disabled, with the status each stands for.
  const struct {
    const char* Name;
    const char* Caption;
    int32_t Status;
  } commands[] = {{"acScheduling", "Scheduling", StatusCode::Scheduling},
                  {"acReleased", "Released", StatusCode::Released},
                  {"acStarted", "Started", StatusCode::Started}};
  for (const auto& command : commands) {
    QAction* action = status->addAction(QString::fromLatin1(command.Caption));
    action->setObjectName(QString::fromLatin1(command.Name));
    action->setData(command.Status);
    action->setEnabled(false);
  }
}

TResourceLoadCells::~TResourceLoadCells() = default;

QWidget* TResourceLoadCells::AddProfileCell(const Ref<IProfileStatistics>& statistics, int32_t index) {
  QWidget* box = Host_.CellBox();
  const ResourceLoadView view = Host_.CellView();
  auto* cell = new TProfileCell(box, view == ResourceLoadView::Text);
  cell->setObjectName(QStringLiteral("ProfileCell"));
  cell->setFixedHeight(CellHeight);
  auto* layout = new QVBoxLayout(cell);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  QWidget* content = nullptr;
  switch (view) {
    case ResourceLoadView::ResourceLoad:
      content = CreateLoadGraph(statistics->get_Profile(), cell);
      break;
    case ResourceLoadView::GanttChart:
      content = CreateGanttView(statistics->get_Profile(), statistics->get_Tasks(), cell);
      break;
    case ResourceLoadView::Text: {
      // A copy: the statistics share their list with the profile.
      Ref<CList<Ref<ITask>>> sorted = MakeRef<CList<Ref<ITask>>>();
      if (Ref<List<Ref<ITask>>> tasks = statistics->get_Tasks())
        for (int32_t i = 0; i < tasks->Count(); ++i) sorted->Add(tasks->get_Item(i));
      sorted->Sort(Ref<IComparerOf<Ref<ITask>>>(MakeRef<TStartDateComparer>()));
      content = CreateTaskListView(sorted, cell);
      break;
    }
  }
  layout->addWidget(content);

  auto* header = new QWidget(cell);
  header->setObjectName(QStringLiteral("pnlStatistics"));
  header->setAutoFillBackground(true);
  QPalette palette = header->palette();
  palette.setColor(QPalette::Window, QColor(245, 245, 245));  // WhiteSmoke
  header->setPalette(palette);
  Ref<IBaseInterface> owner = statistics->get_Resource_Or_Class();
  const CString name = owner ? owner->ToString() : CString(u"");
  QLabel* nameLabel = new TNameLabel(ToQ(name), header);
  nameLabel->setObjectName(QStringLiteral("lblName"));
  QFont bold = nameLabel->font();
  bold.setBold(true);
  nameLabel->setFont(bold);
  nameLabel->setContentsMargins(3, 0, 3, 0);
  const bool isClass = static_cast<bool>(Query<IS95ResourceClass>(owner));
  nameLabel->setToolTip((isClass ? QStringLiteral("Resource class: ") : QStringLiteral("Resource: ")) + ToQ(name));
  cell->Name = nameLabel;
  // The whole line, for the tool tip of "..." where the header has no room for every figure.
  QStringList line{ToQ(name)};

  for (const Figure& figure : Figures) {
    const QString figureName = QString::fromLatin1(figure.Name);
    auto* panel = new QWidget(header);
    panel->setObjectName(QStringLiteral("pnl") + figureName);
    auto* panelRow = new QHBoxLayout(panel);
    panelRow->setContentsMargins(3, 0, 3, 0);
    panelRow->setSpacing(2);
    QLabel* caption =
        NewFigureLabel(panel, LabelHints_, QStringLiteral("cap") + figureName, ToQ(CString(figure.Caption)));
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption->setToolTip(ToQ(CString(figure.Hint)));
    QLabel* value;
    if (figure.Kind == FigureKind::Count) {
      value = new TCountLabel(panel, LabelHints_, [this, index, figureName] { ShowStatisticTasks(index, figureName); });
      value->setObjectName(QStringLiteral("val") + figureName);
    } else {
      value = NewFigureLabel(panel, LabelHints_, QStringLiteral("val") + figureName, QString());
    }
    value->setProperty("Tag", index);
    value->setText(ValueText(*statistics, figure));
    value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    value->setToolTip(caption->toolTip());
    QPalette blue = value->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    value->setPalette(blue);
    panelRow->addWidget(caption);
    panelRow->addWidget(value);
    // 50 px unless the caption and its figure need more: they must not be drawn over each other.
    panel->setMinimumWidth(std::max(FigureWidth, panel->minimumSizeHint().width()));
    cell->Figures.push_back(panel);
    line.append(caption->text() + QLatin1Char(' ') + value->text());
  }
  cell->More = NewLabel(header, QStringLiteral("lblMore"), QString(QChar(0x2026)));
  cell->More->setContentsMargins(3, 0, 3, 0);
  cell->More->setToolTip(line.join(QLatin1Char('\n')));
  cell->More->hide();
  cell->Header = header;

  if (auto* boxLayout = qobject_cast<QBoxLayout*>(box->layout())) boxLayout->insertWidget(0, cell);
  cell->show();
  return cell;
}

QWidget* TResourceLoadCells::CreateLoadGraph(const Ref<ICCRProfile>& profile, QWidget* parent) {
  return new TLoadGraphCell(*this, profile, parent);
}

QWidget* TResourceLoadCells::CreateGanttView(const Ref<ICCRProfile>& profile, const Ref<List<Ref<ITask>>>& tasks,
                                             QWidget* parent) {
  return new TGanttCell(*this, profile, tasks, parent);
}

QWidget* TResourceLoadCells::CreateTaskListView(const Ref<List<Ref<ITask>>>& tasks, QWidget* parent) {
  return new TTaskListCell(*this, tasks, parent);
}

void TResourceLoadCells::ProjectChanged() {
  for (QWidget* widget : Host_.CellBox()->findChildren<QWidget*>())
    if (auto* graph = dynamic_cast<graph::TAvailabilityGraph*>(widget)) graph->Invalidate();
}

void TResourceLoadCells::ShowTasks(const Ref<IList>& tasks) {
  if (ShowTasks_) ShowTasks_(Host_.ProfilerScheduler(), tasks);
}

void TResourceLoadCells::ShowStatisticTasks(int32_t index, const QString& figure) {
  if (!ShowTasks_) return;
  Ref<IList> statistics = Host_.CachedStatistics();
  if (!statistics || index < 0 || index >= statistics->Count()) return;
  Ref<IProfileStatistics> item = Query<IProfileStatistics>(statistics->get_Item(index).ToInterface());
  Ref<List<Ref<ITask>>> tasks = item ? ListOf(*item, figure) : nullptr;
  if (!tasks) return;
  tasks->Sort(Ref<IComparerOf<Ref<ITask>>>(MakeRef<TStartDateComparer>()));
  ShowTasks(Query<IList>(tasks));
}

}  // namespace zelqo
