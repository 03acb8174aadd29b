// The cell frame and its statistics header: the name label, the eight figures and their
// hints, the order of the cells and the count figures' clicks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBoxLayout>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QTest>

#include "app/windows/resourceload/cells/testing/CellFixture.h"
#include "projectmodel/S95Interfaces.h"
#include "scheduler/ccr/TProfileStatistics.h"

namespace zelqo {
namespace {

using testing::CellFixture;
using testing::Mar;

constexpr int64_t Hour = CTimeSpan::TicksPerHour;
constexpr int64_t Minute = CTimeSpan::TicksPerMinute;

class ProfileCell : public CellFixture {
 protected:
  Ref<IResource> Lathe() {
    Ref<IResource> lathe = Factory::Instance()->CreateResource(CObject(int64_t{901}));
    lathe->set_Description(CString(u"Lathe 1"));
    return lathe;
  }

  Ref<List<Ref<ITask>>> TaskList(std::initializer_list<Ref<ITask>> tasks) {
    Ref<CList<Ref<ITask>>> list = MakeRef<CList<Ref<ITask>>>();
    for (const Ref<ITask>& task : tasks) list->Add(task);
    return list;
  }

  // Statistics of a resource with its own figures; the task lists are empty unless given.
  Ref<IProfileStatistics> Statistics(double average, double peak, int64_t workTicks,
                                     const Ref<IBaseInterface>& owner = nullptr) {
    ProfileStatisticsValues values;
    values.ResourceOrClass = owner ? owner : Ref<IBaseInterface>(Lathe());
    values.Profile = NewProfile({});
    values.Tasks = TaskList({});
    values.LateTasks = TaskList({});
    values.TasksToStart = TaskList({});
    values.TasksInProgress = TaskList({});
    values.TasksToComplete = TaskList({});
    values.AverageLoad = average;
    values.PeakLoad = peak;
    values.WorkHours = CTimeSpan(workTicks);
    return MakeRef<TProfileStatistics>(values);
  }

