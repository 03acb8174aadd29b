// TGanttbar: one drawn shape of the Gantt chart (a task bar, a summary bar, an actual bar,
// a milestone or a constraint marker), made by the chart from a data row through a bar
// template, measured, painted, hit-tested and dragged by the chart.
//
//   Ref<IGanttBar> bar = MakeRef<TGanttbar>(tmpl, start, stop, caption, row, dataRow, style,
//                                           startImage, stopImage);
//   Ref<IGanttBar> milestone = MakeRef<TGanttbar>(tmpl, start, caption, row, dataRow, style,
//                                                 milestoneImage);
//
// Lifetime: reference-counted; lives in its row's bar list. It keeps its template and
// styles alive but not its data row, chart row or parent bar (plain pointers, see
// GanttbarIntf.h). Thread rules: GUI thread only.
#pragma once

#include "gantt/GanttbarIntf.h"
#include "gantt/GanttbarTemplateIntf.h"

namespace zelqo {

class TGanttbar : public Implements<TBaseInterfacedObject, IGanttBar> {
 public:
  // A bar: Options from the template, State empty.
  TGanttbar(const Ref<IGanttbarTemplate>& aTemplate, const CDateTime& aStart, const CDateTime& aStop,
            const CString& aCaption, IGanttRow* aGanttRow, IBaseInterface* aDataRow, const Ref<IStyle>& aStyle,
            const Ref<IStyle>& aStartImage, const Ref<IStyle>& aStopImage);
  // A milestone: Stop left at ticks 0, the milestone image as StartImage, Options from the
  // template, State {GanttbarState_IsMileStone}.
  TGanttbar(const Ref<IGanttbarTemplate>& aTemplate, const CDateTime& aStart, const CString& aCaption,
            IGanttRow* aGanttRow, IBaseInterface* aDataRow, const Ref<IStyle>& aStyle,
            const Ref<IStyle>& aMileStoneImage);

  CRectangle get_BarRectangle() override { return BarRectangle_; }
  void set_BarRectangle(const CRectangle& value) override { BarRectangle_ = value; }
  CRectangle get_BoundingRectangle() override { return BoundingRectangle_; }
  void set_BoundingRectangle(const CRectangle& value) override { BoundingRectangle_ = value; }
  CString get_Caption() override { return Caption_; }
  void set_Caption(const CString& value) override { Caption_ = value; }
  CRectangle get_ClickRect() override { return ClickRect_; }
  void set_ClickRect(const CRectangle& value) override { ClickRect_ = value; }
  IBaseInterface* get_DataRow() override { return DataRow_; }
  IGanttRow* get_GanttRow() override { return GanttRow_; }
  bool IsRepeat() override;
  GanttbarOptions get_Options() override { return Options_; }
  void set_Options(GanttbarOptions value) override { Options_ = value; }
  IGanttBar* get_Parent() override { return Parent_; }
  void set_Parent(IGanttBar* value) override { Parent_ = value; }
  CRectangle get_ShadowBoundary() override { return ShadowBoundary_; }
  void set_ShadowBoundary(const CRectangle& value) override { ShadowBoundary_ = value; }
  GanttbarStateFlags get_State() override { return State_; }
  void set_State(GanttbarStateFlags value) override { State_ = value; }
  CDateTime get_Start() override { return Start_; }
  void set_Start(const CDateTime& value) override;
  Ref<IStyle> get_StartImage() override { return StartImage_; }
  void set_StartImage(const Ref<IStyle>& value) override { StartImage_ = value; }
  CRectangle get_StartImageRect() override { return StartImageRect_; }
  void set_StartImageRect(const CRectangle& value) override { StartImageRect_ = value; }
  CDateTime get_Stop() override { return Stop_; }
  void set_Stop(const CDateTime& value) override;
  Ref<IStyle> get_StopImage() override { return StopImage_; }
  void set_StopImage(const Ref<IStyle>& value) override { StopImage_ = value; }
  CRectangle get_StopImageRect() override { return StopImageRect_; }
  void set_StopImageRect(const CRectangle& value) override { StopImageRect_ = value; }
  Ref<IStyle> get_Style() override { return Style_; }
  void set_Style(const Ref<IStyle>& value) override { Style_ = value; }
  Ref<IGanttbarTemplate> get_Template() override { return Template_; }
  void Offset(int32_t x, int32_t y) override;

  // A bar with an equal data row (the data row's Equals) and an equal template (by name);
  // a value that is no bar is never equal.
  bool Equals(const CObject& other) override;

 protected:
  // An empty bar for a drag copy, which fills itself.
  TGanttbar();

  CRectangle BarRectangle_;
  CRectangle BoundingRectangle_;
  CString Caption_;
  CRectangle ClickRect_;
  // Not counted: the data row outlives the bar's row.
  IBaseInterface* DataRow_ = nullptr;
  // Not counted: the row owns the bar's list.
  IGanttRow* GanttRow_ = nullptr;
  GanttbarOptions Options_;
  // Not counted: set by the chart to a bar of the same row.
  IGanttBar* Parent_ = nullptr;
  CRectangle ShadowBoundary_;
  CDateTime Start_;
  Ref<IStyle> StartImage_;
  CRectangle StartImageRect_;
  CDateTime Stop_;
  Ref<IStyle> StopImage_;
  CRectangle StopImageRect_;
  Ref<IStyle> Style_;
  Ref<IGanttbarTemplate> Template_;
  GanttbarStateFlags State_;
};

}  // namespace zelqo
