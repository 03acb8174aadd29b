// The vocabulary of the hierarchical data model: flags, insert positions and the interfaces
// through which rows, columns, views, the currency manager, the factory and the model's
// parser are reached. Accessors follow the framework's get_/set_ naming.
#pragma once

#include <cstdint>

#include "data/DataModelEventArgs.h"
#include "data/Parser.h"
#include "framework/collections/IDictionary.h"
#include "framework/collections/IList.h"
#include "framework/componentmodel/ListChangedEventArgs.h"
#include "framework/system/BaseInterface.h"
#include "framework/system/CObject.h"
#include "framework/system/CString.h"
#include "framework/system/EventHandler.h"
#include "framework/system/Type.h"

namespace zelqo {

class IDataModel;
class IDataModelView;
class IDataRowView;
class IViewRowList;
class ListSortDescriptionCollection;

// Kind of a row in a self-referencing model; its ordinal indexes a column's maps.
enum RowTypeFlag : uint8_t { RowType_Single = 0, RowType_Root = 1, RowType_Parent = 2, RowType_Child = 3 };

enum RowFlagFlag : uint8_t { RowFlag_Expanded = 0, RowFlag_Selected = 1 };
enum RowEditStateFlag : uint8_t { EditStateFlag_IsEdit = 0, EditStateFlag_IsNew = 1 };

// A small set of row-state members, one bit per ordinal (named apart from the project
// model's FlagSet, which shares the namespace).
template <class E>
struct RowFlagSet {
  uint8_t Bits = 0;

  constexpr RowFlagSet() = default;
  constexpr RowFlagSet(std::initializer_list<E> members) {
    for (E m : members) Bits |= static_cast<uint8_t>(1u << m);
  }
  constexpr bool Contains(E m) const { return (Bits >> m) & 1u; }
  constexpr RowFlagSet With(E m) const {
    RowFlagSet r = *this;
    r.Bits |= static_cast<uint8_t>(1u << m);
    return r;
  }
  constexpr bool IsEmpty() const { return Bits == 0; }
  friend constexpr bool operator==(RowFlagSet a, RowFlagSet b) { return a.Bits == b.Bits; }
};

using RowFlags = RowFlagSet<RowFlagFlag>;
using RowEditFlags = RowFlagSet<RowEditStateFlag>;

// Where a row goes relative to a Location row: 1 before it, 2 after it and its subtree,
// 3 as its child.
struct InsertPosition {
  uint8_t Value = 0;

  constexpr InsertPosition() = default;
  constexpr InsertPosition(uint8_t value) : Value(value) {}
  friend constexpr bool operator==(InsertPosition a, InsertPosition b) { return a.Value == b.Value; }
  friend constexpr InsertPosition operator&(InsertPosition a, InsertPosition b) {
    return InsertPosition(static_cast<uint8_t>(a.Value & b.Value));
  }
};

class IDataRow : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{AD69F8E8-2B0F-4F25-99BB-7C49BE228302}");

  using IBaseInterface::Equals;
  virtual bool get_AutoCreated() = 0;
  virtual void set_AutoCreated(bool value) = 0;
  virtual bool get_IsVirtualRow() = 0;
  virtual CObject get_Data() = 0;
  virtual void set_Data(const CObject& value) = 0;
  virtual int32_t get_Level() = 0;
  virtual void set_Level(int32_t value) = 0;
  // Not counted: the model holds its rows.
  virtual IDataModel* get_Table() = 0;
  virtual bool Equals(IDataRow* other) = 0;
  virtual int32_t get_ChildIndex() = 0;
  virtual void set_ChildIndex(int32_t value) = 0;
  virtual int32_t get_Index() = 0;
  virtual void set_Table(IDataModel* value) = 0;
  virtual void set_Index(int32_t value) = 0;

 protected:
  ~IDataRow() = default;
};

class IDataRowView : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{28D97D52-D57B-4169-BA2E-7A4FCF572A37}");

  using IBaseInterface::Equals;
  virtual int32_t get_ChildIndex() = 0;
  virtual void set_ChildIndex(int32_t value) = 0;
  virtual Ref<IDataRowView> get_ConnectedTo() = 0;
  virtual IDataModelView* get_DataView() = 0;
  virtual Ref<IDataRow> get_Row() = 0;
  virtual int32_t get_ViewIndex() = 0;
  virtual void set_ViewIndex(int32_t value) = 0;
  virtual bool Equals(IDataRowView* other) = 0;

 protected:
  ~IDataRowView() = default;
};

