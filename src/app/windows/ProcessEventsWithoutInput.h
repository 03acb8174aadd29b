// ProcessEventsWithoutInput: the pump of the GUI thread's long steps (EventPumpScope, the
// import's ProcessMessages): Qt's pending paints, timers and posted calls, but no clicks or
// keys, so that the windows repaint and no second command starts inside the step.
#pragma once

#include <QCoreApplication>
#include <QEventLoop>

namespace zelqo {

inline void ProcessEventsWithoutInput() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

}  // namespace zelqo
