// How CControl::DoDragDrop runs a drag: by default QDrag::exec with the allowed actions,
// asking the drop source whether to go on at Escape and at button changes and giving it
// feedback at each change of action; tests install a scripted executor.
//
// Thread rules: GUI thread only; the default executor blocks in Qt's drag loop.
#pragma once

#include <QMimeData>
#include <QWidget>
#include <functional>

#include "forms/ole/OleInterfaces.h"

namespace zelqo {

struct DragRequest {
  QWidget* Source = nullptr;
  Ref<IDataObject> Data;
  IDropSource* DropSource = nullptr;
  uint32_t AllowedEffects = 0;  // DROPEFFECT bits
};

// Runs one drag and answers the effect performed (DROPEFFECT_NONE when cancelled).
using DragExecutor = std::function<uint32_t(const DragRequest&)>;

// Installs executor (empty: QDrag) and answers the previous one.
DragExecutor SetDragExecutor(DragExecutor executor);
uint32_t ExecuteDrag(const DragRequest& request);

// The drag protocol's key-state word (MK_*) of Qt's buttons and modifier keys.
uint32_t DragKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

// Qt's drop actions for DROPEFFECT bits, and the effect of one action.
Qt::DropActions QtDropActions(uint32_t effects);
uint32_t PlatformEffectOf(Qt::DropAction action);

// The mime data a drag of ours carries: the data object itself. A drop from another
// program arrives as plain QMimeData, which DataObjectOf answers as an empty data object.
class DataObjectMimeData : public QMimeData {
 public:
  explicit DataObjectMimeData(const Ref<IDataObject>& data) : Data_(data) {}
  const Ref<IDataObject>& Data() const noexcept { return Data_; }

 private:
  Ref<IDataObject> Data_;
};

Ref<IDataObject> DataObjectOf(const QMimeData* mime);

}  // namespace zelqo
