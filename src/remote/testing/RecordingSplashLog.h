// A splash log for tests: collects the lines (AddMessage starts one, AppendMessage adds to
// the last) and calls OnAdd with each new line's text, so a test can act at a given step.
// Installed for the life of a RecordingSplashLogScope.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "remote/SplashLog.h"

namespace zelqo::testing {

class RecordingSplashLog : public Implements<TBaseInterfacedObject, ISplashLog> {
 public:
  void AddMessage(const CString& text) override {
    Lines.push_back(text.ToUtf8());
    if (OnAdd) OnAdd(Lines.back());
  }
  void AppendMessage(const CString& text) override {
    if (Lines.empty()) Lines.emplace_back();
    Lines.back() += text.ToUtf8();
  }

  std::vector<std::string> Lines;
  std::function<void(const std::string& line)> OnAdd;
};

class RecordingSplashLogScope {
 public:
  RecordingSplashLogScope() : Log(MakeRef<RecordingSplashLog>()) { SetSplashLog(Log); }
  ~RecordingSplashLogScope() { SetSplashLog(nullptr); }
  RecordingSplashLogScope(const RecordingSplashLogScope&) = delete;
  RecordingSplashLogScope& operator=(const RecordingSplashLogScope&) = delete;

  Ref<RecordingSplashLog> Log;
};

}  // namespace zelqo::testing
