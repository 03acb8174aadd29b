#include "remote/SplashLog.h"

#include <mutex>

namespace zelqo {

namespace {

std::mutex LogLock_;
Ref<ISplashLog> Log_;

}  // namespace

Ref<ISplashLog> SplashLog() {
  std::lock_guard<std::mutex> guard(LogLock_);
  return Log_;
}

void SetSplashLog(const Ref<ISplashLog>& log) {
  Ref<ISplashLog> previous;
  {
    std::lock_guard<std::mutex> guard(LogLock_);
    previous = Log_;
    Log_ = log;
  }
  // previous is released outside the lock: its destructor may write a line.
}

void AddSplashMessage(const CString& text) {
  if (Ref<ISplashLog> log = SplashLog()) log->AddMessage(text);
}

void AppendSplashMessage(const CString& text) {
  if (Ref<ISplashLog> log = SplashLog()) log->AppendMessage(text);
}

}  // namespace zelqo
