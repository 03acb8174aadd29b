// What the cells' tests share: a host that stands in for the resource-load window (its time
// scale, statistics, project, mode, scheduler, horizon, view, cell box and sheet are plain
// fields), a clock at Wed 2010-03-10 07:00, the status names, a time scale with a day band of
// 100-px cells starting at 2010-03-10, projects "P1" and "P2", tasks and load profiles.
//
// Test code only.
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <vector>

#include "app/modules/DisplayNames.h"
#include "app/windows/resourceload/cells/ResourceLoadCells.h"
#include "css/TStylesheet.h"
#include "data/IDataModel.h"
#include "framework/collections/CArrayList.h"
#include "framework/testing/FixedClock.h"
#include "projectmodel/Factory.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "scheduler/ccr/TCCRProfile.h"
#include "scheduler/core/TScheduler.h"
#include "scheduler/core/TTaskScheduleInformation.h"
#include "timebar/TTimebar.h"
#include "timebar/TTimescale.h"
#include "timebar/TTimescaleBand.h"
#include "timebar/TTimebarConfiguration.h"

namespace zelqo::testing {

// A moment in March 2010: Mar(10, 8, 30) is 10 March, 08:30. Hours and minutes are added as ticks,
// so Mar(10, 24) would be the same as Mar(11).
inline CDateTime Mar(int32_t day, int32_t hour = 0, int32_t minute = 0) {
  return CDateTime::Create(2010, 3, day).AddTicks(hour * CTimeSpan::TicksPerHour + minute * CTimeSpan::TicksPerMinute);
}

// Each override returns the field of the same purpose, so a test changes what the cells see by
// assigning to a field, before or after the cells are built. The two raw pointers are borrowed; in
// CellFixture they belong to the window.
class CellHost : public IResourceLoadCellHost {
 public:
  TTimebar* CellTimebar() override { return Timebar; }
  Ref<IList> CachedStatistics() override { return Statistics; }
  Ref<IProject> CellProject() override { return Project; }
  OperationMode CellOperationMode() override { return Mode; }
  Ref<IScheduler> ProfilerScheduler() override { return Scheduler; }
  TimeInterval CellHorizon() override { return Horizon; }
  ResourceLoadView CellView() override { return View; }
  QWidget* CellBox() override { return Box; }
  Ref<ICSSStyleParser> MainStyleSheet() override { return Sheet; }

  TTimebar* Timebar = nullptr;
  // Null until the first AddStatistics, so a test can also run with no list at all.
  Ref<IList> Statistics;
  Ref<IProject> Project;
  OperationMode Mode{0};
  Ref<IScheduler> Scheduler;
  TimeInterval Horizon;
  ResourceLoadView View = ResourceLoadView::ResourceLoad;
  QWidget* Box = nullptr;
  Ref<ICSSStyleParser> Sheet;
};

// Builds the complete surroundings anew for each test. The order matters in both directions: the
// host's fields are filled before the cells are made, and the cells go before the window they were
// made on.
class CellFixture : public ::testing::Test {
 protected:
  // Installed takes Clock, so Clock must stay declared before it; members are initialised in the
  // order of their declaration, not of this list.
  CellFixture() : Clock(Mar(10, 7), CTimeSpan(int64_t{0})), Installed(Clock), Configuration(nullptr) {}

