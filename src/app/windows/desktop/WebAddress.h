// Opening an address that a resource or a setting names (the feedback page, the maker's web
// site) in the user's browser or mail program: http, https and mailto only; any other
// address (a file, a program) is not opened.
//
//   OpenWebAddress(QStringLiteral("https://www.zelqo.example/feedback"));
//
// GUI thread only.
#pragma once

#include <QString>

namespace zelqo {

// True when the address was handed to the desktop's handler.
bool OpenWebAddress(const QString& address);

}  // namespace zelqo
