/*
 * Carries a drag image from drag source to drop target inside the data object and shows it on the
 * screen overlay. The source side stores the image as an item; DragEnter on the target side reads
 * it back and remembers the offset. DragOver then moves the image with that offset until DragLeave
 * or Drop removes it.
 */
#include "forms/dragdrop/DragDropInterfaceHelper.h"

#include "forms/ole/DataObjectEx.h"
#include "forms/services/ScreenOverlay.h"

namespace zelqo {

namespace {

// The item under which a data object carries its drag image, as the shell names it.
const char16_t* const DragImageItem = u"DragImageBits";

// Wraps the image as an interface object, the form in which the data object takes this item.
class TDragImageData : public TBaseInterfacedObject {
 public:
  explicit TDragImageData(const TSHDragImage& image) : Image(image) {}
  TSHDragImage Image;
};

}  // namespace

QImage DragImageOf(IDataObject* data, QPoint* offset) {
  Ref<IDataObjectEx> ex = Query<IDataObjectEx>(data);
  if (!ex) return {};
  Ref<IBaseInterface> item = ex->GetData(CString(DragImageItem));
  // The cast turns away an item of another type under the same name; offset is then left
  // unwritten.
  auto* image = item ? dynamic_cast<TDragImageData*>(item->GetObject()) : nullptr;
  if (!image) return {};
  if (offset) *offset = QPoint(image->Image.OffsetX, image->Image.OffsetY);
  return image->Image.DragImage;
}

HRESULT DragSourceHelper::InitializeFromBitmap(const TSHDragImage& image, IDataObject* data) {
  Ref<IDataObjectEx> ex = Query<IDataObjectEx>(data);
  if (!ex) return ole::E_FAIL;
  ex->SetData(CString(DragImageItem), MakeRef<TDragImageData>(image));
  return ole::S_OK;
}

HRESULT DropTargetHelper::DragEnter(QWidget*, IDataObject* data, POINTL point, uint32_t) {
  Image_ = DragImageOf(data, &Offset_);
  // With the pointer at (100, 80) and an offset of (10, 5) the image goes to (90, 75).
  ScreenOverlay::SetDragImage(Image_, QPoint(point.x, point.y) - Offset_);
  return ole::S_OK;
}

HRESULT DropTargetHelper::DragOver(POINTL point, uint32_t) {
  ScreenOverlay::MoveDragImage(QPoint(point.x, point.y) - Offset_);
  return ole::S_OK;
}

HRESULT DropTargetHelper::DragLeave() {
  ScreenOverlay::SetDragImage(QImage(), QPoint());
  Image_ = QImage();
  return ole::S_OK;
}

HRESULT DropTargetHelper::Drop(IDataObject*, POINTL, uint32_t) { return DragLeave(); }

HRESULT DropTargetHelper::Show(bool show) {
  ScreenOverlay::ShowDragImage(show);
  return ole::S_OK;
}

DropTargetHelper& DragDropInterfaceHelper::DropTarget() {
  // Kept after the first call, so DragOver finds the offset that DragEnter stored.
  if (!DropTargetHelper_) DropTargetHelper_ = MakeRef<DropTargetHelper>();
  return *DropTargetHelper_;
}

DragSourceHelper& DragDropInterfaceHelper::DragSource() {
  if (!DragSourceHelper_) DragSourceHelper_ = MakeRef<DragSourceHelper>();
  return *DragSourceHelper_;
}

}  // namespace zelqo
