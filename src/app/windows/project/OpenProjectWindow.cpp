#include "app/windows/project/OpenProjectWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

#include "app/modules/ServerEventHoldScope.h"
#include "app/modules/TdmMaster.h"
#include "app/windows/ProcessEventsWithoutInput.h"
#include "app/windows/main/TMainForm.h"
#include "app/windows/project/OwnedWindow.h"
#include "app/windows/project/TfrmDockHost.h"
#include "app/windows/project/TfrmDockableGantt.h"
#include "framework/system/CException.h"
#include "framework/system/FreedHeap.h"
#include "framework/threading/EventPump.h"

namespace zelqo {

namespace {

// The windows being opened, by project: an event handled inside an open may ask for the same
// project again, which must not read it a second time into the module being filled.
struct OpeningWindow {
  CObject ProjectID;
  TfrmDockHost* Host;
};
std::vector<OpeningWindow> Opening;

TfrmDockHost* WindowBeingOpened(const CObject& projectID) {
  for (const OpeningWindow& window : Opening)
    if (window.ProjectID == projectID) return window.Host;
  return nullptr;
}

class OpeningScope {
 public:
  OpeningScope(const CObject& projectID, TfrmDockHost* host) : Host_(host) { Opening.push_back({projectID, host}); }
  ~OpeningScope() {
    std::erase_if(Opening, [this](const OpeningWindow& window) { return window.Host == Host_; });
  }
  OpeningScope(const OpeningScope&) = delete;
  OpeningScope& operator=(const OpeningScope&) = delete;

 private:
  TfrmDockHost* Host_;
};

// Holds back a close asked for while the window opens (by an event handled inside the open):
// the window closes once it has opened, not half made.
class CloseAfterOpen : public QObject {
 public:
  bool Asked = false;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::Close) return false;
    Asked = true;
    e->ignore();
    return true;
  }
};

// The main window's progress while a project opens: reading the service's answer and making
// the rows, each step's share done ("loading"), hidden when the open ends. Without it the
// screen stood still for seconds at 50,000 tasks before the window appeared.
class OpenProgress {
 public:
  explicit OpenProgress(EventPumpScope& pumping) {
    if (!MainForm()) return;
    pumping.set_Progress([](int32_t position, int32_t count) {
      TMainForm* main = MainForm();
      if (!main) return;
      main->SetProgressPhase(CString(u"loading"));
      main->SetProgress(static_cast<int32_t>(std::min<int64_t>(int64_t{position} * 100 / count, 100)));
    });
  }
  ~OpenProgress() {
    if (TMainForm* main = MainForm()) main->SetProgress(-1);
  }
  OpenProgress(const OpenProgress&) = delete;
  OpenProgress& operator=(const OpenProgress&) = delete;
};

}  // namespace

TfrmDockHost* OpenProjectWindow(const CObject& projectID, platform::TComponent* application,
                                EventPumpScope::Interval eventInterval) {
  if (TfrmDockHost* opening = WindowBeingOpened(projectID)) return opening;
  auto host = std::make_unique<TfrmDockHost>();
  auto* gantt = new TfrmDockableGantt(host.get());
  host->DockForm(gantt);
  Ref<TGanttDataModule> module = dmMaster()->DataModuleOf(projectID);
  if (!module) throw ArgumentException(CString(u"The space has no project with that ID."));
  HeapOnHugePagesAgain();
  {
    OpeningScope opening(projectID, host.get());
    CloseAfterOpen closeAfterOpen;
    host->installEventFilter(&closeAfterOpen);
    // No push merges into the project while its rows are made; the windows repaint meanwhile.
    ServerEventHoldScope hold;
    EventPumpScope pumping(ProcessEventsWithoutInput, eventInterval);
    OpenProgress progress(pumping);
    module->Load();
    gantt->set_GanttData(module);
    gantt->MakeRows();
    host->removeEventFilter(&closeAfterOpen);
    if (closeAfterOpen.Asked) {
      // Closed as the user closes it: the module unloads, the window goes later.
      TfrmDockHost* closed = host.release();
      if (!closed->close()) delete closed;
      return nullptr;
    }
  }
  gantt->show();
  // Once the window has its size: the chart opens where the project starts, unless no task
  // shows there (a project scheduled back from its end, released far after its start).
  QTimer::singleShot(0, gantt, [gantt] {
    if (gantt->get_GanttData()) gantt->BringTasksIntoView();
  });
  TfrmDockHost* window = host.release();
  // Once the window and its rows have gone (its project unloaded when it closed), the heap
  // gives back what they held.
  QObject::connect(window, &QObject::destroyed, QCoreApplication::instance(),
                   [] { QTimer::singleShot(0, QCoreApplication::instance(), [] { ReturnFreedHeap(); }); });
  if (application) new TOwnedWindow(application, window);
  TMainForm* main = MainForm();
  if (!main) {
    window->show();
    return window;
  }
  QMdiSubWindow* child = main->AddChild(window);
  // The Gantt window's activation is its MDI child's; the first one came with AddChild.
  QObject::connect(child, &QMdiSubWindow::aboutToActivate, gantt, &TfrmDockableGantt::FormActivate);
  if (main->MdiArea->activeSubWindow() == child) gantt->FormActivate();
  return window;
}

}  // namespace zelqo