class IRowProperties : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{128F2514-8ED0-4341-9094-282708FD4E9F}");

  using IBaseInterface::Equals;
  virtual RowFlags get_Flags() = 0;
  virtual bool Equals(IRowProperties* other) = 0;

 protected:
  ~IRowProperties() = default;
};

class IFieldProperties : public virtual IInterface {
 public:
  virtual CString get_Format() = 0;
  virtual bool get_HasPickList() = 0;
  virtual bool get_MultiLine() = 0;

 protected:
  ~IFieldProperties() = default;
};

class IColumnMap : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{1089D7EC-A71A-4410-BDC6-B3069D452C2E}");

  virtual CString get_PropertyName() = 0;
  virtual void set_PropertyName(const CString& value) = 0;
  virtual CString get_Expression() = 0;
  virtual void set_Expression(const CString& value) = 0;

 protected:
  ~IColumnMap() = default;
};

class IDataModelColumn : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{CAF88726-D74F-4A94-8EC4-7016F8ED236A}");

  // Not counted: the model holds its columns.
  virtual IDataModel* get_DataModel() = 0;
  virtual void set_DataModel(IDataModel* value) = 0;
  virtual Type get_DataType() = 0;
  virtual void set_DataType(const Type& value) = 0;
  virtual int32_t get_Index() = 0;
  virtual void set_Index(int32_t value) = 0;
  virtual CString get_Name() = 0;
  virtual void set_Name(const CString& value) = 0;
  // One list of maps: by level, or by the ordinal of a row type.
  virtual Ref<IColumnMap> get_ColumnMap(int32_t level) = 0;
  virtual Ref<IColumnMap> get_ColumnMap(RowTypeFlag rowType) = 0;
  virtual void set_ColumnMap(int32_t level, const Ref<IColumnMap>& map) = 0;
  virtual void set_ColumnMap(RowTypeFlag rowType, const Ref<IColumnMap>& map) = 0;

 protected:
  ~IDataModelColumn() = default;
};

class IDataModelColumnCollection : public virtual IList {
 public:
  static constexpr GUID IID = Guid("{D303BC0F-A890-46BA-A59B-FADF081E9FE5}");

  using IList::get_Item;
  using IList::set_Item;
  virtual IDataModel* get_DataModel() = 0;
  virtual Ref<IDataModelColumn> get_Column(int32_t index) = 0;
  virtual void set_Column(int32_t index, const Ref<IDataModelColumn>& value) = 0;
  // nil when no column has that name.
  virtual Ref<IDataModelColumn> FindColumn(const CString& name) = 0;

 protected:
  ~IDataModelColumnCollection() = default;
};

class IRowList : public virtual IList {
 public:
  static constexpr GUID IID = Guid("{40313143-F1E7-4688-96FB-9D0322640136}");

  virtual Ref<IDataRow> get_Row(int32_t index) = 0;
  virtual void set_Row(int32_t index, const Ref<IDataRow>& row) = 0;
  virtual void InsertRange(int32_t index, const Ref<ICollection>& rows) = 0;
  virtual void RemoveRange(int32_t index, int32_t count) = 0;

 protected:
  ~IRowList() = default;
};

class IViewRowList : public virtual IList {
 public:
  static constexpr GUID IID = Guid("{69505CA0-DABB-4257-AE7C-79D49A2F2F3A}");

  virtual Ref<IDataRowView> get_RowView(int32_t index) = 0;
  virtual void set_RowView(int32_t index, const Ref<IDataRowView>& value) = 0;
  virtual void Sort(const Ref<IComparer>& comparer) = 0;

 protected:
  ~IViewRowList() = default;
};

class IRowPropertiesDictionary : public virtual IDictionary {
 public:
  virtual Ref<IRowProperties> get_Properties(IDataRow* row) = 0;
  virtual void set_Properties(IDataRow* row, const Ref<IRowProperties>& value) = 0;

 protected:
  ~IRowPropertiesDictionary() = default;
};

class IRowViewRowDictionary : public virtual IDictionary {
 public:
  using IDictionary::TryGetValue;
  virtual Ref<IDataRowView> get_RowView(IDataRow* row) = 0;
  virtual void set_RowView(IDataRow* row, const Ref<IDataRowView>& value) = 0;
  virtual bool TryGetValue(IDataRow* key, Ref<IDataRowView>& value) = 0;

 protected:
  ~IRowViewRowDictionary() = default;
};

// A hook a view calls while it fills; whoever sets a view's Injector supplies it.
class IRowInjector : public virtual IInterface {
 public:
  virtual void InjectRows(IDataModelView* view, const Ref<IViewRowList>& rows, const Ref<IDataRowView>& rowView,
                          const Ref<IRowProperties>& rowProperties, const Ref<IDataRow>& nextRow) = 0;

