// TGanttDatamodelViewRowList: the chart's window onto its data-model view. It makes chart
// rows lazily and in order from the top as the chart asks for them (through the chart
// site's CreateRow), forwards questions about hierarchy, expansion, editing and field values
// to the view and its data model, keeps row heights in the row-height collection it shares
// with the tree beside the chart, and turns the view's and the model's change events into
// pending states of the chart:
//
//   row heights CollectionChanged   -> GanttState_RowsHeightsChanged
//   data model ListChanged          -> GanttState_DataChanged
//   view ViewChanged                -> GanttState_ViewChanged
//   view RowPropertiesChanged       -> GanttState_ViewChanged
//   currency manager TopRowChanged  -> GanttState_Refresh
//
// The list never drops rows on its own: the chart clears it when those states say so.
// Rows made on the way to a row asked for are only placed; the chart makes a row's bars when
// the list first hands it out (PrepareRow), so a jump far down costs the rows' places, not
// their bars.
//
//   auto rows = MakeRef<TGanttDatamodelViewRowList>(chart, view, heights);
//   Ref<IGanttRow> row = rows->GetRow(5);   // rows 0 to 5 made, in order; row 5 prepared
//
// Count is the view's row count; the list's items are the rows made so far.
// Lifetime: reference-counted, held by its chart, which outlives it (a plain pointer). It
// holds the view, the row heights and what it listens to, and stops listening when it goes.
// Thread rules: GUI thread only.
#pragma once

#include "framework/collections/CArrayList.h"
#include "gantt/GanttChartSite.h"
#include "gantt/GanttRowIntf.h"
#include "grid/RowTops.h"
#include "grid/TRowHeightCollection.h"

namespace zelqo {

class TGanttDatamodelViewRowList : public Implements<CArrayList, IGanttRowList> {
 public:
  // rowHeights: shared with a tree; null makes a private collection.
  TGanttDatamodelViewRowList(IGanttChartSite* ganttControl, const Ref<IDataModelView>& data,
                             const Ref<IRowHeightCollection>& rowHeights);
  ~TGanttDatamodelViewRowList() override;

  // The view's row count, not the number of rows made.
  int32_t Count() override;
  // Among the rows made so far.
  bool Contains(const CObject& value) override;
  int32_t IndexOf(const CObject& value) override;
  using CArrayList::IndexOf;

  int32_t get_Current() override;
  void set_Current(int32_t value) override;
  int32_t get_TopRow() override;
  void set_TopRow(int32_t value) override;
  bool IsRowExpanded(const Ref<IBaseInterface>& viewRow) override;
  void SetRowExpanded(const Ref<IBaseInterface>& viewRow, bool value) override;
  Ref<IGanttRow> GetRow(int32_t index) override;
  // Makes the rows down to index, placed without their bars.
  void MakeRowsThrough(int32_t index) { MadeRow(index); }
  // The row at index changed its height by shift pixels: the rows made below it move (they
  // are placed again when next asked for their tops).
  void MoveRowsBelow(int32_t index, int32_t shift);
  // Every made row but the first is placed again when next asked (the heights changed).
  void PlaceAgain() { Tops_.Unplace(1); }
  void PlaceRowsThrough(int32_t index) override;
  // The made rows go; those made again are placed as they come.
  void Clear() override;
  // The made rows stay where they are, with their heights; their bars go and are made again
  // when a row is next handed out (the time scale's layout moved them sideways).
  void ForgetBars();
  void SetRow(int32_t index, const Ref<IGanttRow>& row) override;
  int32_t GetRowHeight(const Ref<IBaseInterface>& viewRow) override;
  void SetRowHeight(const Ref<IBaseInterface>& viewRow, int32_t height) override;
  void Reserved(const Ref<IBaseInterface>& viewRow, const CObject& argument) override;
  void BeginEdit(const Ref<IBaseInterface>& viewRow) override;
  bool CanEdit(const Ref<IBaseInterface>& viewRow, const CString& propertyName) override;
  bool HasRows() override { return Size_ > 0; }
  void EndEdit(const Ref<IBaseInterface>& viewRow) override;
  int32_t DescendantCount(const Ref<IBaseInterface>& viewRow) override;
  int32_t ChildIndex(const Ref<IBaseInterface>& viewRow) override;
  Ref<IRowList> Children(const Ref<IBaseInterface>& viewRow) override;
  CObject GetPropertyValue(const Ref<IBaseInterface>& viewRow, const CString& propertyName) override;
  bool HasChildren(const Ref<IBaseInterface>& viewRow) override;
  bool DataRowHasChildren(const Ref<IDataRow>& dataRow) override;
  int32_t ViewIndex(const Ref<IBaseInterface>& viewRow) override;
  bool IsSelfReferencing() override;
  int32_t Level(const Ref<IBaseInterface>& viewRow) override;
  void MoveRow(const Ref<IDataRow>& dataRow, const Ref<IBaseInterface>& viewRow, InsertPosition position) override;
  Ref<IGanttRow> Parent(const Ref<IGanttRow>& row) override;
  bool IsSelfOrAncestor(const Ref<IGanttRow>& row, const Ref<IGanttRow>& candidate) override;
  void SetPropertyValue(const Ref<IBaseInterface>& viewRow, const CString& propertyName,
                        const CObject& value) override;

 private:
  IDataModel* Model() const;
  // The row at index, made with the missing rows above it, not prepared.
  Ref<IGanttRow> MadeRow(int32_t index);
  void HeightsChanged(TObject*, NotifyCollectionChangedEventArgs*) {
    if (!WritingHeights_) Report(GanttState_RowsHeightsChanged);
  }
  // Ends the update of heights that MadeRow held (none: nothing).
  void EndHeightsUpdate(TRowHeightCollection* heights);
  void DataChanged(TObject*, ListChangedEventArgs*) { Report(GanttState_DataChanged); }
  void ViewChanged(TObject*, EventArgs*) { Report(GanttState_ViewChanged); }
  void RowPropertiesChanged(TObject*, RowPropertiesChangedEventArgs*) { Report(GanttState_ViewChanged); }
  void TopRowChanged(TObject*, RowChangedEventArgs*) { Report(GanttState_Refresh); }
  void Report(GanttStateFlag state) { GanttControl_->AddState(state); }
  void Listen(bool add);

  IGanttChartSite* GanttControl_;
  Ref<IDataModelView> DataModelView_;
  Ref<IRowHeightCollection> RowHeights_;
  // What the list listens to, kept so that it can stop listening to the same objects.
  Ref<INotifyCollectionChanged> HeightsSource_;
  Ref<IDataModel> DataModel_;
  Ref<IDataModelCurrencyManager> CurrencyManager_;
  RowTops Tops_;
  // The list raises the held changes of heights it wrote itself.
  bool WritingHeights_ = false;
};

}  // namespace zelqo
