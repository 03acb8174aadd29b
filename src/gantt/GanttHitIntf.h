// The interfaces of what the chart tells about a point and a drag: what lies under a point
// (IGanttHitInfo), what a drop would do (IGanttDropInfo), and one drawn dependency line with
// its images (IPredecessorLineInfo), kept per chart in a list for hit-testing. The chart
// computes every value; these objects only carry them. Thread rules: GUI thread only.
#pragma once

#include <cstdint>

#include "css/IStyle.h"
#include "framework/collections/IList.h"
#include "framework/drawing/CPoint.h"
#include "framework/drawing/CRectangle.h"
#include "framework/drawing/PointArray.h"
#include "framework/resources/CBitmap.h"
#include "framework/system/BaseInterface.h"
#include "framework/system/FlagSet.h"
#include "gantt/GanttForward.h"
#include "gantt/GanttbarIntf.h"
#include "projectmodel/ProjectEnums.h"

namespace zelqo {

// Where a point lies relative to a row and its bars (bit n = 1 << n).
enum HitPositionFlag : uint8_t {
  HitPosition_Row = 0,
  HitPosition_OverBar = 1,
  HitPosition_BarStart = 2,
  HitPosition_BarStop = 3,
  HitPosition_LineMarker = 4,
  HitPosition_PredecessorLine = 5,
  HitPosition_RowTopBorder = 6,
  HitPosition_RowBottomBorder = 7,
};
using HitPositionFlags = FlagSet<HitPositionFlag, uint8_t>;

// What a drop does with the dragged bar's task.
enum DropActionFlag : uint8_t {
  DropAction_Move = 0,
  DropAction_MoveToChild = 1,
  DropAction_MoveAfter = 2,
  DropAction_MoveBefore = 3,
  DropAction_LinkTasks = 4,
};

// To which edge of a bar a dragged bar snaps; 0 = none.
struct BarSnap {
  uint8_t value = 0;

  constexpr BarSnap() noexcept = default;
  constexpr BarSnap(uint8_t v) noexcept : value(v) {}
  friend constexpr bool operator==(BarSnap a, BarSnap b) noexcept { return a.value == b.value; }
};

class IGanttHitInfo : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{DF61968A-CEA7-49E7-A8BB-DBB1BD544F3D}");

  // The bar under the point, or null.
  virtual Ref<IGanttBar> get_Bar() = 0;
  // The point tested, in client coordinates.
  virtual CPoint get_Location() = 0;
  virtual HitPositionFlags get_Position() = 0;
  // The index of the row under the point.
  virtual int32_t get_Row() = 0;

 protected:
  ~IGanttHitInfo() = default;
};

class IGanttDropInfo : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{50084853-BD6D-47A3-A9BD-A0E0F60FF227}");

  virtual bool get_Accept() = 0;
  virtual void set_Accept(bool value) = 0;
  virtual BarSnap get_BarSnap() = 0;
  virtual void set_BarSnap(BarSnap value) = 0;
  virtual DropActionFlag get_DropAction() = 0;
  virtual void set_DropAction(DropActionFlag value) = 0;
  virtual Ref<IGanttHitInfo> get_HitInfo() = 0;
  // The dependency a DropAction_LinkTasks drop makes.
  virtual DependencyType get_Relation() = 0;
  virtual void set_Relation(DependencyType value) = 0;

 protected:
  ~IGanttDropInfo() = default;
};

class IPredecessorLineInfo : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{CBDE658A-6D2D-426F-B9F5-42235CCDD524}");

  virtual Ref<CBitmap> get_EndImage() = 0;
  virtual void set_EndImage(const Ref<CBitmap>& value) = 0;
  virtual CRectangle get_EndImageRect() = 0;
  virtual void set_EndImageRect(const CRectangle& value) = 0;
  virtual Ref<IStyle> get_EndImageStyle() = 0;
  virtual void set_EndImageStyle(const Ref<IStyle>& value) = 0;
  // The polyline from predecessor to successor, handed out for changing in place.
  virtual PointArray& get_Points() = 0;
  virtual void set_Points(PointArray value) = 0;
  virtual Ref<CBitmap> get_StartImage() = 0;
  virtual void set_StartImage(const Ref<CBitmap>& value) = 0;
  virtual CRectangle get_StartImageRect() = 0;
  virtual void set_StartImageRect(const CRectangle& value) = 0;
  virtual Ref<IStyle> get_StartImageStyle() = 0;
  virtual void set_StartImageStyle(const Ref<IStyle>& value) = 0;
  // The pen style of the line.
  virtual Ref<IStyle> get_Style() = 0;
  virtual void set_Style(const Ref<IStyle>& value) = 0;

 protected:
  ~IPredecessorLineInfo() = default;
};

// The lines the last paint drew. It has no id of its own: holders keep it by this type.
class IPredecessorLineInfoList : public virtual IList {
 public:
  using IList::Add;
  // InvalidCastException for an item that is no line information.
  virtual Ref<IPredecessorLineInfo> get_Item_line(int32_t index) = 0;
  virtual void set_Item_line(int32_t index, const Ref<IPredecessorLineInfo>& value) = 0;
  virtual int32_t Add(const Ref<IPredecessorLineInfo>& line) = 0;

 protected:
  ~IPredecessorLineInfoList() = default;
};

}  // namespace zelqo