 protected:
  ~IRowInjector() = default;
};

class IDataModelCurrencyManager : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{CAAF61FD-2BDF-4152-8CF8-4840EC341B66}");

  virtual Ref<RowChangedEventHandler> get_CurrentRowChanged() = 0;
  virtual Ref<RowChangedEventHandler> get_TopRowChanged() = 0;
  virtual Ref<IDataModelView> get_DataModelView() = 0;
  virtual int32_t get_Current() = 0;
  virtual void set_Current(int32_t value) = 0;
  virtual int32_t get_TopRow() = 0;
  virtual void set_TopRow(int32_t value) = 0;

 protected:
  ~IDataModelCurrencyManager() = default;
};

class IDataModelFactory : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{C2E94DD5-A574-4846-BF9F-C60BA4BD56BA}");

  virtual IDataModel* get_DataModel() = 0;
  virtual bool get_IsDefaultFactory() = 0;
  virtual Ref<IDataModelView> CreateDataModelView(TObject* dataModel) = 0;
  virtual Ref<IDataModelCurrencyManager> CreateDefaultCurrencyManager() = 0;
  virtual Ref<IRowProperties> CreateRowState() = 0;
  virtual Ref<IDataRow> CreateRow(IDataModel* table, const CObject& data, int32_t level) = 0;
  virtual Ref<IDataRow> CreateVirtualRow(IDataModel* table, const CObject& data, int32_t level) = 0;
  virtual Ref<IRowList> CreateRowList() = 0;

 protected:
  ~IDataModelFactory() = default;
};

class IDataModelParser : public virtual IParser {
 public:
  static constexpr GUID IID = Guid("{BB4AB873-A750-407C-8D55-071B5B462B8E}");

  virtual void set_Row(const Ref<IDataRow>& value) = 0;
  virtual Ref<IDataRow> get_Row() = 0;

 protected:
  ~IDataModelParser() = default;
};

class IDataModel : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{68C7FEBE-904B-4B22-B909-7F988DB1C521}");

  virtual Ref<EventHandler> get_DataModelChanged() = 0;
  virtual Ref<ListChangedEventHandler> get_ListChanged() = 0;
  virtual Ref<RowMovingEventHandler> get_RowMoving() = 0;
  virtual Ref<RowMovedEventHandler> get_RowMoved() = 0;
  virtual Ref<IRowList> get_AutoCreatedRows() = 0;
  virtual Ref<IDataModelColumnCollection> get_Columns() = 0;
  virtual Ref<IDataModelCurrencyManager> get_DefaultCurrencyManager() = 0;
  virtual Ref<IDataModelView> get_DefaultView() = 0;
  virtual bool get_IsSelfReferencing() = 0;
  virtual Ref<IDataModelFactory> get_Factory() = 0;
  virtual void set_Factory(const Ref<IDataModelFactory>& value) = 0;
  virtual Ref<IRowList> get_Rows() = 0;
  virtual Ref<IDictionary> get_Keys() = 0;
  virtual void set_DefaultCurrencyManager(const Ref<IDataModelCurrencyManager>& value) = 0;
  virtual void set_DefaultView(const Ref<IDataModelView>& value) = 0;
  virtual Ref<IDataRow> AbsParent(IDataRow* row) = 0;
  virtual Ref<IDataRow> Add(const CObject& dataItem, const CObject& location, InsertPosition position) = 0;
  virtual void Add(const Ref<IDataRow>& row, IDataRow* location, InsertPosition position) = 0;
  virtual void Add(const Ref<IDataRow>& row) = 0;
  virtual Ref<IDataRow> AddNew(IDataRow* location, InsertPosition position) = 0;
  virtual void BeginEdit(IDataRow* row) = 0;
  virtual void BeginUpdate() = 0;
  virtual bool CanEdit(IDataModelColumn* column, IDataRow* row) = 0;
  virtual bool CanEdit(const CString& propertyName, IDataRow* row) = 0;
  virtual void CancelEdit(IDataRow* row) = 0;
  virtual Ref<IRowList> Children(IDataRow* row) = 0;
  virtual int32_t ChildCount(IDataRow* row) = 0;
  virtual int32_t ChildIndex(IDataRow* row) = 0;
  virtual void Clear() = 0;
  virtual CString DisplayFormat(IDataModelColumn* column, IDataRow* row) = 0;
  virtual CString DisplayFormat(const CString& propertyName, IDataRow* row) = 0;
  virtual RowEditFlags EditFlags(IDataRow* row) = 0;
  virtual void EndEdit(IDataRow* row) = 0;
  virtual void EndUpdate() = 0;
  virtual void Fill() = 0;
  virtual int32_t IndexOf(const CObject& value) = 0;
  virtual Ref<IList> GetColumnMapPickList(IDataModelColumn* column, RowTypeFlag rowType) = 0;
  virtual Ref<IList> GetColumnMapPickList(IDataModelColumn* column, int32_t level) = 0;
  virtual Ref<IFieldProperties> GetFieldProperties(IDataModelColumn* column, IDataRow* row) = 0;
  virtual CObject GetFieldValue(IDataModelColumn* column, IDataRow* row) = 0;
  virtual CObject GetPropertyValue(const CString& propertyName, IDataRow* row) = 0;
  virtual bool HasChildren(IDataRow* row) = 0;
  virtual int32_t LevelCount() = 0;
  virtual CString LevelName(int32_t level) = 0;
  virtual void MoveRow(IDataRow* row, IDataRow* location, InsertPosition position) = 0;
  virtual Ref<IDataRow> NextSibling(IDataRow* row) = 0;
  virtual Ref<IDataRow> PrevSibling(IDataRow* row) = 0;
  virtual Ref<IDataRow> Parent(IDataRow* row) = 0;
  virtual Ref<IList> PickList(IDataModelColumn* column, IDataRow* row) = 0;
  virtual Ref<IList> PickList(const CString& propertyName, IDataRow* row) = 0;
  virtual void Remove(IDataRow* row) = 0;
  virtual int32_t RowIndex(IDataRow* row) = 0;
  virtual RowTypeFlag GetRowType(IDataRow* row) = 0;
  virtual void SetFieldValue(IDataModelColumn* column, IDataRow* row, const CObject& data) = 0;
  virtual void SetPropertyValue(const CString& propertyName, IDataRow* row, const CObject& data) = 0;

 protected:
  ~IDataModel() = default;
};

