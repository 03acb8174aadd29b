// Test helpers of the data model: the small tree A(0), A1(1), A2(1), B(0) keyed by text,
// a model whose property values live in a map, and a recorder of ListChanged.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/DataModelColumn.h"
#include "data/TDataModel.h"
#include "data/TDataRow.h"

namespace zelqo::testing {

inline CObject Text(const char16_t* s) { return CObject(CString(s)); }

// Property values keyed by (row data text, property name); unknown pairs are null.
class MapModel : public TDataModel {
 public:
  std::map<std::pair<std::u16string, std::u16string>, CObject> Values;

  CObject GetPropertyValue(const CString& propertyName, IDataRow* row) override {
    auto found = Values.find({row->get_Data().ToString().ToNativeString(), propertyName.ToNativeString()});
    return found == Values.end() ? CObject() : found->second;
  }
  void Set(const char16_t* data, const char16_t* property, const CObject& value) { Values[{data, property}] = value; }

  // A column read through property name at every row type.
  Ref<DataModelColumn> AddPropertyColumn(const char16_t* name) {
    auto column = MakeRef<DataModelColumn>();
    column->set_Name(CString(name));
    for (RowTypeFlag type : {RowType_Single, RowType_Root, RowType_Parent, RowType_Child})
      column->set_ColumnMap(type, MakeRef<TColumnMap>(CString(name), CString()));
    get_Columns()->Add(CObject(Ref<IDataModelColumn>(column)));
    return column;
  }
};

struct ListChange {
  int Type;
  int32_t NewIndex;
  int32_t OldIndex;
  friend bool operator==(const ListChange&, const ListChange&) = default;
};

class ListChangeRecorder {
 public:
  explicit ListChangeRecorder(IDataModel* model) : Model_(model) {
    Model_->get_ListChanged()->Add(ListChangedEventHandlerProc::Of<&ListChangeRecorder::Record>(this));
  }
  ~ListChangeRecorder() {
    Model_->get_ListChanged()->Remove(ListChangedEventHandlerProc::Of<&ListChangeRecorder::Record>(this));
  }
  ListChangeRecorder(const ListChangeRecorder&) = delete;
  ListChangeRecorder& operator=(const ListChangeRecorder&) = delete;

  std::vector<ListChange> Changes;

 private:
  void Record(TObject*, ListChangedEventArgs* e) {
    Changes.push_back({e->GetListChangedType().Value, e->NewIndex(), e->OldIndex()});
  }
  IDataModel* Model_;
};

// A(0), A1(1), A2(1), B(0) in a model of type M.
template <class M = TDataModel>
struct SmallTree {
  Ref<M> Model = MakeRef<M>();
  Ref<IDataRow> A = Model->Add(Text(u"A"), CObject(), 2);
  Ref<IDataRow> A1 = Model->Add(Text(u"A1"), Text(u"A"), 3);
  Ref<IDataRow> A2 = Model->Add(Text(u"A2"), Text(u"A"), 3);
  Ref<IDataRow> B = Model->Add(Text(u"B"), CObject(), 2);

  // The data texts of the model's rows, with their levels: "A:0 A1:1 ...".
  std::string Layout() {
    std::string out;
    Ref<IRowList> rows = Model->get_Rows();
    for (int32_t i = 0; i < rows->Count(); ++i) {
      Ref<IDataRow> row = rows->get_Row(i);
      if (!out.empty()) out += ' ';
      out += row->get_Data().ToString().ToUtf8() + ":" + std::to_string(row->get_Level());
    }
    return out;
  }
};

}  // namespace zelqo::testing
