// The arguments of the chart's events and the event types: a bar about to be added to its
// row (BarLoaded), a bar being resized (BarSizing, BarSized), a drag over or a drop on the
// chart (DragOver, DragDrop), a tool-tip request and background painting; with the records
// PaintAreas (which background layers a handler painted itself) and BarSnap (GanttHitIntf.h).
//
//   void TProjectWindow::BarSized(TObject* sender, BarSizingEventArgs* e) {
//     if (!CanMove(e->Bar())) e->SetAccept(false);
//   }
//
// Lifetime: the chart makes each argument object for one handler call and frees it when the
// handler returns; handlers must not keep it. The objects they carry are not owned (mouse
// and drag arguments) or shared (bars, hit, drag and drop infos). Thread rules: GUI thread.
#pragma once

#include <cstdint>

#include "forms/ControlEventArgs.h"
#include "forms/dragdrop/DragDropTypes.h"
#include "framework/system/EventArgs.h"
#include "framework/system/EventHandler.h"
#include "gantt/GanttHitIntf.h"
#include "gantt/GanttbarIntf.h"

namespace zelqo {

// The background layers of a paint: 1 background, 2 rows, 4 profile, 8 outside the
// project dates, 16 markers.
struct PaintAreas {
  uint8_t value = 0;

  constexpr PaintAreas() noexcept = default;
  constexpr PaintAreas(uint8_t v) noexcept : value(v) {}
  friend constexpr PaintAreas operator&(PaintAreas a, PaintAreas b) noexcept {
    return PaintAreas(static_cast<uint8_t>(a.value & b.value));
  }
  friend constexpr bool operator==(PaintAreas a, PaintAreas b) noexcept { return a.value == b.value; }
};

class BarLoadedEventArgs : public EventArgs {
 public:
  explicit BarLoadedEventArgs(const Ref<IGanttBar>& bar) : _Bar(bar) {}

  const Ref<IGanttBar>& Bar() const noexcept { return _Bar; }
  // False keeps the bar off its row.
  bool Show() const noexcept { return _Show; }
  void SetShow(bool value) noexcept { _Show = value; }

 private:
  Ref<IGanttBar> _Bar;
  bool _Show = true;
};

class BarSizingEventArgs : public EventArgs {
 public:
  // mouseArgs: the mouse event being handled; not owned.
  BarSizingEventArgs(const Ref<IGanttDragInfo>& barInfo, MouseEventArgs* mouseArgs)
      : _BarInfo(barInfo), _MouseArgs(mouseArgs) {}

  // False undoes the move (BarSizing) or writes nothing (BarSized).
  bool Accept() const noexcept { return _Accept; }
  void SetAccept(bool value) noexcept { _Accept = value; }
  const Ref<IGanttDragInfo>& BarInfo() const noexcept { return _BarInfo; }
  MouseEventArgs* MouseArgs() const noexcept { return _MouseArgs; }
  // The resized copy.
  Ref<IGanttBar> Bar() const { return _BarInfo ? _BarInfo->get_Bar() : nullptr; }

 private:
  bool _Accept = true;
  Ref<IGanttDragInfo> _BarInfo;
  MouseEventArgs* _MouseArgs;
};

class GanttDragEventArgs : public EventArgs {
 public:
  // args: the drag event being handled; not owned. The infos are null for a drag that is
  // not a chart drag.
  GanttDragEventArgs(DragEventArgs* args, const Ref<IGanttHitInfo>& hitInfo, const Ref<IGanttDragInfo>& dragInfo,
                     const Ref<IGanttDropInfo>& dropInfo)
      : _args(args), _hitInfo(hitInfo), _dragInfo(dragInfo), _dropInfo(dropInfo) {}

  // A handler may change its Effect.
  DragEventArgs* Args() const noexcept { return _args; }
  const Ref<IGanttHitInfo>& HitInfo() const noexcept { return _hitInfo; }
  const Ref<IGanttDragInfo>& DragInfo() const noexcept { return _dragInfo; }
  const Ref<IGanttDropInfo>& DropInfo() const noexcept { return _dropInfo; }

 private:
  DragEventArgs* _args;
  Ref<IGanttHitInfo> _hitInfo;
  Ref<IGanttDragInfo> _dragInfo;
  Ref<IGanttDropInfo> _dropInfo;
};

class ToolTipNeededEventArgs : public EventArgs {
 public:
  explicit ToolTipNeededEventArgs(const Ref<IGanttHitInfo>& hitInfo) : _HitInfo(hitInfo) {}

  const Ref<IGanttHitInfo>& HitInfo() const noexcept { return _HitInfo; }
  // Becomes the hint; empty = no hint.
  const CString& ToolTip() const noexcept { return _ToolTip; }
  void SetToolTip(const CString& value) { _ToolTip = value; }

 private:
  Ref<IGanttHitInfo> _HitInfo;
  CString _ToolTip{u""};
};

class PaintBackgroundEventArgs : public PaintEventArgs {
 public:
  // graphics: the paint's graphics; not owned.
  PaintBackgroundEventArgs(CGraphics* graphics, const CRectangle& clipRect) : PaintEventArgs(graphics, clipRect) {}

  // The areas the handler painted itself; 0 = none.
  PaintAreas Handled() const noexcept { return _Handled; }
  void SetHandled(PaintAreas value) noexcept { _Handled = value; }

 private:
  PaintAreas _Handled;
};

using BarLoadedEvent = EventProc<BarLoadedEventArgs>;
using BarSizingEvent = EventProc<BarSizingEventArgs>;
using GanttDragEvent = EventProc<GanttDragEventArgs>;
using GanttToolTipNeededEvent = EventProc<ToolTipNeededEventArgs>;
using PaintBackgroundEventHandler = EventProc<PaintBackgroundEventArgs>;

}  // namespace zelqo
