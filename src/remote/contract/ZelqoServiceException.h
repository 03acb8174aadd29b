// ZelqoServiceException: the exception the service reports by this name; an exception answer
// naming it is raised on the client as this class with the service's message. It carries only
// the message and, being an EROException, is caught with the remoting layer's other errors.
#pragma once

#include "remote/contract/remoting/EROException.h"

namespace zelqo::contract {

class ZelqoServiceException : public EROException {
 public:
  using EROException::EROException;
};

}  // namespace zelqo::contract