  void SetUp() override {
    // Paired with ReleaseDisplayNames in TearDown.
    BuildDisplayNames();
    P1 = NewProject(1, u"P1");
    P2 = NewProject(2, u"P2");
    Scheduler = MakeRef<TScheduler>();
    Host.Scheduler = Scheduler;
    // Seven days, with the end at the start of 17 March. AddStatistics evaluates profiles over
    // this same interval.
    Host.Horizon = TimeInterval::Create(Mar(10), Mar(17));

    Ref<ITimescale> scale = MakeRef<TTimescale>();
    Ref<ITimescaleBand> band = MakeRef<TTimescaleBand>();
    band->set_Scale(Scale_Day);
    band->set_Height(20);
    band->set_CellWidth(PixelsPerDay);
    scale->get_Bands()->Add(CObject(band));
    Configuration.get_Scales()->Add(CObject(scale));
    Window = std::make_unique<QWidget>();
    // At 100 pixels a day from 10 March, 800 pixels show eight days, which covers the horizon of
    // seven.
    Window->resize(800, 400);
    auto* layout = new QVBoxLayout(Window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Timebar = new TTimebar(Window.get());
    Timebar->setFixedHeight(20);
    layout->addWidget(Timebar);
    Box = new QWidget(Window.get());
    auto* cells = new QVBoxLayout(Box);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setSpacing(0);
    // The stretch takes up the free height, so widgets inserted before it stay packed at the top.
    cells->addStretch(1);
    layout->addWidget(Box, 1);
    Window->show();
    // A failure here leaves SetUp early. The test body is then skipped but TearDown still runs, so
    // it has to cope with Cells being null, which reset does.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    Timebar->set_Configuration(&Configuration);
    Timebar->set_ScaleIndex(0);
    Timebar->set_Date(Mar(10));
    Host.Timebar = Timebar;
    Host.Box = Box;
    UseSheet(DefaultSheet);
    // Comes last, when the time scale, box and sheet are in the host.
    Cells = std::make_unique<TResourceLoadCells>(Host, Window.get());
  }

  void TearDown() override {
    // The cells go while the window and the host still exist. Deleting the window then deletes
    // Timebar and Box, its children, so neither pointer may be used afterwards. Configuration is a
    // member and outlives the time scale that was given its address.
    Cells.reset();
    Window.reset();
    ReleaseDisplayNames();
  }

  // Can be called again within a test to change the styles. The fixture keeps the stylesheet
  // itself, since the host is given just its parser.
  void UseSheet(const char16_t* css) {
    Sheet = std::make_unique<TStylesheet>(nullptr);
    Sheet->set_CssString(CString(css));
    Host.Sheet = Sheet->get_CssParser();
  }

  Ref<IProject> NewProject(int64_t id, const char16_t* name) {
    Ref<IProject> project = Factory::Instance()->CreateProject(CObject(id));
    project->set_Description(CString(name));
    // Released, so that a task's own status counts unless a test puts the project back to
    // Scheduling.
    project->set_Status(StatusCode::Released);
    return project;
  }

  Ref<ITask> NewTask(const Ref<IProject>& project, int64_t id, const char16_t* name, const CDateTime& start,
                     const CDateTime& stop) {
    Ref<ITask> task = Factory::Instance()->CreateTask(CObject(id), project);
    task->set_Description(CString(name));
    task->set_Start(start);
    task->set_Stop(stop);
    Query<IDataModel>(project)->Add(CObject(task), CObject(), InsertPosition(2));
    return task;
  }

  // The scheduler's make span for the task.
  void SetMakeSpan(const Ref<ITask>& task, const CDateTime& start, const CDateTime& stop) {
    Ref<TTaskScheduleInformation> information = MakeRef<TTaskScheduleInformation>(CObject(task));
    information->set_MakeSpan(TimeInterval::Create(start, stop));
    // The entry is keyed by the task. The information is converted to its interface before it is
    // boxed, so the object holds an ITaskScheduleInformation and not the concrete class.
    Scheduler->get_ScheduleData()->Add(CObject(task), CObject(Ref<ITaskScheduleInformation>(information)));
  }

  // A profile of a resource with the loads (task, from, to, load factor) added in order.
  struct Load {
    Ref<ITask> Task;
    CDateTime From;
    CDateTime To;
    // Share of the time from From to To that is work: 0.5 over eight hours makes four hours.
    double Factor;
  };
  Ref<ICCRProfile> NewProfile(const std::vector<Load>& loads) {
    Ref<IResource> resource = Factory::Instance()->CreateResource(CObject(int64_t{900}));
    resource->set_Description(CString(u"Lathe 1"));
    Ref<IAvailabilityProfile> availability = MakeRef<AvailabilityProfile>(1.0);
    Ref<ICCRProfile> profile = MakeRef<TCCRProfile>(Ref<IBaseInterface>(resource), availability);
    for (const Load& load : loads) {
      // The window is passed whole and the work as its share by Factor; the cast drops a fraction
      // of a tick.
      const CTimeSpan window = load.To - load.From;
      profile->AddTask(load.Task, TimeInterval::Create(load.From, load.To), window,
                       CTimeSpan(static_cast<int64_t>(window.Ticks() * load.Factor)), ScheduleResult());
    }
    return profile;
  }

  // One statistics item in the host's list, for the whole horizon.
  Ref<IProfileStatistics> AddStatistics(const Ref<ICCRProfile>& profile) {
    Ref<IProfileStatistics> statistics = profile->Statistics(Host.Horizon);
    // The list is made on first use and then shared, so repeated calls append in order.
    if (!Host.Statistics) Host.Statistics = MakeRef<CArrayList>();
    Host.Statistics->Add(CObject(statistics));
    return statistics;
  }

  static constexpr int32_t PixelsPerDay = 100;
  static constexpr const char16_t* DefaultSheet =
      u"graph { background-color: White; }"
      u"xax { pen-color: black; }"
      u"line { pen-color: #000080; background-color: #FFC0C0; shadow: #808080 2 2; }";

  // Must stay before Installed: members are destroyed in reverse order, so the clock is still
  // there when Installed goes.
  FixedClock Clock;
  ScopedClock Installed;
  TTimebarConfiguration Configuration;
  Ref<IProject> P1;
  Ref<IProject> P2;
  // Kept as the concrete type, through which the tests reach the schedule data; the host gets the
  // same object as an IScheduler.
  Ref<TScheduler> Scheduler;
  std::unique_ptr<TStylesheet> Sheet;
  std::unique_ptr<QWidget> Window;
  TTimebar* Timebar = nullptr;
  QWidget* Box = nullptr;
  CellHost Host;
  std::unique_ptr<TResourceLoadCells> Cells;
};

}  // namespace zelqo::testing
