/*
 * Sits between the drag protocol and a control. The protocol's calls are packed into event
 * arguments and passed to the control, and DragOver hands the control's choice back as an effect
 * word. The On methods take such arguments the other way, to the helper that draws the drag image.
 * Both paths share DataObject_, which enter sets and leave clears; DragOver and Drop read it, so
 * an enter has to come first.
 */
#include "forms/dragdrop/TDragManager.h"

#include <exception>

#include "drawing/internal/BitmapImage.h"
#include "forms/CControl.h"

namespace zelqo {

TDragManager::TDragManager(CControl* targetControl)
    : TargetControl_(targetControl), DragDropInterfaceHelper_(MakeRef<DragDropInterfaceHelper>()) {}

HRESULT TDragManager::DragEnter(IDataObject* data, uint32_t keyState, POINTL point, uint32_t& effect) {
  try {
    // Stored before the handler runs and even without a control, because DragOver is given no data
    // object and uses this one.
    DataObject_ = Ref<IDataObject>::Retain(data);
    if (!TargetControl_) return ole::S_OK;
    DragEventArgs e(DataObject_, static_cast<int32_t>(keyState), point.x, point.y, EffectFlagsFromPlatform(effect),
                    DragDropEffectFlag::DragDrop_None);
    TargetControl_->OnDragEnter(&e);
    return ole::S_OK;
  } catch (const std::exception&) {
    return ole::E_FAIL;
  }
}

HRESULT TDragManager::DragOver(uint32_t keyState, POINTL point, uint32_t& effect) {
  try {
    if (!TargetControl_) return ole::S_OK;
    // The effect starts as None, so a handler that chooses nothing refuses the data: a word of 7
    // comes back as 0.
    DragEventArgs e(DataObject_, static_cast<int32_t>(keyState), point.x, point.y, EffectFlagsFromPlatform(effect),
                    DragDropEffectFlag::DragDrop_None);
    TargetControl_->OnDragOver(&e);
    // Reached only when the handler returns; if it throws, the caller's word stays as passed.
    effect = PlatformEffect(e.Effect);
    return ole::S_OK;
  } catch (const std::exception&) {
    return ole::E_FAIL;
  }
}

HRESULT TDragManager::DragLeave() {
  try {
    // Cleared first, so get_DataObject is already null inside the handler and an exception there
    // cannot keep the reference.
    DataObject_ = nullptr;
    if (!TargetControl_) return ole::S_OK;
    EventArgs e;
    TargetControl_->OnDragLeave(&e);
    return ole::S_OK;
  } catch (const std::exception&) {
    return ole::E_FAIL;
  }
}

HRESULT TDragManager::Drop(IDataObject*, uint32_t keyState, POINTL point, uint32_t& effect) {
  HRESULT result = ole::S_OK;
  try {
    if (TargetControl_) {
      DragEventArgs e(DataObject_, static_cast<int32_t>(keyState), point.x, point.y, EffectFlagsFromPlatform(effect),
                      DragDropEffectFlag::DragDrop_None);
      TargetControl_->OnDragDrop(&e);
    }
  } catch (const std::exception&) {
    result = ole::E_FAIL;
  }
  // The kept data object goes whatever the handler did.
  DataObject_ = nullptr;
  return result;
}

HRESULT TDragManager::QueryContinueDrag(bool escapePressed, uint32_t keyState) {
  // Modifiers are masked away before the buttons are judged: left with shift held is still one
  // button and goes on, shift alone is no button and drops, and left with right cancels.
  const uint32_t buttons = keyState & (MK_LBUTTON | MK_RBUTTON);
  DragActionFlag action = DragActionFlag::DragAction_Continue;
  if (buttons == (MK_LBUTTON | MK_RBUTTON) || escapePressed)
    action = DragActionFlag::DragAction_Cancel;
  else if (buttons == 0)
    action = DragActionFlag::DragAction_Drop;
  // The action is only a proposal. The handler may overwrite it, and whatever the arguments hold
  // afterwards is answered; without a control the proposal stands.
  QueryContinueDragEventArgs e(action, static_cast<int32_t>(keyState), escapePressed);
  if (TargetControl_) TargetControl_->OnQueryContinueDrag(&e);
  switch (e.Action) {
    case DragActionFlag::DragAction_Drop:
      return ole::DRAGDROP_S_DROP;
    case DragActionFlag::DragAction_Cancel:
      return ole::DRAGDROP_S_CANCEL;
    default:
      return ole::S_OK;
  }
}

HRESULT TDragManager::GiveFeedback(uint32_t effect) {
  // Starts with the default cursors on, so they stay unless a handler clears the flag.
  GiveFeedbackEventArgs e(EffectFlagFromPlatform(effect), true);
  if (TargetControl_) TargetControl_->OnGiveFeedback(&e);
  return e.UseDefaultCursors ? ole::DRAGDROP_S_USEDEFAULTCURSORS : ole::S_OK;
}

void TDragManager::OnDragEnter(DragEventArgs* e) {
  DataObject_ = e->Data;
  DragDropInterfaceHelper_->DropTarget().DragEnter(TargetControl_, DataObject_.get(), POINTL{e->X, e->Y},
                                                   PlatformEffect(e->Effect));
}

void TDragManager::OnDragLeave(EventArgs*) {
  DataObject_ = nullptr;
  DragDropInterfaceHelper_->DropTarget().DragLeave();
}

void TDragManager::OnDragOver(DragEventArgs* e) {
  DragDropInterfaceHelper_->DropTarget().DragOver(POINTL{e->X, e->Y}, PlatformEffect(e->Effect));
}

void TDragManager::OnDragDrop(DragEventArgs* e) {
  DragDropInterfaceHelper_->DropTarget().Drop(e->Data.get(), POINTL{e->X, e->Y}, PlatformEffect(e->Effect));
}

void TDragManager::Show(bool show) { DragDropInterfaceHelper_->DropTarget().Show(show); }

void TDragManager::SetDragImage(const Ref<IDataObject>& data, const CImage& bitmap, const CColor& color,
                                int32_t offsetX, int32_t offsetY) {
  const QImage image = internal::WrapPixels(bitmap);
  // DragInfo_ is kept between calls, so each of its fields is written anew here.
  DragInfo_.Width = image.width();
  DragInfo_.Height = image.height();
  DragInfo_.OffsetX = offsetX;
  DragInfo_.OffsetY = offsetY;
  DragInfo_.ColorRef = static_cast<uint32_t>(color.ToArgb());
  // The colour key's pixels are see-through, as the shell shows a drag image.
  QImage keyed = image.convertToFormat(QImage::Format_ARGB32);
  // Alpha is forced to opaque on both sides, so the colour alone decides: with key 0xFF00FF00 the
  // pixel 0x8000FF00 matches and becomes 0, while 0xFFFF0000 stays.
  const QRgb key = static_cast<QRgb>(color.ToArgb()) | 0xFF000000u;
  for (int y = 0; y < keyed.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(keyed.scanLine(y));
    for (int x = 0; x < keyed.width(); ++x)
      if ((row[x] | 0xFF000000u) == key) row[x] = 0;
  }
  DragInfo_.DragImage = keyed;
  // When the helper cannot store the image in this data object, the picture is not kept here
  // either.
  if (DragDropInterfaceHelper_->DragSource().InitializeFromBitmap(DragInfo_, data.get()) != ole::S_OK)
    DragInfo_.DragImage = QImage();
}

}  // namespace zelqo
