// The load graph rendered to an image: the step line, its fill down to the zero line, the
// hatch of the window's project, the shadow; its tool tip and double click.
#include "app/windows/resourceload/cells/TLoadGraphCell.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <set>

#include "app/windows/resourceload/cells/testing/CellFixture.h"

namespace zelqo {
namespace {

using testing::CellFixture;
using testing::Mar;

constexpr QRgb Fill = 0xFFFFC0C0u;
constexpr QRgb Shadow = 0xFF808080u;
constexpr QRgb White = 0xFFFFFFFFu;
// 20 px per unit (the y axis's default): the steps of 0.5 and 1 unit stand 10 and 20 px
// above the zero line.
constexpr int HalfUnit = 10;
constexpr int OneUnit = 20;

// 0.5 units from 03-10 (task A of P1), 1 from 03-12 (A and B of P2), 0 from 03-14; the
// window shows a week from 03-10.
class LoadGraph : public CellFixture {
 protected:
  void SetUp() override {
    CellFixture::SetUp();
    A = NewTask(P1, 1, u"A", Mar(10), Mar(14));
    B = NewTask(P2, 2, u"B", Mar(12), Mar(14));
    Profile = NewProfile({{A, Mar(10), Mar(14), 0.5}, {B, Mar(12), Mar(14), 0.5}});
  }

  TLoadGraphCell* AddCell() {
    QWidget* cell = Cells->AddProfileCell(AddStatistics(Profile), 0);
    QApplication::processEvents();
    return dynamic_cast<TLoadGraphCell*>(cell->findChild<QWidget*>(QStringLiteral("Graph")));
  }
  QImage Render(TLoadGraphCell* cell) { return cell->Graph()->grab().toImage().convertToFormat(QImage::Format_ARGB32); }
  int X(const CDateTime& date) { return Timebar->DateTime2X(date); }
  // The zero line's y: 4 px above the graph's bottom edge.
  int ZeroY(TLoadGraphCell* cell) { return cell->Graph()->height() - 4; }

  // The colours in the rectangle [x0, x1) x [y0, y1).
  std::set<QRgb> Colours(const QImage& image, int x0, int x1, int y0, int y1) {
    std::set<QRgb> colours;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) colours.insert(image.pixel(x, y));
    return colours;
  }