  QString TextOf(QWidget* cell, const char* name) {
    auto* label = cell->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<missing>");
  }
  QString HintOf(QWidget* cell, const char* name) {
    auto* label = cell->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->toolTip() : QStringLiteral("<missing>");
  }
};

TEST_F(ProfileCell, TheFiguresAreFormatted) {
  const struct {
    double average, peak;
    int64_t work;
    const char *avg, *peakText, *workText;
  } cases[] = {
      {0.456, 1.234, 12 * Hour + 30 * Minute, "46%", "123%", "12H 30M"},
      {0, 0, 0, "0%", "0%", "0H"},
      {0.004, 2.0, 8 * Hour, "0%", "200%", "8H"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.avg);
    QWidget* cell = Cells->AddProfileCell(Statistics(c.average, c.peak, c.work), 0);
    EXPECT_EQ(TextOf(cell, "valAvg"), QString::fromLatin1(c.avg));
    EXPECT_EQ(TextOf(cell, "valPeak"), QString::fromLatin1(c.peakText));
    EXPECT_EQ(TextOf(cell, "valWork"), QString::fromLatin1(c.workText));
    EXPECT_EQ(TextOf(cell, "valTasks"), QStringLiteral("0"));
  }
}

TEST_F(ProfileCell, TheCountsAreThoseOfTheLists) {
  Ref<ITask> a = NewTask(P1, 1, u"A", Mar(10), Mar(11));
  Ref<ITask> b = NewTask(P1, 2, u"B", Mar(11), Mar(12));
  ProfileStatisticsValues values;
  values.ResourceOrClass = Lathe();
  values.Profile = NewProfile({});
  values.Tasks = TaskList({a, b});
  values.LateTasks = TaskList({a});
  values.TasksToStart = TaskList({b});
  values.TasksInProgress = TaskList({});
  values.TasksToComplete = TaskList({a, b});
  QWidget* cell = Cells->AddProfileCell(MakeRef<TProfileStatistics>(values), 0);
  EXPECT_EQ(TextOf(cell, "valTasks"), QStringLiteral("2"));
  EXPECT_EQ(TextOf(cell, "valLate"), QStringLiteral("1"));
  EXPECT_EQ(TextOf(cell, "valTTS"), QStringLiteral("1"));
  EXPECT_EQ(TextOf(cell, "valTIP"), QStringLiteral("0"));
  EXPECT_EQ(TextOf(cell, "valTTC"), QStringLiteral("2"));
}

TEST_F(ProfileCell, CaptionsAndHintsAreThoseOfTheFigures) {
  QWidget* cell = Cells->AddProfileCell(Statistics(0.5, 0.5, 0), 0);
  const struct {
    const char *name, *caption, *hint;
  } cases[] = {
      {"Avg", "Avg:", "Average load:\r\nThis number indicates the average work load over the selected period."},
      {"Tasks", "Tasks:", "Tasks:\r\nThis number indicates the number of tasks assigned to this resource."},
      {"Late", "Late:",
       "Late:\r\nThis number indicates the number of tasks which should have been completed but are still running."},
      {"TTS", "TTS:", "Tasks To Start:\r\nThis number indicates the number of tasks the resource can start working on."},
      {"TIP", "TIP:",
       "Tasks In Progress:\r\nThis number indicates the number of tasks being worked on during the selected period."},
      {"TTC", "TTC:",
       "Tasks To Complete:\r\nThis number indicates the number of tasks to be completed during the selected period."},
      {"Peak", "Peak:", "Peak load:\r\nThis number indicates the highest load over the selected period."},
      {"Work", "Work:",
       "Work hours:\r\nThis number indicates the total number of work hours assigned to this resource during the "
       "selected period."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string caption = std::string("cap") + c.name;
    const std::string value = std::string("val") + c.name;
    EXPECT_EQ(TextOf(cell, caption.c_str()), QString::fromLatin1(c.caption));
    EXPECT_EQ(HintOf(cell, caption.c_str()), QString::fromLatin1(c.hint));
    EXPECT_EQ(HintOf(cell, value.c_str()), QString::fromLatin1(c.hint)) << "the value takes the caption's hint";
  }
  // The count figures are underlined; load and work are plain.
  EXPECT_TRUE(cell->findChild<QLabel*>(QStringLiteral("valTasks"))->font().underline());
  EXPECT_FALSE(cell->findChild<QLabel*>(QStringLiteral("valWork"))->font().underline());
  EXPECT_EQ(cell->findChild<QLabel*>(QStringLiteral("valAvg"))->palette().color(QPalette::WindowText), QColor(Qt::blue));
}

TEST_F(ProfileCell, TheNameLabelTellsAClassFromAResource) {
  Ref<IS95ResourceClass> lathes = Factory::Instance()->CreateS95ResourceClass(CObject(int64_t{77}));
  lathes->set_Description(CString(u"Lathes"));
  QWidget* classCell = Cells->AddProfileCell(Statistics(0, 0, 0, Ref<IBaseInterface>(lathes)), 0);
  EXPECT_EQ(TextOf(classCell, "lblName"), QStringLiteral("Lathes"));
  EXPECT_EQ(HintOf(classCell, "lblName"), QStringLiteral("Resource class: Lathes"));
  EXPECT_TRUE(classCell->findChild<QLabel*>(QStringLiteral("lblName"))->font().bold());
  QWidget* resourceCell = Cells->AddProfileCell(Statistics(0, 0, 0), 1);
  EXPECT_EQ(HintOf(resourceCell, "lblName"), QStringLiteral("Resource: Lathe 1"));
}

TEST_F(ProfileCell, CellsAre120PixelsHighAndTheNewestStandsAtTheTop) {
  QWidget* first = Cells->AddProfileCell(Statistics(0.1, 0.1, 0), 0);
  QWidget* second = Cells->AddProfileCell(Statistics(0.2, 0.2, 0), 1);
  auto* layout = qobject_cast<QBoxLayout*>(Box->layout());
  EXPECT_EQ(layout->itemAt(0)->widget(), second);
  EXPECT_EQ(layout->itemAt(1)->widget(), first);
  QApplication::processEvents();
  EXPECT_EQ(first->height(), 120);
  EXPECT_LT(second->y(), first->y());
  QWidget* header = first->findChild<QWidget*>(QStringLiteral("pnlStatistics"));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->height(), 17);
  EXPECT_EQ(header->width(), first->width()) << "the header spans the graph cell";
}

TEST_F(ProfileCell, AGreyEdgeAtTheTopAndTheBottomAndTheHeaderJustBelowTheTopEdge) {
  QWidget* cell = Cells->AddProfileCell(Statistics(0.1, 0.1, 0), 0);
  QApplication::processEvents();
  const QImage image = cell->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // #a0a0a0: the edge between two cells.
  const QRgb edge = qRgb(160, 160, 160);
  for (int x : {0, image.width() / 2, image.width() - 1}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(image.pixel(x, 0), edge);
    EXPECT_EQ(image.pixel(x, image.height() - 1), edge);
    EXPECT_NE(image.pixel(x, 1), edge);
    EXPECT_NE(image.pixel(x, image.height() - 2), edge);
  }
  QWidget* header = cell->findChild<QWidget*>(QStringLiteral("pnlStatistics"));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->y(), 1) << "the header lies inside the edges";
  QWidget* graph = cell->findChild<QWidget*>(QStringLiteral("Graph"));
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->geometry(), QRect(0, 1, cell->width(), cell->height() - 2)) << "the view fills the cell inside the edges";
}

