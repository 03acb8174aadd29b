// TBackgroundOptions: the chart's published BackgroundOptions: the project's start and end
// (ticks 0 = not set), and the CSS of the background shading outside the project dates and
// of the periods in which the availability profile has no capacity.
//
//   options->set_ProjectStartDate(start);            // the chart moves its time scale
//   options->get_ProfileCss()->set_CssClass(u"brown_color");   // the chart repaints
//
// In a form file: "BackgroundOptions.ProjectStartDate_", "BackgroundOptions.ProjectEndDate_"
// (tick counts), "BackgroundOptions.OutsideProjectDatesCss_" and
// "BackgroundOptions.ProfileCss_" (XML).
//
// Lifetime: owned by its chart, which outlives it (the site is a plain pointer; null for
// options without a chart). Holds its helpers, its kept style and its profile.
// Thread rules: GUI thread only.
#pragma once

#include "css/IStyle.h"
#include "css/TCssHelper.h"
#include "framework/componentmodel/PropertyChangedEventArgs.h"
#include "framework/system/CDateTime.h"
#include "gantt/GanttChartSite.h"
#include "platform/TPersistent.h"
#include "projectmodel/AvailabilityInterfaces.h"

namespace zelqo {

class TBackgroundOptions : public platform::TPersistent, public TObject {
 public:
  // Both dates ticks 0, two empty CSS helpers whose changes repaint the chart.
  explicit TBackgroundOptions(IGanttChartSite* owner);
  ~TBackgroundOptions() override;

  CDateTime get_ProjectStartDate() const { return ProjectStartDate_; }
  // A new date sends GanttState_ProjectBoundariesChanged; the current one does nothing.
  void set_ProjectStartDate(const CDateTime& value);
  CDateTime get_ProjectEndDate() const { return ProjectEndDate_; }
  void set_ProjectEndDate(const CDateTime& value);
  Ref<ICssHelper> get_OutsideProjectDatesCss() const { return OutsideProjectDatesCss_; }
  // The resolved style of the outside shading, kept by the chart; dropped whenever
  // OutsideProjectDatesCss changes, so that the next paint resolves the new one.
  Ref<IStyle> get_OutsideProjectDatesStyle() const { return OutsideProjectDatesStyle_; }
  void set_OutsideProjectDatesStyle(const Ref<IStyle>& value) { OutsideProjectDatesStyle_ = value; }
  Ref<ICssHelper> get_ProfileCss() const { return ProfileCss_; }
  // The profile whose empty periods are shaded; null = none.
  Ref<IAvailabilityProfile> get_Profile() const { return Profile_; }
  void set_Profile(const Ref<IAvailabilityProfile>& value) { Profile_ = value; }

  // From other background options: both dates (without telling the chart), the outside
  // helper's texts, the profile and the profile helper's texts. Any other source raises
  // the platform's EConvertError.
  void Assign(platform::TPersistent* source) override;
  void DefineProperties(platform::TFiler& filer) override;

 private:
  void CssChanged(TObject* sender, PropertyChangedEventArgs* args);
  PropertyChangedEventHandlerProc Handler() {
    return PropertyChangedEventHandlerProc::Of<&TBackgroundOptions::CssChanged>(this);
  }
  void SetBoundary(CDateTime& field, const CDateTime& value);

  IGanttChartSite* Owner_;
  CDateTime ProjectStartDate_;
  CDateTime ProjectEndDate_;
  Ref<ICssHelper> OutsideProjectDatesCss_;
  Ref<IStyle> OutsideProjectDatesStyle_;
  Ref<ICssHelper> ProfileCss_;
  Ref<IAvailabilityProfile> Profile_;
};

}  // namespace zelqo
