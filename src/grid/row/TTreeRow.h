// TTreeRow: one row a tree has laid out for a data item. It keeps only its cells, index,
// top and style; everything that depends on the data (height, hierarchy, edit state) is
// asked of the row list that owns it, so one row class serves every kind of data.
//
//   Ref<ITreeRow> row = MakeRef<TTreeRow>(rowList, CObject(item), 0);
//   row->get_Height();   // rowList->get_RowHeight(item)
//
// Two rows over the same item are equal and hash alike. TTreeDataModelViewRow is the row
// of a data-model view: it keys its height by the view row's data row, as the Gantt chart
// beside the tree does.
//
// A row can be placed before its cells are made (DeferCells): a long list places every row
// down to the one shown, but only the rows shown need their cells. The first get_Cells has
// the maker make them; until then the row is at least as tall as the maker said rows like it
// are, and when its cells make it taller or shorter than that, the rows made below it move.
//
// Lifetime: reference-counted, held by its row list, which it refers to without counting.
// Thread rules: GUI thread only.
#pragma once

#include "data/IDataModel.h"
#include "grid/ITreeRowList.h"

namespace zelqo {

// Makes the cells of a row placed without them; the tree control.
class IRowCellsMaker {
 public:
  // Fills row's cells and stores its measured height; row->get_Cells() answers the cells
  // already while this runs.
  virtual void MakeCells(ITreeRow& row) = 0;

 protected:
  ~IRowCellsMaker() = default;
};

class TTreeRow : public Implements<TBaseInterfacedObject, ITreeRow> {
 public:
  // owner: not counted; it outlives the row. An empty cell list.
  TTreeRow(ITreeRowList* owner, const CObject& dataItem, int32_t index);

  // Made first by the maker when they wait for it.
  Ref<ITreeCellList> get_Cells() override;
  CObject get_DataItem() override { return DataItem_; }
  // The owner's row height for the data item; 0 until one is stored. While the cells wait,
  // at least the height given with DeferCells.
  int32_t get_Height() override;
  void set_Height(int32_t value) override;
  int32_t get_Index() override { return Index_; }
  bool get_IsExpanded() override { return Owner_->get_IsExpanded(this); }
  void set_IsExpanded(bool value) override { Owner_->set_IsExpanded(this, value); }
  Ref<ITreeRowList> get_Owner() override { return Ref<ITreeRowList>::Retain(Owner_); }
  Ref<IStyle> get_Style() override { return Style_; }
  void set_Style(const Ref<IStyle>& value) override { Style_ = value; }
  // Where the owner placed it; a row below one that changed its height is placed first.
  int32_t get_Top() override {
    Owner_->PlaceRowsThrough(Index_);
    return Top_;
  }
  void set_Top(int32_t value) override { Top_ = value; }
  Ref<ITreeRow> AbsParent() override { return Owner_->AbsParent(this); }
  int32_t ChildIndex() override { return Owner_->ChildIndex(this); }
  bool HasChildren() override { return Owner_->HasChildren(this); }
  int32_t ChildCount() override { return Owner_->ChildCount(this); }
  bool IsNew() override { return Owner_->IsNew(this); }
  bool IsEdit() override { return Owner_->IsEdit(this); }
  int32_t Level() override { return Owner_->Level(this); }

  // By the data item: other is a row over an equal item, or such an item itself.
  bool Equals(const CObject& other) override;
  int32_t GetHashCode() override { return DataItem_.GetHashCode(); }

  // The cells wait for maker (not counted: it outlives the row's owner) until first asked
  // for; the row counts as height tall at least until then.
  void DeferCells(IRowCellsMaker* maker, int32_t height) noexcept {
    CellsMaker_ = maker;
    DeferredHeight_ = height;
  }
  bool CellsMade() const noexcept { return CellsMaker_ == nullptr; }

 protected:
  void set_DataItem(const CObject& value) { DataItem_ = value; }
  // What keys the row's height in the owner's row-height collection.
  virtual CObject HeightKey() { return DataItem_; }

  ITreeRowList* Owner_;

 private:
  Ref<ITreeCellList> Cells_;
  CObject DataItem_;
  int32_t Index_;
  int32_t Top_ = 0;
  Ref<IStyle> Style_;
  IRowCellsMaker* CellsMaker_ = nullptr;
  int32_t DeferredHeight_ = 0;
};

class TTreeDataModelViewRow : public TTreeRow {
 public:
  // dataItem holds an IDataRowView, whose data row keys the height; anything else raises
  // InvalidCastException.
  TTreeDataModelViewRow(ITreeRowList* owner, const CObject& dataItem, int32_t index);

  const Ref<IDataRow>& get_DataRow() const noexcept { return dataRow_; }
  // Takes the view row over the same data row from a new filling of the view.
  void TakeViewRow(const Ref<IDataRowView>& rowView);

  // What the row list saw of the data row when the row was made: a view filled again with
  // the same shape keeps the row.
  struct Shape {
    int32_t Level = 0;
    bool HasChildren = false;
    bool Expanded = false;
    friend bool operator==(const Shape&, const Shape&) = default;
  };
  Shape MadeAs;

 protected:
  CObject HeightKey() override { return CObject(dataRow_); }

 private:
  Ref<IDataRow> dataRow_;
};

}  // namespace zelqo
