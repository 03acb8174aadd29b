#include "app/windows/main/ContextHelp.h"

#include <QDesktopServices>
#include <QMdiSubWindow>
#include <QWidget>

#include "app/BuildInfo.h"

namespace zelqo {

QWidget* HelpFormOf(QWidget* control) {
  QWidget* parent = control->parentWidget();
  if (!parent) return control;
  for (QWidget* w = parent; w; w = w->parentWidget()) {
    if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w->parentWidget())) return w;
    if (!w->parentWidget()) return w;
  }
  return parent;
}

QString HelpTopicOf(QWidget* control) {
  const QString form = HelpFormOf(control)->objectName();
  if (control == HelpFormOf(control) || control->objectName().isEmpty()) return form;
  return form + QLatin1Char('_') + control->objectName();
}

QUrl HelpAddress(const QString& site, const QString& topic) {
  // The topic is one path segment whatever it holds.
  const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(topic));
  QString address = site;
  while (address.endsWith(QLatin1Char('/'))) address.chop(1);
  return QUrl(address + QStringLiteral("/Wiki/tabid/87/topic/%1/Default.aspx").arg(encoded), QUrl::StrictMode);
}

bool OpenHelpTopic(const QString& topic) {
  const QUrl address = HelpAddress(QString::fromUtf8(ZELQO_HELP_SITE), topic);
  if (!address.isValid() || address.scheme() != QLatin1String("https")) return false;
  return QDesktopServices::openUrl(address);
}

}  // namespace zelqo
