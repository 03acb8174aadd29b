// The drag-and-drop manager every control owns: the drop target of the control's window
// (while AllowDrop is set), the drop source of CControl::DoDragDrop, and the bridge to the
// drag-image helpers. It turns the drag protocol's calls into the control's drag events and
// takes the control's handlers' calls back so that the drag image follows.
//
// Lifetime: made by the control and kept by it as IDragManager; the pointer back to the
// control is not counted and is cleared when the control goes (Detach).
// Thread rules: GUI thread only.
#pragma once

#include "forms/dragdrop/DragDropInterfaceHelper.h"
#include "forms/dragdrop/DragDropTypes.h"
#include "framework/drawing/CColor.h"
#include "framework/resources/CImage.h"

namespace zelqo {

class CControl;

class IDragManager : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{611628F3-FD3E-49F1-8B18-3C175B30E884}");

  virtual void OnDragEnter(DragEventArgs* e) = 0;
  virtual void OnDragLeave(EventArgs* e) = 0;
  virtual void OnDragOver(DragEventArgs* e) = 0;
  virtual void OnDragDrop(DragEventArgs* e) = 0;
  // Shows or hides the drag image.
  virtual void Show(bool show) = 0;
  // The drag image of data: the picture, its colour key and the cursor's offset in it.
  virtual void SetDragImage(const Ref<IDataObject>& data, const CImage& image, const CColor& color, int32_t offsetX,
                            int32_t offsetY) = 0;

 protected:
  ~IDragManager() = default;
};

class TDragManager : public Implements<TBaseInterfacedObject, IDropTarget, IDropSource, IDragManager> {
 public:
  explicit TDragManager(CControl* targetControl);

  // IDropTarget: each answers E_FAIL when the control's handler raises, else S_OK.
  HRESULT DragEnter(IDataObject* data, uint32_t keyState, POINTL point, uint32_t& effect) override;
  HRESULT DragOver(uint32_t keyState, POINTL point, uint32_t& effect) override;
  HRESULT DragLeave() override;
  HRESULT Drop(IDataObject* data, uint32_t keyState, POINTL point, uint32_t& effect) override;

  // IDropSource
  HRESULT QueryContinueDrag(bool escapePressed, uint32_t keyState) override;
  HRESULT GiveFeedback(uint32_t effect) override;

  // IDragManager
  void OnDragEnter(DragEventArgs* e) override;
  void OnDragLeave(EventArgs* e) override;
  void OnDragOver(DragEventArgs* e) override;
  void OnDragDrop(DragEventArgs* e) override;
  void Show(bool show) override;
  void SetDragImage(const Ref<IDataObject>& data, const CImage& image, const CColor& color, int32_t offsetX,
                    int32_t offsetY) override;

  // The data of the drag over the control, null outside a drag.
  const Ref<IDataObject>& get_DataObject() const noexcept { return DataObject_; }
  // The control is going: no more events reach it.
  void Detach() noexcept { TargetControl_ = nullptr; }

 private:
  TSHDragImage DragInfo_;
  CControl* TargetControl_;  // not counted: the control owns this manager
  Ref<IDataObject> DataObject_;
  Ref<DragDropInterfaceHelper> DragDropInterfaceHelper_;
};

}  // namespace zelqo
