// The availability graph's BackGround: the date range outside of which the plot is shaded
// (each date ticks 0 = not set, shading nothing on its side) and the CSS of the shading's
// "overlay" style. Not the Gantt chart's options of the same name.
//
//   graph->get_BackGround()->set_StartDate(intervalStart);   // repaints
//
// Lifetime: owned by the graph (a plain pointer back to it). Thread rules: GUI thread only.
#pragma once

#include "css/IStyle.h"
#include "css/TCssHelper.h"
#include "framework/componentmodel/PropertyChangedEventArgs.h"
#include "framework/system/CDateTime.h"
#include "platform/TPersistent.h"

namespace zelqo::graph {

class TAvailabilityGraph;

class TBackgroundOptions : public platform::TPersistent, public TObject {
 public:
  // owner: repainted by every change; not owned.
  explicit TBackgroundOptions(TAvailabilityGraph* owner);
  ~TBackgroundOptions() override;

  CDateTime get_StartDate() const { return StartDate_; }
  void set_StartDate(const CDateTime& value);
  CDateTime get_EndDate() const { return EndDate_; }
  void set_EndDate(const CDateTime& value);
  Ref<ICssHelper> get_OverlayCss() const { return OverlayCss_; }
  // The resolved overlay style the graph keeps; a change of OverlayCss drops it.
  const Ref<IStyle>& get_OverlayStyle() const noexcept { return OverlayStyle_; }
  void set_OverlayStyle(const Ref<IStyle>& value) { OverlayStyle_ = value; }

  // From other options of the graph: both dates and the CSS texts. Anything else: the
  // platform's refusal.
  void Assign(platform::TPersistent* source) override;
  // Forms store StartDate_ and EndDate_ when set, and OverlayCss_.
  void DefineProperties(platform::TFiler& filer) override;

 private:
  void SetDate(CDateTime& field, const CDateTime& value);
  void CssChanged(TObject* sender, PropertyChangedEventArgs* args);
  PropertyChangedEventHandlerProc Handler() {
    return PropertyChangedEventHandlerProc::Of<&TBackgroundOptions::CssChanged>(this);
  }

  TAvailabilityGraph* Owner_;
  CDateTime StartDate_;
  CDateTime EndDate_;
  Ref<ICssHelper> OverlayCss_;
  Ref<IStyle> OverlayStyle_;
};

}  // namespace zelqo::graph
