// The interfaces of the chart's rows: one horizontal row per row of the bound data-model
// view (IGanttRow), the chart's window onto that view (IGanttRowList), and the range of rows
// one paint pass draws (IGanttDrawInfo).
//
// A "view row" below is the DataRow of a chart row: an IDataRowView of the view, passed as
// IBaseInterface; its data row is the view row's Row. Thread rules: GUI thread only.
#pragma once

#include <cstdint>

#include "css/IStyle.h"
#include "data/IDataModel.h"
#include "framework/collections/IList.h"
#include "framework/drawing/CRectangle.h"
#include "framework/system/BaseInterface.h"
#include "gantt/GanttForward.h"

namespace zelqo {

class CGraphics;

class IGanttRow : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{09EC7A49-0F5E-42F8-9118-05C41B77DE47}");

  using IBaseInterface::Equals;
  // The row's bars in paint order.
  virtual Ref<IGanttbarList> get_Bars() = 0;
  // The view row (an IDataRowView).
  virtual Ref<IBaseInterface> get_DataRow() = 0;
  // From and into the row-height collection, through the list.
  virtual int32_t get_Height() = 0;
  virtual void set_Height(int32_t value) = 0;
  // The position in the view.
  virtual int32_t get_Index() = 0;
  virtual bool get_IsExpanded() = 0;
  virtual void set_IsExpanded(bool value) = 0;
  // The list that made the row; not kept alive by the row.
  virtual IGanttRowList* get_Owner() = 0;
  virtual Ref<IStyle> get_Style() = 0;
  virtual void set_Style(const Ref<IStyle>& value) = 0;
  // The y of the row's top edge in content coordinates.
  virtual int32_t get_Top() = 0;
  virtual void set_Top(int32_t value) = 0;
  // The list's operations with the row's view row.
  virtual void Reserved(const CObject& argument) = 0;
  virtual int32_t ChildIndex() = 0;
  virtual Ref<IRowList> Children() = 0;
  virtual CObject GetPropertyValue(const CString& propertyName) = 0;
  virtual bool HasChildren() = 0;
  virtual int32_t DescendantCount() = 0;
  virtual int32_t Level() = 0;
  virtual Ref<IGanttRow> Parent() = 0;

 protected:
  ~IGanttRow() = default;
};

class IGanttRowList : public virtual IList {
 public:
  static constexpr GUID IID = Guid("{D0DBFECD-4968-4A23-ABBE-F8D7B1233574}");

  // The view's currency manager's current row and top row.
  virtual int32_t get_Current() = 0;
  virtual void set_Current(int32_t value) = 0;
  virtual int32_t get_TopRow() = 0;
  virtual void set_TopRow(int32_t value) = 0;
  virtual bool IsRowExpanded(const Ref<IBaseInterface>& viewRow) = 0;
  // Replaces the row's view properties, RowFlag_Expanded added or removed, other flags kept.
  virtual void SetRowExpanded(const Ref<IBaseInterface>& viewRow, bool value) = 0;
  // The chart row at index, making the missing rows above it first, in order. An index at
  // or beyond Count fails in the view's row access.
  virtual Ref<IGanttRow> GetRow(int32_t index) = 0;
  // Replaces a made row.
  virtual void SetRow(int32_t index, const Ref<IGanttRow>& row) = 0;
  // From and into the row-height collection, keyed by the data row.
  virtual int32_t GetRowHeight(const Ref<IBaseInterface>& viewRow) = 0;
  virtual void SetRowHeight(const Ref<IBaseInterface>& viewRow, int32_t height) = 0;
  // Declared for the row's first forwarding operation; raises NotImplementedException.
  virtual void Reserved(const Ref<IBaseInterface>& viewRow, const CObject& argument) = 0;
  virtual void BeginEdit(const Ref<IBaseInterface>& viewRow) = 0;
  virtual bool CanEdit(const Ref<IBaseInterface>& viewRow, const CString& propertyName) = 0;
  // At least one row has been made.
  virtual bool HasRows() = 0;
  virtual void EndEdit(const Ref<IBaseInterface>& viewRow) = 0;
  // The rows that follow the row in the view at a deeper level.
  virtual int32_t DescendantCount(const Ref<IBaseInterface>& viewRow) = 0;
  virtual int32_t ChildIndex(const Ref<IBaseInterface>& viewRow) = 0;
  // The data model's child rows of the data row.
  virtual Ref<IRowList> Children(const Ref<IBaseInterface>& viewRow) = 0;
  // A null or empty name gives the database-null value.
  virtual CObject GetPropertyValue(const Ref<IBaseInterface>& viewRow, const CString& propertyName) = 0;
  virtual bool HasChildren(const Ref<IBaseInterface>& viewRow) = 0;
  virtual bool DataRowHasChildren(const Ref<IDataRow>& dataRow) = 0;
  // ArgumentException for anything that is not a view row.
  virtual int32_t ViewIndex(const Ref<IBaseInterface>& viewRow) = 0;
  virtual bool IsSelfReferencing() = 0;
  virtual int32_t Level(const Ref<IBaseInterface>& viewRow) = 0;
  // Moves the data row to the view row's data row at position (1 before it, 2 after it
  // and its subtree, 3 as its first child).
  virtual void MoveRow(const Ref<IDataRow>& dataRow, const Ref<IBaseInterface>& viewRow, InsertPosition position) = 0;
  // The nearest earlier row of smaller level; null for a row of level 0.
  virtual Ref<IGanttRow> Parent(const Ref<IGanttRow>& row) = 0;
  // The candidate equals the row or one of its parents.
  virtual bool IsSelfOrAncestor(const Ref<IGanttRow>& row, const Ref<IGanttRow>& candidate) = 0;
  virtual void SetPropertyValue(const Ref<IBaseInterface>& viewRow, const CString& propertyName,
                                const CObject& value) = 0;
  // Places the made rows that moved (below a row that changed its height), down to index:
  // a row asks before it answers its top.
  virtual void PlaceRowsThrough(int32_t index) = 0;

 protected:
  ~IGanttRowList() = default;
};

class IGanttDrawInfo : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{2ED4E228-789D-47D8-ADAB-FBD10BEB7666}");

  virtual CRectangle get_ClipRectangle() = 0;
  virtual void set_ClipRectangle(const CRectangle& value) = 0;
  virtual int32_t get_FirstRow() = 0;
  virtual void set_FirstRow(int32_t value) = 0;
  // The paint's graphics; not owned.
  virtual CGraphics* get_Graphics() = 0;
  virtual void set_Graphics(CGraphics* value) = 0;
  virtual int32_t get_LastRow() = 0;
  virtual void set_LastRow(int32_t value) = 0;
  // The content y of the first row.
  virtual int32_t get_TopRowPosition() = 0;
  virtual void set_TopRowPosition(int32_t value) = 0;

 protected:
  ~IGanttDrawInfo() = default;
};

}  // namespace zelqo
