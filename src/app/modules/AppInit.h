// The application's start-up and shut-down, after the service client it stands on: the
// start-up runs RemoteStartup and installs the project-module factory through which the
// service client's LoadProjects creates one TGanttDataModule per project; the shut-down
// drops the factory and runs RemoteShutdown.
//
//   int main() {
//     AppScope app;   // RemoteStartup, the project-module factory … and back
//   }
//
// Calls are counted: only the first start-up and the matching last shut-down act. Both run
// on the main thread.
#pragma once

namespace zelqo {

void AppStartup();
void AppShutdown();

class AppScope {
 public:
  AppScope() { AppStartup(); }
  ~AppScope() { AppShutdown(); }
  AppScope(const AppScope&) = delete;
  AppScope& operator=(const AppScope&) = delete;
};

}  // namespace zelqo
