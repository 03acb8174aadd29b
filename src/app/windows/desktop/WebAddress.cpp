#include "app/windows/desktop/WebAddress.h"

#include <QDesktopServices>
#include <QUrl>

namespace zelqo {

bool OpenWebAddress(const QString& address) {
  const QUrl url(address.trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
                         scheme != QLatin1String("mailto")))
    return false;
  return QDesktopServices::openUrl(url);
}

}  // namespace zelqo
