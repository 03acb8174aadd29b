#pragma once

#include "framework/system/Exception.h"

namespace zelqo {

// Errors of the data model: a plain message.
class EDataModelException : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace zelqo
