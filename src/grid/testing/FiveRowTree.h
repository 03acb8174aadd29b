// A data model of five rows in two levels for the grid's tests over a data-model view:
// A(0) with A1, A2 (1), B(0) with B1 (1), both parents expanded, and two columns "Name"
// (text) and "Cost" (integer) read from a map (a new row without data reads null). The model records the locations AddNew is
// given and the ends of row edits, and answers a display format and a pick list per property name.
#pragma once

#include <vector>

#include "data/TDataModelView.h"
#include "data/testing/SmallTree.h"
#include "framework/collections/CArrayList.h"

namespace zelqo::testing {

class RecordingMapModel : public MapModel {
 public:
  struct AddNewCall {
    Ref<IDataRow> Location;
    InsertPosition Position;
  };
  std::vector<AddNewCall> AddNewCalls;
  int EndEditCalls = 0;

  Ref<IDataRow> AddNew(IDataRow* location, InsertPosition position) override {
    AddNewCalls.push_back({Ref<IDataRow>::Retain(location), position});
    return MapModel::AddNew(location, position);
  }
  void EndEdit(IDataRow* row) override {
    ++EndEditCalls;
    MapModel::EndEdit(row);
  }
  // A new row has no data yet, so nothing of it is in the map.
  CObject GetPropertyValue(const CString& propertyName, IDataRow* row) override {
    return row->get_Data().IsNull() ? CObject() : MapModel::GetPropertyValue(propertyName, row);
  }
  void SetPropertyValue(const CString& propertyName, IDataRow* row, const CObject& data) override {
    Values[{row->get_Data().ToString().ToNativeString(), propertyName.ToNativeString()}] = data;
  }
  CString DisplayFormat(const CString& propertyName, IDataRow*) override {
    return propertyName == CString(u"Cost") ? CString(u"0.00") : CString::Empty();
  }
  Ref<IList> PickList(const CString& propertyName, IDataRow*) override {
    Ref<CArrayList> list = MakeRef<CArrayList>();
    list->Add(CObject(propertyName));
    return list;
  }
};

struct FiveRowTree {
  Ref<RecordingMapModel> Model = MakeRef<RecordingMapModel>();
  Ref<IDataRow> A = Model->Add(Text(u"A"), CObject(), 2);
  Ref<IDataRow> A1 = Model->Add(Text(u"A1"), Text(u"A"), 3);
  Ref<IDataRow> A2 = Model->Add(Text(u"A2"), Text(u"A"), 3);
  Ref<IDataRow> B = Model->Add(Text(u"B"), CObject(), 2);
  Ref<IDataRow> B1 = Model->Add(Text(u"B1"), Text(u"B"), 3);
  Ref<IDataModelView> View = Model->get_DefaultView();

  FiveRowTree() {
    Model->AddPropertyColumn(u"Name")->set_DataType(Type(System_String));
    Model->AddPropertyColumn(u"Cost")->set_DataType(Type(System_Int32));
    for (const char16_t* name : {u"A", u"A1", u"A2", u"B", u"B1"}) {
      Model->Set(name, u"Name", Text(name));
      Model->Set(name, u"Cost", CObject::FromInteger(static_cast<int32_t>(std::char_traits<char16_t>::length(name))));
    }
    for (const Ref<IDataRow>& parent : {A, B})
      View->SetRowProperties(parent.get(), MakeRef<TRowProperties>(RowFlags{RowFlag_Expanded}));
  }
};

}  // namespace zelqo::testing
