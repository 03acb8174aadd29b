// The globalization unit's start-up and shutdown, run by the framework's start-up
// (FrameworkInit.cpp) after the process-wide lock and the base unit:
// the calendar table, the shared compare info, the invariant, user default and user
// default UI cultures, then the user's comparison and number separators for the platform
// layer and the date-time text handlers of CDateTime.
#pragma once

namespace zelqo {

void GlobalizationUnitStartup();
void GlobalizationUnitShutdown();

// Makes CDateTime's ToString go through the culture formatting (done by the start-up; for
// tests that replaced the handlers).
void InstallDateTimeTextHandlers();

}  // namespace zelqo
