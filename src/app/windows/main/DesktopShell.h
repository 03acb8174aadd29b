// The desktop's side of the seams: the message boxes and setup dialog that the service client
// asks for (IUserPrompt), and what the data modules ask of the windows (IAppShell), over the
// main window. Texts show as plain text whatever they hold.
//
//   InstallDesktopShell(mainWindow);      // the start-up, once the main window exists
//   ...
//   RemoveDesktopShell();                 // before the main window goes
//
// GUI thread only.
#pragma once

namespace zelqo {

class TMainForm;

void InstallDesktopShell(TMainForm& mainWindow);
void RemoveDesktopShell();

}  // namespace zelqo
