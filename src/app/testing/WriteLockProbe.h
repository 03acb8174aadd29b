// Whether the GUI thread holds the master data module's write lock at a given moment, asked
// as the resource-load run asks: a reader on another thread tries the read lock, which it
// cannot have while the GUI thread writes. ProjectChangeProbe asks at every change a project
// data module reports (its ProjectChanged, raised inside the change), so a test shows that
// each change of a loaded project holds the lock.
//
//   testing::ProjectChangeProbe probe(*module, *master);
//   ... an edit ...
//   EXPECT_GT(probe.Changes, 0);
//   EXPECT_EQ(probe.Unlocked, 0);
//
// GUI thread only (the reader is a thread of its own, joined before the answer).
#pragma once

#include <thread>

#include "app/modules/TGanttDataModule.h"
#include "app/modules/TdmMaster.h"

namespace zelqo::testing {

// True while another thread could not start reading.
inline bool ReaderWouldWait(TdmMaster& master) {
  bool entered = false;
  std::thread reader([&] {
    entered = master.TryBeginRead();
    if (entered) master.EndRead();
  });
  reader.join();
  return !entered;
}

class ProjectChangeProbe {
 public:
  ProjectChangeProbe(TGanttDataModule& module, TdmMaster& master) : Module_(module), Master_(master) {
    Module_.ProjectChanged()->Add(Handler());
  }
  ~ProjectChangeProbe() { Module_.ProjectChanged()->Remove(Handler()); }
  ProjectChangeProbe(const ProjectChangeProbe&) = delete;
  ProjectChangeProbe& operator=(const ProjectChangeProbe&) = delete;

  int Changes = 0;
  // Changes during which a reader could have read the project.
  int Unlocked = 0;

 private:
  EventHandlerProc Handler() { return EventHandlerProc::Of<&ProjectChangeProbe::Changed>(this); }
  void Changed(TObject*, EventArgs*) {
    ++Changes;
    if (!ReaderWouldWait(Master_)) ++Unlocked;
  }

  TGanttDataModule& Module_;
  TdmMaster& Master_;
};

}  // namespace zelqo::testing
