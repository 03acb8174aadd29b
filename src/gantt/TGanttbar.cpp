/*
 * Builds bars and milestones, shifts their measured rectangles and compares them. The two public
 * constructors read the template's options once, so a later change to the template's options
 * doesn't reach a bar that exists already. Changing a date only clears the measured flag; the
 * rectangles keep their old values until they are set again.
 */
#include "gantt/TGanttbar.h"

#include "data/IDataModel.h"
#include "gantt/GanttRowIntf.h"

namespace zelqo {

TGanttbar::TGanttbar() = default;

TGanttbar::TGanttbar(const Ref<IGanttbarTemplate>& aTemplate, const CDateTime& aStart, const CDateTime& aStop,
                     const CString& aCaption, IGanttRow* aGanttRow, IBaseInterface* aDataRow,
                     const Ref<IStyle>& aStyle, const Ref<IStyle>& aStartImage, const Ref<IStyle>& aStopImage)
    : Caption_(aCaption),
      DataRow_(aDataRow),
      GanttRow_(aGanttRow),
      Options_(aTemplate ? aTemplate->get_Options() : GanttbarOptions()),
      Start_(aStart),
      StartImage_(aStartImage),
      Stop_(aStop),
      StopImage_(aStopImage),
      Style_(aStyle),
      Template_(aTemplate) {}

TGanttbar::TGanttbar(const Ref<IGanttbarTemplate>& aTemplate, const CDateTime& aStart, const CString& aCaption,
                     IGanttRow* aGanttRow, IBaseInterface* aDataRow, const Ref<IStyle>& aStyle,
                     const Ref<IStyle>& aMileStoneImage)
    : Caption_(aCaption),
      DataRow_(aDataRow),
      GanttRow_(aGanttRow),
      Options_(aTemplate ? aTemplate->get_Options() : GanttbarOptions()),
      Start_(aStart),
      StartImage_(aMileStoneImage),
      Style_(aStyle),
      Template_(aTemplate),
      State_{GanttbarState_IsMileStone} {}

bool TGanttbar::IsRepeat() {
  if (!GanttRow_) return false;
  // Goes from the chart row to its view row and on to the data row behind it; the bar is a repeat
  // when that isn't its own data row.
  Ref<IDataRowView> viewRow = Query<IDataRowView>(GanttRow_->get_DataRow());
  IBaseInterface* rowData = viewRow ? static_cast<IBaseInterface*>(viewRow->get_Row().get()) : nullptr;
  return !TBaseInterfacedObject::Equals(rowData, DataRow_);
}

void TGanttbar::set_Start(const CDateTime& value) {
  // Setting the same date again leaves MeasureComplete in place, so the bar still counts as
  // measured.
  if (Start_ == value) return;
  Start_ = value;
  State_.Exclude(GanttbarState_MeasureComplete);
}

void TGanttbar::set_Stop(const CDateTime& value) {
  if (Stop_ == value) return;
  Stop_ = value;
  State_.Exclude(GanttbarState_MeasureComplete);
}

void TGanttbar::Offset(int32_t x, int32_t y) {
  BarRectangle_.Offset(x, y);
  BoundingRectangle_.Offset(x, y);
  ClickRect_.Offset(x, y);
  ShadowBoundary_.Offset(x, y);
  // An empty image rectangle isn't moved, so a bar without that image keeps the rectangle it had.
  if (!StartImageRect_.IsEmpty()) StartImageRect_.Offset(x, y);
  if (!StopImageRect_.IsEmpty()) StopImageRect_.Offset(x, y);
}

bool TGanttbar::Equals(const CObject& other) {
  if (other.GetKind() != System_Interface) return false;
  Ref<IGanttBar> bar = Query<IGanttBar>(other.ToInterface());
  if (!bar) return false;
  // The dates aren't compared: a bar made again from the same data row and template equals the
  // earlier one even after its start has moved.
  return TBaseInterfacedObject::Equals(DataRow_, bar->get_DataRow()) &&
         TBaseInterfacedObject::Equals(Template_.get(), bar->get_Template().get());
}

}  // namespace zelqo
