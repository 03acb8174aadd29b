// The interfaces of the Gantt chart's bar templates: how a data row becomes bars (which
// fields hold start, stop and caption, which CSS classes style the bar and its images,
// what the user may do with the bar, where child bars repeat on a parent row), and the
// chart's ordered list of templates (its "Templates_" form property).
//
// Lifetime: reference-counted; a template holds its four CSS helpers, a list its
// templates. Thread rules: GUI thread only.
#pragma once

#include <cstdint>

#include "css/TCssHelper.h"
#include "framework/collections/IList.h"
#include "framework/system/FlagSet.h"
#include "framework/system/TypeInfo.h"
#include "gantt/GanttbarIntf.h"

namespace zelqo {

enum BarRepeatFlag : uint8_t {
  BarRepeat_OnExpandedParent = 0,
  BarRepeat_OnCollapsedParent = 1,
};
using BarRepeatFlags = FlagSet<BarRepeatFlag, uint8_t>;

inline constexpr const char16_t* BarRepeatFlagNames[] = {u"BarRepeat_OnExpandedParent",
                                                         u"BarRepeat_OnCollapsedParent"};
inline constinit TypeInfo BarRepeatFlagTypeInfo{u"BarRepeatFlag", TypeKind::Enumeration, nullptr, BarRepeatFlagNames};
inline constinit TypeInfo BarRepeatFlagsTypeInfo{u"BarRepeatFlags", TypeKind::Set, &BarRepeatFlagTypeInfo};

class IGanttbarTemplate : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{7FAB5EC8-4020-470D-BD63-B8A681877B76}");

  using IBaseInterface::Equals;
  // Where the template repeats the bars of leaf children on their parent's row.
  virtual BarRepeatFlags get_BarRepeat() = 0;
  virtual void set_BarRepeat(BarRepeatFlags value) = 0;
  // The data field whose value is the bar's caption.
  virtual CString get_CaptionField() = 0;
  virtual void set_CaptionField(const CString& value) = 0;
  // CSS class and inline style of the bar body.
  virtual Ref<ICssHelper> get_Css() = 0;
  // The template's identity: templates are equal by name.
  virtual CString get_Name() = 0;
  virtual void set_Name(const CString& value) = 0;
  // CSS class and style of a milestone's image.
  virtual Ref<ICssHelper> get_MilestoneImage() = 0;
  // Stored and streamed only.
  virtual CString get_MileStoneField() = 0;
  virtual void set_MileStoneField(const CString& value) = 0;
  // Given to every bar the template makes.
  virtual GanttbarOptions get_Options() = 0;
  virtual void set_Options(GanttbarOptions value) = 0;
  // The name of another template of the chart that draws the progress inside this one's bars.
  virtual CString get_Progressbar() = 0;
  virtual void set_Progressbar(const CString& value) = 0;
  virtual Ref<ICssHelper> get_StartImage() = 0;
  // The data field with the start date.
  virtual CString get_StartField() = 0;
  virtual void set_StartField(const CString& value) = 0;
  virtual Ref<ICssHelper> get_StopImage() = 0;
  // The data field with the stop date; empty makes milestones.
  virtual CString get_StopField() = 0;
  virtual void set_StopField(const CString& value) = 0;
  // The chart applies only visible templates.
  virtual bool get_Visible() = 0;
  virtual void set_Visible(bool value) = 0;

 protected:
  ~IGanttbarTemplate() = default;
};

class IGanttbarTemplateList : public virtual IList {
 public:
  static constexpr GUID IID = Guid("{0962CE4A-A8E8-4929-A6E6-D9D213941F9C}");

  // ArgumentOutOfRangeException outside 0..Count-1; InvalidCastException for an item that
  // is no template.
  virtual Ref<IGanttbarTemplate> get_Item_template(int32_t index) = 0;
  virtual void set_Item_template(int32_t index, const Ref<IGanttbarTemplate>& value) = 0;

 protected:
  ~IGanttbarTemplateList() = default;
};

}  // namespace zelqo
