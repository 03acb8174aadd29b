// The main window's "Import ..." and "Export ..." commands: each opens its dialog, modal
// (RunModal), owned by the main window. The import makes a new project of the space; the
// export writes the project of the active project window, found by its ID among the
// master data module's projects.
//
//   PlugImportExportCommands(mainWindow);    // the start-up, once the main window exists
//
// GUI thread only.
#pragma once

namespace zelqo {

class TMainForm;

void PlugImportExportCommands(TMainForm& mainWindow);

}  // namespace zelqo