class IDataModelView : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{60294682-822C-4EB4-9CAE-D64860550CE0}");

  // Its arguments: the model's ListChangedEventArgs when a change of the model's list
  // emptied the view, empty ones for the view's own changes.
  virtual Ref<EventHandler> get_ViewChanged() = 0;
  virtual Ref<RowPropertiesChangeEventHandler> get_RowPropertiesChanging() = 0;
  virtual Ref<RowPropertiesChangeEventHandler> get_RowPropertiesChanged() = 0;
  virtual Ref<IDataModelCurrencyManager> get_CurrencyManager() = 0;
  virtual void set_CurrencyManager(const Ref<IDataModelCurrencyManager>& value) = 0;
  virtual IDataModel* get_DataModel() = 0;
  virtual void set_DataModel(IDataModel* value) = 0;
  virtual CString get_Filter() = 0;
  virtual void set_Filter(const CString& value) = 0;
  virtual Ref<FilterEventHandler> get_FilterRecord() = 0;
  virtual Ref<IRowInjector> get_Injector() = 0;
  virtual void set_Injector(const Ref<IRowInjector>& value) = 0;
  virtual Ref<IViewRowList> get_Rows() = 0;
  virtual Ref<IRowProperties> GetRowProperties(IDataRow* row) = 0;
  virtual void SetRowProperties(IDataRow* row, const Ref<IRowProperties>& properties) = 0;
  virtual Ref<IRowProperties> get_DefaultRowProperties() = 0;
  virtual void set_DefaultRowProperties(const Ref<IRowProperties>& value) = 0;
  virtual Ref<ListSortDescriptionCollection> get_SortDescriptions() = 0;
  virtual void set_SortDescriptions(const Ref<ListSortDescriptionCollection>& value) = 0;
  virtual int32_t ChildCount(IDataRowView* rowView) = 0;
  virtual bool FindRow(IDataRow* row, Ref<IDataRowView>& rowView) = 0;
  virtual void FindVisibleRow(IDataRow* row, Ref<IDataRowView>& rowView) = 0;
  virtual void Fill() = 0;
  virtual bool MakeRowVisible(IDataRow* row) = 0;

 protected:
  ~IDataModelView() = default;
};

// One sort description: the view reads only the name of the column to sort by.
class ListSortDescription : public virtual IBaseInterface {
 public:
  virtual CString get_PropertyName() = 0;

 protected:
  ~ListSortDescription() = default;
};

class ListSortDescriptionCollection : public virtual IList {
 public:
  static constexpr GUID IID = Guid("{FA65B0B4-E936-4A9A-9940-546F9DEF1E8B}");

  virtual Ref<ListSortDescription> get_Description(int32_t index) = 0;

 protected:
  ~ListSortDescriptionCollection() = default;
};

}  // namespace zelqo