  Ref<ITask> A, B;
  Ref<ICCRProfile> Profile;
};

TEST_F(LoadGraph, BelowEachStepTheFillReachesTheZeroLine) {
  TLoadGraphCell* cell = AddCell();
  ASSERT_NE(cell, nullptr);
  const QImage image = Render(cell);
  const int zero = ZeroY(cell);
  const int x = (X(Mar(10)) + X(Mar(12))) / 2;
  EXPECT_EQ(image.pixel(x, zero - 1), Fill) << "just above the zero line";
  EXPECT_EQ(image.pixel(x, zero - HalfUnit + 3), Fill) << "under the 0.5 step";
  EXPECT_NE(image.pixel(x, zero + 1), Fill) << "nothing below the zero line";
  EXPECT_EQ(image.pixel(x, zero - HalfUnit - 3), White) << "nothing above the step";
  const int x2 = (X(Mar(12)) + X(Mar(14))) / 2;
  EXPECT_EQ(image.pixel(x2, zero - OneUnit + 5), Fill) << "under the 1 unit step";
  EXPECT_EQ(image.pixel(X(Mar(15)), zero - 2), White) << "no fill at 0 units";
}

TEST_F(LoadGraph, TheStepsCarryingATaskOfTheWindowsProjectAreHatched) {
  Host.Project = P2;
  TLoadGraphCell* cell = AddCell();
  const int zero = ZeroY(cell);
  // Clear of the line and its shadow: rows 3 px under the top of the step down to the zero line.
  const int hatchX0 = X(Mar(12)) + 5, hatchX1 = X(Mar(14)) - 5;
  QImage image = Render(cell);
  EXPECT_GT(Colours(image, hatchX0, hatchX1, zero - OneUnit + 4, zero).size(), 1u) << "B of P2: the hatch";
  EXPECT_EQ(Colours(image, X(Mar(10)) + 5, X(Mar(12)) - 5, zero - HalfUnit + 4, zero), std::set<QRgb>{Fill})
      << "A alone: solid";

  Host.Project = NewProject(3, u"P3");
  Cells->ProjectChanged();
  image = Render(cell);
  EXPECT_EQ(Colours(image, hatchX0, hatchX1, zero - OneUnit + 4, zero), std::set<QRgb>{Fill}) << "another project";
  Host.Project = nullptr;
  Cells->ProjectChanged();
  image = Render(cell);
  EXPECT_EQ(Colours(image, hatchX0, hatchX1, zero - OneUnit + 4, zero), std::set<QRgb>{Fill}) << "no project";
}

TEST_F(LoadGraph, AStyleWithoutBackgroundColourFillsNothing) {
  Host.Project = P2;
  UseSheet(u"graph { background-color: White; } line { pen-color: #000080; }");
  TLoadGraphCell* cell = AddCell();
  const QImage image = Render(cell);
  const int zero = ZeroY(cell);
  // Right of the unit labels ("0" on the zero line) the steps are not filled.
  EXPECT_EQ(Colours(image, X(Mar(10)) + 40, X(Mar(14)) - 5, zero - HalfUnit + 3, zero), std::set<QRgb>{White});
  EXPECT_EQ(image.pixel(X(Mar(11)), zero - HalfUnit), 0xFF000080u) << "the line itself";
}

TEST_F(LoadGraph, TheShadowIsDrawnOnlyWhenItsColourIsSet) {
  const auto shadowRows = [&](TLoadGraphCell* cell) {
    const QImage image = Render(cell);
    const int zero = ZeroY(cell);
    // The fill covers the shadows of the steps above the zero line; the 2-px shadow of the
    // line at 0 units after 03-14 lies 2 px below it.
    return Colours(image, X(Mar(15)), X(Mar(16)), zero + 1, zero + 4).count(Shadow);
  };
  EXPECT_EQ(shadowRows(AddCell()), 1u);
  UseSheet(u"graph { background-color: White; } line { pen-color: #000080; background-color: #FFC0C0; }");
  EXPECT_EQ(shadowRows(AddCell()), 0u);
}

TEST_F(LoadGraph, TheToolTipIsTheDateAndTheTextsOfTheTasksThere) {
  P1->set_Status(StatusCode::Released);
  SetMakeSpan(A, Mar(10, 10), Mar(13));
  SetMakeSpan(B, Mar(12, 8), Mar(14));
  Host.Project = P1;
  TLoadGraphCell* cell = AddCell();
  const int x = X(Mar(12, 12));
  const auto text = [&](const Ref<ITask>& task, int32_t show) {
    return TResourceLoadCells::GetTaskDescription(task, Scheduler, TaskShow(show)).ToUtf8();
  };
  Host.Mode = OperationMode(2);
  EXPECT_EQ(cell->ToolTipAt(x).ToUtf8(),
            "Friday, March 12, 2010 12:00\r\n" + text(A, 2) + "\r\n" + text(B, 1))
      << "the window's own project is described as released in mode 2";
  Host.Mode = OperationMode(0);
  EXPECT_EQ(cell->ToolTipAt(x).ToUtf8(), "Friday, March 12, 2010 12:00\r\n" + text(A, 1) + "\r\n" + text(B, 1));
  EXPECT_EQ(cell->ToolTipAt(X(Mar(15))).ToUtf8(), "Monday, March 15, 2010 0:00") << "a step without tasks";
}

TEST_F(LoadGraph, ADoubleClickShowsTheTasksOfThePointByStart) {
  TLoadGraphCell* cell = AddCell();
  std::vector<std::string> shown;
  int calls = 0;
  Cells->set_ShowTasks([&](const Ref<IScheduler>&, const Ref<IList>& tasks) {
    ++calls;
    for (int32_t i = 0; i < tasks->Count(); ++i)
      shown.push_back(Query<ICCRTask>(tasks->get_Item(i).ToInterface())->get_Task()->get_Description().ToUtf8());
  });
  cell->DoubleClickAt(X(Mar(13)));
  EXPECT_EQ(shown, (std::vector<std::string>{"A", "B"}));
  cell->DoubleClickAt(X(Mar(15)));
  EXPECT_EQ(calls, 1) << "a point without tasks ignores the double click";
  // The graph's own double click: press and release, then a double-click press and its release.
  shown.clear();
  QWidget* view = cell->Graph()->viewport();
  const QPoint at(X(Mar(11)), 60);
  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(shown, (std::vector<std::string>{"A"}));
}

}  // namespace
}  // namespace zelqo
