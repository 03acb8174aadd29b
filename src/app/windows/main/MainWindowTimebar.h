// A window's own copy of the main window's time-scale configuration (its scales as the user
// left them), or of the main window's standard scales when there is no main window yet.
//
//   TimebarConfiguration_ = CopyOfMainWindowScales();
//   Timebar1->set_Configuration(TimebarConfiguration_.get());
//
// GUI thread only.
#pragma once

#include <memory>

#include "app/windows/main/TMainForm.h"
#include "timebar/MainWindowScales.h"
#include "timebar/TTimebarConfiguration.h"

namespace zelqo {

inline std::unique_ptr<TTimebarConfiguration> CopyOfMainWindowScales() {
  auto configuration = std::make_unique<TTimebarConfiguration>(nullptr);
  if (TMainForm* main = MainForm(); main && main->TimebarConfiguration1)
    configuration->Assign(main->TimebarConfiguration1);
  else
    configuration->set_Scales(MainWindowScales());
  return configuration;
}

}  // namespace zelqo
