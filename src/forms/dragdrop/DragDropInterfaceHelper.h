// The drag-image helpers: the source helper puts a drag image into the data object of a
// drag; the target helper shows that image at the cursor while the drag is over a control
// (in the screen overlay, ScreenOverlay.h) and hides it on leave, drop or Show(false).
// DragDropInterfaceHelper holds one of each, made on first request.
//
// Thread rules: GUI thread only.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

#include "forms/ole/OleInterfaces.h"
#include "framework/system/BaseInterface.h"

namespace zelqo {

// A drag image: its size, the cursor's offset in it, the picture and its colour key.
struct TSHDragImage {
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t OffsetX = 0;
  int32_t OffsetY = 0;
  QImage DragImage;
  uint32_t ColorRef = 0;
};

class DragSourceHelper : public TBaseInterfacedObject {
 public:
  // Stores the image in data (it must be one of our data objects, else E_FAIL).
  HRESULT InitializeFromBitmap(const TSHDragImage& image, IDataObject* data);
};

class DropTargetHelper : public TBaseInterfacedObject {
 public:
  // Shows the image that data carries, if any, at point (screen coordinates).
  HRESULT DragEnter(QWidget* window, IDataObject* data, POINTL point, uint32_t effect);
  HRESULT DragOver(POINTL point, uint32_t effect);
  HRESULT DragLeave();
  HRESULT Drop(IDataObject* data, POINTL point, uint32_t effect);
  HRESULT Show(bool show);

 private:
  QImage Image_;
  QPoint Offset_;
};

class DragDropInterfaceHelper : public TBaseInterfacedObject {
 public:
  DropTargetHelper& DropTarget();
  DragSourceHelper& DragSource();

 private:
  Ref<DropTargetHelper> DropTargetHelper_;
  Ref<DragSourceHelper> DragSourceHelper_;
};

// The drag image a data object carries, or a null image.
QImage DragImageOf(IDataObject* data, QPoint* offset);

}  // namespace zelqo
