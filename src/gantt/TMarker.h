// TMarker: a vertical line the chart draws across all rows at Position (the current day, a
// deadline, a line the user adds), with an optional caption and a CSS class and style.
//
//   Ref<IMarker> deadline = MakeRef<TMarker>();
//   deadline->set_Position(date);
//   deadline->get_Css()->set_CssStyle(u"pen-color: red;");
//
// Stored as an item of "Markers.Items_" (Css, Caption, Position); the serializer creates
// markers by their class name, registered by the charts' start-up.
// Lifetime: reference-counted; shared by cloned marker lists (a marker is not cloneable).
// Thread rules: GUI thread only.
#pragma once

#include "framework/componentmodel/TObservableObject.h"
#include "gantt/GanttMarkerIntf.h"

namespace zelqo {

class TMarker : public Implements<TObservableObject, IMarker> {
 public:
  // No caption, Position ticks 0, an empty CSS helper.
  TMarker() : Css_(MakeRef<TCssHelper>()) {}

  Ref<ICssHelper> get_Css() override { return Css_; }
  CString get_Caption() override { return Caption_; }
  void set_Caption(const CString& value) override { Caption_ = value; }
  CDateTime get_Position() override { return Position_; }
  void set_Position(const CDateTime& value) override { Position_ = value; }
  Ref<IStyle> get_Style() override { return Style_; }
  void set_Style(const Ref<IStyle>& value) override { Style_ = value; }

 private:
  Ref<ICssHelper> Css_;
  CString Caption_;
  CDateTime Position_;
  Ref<IStyle> Style_;
};

}  // namespace zelqo
