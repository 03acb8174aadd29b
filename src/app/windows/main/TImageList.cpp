/*
 * Loads a strip bitmap once and cuts single pictures out of it on request, checking each index
 * against Count.
 */
#include "app/windows/main/TImageList.h"

#include <QPixmap>

#include "app/windows/AppResources.h"
#include "drawing/HBitmap.h"
#include "framework/resources/CBitmap.h"

namespace zelqo {

TImageList::TImageList(const char16_t* resource, const QSize& size) : Size_(size) {
  CObject value = get_ApplicationResources()->GetObject(CString(resource));
  auto* bitmap = value.GetKind() == System_Interface ? dynamic_cast<CBitmap*>(value.ToInterface().get()) : nullptr;
  // A deep copy, so the strip does not depend on the bitmap that value holds.
  if (bitmap) Strip_ = GetHBitmap(*bitmap).copy();
}

// A strip of another height counts as empty; a partial picture at the end is dropped, so 40 pixels
// at width 16 give 2.
int TImageList::Count() const { return Size_.width() > 0 && Strip_.height() == Size_.height() ? Strip_.width() / Size_.width() : 0; }

QImage TImageList::Image(int index) const {
  if (index < 0 || index >= Count()) return QImage();
  return Strip_.copy(index * Size_.width(), 0, Size_.width(), Size_.height());
}

QIcon TImageList::Icon(int index) const {
  const QImage image = Image(index);
  return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

}  // namespace zelqo