// The header's line ran past the pane's edge: at any width its parts lie inside the header in
// their order, apart; the figures without room give way to an ellipsis whose tool tip holds the
// whole line, and a name too long for the header is drawn shortened (its own tip keeps it whole).
TEST_F(ProfileCell, AtAnyWidthTheHeaderShowsWhatFitsWholeAndTheWholeLineInATip) {
  const QString longName = QStringLiteral("Lathe ") + QString(200, QLatin1Char('x'));
  const struct {
    const char* Case;
    int Width;
    bool LongName;
    bool AllShown;
  } cases[] = {
      {"wide", 1200, false, true},
      {"the docked pane", 300, false, false},
      {"narrow", 120, false, false},
      {"a long name", 300, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    Ref<IProfileStatistics> statistics = Statistics(0.5, 1.0, 8 * Hour);
    if (c.LongName) Query<IResource>(statistics->get_Resource_Or_Class())->set_Description(CString(longName.toStdU16String()));
    QWidget* cell = Cells->AddProfileCell(statistics, 0);
    Window->resize(c.Width, 400);
    QApplication::processEvents();
    QWidget* header = cell->findChild<QWidget*>(QStringLiteral("pnlStatistics"));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->width(), cell->width()) << "the header keeps the cell's width";
    auto* more = header->findChild<QLabel*>(QStringLiteral("lblMore"));
    ASSERT_NE(more, nullptr);
    int previousRight = 0;
    int shown = 0;
    for (const char* name :
         {"lblName", "pnlAvg", "pnlTasks", "pnlLate", "pnlTTS", "pnlTIP", "pnlTTC", "pnlPeak", "pnlWork", "lblMore"}) {
      SCOPED_TRACE(name);
      auto* part = header->findChild<QWidget*>(QString::fromLatin1(name));
      ASSERT_NE(part, nullptr);
      if (!part->isVisibleTo(header)) continue;
      ++shown;
      EXPECT_GE(part->x(), previousRight) << "apart, in order";
      EXPECT_LE(part->geometry().right(), header->width() - 1) << "inside the header";
      EXPECT_GE(part->width(), std::string_view(name).substr(0, 3) == "pnl" ? part->minimumSizeHint().width() : 1);
      previousRight = part->geometry().right() + 1;
    }
    EXPECT_EQ(more->isVisibleTo(header), !c.AllShown);
    if (c.AllShown) {
      EXPECT_EQ(shown, 9) << "the name and the eight figures";
    }
    // The whole line stays in reach.
    const QString tip = more->toolTip();
    for (const char* figure : {"Avg: 50%", "Tasks: 0", "Late: 0", "TTS: 0", "TIP: 0", "TTC: 0", "Peak: 100%", "Work: 8H"})
      EXPECT_TRUE(tip.contains(QString::fromLatin1(figure))) << figure << " in " << tip.toStdString();
    auto* name = header->findChild<QLabel*>(QStringLiteral("lblName"));
    const QString whole = c.LongName ? longName : QStringLiteral("Lathe 1");
    EXPECT_EQ(name->text(), whole) << "the label keeps the whole name";
    EXPECT_TRUE(tip.startsWith(whole));
    EXPECT_TRUE(name->toolTip().endsWith(whole));
    // A long name is drawn shortened in less room than it needs; a short one has its room.
    EXPECT_EQ(name->width() < name->fontMetrics().horizontalAdvance(whole), c.LongName);
    delete cell;
  }
}

