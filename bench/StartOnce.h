// The start-ups the benchmarks run once per process, before their first iteration.
#pragma once

#include "app/modules/AppInit.h"
#include "framework/FrameworkInit.h"
#include "platform/LocaleProvider.h"
#include "remote/contract/ContractRegistration.h"

namespace zelqo::bench {

// The framework with the service contract's types registered, for benchmarks of the wire.
inline void StartContractOnce() {
  static const bool once = [] {
    FrameworkStartup();
    contract::RegisterZelqoServiceLibrary();
    return true;
  }();
  (void)once;
}

// The application's types and modules, for an en-US user.
inline void StartAppOnce() {
  static const bool once = [] {
    LocaleProvider::SetUserLocaleOverride(LocaleId::EnglishUS);
    AppStartup();
    return true;
  }();
  (void)once;
}

}  // namespace zelqo::bench
