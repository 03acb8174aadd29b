// One process-wide interface reference that any thread may set and read: the seams through
// which the application hands the service client and its data modules their windows
// (prompt, settings page, project modules, shell) and the references the Parts name as
// process-wide (the service client, the master data module).
//
//   ProcessWideReference<IUserPrompt> Prompt_;   // at namespace scope in one source file
//   Prompt_.Set(prompt);  Ref<IUserPrompt> p = Prompt_.Get();
#pragma once

#include <mutex>
#include <utility>

#include "framework/system/Ref.h"

namespace zelqo {

template <class I>
class ProcessWideReference {
 public:
  Ref<I> Get() {
    std::lock_guard<std::mutex> guard(Lock_);
    return Value_;
  }

  void Set(const Ref<I>& value) {
    Ref<I> previous;
    {
      std::lock_guard<std::mutex> guard(Lock_);
      previous = std::exchange(Value_, value);
    }
    // previous is released outside the lock: its destructor may read the reference again.
  }

 private:
  std::mutex Lock_;
  Ref<I> Value_;
};

}  // namespace zelqo
