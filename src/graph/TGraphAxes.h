// The availability graph's axes: the x axis (TXAxHelper: its distance from the bottom edge)
// and the y axis (TYAxHelper: its x, the tick length and the pixels per unit), each with the
// CSS of its "xax" or "yax" style. The y axis also keeps the scaling settings that forms
// store, which no painting reads.
//
//   graph->get_Yax()->set_Position(30);     // room for the unit labels; repaints
//   int32_t h = graph->get_Yax()->CalcY(1.5);   // 30 with 20 px per unit
//
// Lifetime: owned by the graph (a plain pointer back to it). Thread rules: GUI thread only.
#pragma once

#include "css/TCssHelper.h"
#include "graph/AvailabilityGraphIntf.h"
#include "platform/TPersistent.h"

namespace zelqo::graph {

class TAvailabilityGraph;

class TXAxHelper : public platform::TPersistent, public TObject {
 public:
  // graph: the owner, repainted by Position; not owned.
  explicit TXAxHelper(TAvailabilityGraph* graph);

  Ref<ICssHelper> get_Css() const { return Css_; }
  // The distance of the axis from the bottom edge, in pixels.
  int32_t get_Position() const noexcept { return Position_; }
  void set_Position(int32_t value);

  // From another x axis: the CSS texts and Position. Anything else: the platform's refusal.
  void Assign(platform::TPersistent* source) override;
  // Forms store Css_ and a Position other than 20.
  void DefineProperties(platform::TFiler& filer) override;

 private:
  Ref<ICssHelper> Css_;
  int32_t Position_ = 20;
  TAvailabilityGraph* Graph_;
};

// The unit labels' CSS; no behaviour of its own.
class TYAxLabelHelper : public TObject {
 public:
  TYAxLabelHelper() : Css_(MakeRef<TCssHelper>()) {}
  Ref<ICssHelper> get_Css() const { return Css_; }

 private:
  Ref<ICssHelper> Css_;
};

class TYAxHelper : public platform::TPersistent, public TObject {
 public:
  explicit TYAxHelper(TAvailabilityGraph* graph);

  Ref<ICssHelper> get_Css() const { return Css_; }
  TYAxLabelHelper* get_Labels() const noexcept { return Labels_.get(); }
  // The x of the axis in pixels from the left edge; 0 or less keeps no room for it.
  int32_t get_Position() const noexcept { return Position_; }
  void set_Position(int32_t value);
  // The length of the tick marks.
  int32_t get_Ticks() const noexcept { return Ticks_; }
  void set_Ticks(int32_t value) noexcept { Ticks_ = value; }
  // Pixels per unit.
  int32_t get_UnitSize() const noexcept { return UnitSize_; }
  void set_UnitSize(int32_t value) noexcept { UnitSize_ = value; }
  int32_t get_Right() const noexcept { return Right_; }
  void set_Right(int32_t value) noexcept { Right_ = value; }
  TStepScaling get_Scaling() const noexcept { return Scaling_; }
  void set_Scaling(TStepScaling value) noexcept { Scaling_ = value; }
  double get_ScalingStep() const noexcept { return ScalingStep_; }
  void set_ScalingStep(double value) noexcept { ScalingStep_ = value; }
  double get_SnapSize() const noexcept { return SnapSize_; }
  void set_SnapSize(double value) noexcept { SnapSize_ = value; }

  // The height of units in pixels, truncated.
  int32_t CalcY(double units) const;
  // From another y axis: the CSS texts and Position. Anything else: the platform's refusal.
  void Assign(platform::TPersistent* source) override;
  // Forms store Css_ and a Position other than 0.
  void DefineProperties(platform::TFiler& filer) override;

 private:
  Ref<ICssHelper> Css_;
  TAvailabilityGraph* Graph_;
  std::unique_ptr<TYAxLabelHelper> Labels_;
  int32_t Right_ = 20;
  TStepScaling Scaling_ = TStepScaling::ssManual;
  double ScalingStep_ = 0.5;
  int32_t Position_ = 0;
  int32_t Ticks_ = 5;
  int32_t UnitSize_ = 20;
  double SnapSize_ = 0.25;
};

}  // namespace zelqo::graph
