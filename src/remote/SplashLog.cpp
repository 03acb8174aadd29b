/*
 * Keeps the installed log in a process-wide reference and forwards lines to it, dropping them when
 * there is none.
 */
#include "remote/SplashLog.h"

#include "framework/threading/ProcessWideReference.h"

namespace zelqo {

namespace {

ProcessWideReference<ISplashLog> Log_;

}  // namespace

Ref<ISplashLog> SplashLog() { return Log_.Get(); }

void SetSplashLog(const Ref<ISplashLog>& log) { Log_.Set(log); }

void AddSplashMessage(const CString& text) {
  // The local reference keeps the log alive during the call, even if another thread replaces it.
  if (Ref<ISplashLog> log = SplashLog()) log->AddMessage(text);
}

void AppendSplashMessage(const CString& text) {
  if (Ref<ISplashLog> log = SplashLog()) log->AppendMessage(text);
}

}  // namespace zelqo
