// The resource editor behind the master data module's editor seat (IMasterDataEditor,
// app/modules/MasterDataEditor.h): the shell makes one for each run of TdmMaster.EditResources;
// the module's last reference frees the dialog with it.
//
//   Ref<IInterface> editor = CreateResourceMasterDataEditor(mainWindow);
//
// GUI thread only.
#pragma once

#include "framework/system/BaseInterface.h"

class QWidget;

namespace zelqo {

Ref<IInterface> CreateResourceMasterDataEditor(QWidget* owner);

}  // namespace zelqo
