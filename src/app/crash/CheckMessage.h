// ECheckMessage: the system's own check messages, raised to tell the user what to fix
// ("Project name required"). The crash reporter shows them in a plain error box and
// neither reports nor keeps them: a report is for what the program did not expect.
//
//   if (name.IsEmpty()) throw ECheckMessage(CString(u"Project name required"));
#pragma once

#include "framework/system/Exception.h"

namespace zelqo {

class ECheckMessage : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace zelqo
