// What the chart benchmarks share: Qt started offscreen with the drawing layer and the
// charts, a chart that counts the rows it makes, the generated projects and the template that
// repeats leaf bars on collapsed summaries.
//
// Outline of a generated project: groups of one top-level summary over five collapsed
// summaries of ten leaves each (56 tasks), dated so that about 500 bars are in view; actual
// dates on the first half of each run of leaves, a constraint date on every third leaf.
//
// Benchmark code only.
#pragma once

#include <QApplication>
#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "../scheduling/ProjectBuilder.h"
#include "data/IDataModel.h"
#include "data/TDataModelView.h"
#include "drawing/DrawingInit.h"
#include "gantt/TGanttControl.h"
#include "gantt/TGanttbarTemplate.h"
#include "timebar/ChartsInit.h"

namespace zelqo::chartbench {

inline constexpr int32_t kSummaries = 5;
inline constexpr int32_t kLeaves = 10;
inline constexpr int32_t kGroupTasks = 1 + kSummaries * (1 + kLeaves);

inline const CDateTime kStart = CDateTime::Create(2010, 3, 1);

inline CDateTime Day(int32_t day) { return kStart.AddDays(day); }

inline void StartGui() {
  // Both live until the process ends: Qt must not be torn down by static destructors.
  static QApplication* app = nullptr;
  if (app) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bench_charts";
  static char* argv[] = {name, nullptr};
  app = new QApplication(argc, argv);
  static DrawingScope* drawing = new DrawingScope();
  (void)drawing;
  ChartsStartup();
}

// Counts the rows the chart makes.
class CountingChart : public TGanttControl {
 public:
  Ref<IGanttRow> CreateRow(const Ref<IDataRowView>& viewRow, int32_t index) override {
    ++RowsMade;
    return TGanttControl::CreateRow(viewRow, index);
  }
  using TGanttControl::OnVScroll;
  int64_t RowsMade = 0;
};

// A project of about tasks tasks in whole groups; only the top-level summaries are expanded.
struct GeneratedProject {
  explicit GeneratedProject(int32_t tasks) : Builder(kStart) {
    const int32_t groups = (tasks + kGroupTasks - 1) / kGroupTasks;
    for (int32_t g = 0; g < groups; ++g) {
      const int32_t offset = g % 10;
      Dated(Builder.AddTask(CTimeSpan(), 0), offset, offset + 2 * kLeaves);
      for (int32_t s = 0; s < kSummaries; ++s) {
        Dated(Builder.AddTask(CTimeSpan(), 1), offset, offset + 2 * kLeaves);
        for (int32_t l = 0; l < kLeaves; ++l) {
          Ref<ITask> leaf = Builder.AddTask(CTimeSpan(), 2);
          const int32_t start = offset + 2 * l;
          Dated(leaf, start, start + 2);
          if (l < kLeaves / 2) {
            leaf->set_ActualStart(Day(start));
            leaf->set_ActualStop(Day(start + 1));
          }
          if (l % 3 == 0) leaf->set_ConstraintDate(Day(start));
        }
      }
    }
    Model = Query<IDataModel>(Builder.Project());
    View = Model->get_DefaultView();
    Ref<IRowList> rows = Model->get_Rows();
    for (int32_t i = 0; i < rows->Count(); i += kGroupTasks)
      View->SetRowProperties(rows->get_Row(i).get(), MakeRef<TRowProperties>(RowFlags{RowFlag_Expanded}));
  }

  // perTen dependencies per ten tasks, the four relations in turn: nine in ten between tasks
  // at most near rows apart, the rest at most far rows apart; a pair is linked once. A fixed
  // seed links the same tasks in every run.
  void LinkTasks(int32_t perTen, int32_t near, int32_t far) {
    Ref<IRowList> rows = Model->get_Rows();
    const int32_t count = rows->Count();
    std::mt19937 random(12345);
    std::set<std::pair<int32_t, int32_t>> linked;
    for (int32_t i = 0; i < count * perTen / 10; ++i) {
      const int32_t reach = i % 10 == 9 ? far : near;
      const int32_t from = static_cast<int32_t>(random() % static_cast<uint32_t>(count));
      int32_t to = from + 1 + static_cast<int32_t>(random() % static_cast<uint32_t>(reach));
      if (to >= count) to = from - (to - count) - 1;
      if (to < 0 || to == from || !linked.insert({std::min(from, to), std::max(from, to)}).second) continue;
      Builder.Link(TaskAt(rows, from), TaskAt(rows, to), DependencyType::FromInteger(i % 4));
    }
  }

  static void Dated(const Ref<ITask>& task, int32_t start, int32_t stop) {
    task->set_Start(Day(start));
    task->set_Stop(Day(stop));
  }
  static Ref<ITask> TaskAt(const Ref<IRowList>& rows, int32_t index) {
    return Query<ITask>(rows->get_Row(index)->get_Data().ToInterface());
  }

  bench::ProjectBuilder Builder;
  Ref<IDataModel> Model;
  Ref<IDataModelView> View;
};

// A task bar repeated on collapsed summaries; lines attach to it when attachLines.
inline Ref<IGanttbarTemplate> RepeatTemplate(bool attachLines) {
  Ref<IGanttbarTemplate> repeat = MakeRef<TGanttbarTemplate>();
  repeat->set_Name(CString(u"Repeated task bar"));
  repeat->set_StartField(CString(u"Start"));
  repeat->set_StopField(CString(u"Stop"));
  repeat->get_Css()->set_CssClass(CString(u"taskbar"));
  if (attachLines) repeat->set_Options(GanttbarOptions{GanttbarOption_AttachPredecessorLines});
  repeat->set_BarRepeat(BarRepeatFlags{BarRepeat_OnCollapsedParent});
  return repeat;
}

struct GuiStarted {
  GuiStarted() { StartGui(); }
};

}  // namespace zelqo::chartbench
