// TImageList: a list of equal pictures that toolbars and action lists pick by index, read
// from one strip bitmap among the program's resources (the pictures side by side).
//
//   TImageList buttons(u"Buttons_16x16", QSize(16, 16));
//   action->setIcon(buttons.Icon(22));      // the date button's picture
//
// Empty when the resource is missing. GUI thread only.
#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>

namespace zelqo {

class TImageList {
 public:
  // The strip named resource of "ApplicationResources", cut into pictures of size.
  TImageList(const char16_t* resource, const QSize& size);

  int Count() const;
  const QSize& Size() const noexcept { return Size_; }
  // The picture at index; the null image outside the list.
  QImage Image(int index) const;
  QIcon Icon(int index) const;

 private:
  QImage Strip_;
  QSize Size_;
};

}  // namespace zelqo
