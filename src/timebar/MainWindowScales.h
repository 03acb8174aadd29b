// The five scales of the main window's time-scale configuration (hour, day, week, month and
// year scale, finest first), kept as their "Scales_" XML text among the program's
// resources ("ApplicationResources.MainWindowScales").
//
//   configuration->set_Scales(MainWindowScales());
//
// Requires ChartsStartup (the serializer creates scales and bands by class name).
// Thread rules: GUI thread only.
#pragma once

#include "timebar/TimescaleIntf.h"

namespace zelqo {

// A new scale list read from the resource text.
Ref<ITimescaleList> MainWindowScales();

}  // namespace zelqo
