#include "service/ops/RefusalLog.h"

#include <iostream>

namespace zelqo::service {

std::string RefusedObject::Line() const { return "refused " + Kind + " " + std::to_string(Id) + ": " + Reason; }

void RefusalLog::Record(const RefusedObject& refusal) {
  std::lock_guard guard(Lock_);
  // One whole line per refusal, also when batches of several sessions refuse at once.
  std::cerr << "zelqo-service: " + refusal.Line() + "\n" << std::flush;
  if (Keeping_) Kept_.push_back(refusal);
}

void RefusalLog::SetKeeping(bool on) {
  std::lock_guard guard(Lock_);
  Keeping_ = on;
}

std::vector<RefusedObject> RefusalLog::Kept() const {
  std::lock_guard guard(Lock_);
  return Kept_;
}

}  // namespace zelqo::service
