// The calendar editor behind the master data module's editor seat (IMasterDataEditor,
// app/modules/MasterDataEditor.h): the shell makes one for each run of TdmMaster.EditCalendars;
// the module's last reference frees the dialog with it.
//
//   Ref<IInterface> editor = CreateCalendarMasterDataEditor(mainWindow);
//
// GUI thread only.
#pragma once

#include "framework/system/BaseInterface.h"

class QWidget;

namespace zelqo {

Ref<IInterface> CreateCalendarMasterDataEditor(QWidget* owner);

}  // namespace zelqo
