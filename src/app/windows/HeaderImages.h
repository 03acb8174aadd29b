// The dialogs' header picture: every picture control (QLabel) that a window owns, directly or
// through nested ownership, whose name begins with "HeaderImage" shows the bitmap
// "dialogheaderimage" of the CustomResources blob. Every dialog loads it when it is made.
//
//   LoadHeaderImages(this);     // fills "HeaderImage1", "HeaderImageTop", not "HeaderImag1"
//
// The bitmap is read once for the process; a blob without it leaves the pictures empty.
// GUI thread.
#pragma once

#include <QImage>

class QObject;

namespace zelqo {

class ResourceManager;

void LoadHeaderImages(QObject* component);
// The same with a given picture; a null image changes nothing.
void LoadHeaderImages(QObject* component, const QImage& header);
// The header picture of a blob; the null image when the blob has none.
QImage HeaderImageOf(ResourceManager& resources);

}  // namespace zelqo
