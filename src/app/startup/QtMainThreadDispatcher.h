// QtMainThreadDispatcher: the desktop program's IMainThreadDispatcher. Work posted from any
// thread is queued to the QApplication's event loop and runs on the GUI thread, in posting
// order.
//
//   Ref<IMainThreadDispatcher> dispatcher = MakeRef<QtMainThreadDispatcher>();
//   dispatcher->Post([] { ... });   // runs when the GUI thread processes its events
//
// Needs a QApplication for as long as work may be posted; work posted after it is gone is
// dropped.
#pragma once

#include "remote/channel/MainThreadDispatcher.h"

namespace zelqo {

class QtMainThreadDispatcher : public Implements<TBaseInterfacedObject, IMainThreadDispatcher> {
 public:
  void Post(std::function<void()> work) override;
  void RunAside(const std::function<void()>& work) override;
};

}  // namespace zelqo
