// The project window's arrangement without its window, shared by the screens of the Gantt
// chart and of printing: the main window's day scale over the Gantt chart with the four
// templates of the project window, its green current-time marker, project dates with the
// outside shading, and rows of its own heights, on a small generated project with
// summaries, milestones, constraint markers, actual bars and one collapsed summary. It holds
// the model, the configuration and the sheet its controls show.
#pragma once

#include <QWidget>

#include "css/TStylesheet.h"
#include "data/testing/SmallTree.h"
#include "framework/testing/FixedClock.h"
#include "gantt/TGanttControl.h"
#include "timebar/TTimebarConfiguration.h"

namespace zelqo::screens {

class GanttWindow : public QWidget {
 public:
  GanttWindow();
  ~GanttWindow() override;

  TGanttControl* Chart() const noexcept { return Chart_; }
  TTimebar* Timebar() const noexcept { return Timebar_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Task(const char16_t* name, const char16_t* parent, int32_t start, int32_t stop);
  void Expand(const char16_t* name);
  void Fill();

  Ref<testing::MapModel> Model_ = MakeRef<testing::MapModel>();
  TTimebarConfiguration Configuration_;
  TStylesheet Sheet_;
  FixedClock Clock_;
  ScopedClock Installed_;
  TGanttControl* Chart_ = nullptr;
  TTimebar* Timebar_ = nullptr;
};

}  // namespace zelqo::screens
