// Columns of a data model: TColumnMap (how a column is read at one level or row type: a
// property name or a parser expression), DataModelColumn, and FieldProperties.
//
//   auto column = MakeRef<DataModelColumn>();
//   column->set_Name(u"Start");
//   column->set_ColumnMap(RowType_Root, MakeRef<TColumnMap>(CString(), u"min(childs(Start))"));
#pragma once

#include <atomic>
#include <cstdint>

#include "data/IDataModel.h"
#include "framework/collections/CArrayList.h"
#include "framework/collections/ICloneable.h"
#include "framework/componentmodel/TObservableObject.h"
#include "framework/serialization/ISerializable.h"

namespace zelqo {

class TColumnMap : public Implements<TBaseInterfacedObject, ISerializable, IColumnMap, ICloneable> {
 public:
  TColumnMap() = default;
  TColumnMap(const CString& propertyName, const CString& expression)
      : PropertyName_(propertyName), Expression_(expression) {}

  CString get_PropertyName() override { return PropertyName_; }
  void set_PropertyName(const CString& value) override { PropertyName_ = value; }
  CString get_Expression() override { return Expression_; }
  void set_Expression(const CString& value) override { Expression_ = value; }

  CObject Clone() override;
  // The property name when set, else the expression when set, else nothing.
  void GetObjectData(SerializationInfo& info, StreamingContext* context) override;
  // A column rebuilds its maps from its own entries: nothing is read here.
  void SetObjectData(SerializationInfo& info, StreamingContext* context) override;

 private:
  CString PropertyName_;
  CString Expression_;
};

class DataModelColumn : public Implements<TObservableObject, IDataModelColumn, ICloneable> {
 public:
  DataModelColumn();

  CString ToString() override { return Name_; }

  IDataModel* get_DataModel() override { return DataModel_; }
  void set_DataModel(IDataModel* value) override { DataModel_ = value; }
  Type get_DataType() override { return DataType_; }
  void set_DataType(const Type& value) override { DataType_ = value; }
  int32_t get_Index() override { return Index_; }
  void set_Index(int32_t value) override { Index_ = value; }
  CString get_Name() override { return Name_; }
  void set_Name(const CString& value) override;
  // How many times a name was set on any column: a collection that indexes its columns by
  // name indexes them again when this has changed.
  static uint64_t NamesSet() noexcept { return NamesSet_.load(std::memory_order_relaxed); }

  Ref<IColumnMap> get_ColumnMap(int32_t level) override;
  Ref<IColumnMap> get_ColumnMap(RowTypeFlag rowType) override { return get_ColumnMap(static_cast<int32_t>(rowType)); }
  void set_ColumnMap(int32_t level, const Ref<IColumnMap>& map) override;
  void set_ColumnMap(RowTypeFlag rowType, const Ref<IColumnMap>& map) override {
    set_ColumnMap(static_cast<int32_t>(rowType), map);
  }
  int32_t MapCount() { return ColumnMap_->Count(); }

  CObject Clone() override;
  void GetObjectData(SerializationInfo& info, StreamingContext* context) override;
  void SetObjectData(SerializationInfo& info, StreamingContext* context) override;

 private:
  static inline std::atomic<uint64_t> NamesSet_{0};

  IDataModel* DataModel_ = nullptr;  // not counted
  Type DataType_;
  CString Name_;
  int32_t Index_ = 0;
  Ref<CArrayList> ColumnMap_;
};

class FieldProperties : public Implements<TBaseInterfacedObject, IFieldProperties> {
 public:
  FieldProperties(bool multiLine, bool hasPickList, const CString& format)
      : Format_(format), MultiLine_(multiLine), HasPickList_(hasPickList) {}

  CString get_Format() override { return Format_; }
  bool get_HasPickList() override { return HasPickList_; }
  bool get_MultiLine() override { return MultiLine_; }

 private:
  CString Format_;
  bool MultiLine_;
  bool HasPickList_;
};

// The unit's start-up and shut-down (counted): DataModelColumn in the class registry.
void StartDataModelUnit();
void StopDataModelUnit();

}  // namespace zelqo
