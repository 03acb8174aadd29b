#include "app/windows/resourceload/TStatisticsBar.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "app/windows/resourceload/PeakLoadAverageLoadComparer.h"
#include "framework/collections/generic/CList.h"

namespace zelqo {
namespace {

TEST(StatisticsBar, ShowsTheRunsTotalsAndTheErrorCountInRedOnlyWithMessages) {
  TStatisticsBar bar(nullptr);
  // The three counts differ, so a value written to the wrong label would fail the test.
  bar.Show({12, 3, 17, CTimeSpan::Create(8, 30, 0), 0, 0});
  EXPECT_EQ(bar.lblTasks->text(), QStringLiteral("12"));
  EXPECT_EQ(bar.lblIgnored->text(), QStringLiteral("3"));
  EXPECT_EQ(bar.lblResourceAssignments->text(), QStringLiteral("17"));
  EXPECT_EQ(bar.lblTotalWork->text(), QStringLiteral("8H 30M"));
  // "Errors: 1" opened a list of one warning: the warnings are named beside the errors.
  const struct {
    int32_t Errors, Warnings;
    QString Text;
    QColor Colour;
    bool Emphasised;
  } cases[] = {{0, 0, "0", Qt::black, false},          {3, 0, "3", Qt::red, true},
               {0, 1, "0 (1 warning)", Qt::red, true}, {2, 4, "2 (4 warnings)", Qt::red, true},
               {0, 0, "0", Qt::black, false}};
  // One bar goes through all the cases in order. The last, without messages, follows 2 errors with
  // 4 warnings, so it proves that red, bold and underline are removed again.
  for (const auto& c : cases) {
    bar.Show({0, 0, 0, CTimeSpan(), c.Errors, c.Warnings});
    EXPECT_EQ(bar.lblErrors->text(), c.Text);
    EXPECT_EQ(bar.lblErrors->palette().color(QPalette::WindowText), c.Colour) << c.Errors;
    EXPECT_EQ(bar.lblErrors->font().bold(), c.Emphasised);
    EXPECT_EQ(bar.lblErrors->font().underline(), c.Emphasised);
  }
}

// Statistics of which only the two loads count.
class Loads : public Implements<TBaseInterfacedObject, IProfileStatistics> {
 public:
  Loads(double peak, double average) : Peak_(peak), Average_(average) {}
  double get_AverageLoad() override { return Average_; }
  double get_PeakLoad() override { return Peak_; }
  Ref<List<Ref<ITask>>> get_LateTasks() override { return nullptr; }
  TimeInterval get_PeakLoadInterval() override { return {}; }
  TimeInterval get_Period() override { return {}; }
  Ref<ICCRProfile> get_Profile() override { return nullptr; }
  Ref<IBaseInterface> get_Resource_Or_Class() override { return nullptr; }
  Ref<List<Ref<ITask>>> get_Tasks() override { return nullptr; }
  Ref<List<Ref<ITask>>> get_TasksToComplete() override { return nullptr; }
  Ref<List<Ref<ITask>>> get_TasksToStart() override { return nullptr; }
  Ref<List<Ref<ITask>>> get_TasksInProgress() override { return nullptr; }
  CTimeSpan get_WorkHours() override { return {}; }

 private:
  double Peak_, Average_;
};

TEST(PeakLoadAverageLoadComparer, SortsByPeakThenAverageAscending) {
  auto list = MakeRef<CList<Ref<IProfileStatistics>>>();
  // The pair with the highest average, 0.9, has the lowest peak, 0.5, and must still come first,
  // so peak decides before average. The two peaks of 0.8 tie and are ordered by their averages,
  // 0.2 before 0.4.
  for (auto [peak, average] : {std::pair{0.8, 0.2}, {0.5, 0.9}, {0.8, 0.4}})
    list->Add(MakeRef<Loads>(peak, average));
  list->Sort(MakeRef<PeakLoadAverageLoadComparer>());
  std::vector<std::pair<double, double>> sorted;
  // The loads come back unchanged from the literals above, so comparing the doubles exactly is
  // sound.
  for (int32_t i = 0; i < list->Count(); ++i)
    sorted.emplace_back(list->get_Item(i)->get_PeakLoad(), list->get_Item(i)->get_AverageLoad());
  // Each cell goes on top of the ones before: the window lists (0.8, 0.4), (0.8, 0.2), (0.5, 0.9).
  EXPECT_EQ(sorted, (std::vector<std::pair<double, double>>{{0.5, 0.9}, {0.8, 0.2}, {0.8, 0.4}}));
  // Two separate objects with equal loads must compare as 0: the values count, not the identity of
  // the objects.
  EXPECT_EQ(MakeRef<PeakLoadAverageLoadComparer>()->Compare(MakeRef<Loads>(1, 1), MakeRef<Loads>(1, 1)), 0);
}

}  // namespace
}  // namespace zelqo
