// TDataRow: one row of a data model, identified by its level and data (not by object
// identity). RowList: the typed array list of rows.
#pragma once

#include <cstdint>

#include "data/IDataModel.h"
#include "framework/collections/CArrayList.h"

namespace zelqo {

class TDataRow : public Implements<TBaseInterfacedObject, IDataRow> {
 public:
  // A negative level fails the assertion.
  TDataRow(const CObject& data, int32_t level, bool isVirtualRow);

  bool get_AutoCreated() override { return AutoCreated_; }
  void set_AutoCreated(bool value) override { AutoCreated_ = value; }
  bool get_IsVirtualRow() override { return Index_ == -2; }
  CObject get_Data() override { return Data_; }
  void set_Data(const CObject& value) override { Data_ = value; }
  int32_t get_Level() override { return Level_; }
  void set_Level(int32_t value) override { Level_ = value; }
  IDataModel* get_Table() override { return Table_; }
  void set_Table(IDataModel* value) override { Table_ = value; }
  int32_t get_ChildIndex() override { return ChildIndex_; }
  void set_ChildIndex(int32_t value) override { ChildIndex_ = value; }
  int32_t get_Index() override { return Index_; }
  void set_Index(int32_t value) override { Index_ = value; }

  // Equal level and equal data (two nulls equal).
  bool Equals(IDataRow* other) override;
  // The value as a row first; a value that is no row is not equal.
  bool Equals(const CObject& other) override;
  // The data's hash, or the index when the data is null.
  int32_t GetHashCode() override;

 private:
  IDataModel* Table_ = nullptr;  // not counted
  bool AutoCreated_ = false;
  CObject Data_;
  int32_t Level_;
  int32_t Index_;
  int32_t ChildIndex_ = 0;
};

// The row behind a CObject, nil when the value holds no row.
Ref<IDataRow> AsDataRow(const CObject& value);

class RowList : public Implements<CArrayList, IRowList> {
 public:
  RowList() = default;

  Ref<IDataRow> get_Row(int32_t index) override { return AsDataRow(get_Item(index)); }
  void set_Row(int32_t index, const Ref<IDataRow>& row) override { set_Item(index, CObject(row)); }
  void InsertRange(int32_t index, const Ref<ICollection>& rows) override { CArrayList::InsertRange(index, rows); }
  void RemoveRange(int32_t index, int32_t count) override { CArrayList::RemoveRange(index, count); }
};

}  // namespace zelqo
