// The interfaces of the Gantt chart's bars: one drawn shape (IGanttBar), the per-row list
// that keeps bars in paint order and the chart's selection (IGanttbarList), and the copy
// of a bar that a drag moves and resizes (IGanttDragInfo); with the bar's option and state
// sets.
//
// A bar refers to its data row, its chart row and its parent bar without keeping them
// alive (the framework has no weak reference: these are plain pointers, valid while the
// chart's rows exist; the chart rebuilds bars whenever it drops rows). Thread rules: GUI
// thread only.
#pragma once

#include <cstdint>

#include "css/IStyle.h"
#include "framework/collections/IList.h"
#include "framework/drawing/CPoint.h"
#include "framework/drawing/CRectangle.h"
#include "framework/system/BaseInterface.h"
#include "framework/system/CDateTime.h"
#include "framework/system/CString.h"
#include "framework/system/FlagSet.h"
#include "framework/system/TypeInfo.h"
#include "gantt/GanttForward.h"

namespace zelqo {

// What the user may do with a bar; the chart decides what each option permits.
enum GanttbarOptionFlag : uint8_t {
  GanttbarOption_AttachPredecessorLines = 0,
  GanttbarOption_Selectable = 1,
  GanttbarOption_GroupSelectable = 2,
  GanttbarOption_CanCreate = 3,
  GanttbarOption_CanDrag = 4,
  GanttbarOption_CanMove = 5,
  GanttbarOption_CanResizeFront = 6,
  GanttbarOption_CanResizeBack = 7,
  GanttbarOption_IsDropTarget = 8,
  GanttbarOption_IsLinkTarget = 9,
  GanttbarOption_AllowEditsOnRepeats = 10,
  GanttbarOption_OverlayDetection = 11,
};
using GanttbarOptions = FlagSet<GanttbarOptionFlag, uint16_t>;

inline constexpr const char16_t* GanttbarOptionFlagNames[] = {
    u"GanttbarOption_AttachPredecessorLines", u"GanttbarOption_Selectable", u"GanttbarOption_GroupSelectable",
    u"GanttbarOption_CanCreate",              u"GanttbarOption_CanDrag",    u"GanttbarOption_CanMove",
    u"GanttbarOption_CanResizeFront",         u"GanttbarOption_CanResizeBack", u"GanttbarOption_IsDropTarget",
    u"GanttbarOption_IsLinkTarget",           u"GanttbarOption_AllowEditsOnRepeats",
    u"GanttbarOption_OverlayDetection"};
inline constinit TypeInfo GanttbarOptionFlagTypeInfo{u"GanttbarOptionFlag", TypeKind::Enumeration, nullptr,
                                                     GanttbarOptionFlagNames};
// The set as the serializer writes it: member names separated by ", ".
inline constinit TypeInfo GanttbarOptionsTypeInfo{u"GanttbarOptions", TypeKind::Set, &GanttbarOptionFlagTypeInfo};

enum GanttbarStateFlag : uint8_t {
  GanttbarState_Hidden = 0,
  GanttbarState_IsMileStone = 1,
  GanttbarState_Active = 2,
  GanttbarState_Hover = 3,
  // The rectangles are valid; a new start or stop clears it, so the chart measures again.
  GanttbarState_MeasureComplete = 4,
};
using GanttbarStateFlags = FlagSet<GanttbarStateFlag, uint8_t>;

class IGanttBar : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{52325455-F606-4AF6-A015-11D587D1BF05}");

