// TGanttbarTemplate: how the Gantt chart turns a data row into bars. The chart applies
// every visible template of its list in order to every row, so one task can show several
// bars (a task bar, an actual bar, a constraint marker).
//
//   Ref<TGanttbarTemplate> taskbar = MakeRef<TGanttbarTemplate>();
//   taskbar->set_Name(u"Taskbar");
//   taskbar->set_StartField(u"Start");
//   taskbar->set_StopField(u"Stop");   // empty: milestones at the start date
//   taskbar->get_Css()->set_CssClass(u"taskbar");
//
// Templates are equal by name. The setters store without raising PropertyChanged; every
// published property is streamed (the "Templates_" form property of the chart).
//
// Lifetime: reference-counted; holds its four CSS helpers. Thread rules: GUI thread only.
#pragma once

#include "framework/collections/ICloneable.h"
#include "framework/componentmodel/TObservableObject.h"
#include "gantt/GanttbarTemplateIntf.h"

namespace zelqo {

class TGanttbarTemplate : public Implements<TObservableObject, IGanttbarTemplate, ICloneable> {
 public:
  // Visible, everything else empty or null, four new CSS helpers.
  TGanttbarTemplate();

  BarRepeatFlags get_BarRepeat() override { return BarRepeat_; }
  void set_BarRepeat(BarRepeatFlags value) override { BarRepeat_ = value; }
  CString get_CaptionField() override { return CaptionField_; }
  void set_CaptionField(const CString& value) override { CaptionField_ = value; }
  Ref<ICssHelper> get_Css() override { return Css_; }
  CString get_Name() override { return Name_; }
  void set_Name(const CString& value) override { Name_ = value; }
  Ref<ICssHelper> get_MilestoneImage() override { return MilestoneImage_; }
  CString get_MileStoneField() override { return MileStoneField_; }
  void set_MileStoneField(const CString& value) override { MileStoneField_ = value; }
  GanttbarOptions get_Options() override { return Options_; }
  void set_Options(GanttbarOptions value) override { Options_ = value; }
  CString get_Progressbar() override { return Progressbar_; }
  void set_Progressbar(const CString& value) override { Progressbar_ = value; }
  Ref<ICssHelper> get_StartImage() override { return StartImage_; }
  CString get_StartField() override { return StartField_; }
  void set_StartField(const CString& value) override { StartField_ = value; }
  Ref<ICssHelper> get_StopImage() override { return StopImage_; }
  CString get_StopField() override { return StopField_; }
  void set_StopField(const CString& value) override { StopField_ = value; }
  bool get_Visible() override { return Visible_; }
  void set_Visible(bool value) override { Visible_ = value; }

  // A template with an equal Name (two null names are equal); anything else is unequal.
  bool Equals(const CObject& other) override;
  // Name, or the class name when Name is null or empty.
  CString ToString() override;
  // A new template with every property copied, the CSS helpers' texts included; as a value
  // holding its IGanttbarTemplate.
  CObject Clone() override;

 private:
  BarRepeatFlags BarRepeat_;
  CString CaptionField_;
  Ref<ICssHelper> Css_;
  CString Name_;
  Ref<ICssHelper> MilestoneImage_;
  CString MileStoneField_;
  GanttbarOptions Options_;
  CString Progressbar_;
  Ref<ICssHelper> StartImage_;
  CString StartField_;
  Ref<ICssHelper> StopImage_;
  CString StopField_;
  bool Visible_ = true;
};

// The template a list item holds; InvalidCastException for anything else.
Ref<IGanttbarTemplate> GanttbarTemplateOf(const CObject& value);

// Registers the published properties of TGanttbarTemplate and lets the serializer create
// it by class name (the charts' start-up calls it); the second undoes the first.
void RegisterGanttbarTemplateClass();
void UnregisterGanttbarTemplateClass();

}  // namespace zelqo
