// The availability graph's own types: its options and enumerations, the hit information
// of a point (IGraphHitInfo), the arguments of its tool-tip and owner-draw events. The
// graph's unit has its own namespace, zelqo::graph, because the Gantt chart has types of
// the same names (TBackgroundOptions, ToolTipNeededEventArgs).
//
// Lifetime: event arguments are plain objects owned by the graph that raises them; the hit
// information is counted. Thread rules: GUI thread only.
#pragma once

#include <cstdint>

#include "css/IStyle.h"
#include "forms/ControlEventArgs.h"
#include "framework/drawing/CPoint.h"
#include "framework/drawing/CRectangle.h"
#include "framework/system/Delegate.h"
#include "framework/system/EventArgs.h"
#include "framework/system/FlagSet.h"
#include "framework/system/TypeInfo.h"

namespace zelqo::graph {

class TAvailabilityGraphLine;

enum class TSelectionKind { skNone, skHLinePart, skVLinePart, skRangeActive, skSetRange, skShiftRange };
enum TGraphOption : uint8_t { goGrid, goHSnap, goVSnap };
using TGraphOptions = FlagSet<TGraphOption, uint8_t>;
inline constexpr const char16_t* TGraphOptionNames[] = {u"goGrid", u"goHSnap", u"goVSnap"};
inline constinit TypeInfo TGraphOptionTypeInfo{u"TGraphOption", TypeKind::Enumeration, nullptr, TGraphOptionNames};
inline constinit TypeInfo TGraphOptionsTypeInfo{u"TGraphOptions", TypeKind::Set, &TGraphOptionTypeInfo};
enum class TStepScaling { ssManual, ssAutomatic, ssContinues };

class IGraphHitInfo : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{6C4A386D-7CF9-4784-8171-600A1BF07457}");

  // In client coordinates.
  virtual CPoint get_Location() = 0;

 protected:
  ~IGraphHitInfo() = default;
};

class TGraphHitInfo : public Implements<TBaseInterfacedObject, IGraphHitInfo> {
 public:
  explicit TGraphHitInfo(CPoint location) : Location_(location) {}
  CPoint get_Location() override { return Location_; }

 private:
  CPoint Location_;
};

class ToolTipNeededEventArgs : public EventArgs {
 public:
  explicit ToolTipNeededEventArgs(const Ref<IGraphHitInfo>& hitInfo) : HitInfo_(hitInfo) {}

  const Ref<IGraphHitInfo>& get_HitInfo() const noexcept { return HitInfo_; }
  // Becomes the hint; null or empty = no hint.
  const CString& get_ToolTip() const noexcept { return ToolTip_; }
  void set_ToolTip(const CString& value) { ToolTip_ = value; }

 private:
  Ref<IGraphHitInfo> HitInfo_;
  CString ToolTip_;
};

class OwnerDrawGraphEventArgs : public EventArgs {
 public:
  // paintArgs and line: the paint's own, not owned.
  OwnerDrawGraphEventArgs(PaintEventArgs* paintArgs, const CRectangle& contentRect, TAvailabilityGraphLine* line,
                          const Ref<IStyle>& lineStyle)
      : PaintArgs_(paintArgs), ContentRect_(contentRect), Line_(line), LineStyle_(lineStyle) {}

  PaintEventArgs* get_PaintArgs() const noexcept { return PaintArgs_; }
  // The plot area of the paint.
  const CRectangle& get_ContentRect() const noexcept { return ContentRect_; }
  TAvailabilityGraphLine* get_Line() const noexcept { return Line_; }
  const Ref<IStyle>& get_LineStyle() const noexcept { return LineStyle_; }

 private:
  PaintEventArgs* PaintArgs_;
  CRectangle ContentRect_;
  TAvailabilityGraphLine* Line_;
  Ref<IStyle> LineStyle_;
};

using GraphToolTipNeededEvent = EventProc<ToolTipNeededEventArgs>;
using GraphOwnerDrawLine = EventProc<OwnerDrawGraphEventArgs>;

}  // namespace zelqo::graph
