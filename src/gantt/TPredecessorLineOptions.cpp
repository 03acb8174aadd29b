/*
 * Holds the dependency lines' visibility and CSS helpers, copies them between option objects and
 * streams them to form files.
 */
#include "gantt/TPredecessorLineOptions.h"

#include "framework/serialization/CTypeSerializer.h"
#include "gantt/internal/CopyCss.h"
#include "platform/TFiler.h"

namespace zelqo {

TPredecessorLineOptions::TPredecessorLineOptions(IGanttChartSite* owner)
    : Owner_(owner),
      Css_(MakeRef<TCssHelper>()),
      StartImage_(MakeRef<TCssHelper>()),
      EndImage_(MakeRef<TCssHelper>()) {}

void TPredecessorLineOptions::set_Visible(bool value) {
  if (value == Visible_) return;
  Visible_ = value;
  if (Owner_) Owner_->Invalidate();
}

void TPredecessorLineOptions::Assign(platform::TPersistent* source) {
  auto* other = dynamic_cast<TPredecessorLineOptions*>(source);
  if (!other) return;
  // Copies the texts into the existing helpers instead of sharing the source's, so later edits to
  // one chart's options leave the other's alone.
  internal::CopyCss(other->Css_, Css_);
  internal::CopyCss(other->StartImage_, StartImage_);
  internal::CopyCss(other->EndImage_, EndImage_);
  Visible_ = other->Visible_;
}

void TPredecessorLineOptions::DefineProperties(platform::TFiler& filer) {
  // Reading writes the field directly, not through set_Visible, so loading a form does not
  // invalidate the chart.
  filer.DefineProperty(
      u"Visible", [this](platform::TReader& r) { Visible_ = r.ReadBoolean(); },
      [this](platform::TWriter& w) { w.WriteBoolean(Visible_); }, true);
  DefineSerializableProperties(*this, filer);
}

}  // namespace zelqo