  using IBaseInterface::Equals;
  // The body as painted.
  virtual CRectangle get_BarRectangle() = 0;
  virtual void set_BarRectangle(const CRectangle& value) = 0;
  // Everything the bar paints: body, images, caption.
  virtual CRectangle get_BoundingRectangle() = 0;
  virtual void set_BoundingRectangle(const CRectangle& value) = 0;
  virtual CString get_Caption() = 0;
  virtual void set_Caption(const CString& value) = 0;
  // The area that reacts to the mouse.
  virtual CRectangle get_ClickRect() = 0;
  virtual void set_ClickRect(const CRectangle& value) = 0;
  // The data row whose values the bar shows; not kept alive by the bar.
  virtual IBaseInterface* get_DataRow() = 0;
  // The chart row the bar is drawn on; not kept alive by the bar.
  virtual IGanttRow* get_GanttRow() = 0;
  // The bar repeats a child's bar on a parent row: its data row is not its row's.
  virtual bool IsRepeat() = 0;
  virtual GanttbarOptions get_Options() = 0;
  virtual void set_Options(GanttbarOptions value) = 0;
  // The bar this one belongs to (a progress bar's main bar); not kept alive.
  virtual IGanttBar* get_Parent() = 0;
  virtual void set_Parent(IGanttBar* value) = 0;
  virtual CRectangle get_ShadowBoundary() = 0;
  virtual void set_ShadowBoundary(const CRectangle& value) = 0;
  virtual GanttbarStateFlags get_State() = 0;
  virtual void set_State(GanttbarStateFlags value) = 0;
  // A new date clears GanttbarState_MeasureComplete.
  virtual CDateTime get_Start() = 0;
  virtual void set_Start(const CDateTime& value) = 0;
  // The style of the start image (the milestone image of a milestone), or null.
  virtual Ref<IStyle> get_StartImage() = 0;
  virtual void set_StartImage(const Ref<IStyle>& value) = 0;
  // Empty (width or height below 1) when there is no start image.
  virtual CRectangle get_StartImageRect() = 0;
  virtual void set_StartImageRect(const CRectangle& value) = 0;
  // Ticks 0 for a milestone; a new date clears GanttbarState_MeasureComplete.
  virtual CDateTime get_Stop() = 0;
  virtual void set_Stop(const CDateTime& value) = 0;
  virtual Ref<IStyle> get_StopImage() = 0;
  virtual void set_StopImage(const Ref<IStyle>& value) = 0;
  virtual CRectangle get_StopImageRect() = 0;
  virtual void set_StopImageRect(const CRectangle& value) = 0;
  // The computed style of the body.
  virtual Ref<IStyle> get_Style() = 0;
  virtual void set_Style(const Ref<IStyle>& value) = 0;
  virtual Ref<IGanttbarTemplate> get_Template() = 0;
  // Moves every rectangle by (x, y); empty image rectangles stay where they are.
  virtual void Offset(int32_t x, int32_t y) = 0;

 protected:
  ~IGanttBar() = default;
};

// A list of bars: a row's bars in paint order, or the chart's selection.
class IGanttbarList : public virtual IList {
 public:
  static constexpr GUID IID = Guid("{EB8E20DF-6C2C-43AC-BBC4-4B62FB375226}");

  // ArgumentOutOfRangeException outside 0..Count-1; InvalidCastException for an item that
  // is no bar.
  virtual Ref<IGanttBar> get_Item_bar(int32_t index) = 0;
  virtual void set_Item_bar(int32_t index, const Ref<IGanttBar>& value) = 0;

 protected:
  ~IGanttbarList() = default;
};

// The copy of a bar that the chart moves and resizes while the user drags; the source bar
// (the hit's bar) stays in place until the drag ends.
class IGanttDragInfo : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{5E75BBBD-3E46-4DFE-80CC-1B741CE8EE18}");

  // The copy itself.
  virtual Ref<IGanttBar> get_Bar() = 0;
  // The chart that started the drag; not kept alive (the chart owns the drag).
  virtual IGanttChart* get_Control() = 0;
  // The hit that started the drag; its bar is the source bar.
  virtual Ref<IGanttHitInfo> get_HitInformation() = 0;
  // Where the mouse grabbed the bar.
  virtual CPoint get_MouseOffset() = 0;

 protected:
  ~IGanttDragInfo() = default;
};

}  // namespace zelqo
