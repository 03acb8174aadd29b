#include "app/windows/HeaderImages.h"

#include <QLabel>
#include <QPixmap>

#include "app/windows/AppResources.h"
#include "drawing/HBitmap.h"
#include "framework/resources/CBitmap.h"
#include "framework/resources/ResourceManager.h"

namespace zelqo {

namespace {

// Names are compared on their first 11 characters, the length of the prefix.
const QString HeaderImagePrefix = QStringLiteral("HeaderImage");

}  // namespace

QImage HeaderImageOf(ResourceManager& resources) {
  CObject value = resources.GetObject(CString(u"dialogheaderimage"));
  auto* bitmap = value.GetKind() == System_Interface ? dynamic_cast<CBitmap*>(value.ToInterface().get()) : nullptr;
  return bitmap ? GetHBitmap(*bitmap) : QImage();
}

void LoadHeaderImages(QObject* component) {
  // Read once, on the first call.
  static const QImage header = HeaderImageOf(*get_CustomResources());
  LoadHeaderImages(component, header);
}

void LoadHeaderImages(QObject* component, const QImage& header) {
  if (!component || header.isNull()) return;
  const QPixmap picture = QPixmap::fromImage(header);
  for (QLabel* label : component->findChildren<QLabel*>())
    if (label->objectName().left(HeaderImagePrefix.size()) == HeaderImagePrefix) label->setPixmap(picture);
}

}  // namespace zelqo
