// Context help: the topic of a control is its form's object name, "_" and the control's
// name (the form's name alone for an unnamed control); its page lies on the help site under
// "/Wiki/tabid/87/topic/<topic>/Default.aspx", the topic percent-encoded.
//
//   HelpTopicOf(login.edEmail)            // "frmLogin_edEmail"
//   OpenHelpTopic(u"frmLogin_edEmail");   // the browser, https only
//
// The help site is a setting of the build (ZELQO_HELP_SITE). GUI thread only.
#pragma once

#include <QString>
#include <QUrl>

class QWidget;

namespace zelqo {

// The nearest form above control: the closest parent that is a window or an MDI child's
// content; the top-most parent when none is; the control itself without a parent.
QWidget* HelpFormOf(QWidget* control);
QString HelpTopicOf(QWidget* control);
// The topic's page on the given help site.
QUrl HelpAddress(const QString& site, const QString& topic);
// Opens the topic's page on the build's help site; false (nothing opened) unless it is https.
bool OpenHelpTopic(const QString& topic);

}  // namespace zelqo
