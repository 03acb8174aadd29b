// ISplashLog: where start-up progress lines go (the splash window fills it at start-up;
// tests install a recorder). A process-wide reference, none by default: then the lines go
// nowhere.
//
//   AddSplashMessage(u"Autodetecting proxy: ");   // a new line
//   AppendSplashMessage(u"no proxy in use");       // added to the last line
//
// Thread rules: the reference may be set and read from any thread; the log itself is called
// on the thread that writes the line. The service client's shut-down drops it.
#pragma once

#include "framework/system/BaseInterface.h"
#include "framework/system/CString.h"

namespace zelqo {

class ISplashLog : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{74529D47-2335-4C6E-B8BA-8FD8E637049C}");

  // Starts a new line with text.
  virtual void AddMessage(const CString& text) = 0;
  // Adds text to the last line.
  virtual void AppendMessage(const CString& text) = 0;

 protected:
  ~ISplashLog() = default;
};

Ref<ISplashLog> SplashLog();
// Counted; null removes the installed log.
void SetSplashLog(const Ref<ISplashLog>& log);

void AddSplashMessage(const CString& text);
void AppendSplashMessage(const CString& text);

}  // namespace zelqo
