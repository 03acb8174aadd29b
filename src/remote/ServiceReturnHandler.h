// IServiceReturnHandler: what the object registered for the service's pushed updates (the
// master data module) may also answer, to hear that the service answers again after it was
// out of reach (the event receiver's polls went unanswered): the moment to send what waited
// for it. Called on the GUI thread, never while a service call or a merge runs.
#pragma once

#include "framework/system/BaseInterface.h"

namespace zelqo {

class IServiceReturnHandler : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{E3A95C17-48B2-4D6E-9F01-7B5C2D84A6F9}");

  virtual void ServiceAnswersAgain() = 0;

 protected:
  ~IServiceReturnHandler() = default;
};

}  // namespace zelqo
