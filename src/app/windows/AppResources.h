// The program's two resource blobs: "ApplicationResources" (its own style sheet and images)
// and "CustomResources" (what a customer may replace: a style sheet read after the
// application's, the company and dialog-header images).
//
//   CString css = get_CustomResources()->GetString(CString(u"CustomStyle"));
//
// Each manager is made on first use under the process-wide lock (tested again inside it)
// and serves until the process ends. Any thread.
#pragma once

#include "framework/resources/ResourceManager.h"

namespace zelqo {

ResourceManager* get_ApplicationResources();
ResourceManager* get_CustomResources();

}  // namespace zelqo
