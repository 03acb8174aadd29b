// The demo project "Workshop extension" opened in a dock host from the demo service, shared by
// the screens of the project window and of its tool windows. The service and the modules live
// as long as the window.
#pragma once

#include <memory>

#include <QWidget>

namespace zelqo::screens {

std::unique_ptr<QWidget> WorkshopExtensionWindow();

}  // namespace zelqo::screens
