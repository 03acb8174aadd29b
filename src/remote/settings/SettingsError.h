// ESettingsError: the settings store could not do what was asked (a value too long for its
// setting, a settings or key file that cannot be written). The message names the setting or
// the file, never a value.
#pragma once

#include "framework/system/Exception.h"

namespace zelqo {

class ESettingsError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace zelqo