// The figures' hints are kept per font and text for the window's cells: they must be what a
// QLabel of that font and text measures, whether measured for this label or an earlier one.
TEST_F(ProfileCell, EachFigureLabelMeasuresAsAQLabelOfItsFontAndText) {
  auto expectPlainHints = [](QLabel* label) {
    SCOPED_TRACE(label->objectName().toStdString() + " " + label->text().toStdString());
    QLabel plain(label->text());
    plain.setFont(label->font());
    plain.setAlignment(label->alignment());
    EXPECT_EQ(label->sizeHint(), plain.sizeHint());
    EXPECT_EQ(label->minimumSizeHint(), plain.minimumSizeHint());
  };
  // The second cell's figures are those of the first; the third's differ.
  QWidget* cells[] = {Cells->AddProfileCell(Statistics(0.456, 1.234, 12 * Hour), 0),
                      Cells->AddProfileCell(Statistics(0.456, 1.234, 12 * Hour), 1),
                      Cells->AddProfileCell(Statistics(0.5, 10.0, 1234 * Hour + 5 * Minute), 2)};
  for (QWidget* cell : cells)
    for (QLabel* label : cell->findChildren<QLabel*>())
      if (label->objectName().startsWith(QLatin1String("cap")) || label->objectName().startsWith(QLatin1String("val")))
        expectPlainHints(label);
  for (const char* name : {"pnlAvg", "pnlTasks", "pnlLate", "pnlTTS", "pnlTIP", "pnlTTC", "pnlPeak", "pnlWork"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(cells[1]->findChild<QWidget*>(QString::fromLatin1(name))->minimumWidth(),
              cells[0]->findChild<QWidget*>(QString::fromLatin1(name))->minimumWidth());
  }

  // A new text or a new font is measured anew.
  auto* average = cells[1]->findChild<QLabel*>(QStringLiteral("valAvg"));
  average->setText(QStringLiteral("12345%"));
  expectPlainHints(average);
  QFont larger = average->font();
  larger.setPixelSize(3 * QFontInfo(larger).pixelSize());
  average->setFont(larger);
  expectPlainHints(average);
}

TEST_F(ProfileCell, ACountFigureOpensItsTasksSortedByStartThenStop) {
  Ref<ITask> late = NewTask(P1, 1, u"late", Mar(12), Mar(13));
  Ref<ITask> early = NewTask(P1, 2, u"early", Mar(10), Mar(14));
  Ref<ITask> earlier = NewTask(P1, 3, u"earlier", Mar(10), Mar(11));
  Ref<IProfileStatistics> statistics = Statistics(0, 0, 0);
  statistics->get_LateTasks()->Add(late);
  statistics->get_LateTasks()->Add(early);
  statistics->get_LateTasks()->Add(earlier);
  Host.Statistics = MakeRef<CArrayList>();
  Host.Statistics->Add(CObject(statistics));
  QWidget* cell = Cells->AddProfileCell(statistics, 0);
  auto* label = cell->findChild<QLabel*>(QStringLiteral("valLate"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->property("Tag").toInt(), 0);

  // Until the graph-detail dialog is there, a click opens nothing and sorts nothing.
  QTest::mouseClick(label, Qt::LeftButton);
  EXPECT_EQ(statistics->get_LateTasks()->get_Item(0), late);

  std::vector<std::string> shown;
  Ref<IScheduler> shownScheduler;
  Cells->set_ShowTasks([&](const Ref<IScheduler>& scheduler, const Ref<IList>& tasks) {
    shownScheduler = scheduler;
    for (int32_t i = 0; i < tasks->Count(); ++i)
      shown.push_back(Query<ITask>(tasks->get_Item(i).ToInterface())->get_Description().ToUtf8());
  });
  QTest::mouseClick(label, Qt::LeftButton);
  EXPECT_EQ(shown, (std::vector<std::string>{"earlier", "early", "late"}));
  EXPECT_EQ(shownScheduler.get(), static_cast<IScheduler*>(Scheduler.get()));
}

}  // namespace
}  // namespace zelqo
