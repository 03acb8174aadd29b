// TPredecessorLineOptions: the chart's published PredecessorLineOptions: whether dependency
// lines are drawn, and the CSS class and style of the lines and of the images at their
// start and end.
//
//   options->get_EndImage()->set_CssClass(u"predecessor_endimage");
//   options->set_Visible(false);   // repaints the chart
//
// In a form file the helpers are stored as "PredecessorLineOptions.Css_", ".StartImage_" and
// ".EndImage_" (XML), Visible as "PredecessorLineOptions.Visible".
//
// Lifetime: owned by its chart, which outlives it (the site is a plain pointer; null for
// options without a chart). Thread rules: GUI thread only.
#pragma once

#include "css/TCssHelper.h"
#include "gantt/GanttChartSite.h"
#include "platform/TPersistent.h"

namespace zelqo {

class TPredecessorLineOptions : public platform::TPersistent, public TObject {
 public:
  // Three empty CSS helpers, Visible.
  explicit TPredecessorLineOptions(IGanttChartSite* owner);

  Ref<ICssHelper> get_Css() const { return Css_; }
  Ref<ICssHelper> get_StartImage() const { return StartImage_; }
  Ref<ICssHelper> get_EndImage() const { return EndImage_; }
  bool get_Visible() const { return Visible_; }
  // A new value invalidates the chart; the current one does nothing.
  void set_Visible(bool value);

  // From other line options: both texts of each helper, then Visible, without invalidating.
  // Any other source changes nothing.
  void Assign(platform::TPersistent* source) override;
  void DefineProperties(platform::TFiler& filer) override;

 private:
  IGanttChartSite* Owner_;
  Ref<ICssHelper> Css_;
  bool Visible_ = true;
  Ref<ICssHelper> StartImage_;
  Ref<ICssHelper> EndImage_;
};

}  // namespace zelqo
