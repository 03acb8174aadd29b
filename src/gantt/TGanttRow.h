// TGanttRow: one horizontal row of the chart, for one row of the bound data-model view. It
// holds its bars, its computed style and its top; questions about hierarchy, expansion,
// height and field values go to its row list with the row's view row. A row made only to
// place the rows below it has no bars until the list hands it out (BarsMade).
//
//   Ref<IGanttRow> row = rows->GetRow(5);        // made by the chart through the row list
//   if (row->HasChildren()) row->set_IsExpanded(true);
//
// Lifetime: reference-counted; held by its row list, which it refers to by a plain pointer
// (the list outlives its rows while the chart uses them; the framework has no weak
// reference). Holds its bars and its view row. Thread rules: GUI thread only.
#pragma once

#include "gantt/GanttRowIntf.h"
#include "gantt/GanttbarIntf.h"

namespace zelqo {

class TGanttRow : public Implements<TBaseInterfacedObject, IGanttRow> {
 public:
  // owner: the row list, not kept alive; dataRow: the view row. An empty bar list.
  TGanttRow(IGanttRowList* owner, const Ref<IBaseInterface>& dataRow, int32_t index);

  Ref<IGanttbarList> get_Bars() override { return Bars_; }
  Ref<IBaseInterface> get_DataRow() override { return DataRow_; }
  int32_t get_Height() override { return Owner_->GetRowHeight(DataRow_); }
  void set_Height(int32_t value) override { Owner_->SetRowHeight(DataRow_, value); }
  int32_t get_Index() override { return Index_; }
  bool get_IsExpanded() override { return Owner_->IsRowExpanded(DataRow_); }
  void set_IsExpanded(bool value) override { Owner_->SetRowExpanded(DataRow_, value); }
  IGanttRowList* get_Owner() override { return Owner_; }
  Ref<IStyle> get_Style() override { return Style_; }
  void set_Style(const Ref<IStyle>& value) override { Style_ = value; }
  // Where the chart placed it; a row below one that changed its height is placed first.
  int32_t get_Top() override {
    Owner_->PlaceRowsThrough(Index_);
    return Top_;
  }
  void set_Top(int32_t value) override { Top_ = value; }

  void Reserved(const CObject& argument) override { Owner_->Reserved(DataRow_, argument); }
  int32_t ChildIndex() override { return Owner_->ChildIndex(DataRow_); }
  Ref<IRowList> Children() override { return Owner_->Children(DataRow_); }
  CObject GetPropertyValue(const CString& propertyName) override {
    return Owner_->GetPropertyValue(DataRow_, propertyName);
  }
  bool HasChildren() override { return Owner_->HasChildren(DataRow_); }
  int32_t DescendantCount() override { return Owner_->DescendantCount(DataRow_); }
  int32_t Level() override { return Owner_->Level(DataRow_); }
  Ref<IGanttRow> Parent() override { return Owner_->Parent(Ref<IGanttRow>::Retain(this)); }

  // The other value is a chart row whose view row equals this one's.
  bool Equals(const CObject& other) override;

  // The chart has made the row's bars and laid it out.
  bool get_BarsMade() const noexcept { return BarsMade_; }
  void set_BarsMade(bool value) noexcept { BarsMade_ = value; }

 private:
  Ref<IGanttbarList> Bars_;
  Ref<IBaseInterface> DataRow_;
  IGanttRowList* Owner_;
  int32_t Index_;
  Ref<IStyle> Style_;
  int32_t Top_ = 0;
  bool BarsMade_ = false;
};

// The chart row a list item holds; InvalidCastException for anything else.
Ref<IGanttRow> GanttRowOf(const CObject& value);

}  // namespace zelqo
