#include "data/TDataModelParser.h"

#include <gtest/gtest.h>

#include "data/testing/SmallTree.h"
#include "framework/collections/CArrayList.h"
#include "framework/system/CException.h"

namespace zelqo {
namespace {

using testing::MapModel;
using testing::Text;

// Summary S with children C1 (Start 3) and C2 (Start 1), and a second top row.
class RangeReferences : public ::testing::Test {
 protected:
  Ref<MapModel> model = MakeRef<MapModel>();
  Ref<IDataRow> s = model->Add(Text(u"S"), CObject(), 2);
  Ref<IDataRow> c1 = model->Add(Text(u"C1"), Text(u"S"), 3);
  Ref<IDataRow> c2 = model->Add(Text(u"C2"), Text(u"S"), 3);
  Ref<IDataRow> other = model->Add(Text(u"T"), CObject(), 2);
  Ref<DataModelColumn> start;
  Ref<DataModelColumn> earliest;

  void SetUp() override {
    model->Set(u"C1", u"Start", CObject::FromDouble(3));
    model->Set(u"C2", u"Start", CObject::FromDouble(1));
    model->Set(u"S", u"Name", Text(u"sum"));
    model->Set(u"C1", u"Name", Text(u"one"));
    start = model->AddPropertyColumn(u"Start");
    model->AddPropertyColumn(u"Name");
    earliest = MakeRef<DataModelColumn>();
    earliest->set_Name(CString(u"Earliest"));
    earliest->set_ColumnMap(RowType_Root, MakeRef<TColumnMap>(CString(), CString(u"min(childs(Start))")));
    earliest->set_ColumnMap(RowType_Parent, MakeRef<TColumnMap>(CString(), CString(u"min(childs(Start))")));
    model->get_Columns()->Add(CObject(Ref<IDataModelColumn>(earliest)));
  }
  std::string StrEval(const char16_t* expression, IDataRow* row) {
    Ref<IDataModelParser> parser = model->get_Parser();
    parser->set_Expression(CString(expression));
    parser->set_Row(Ref<IDataRow>::Retain(row));
    return parser->get_StrResult().ToUtf8();
  }
  CObject Eval(const char16_t* expression, IDataRow* row) {
    Ref<IDataModelParser> parser = model->get_Parser();
    parser->set_Expression(CString(expression));
    parser->set_Row(Ref<IDataRow>::Retain(row));
    return parser->get_ResultValue();
  }
};

TEST_F(RangeReferences, MinOverChildrenIncludesGrandchildren) {
  EXPECT_DOUBLE_EQ(model->GetFieldValue(earliest.get(), s.get()).ToDouble(), 1.0);
  model->Add(Text(u"G"), Text(u"C1"), 3);
  model->Set(u"G", u"Start", CObject::FromDouble(-4));
  EXPECT_DOUBLE_EQ(model->GetFieldValue(earliest.get(), s.get()).ToDouble(), -4.0);
  // C1 is a parent now: its own summary reads only its subtree.
  EXPECT_DOUBLE_EQ(model->GetFieldValue(earliest.get(), c1.get()).ToDouble(), -4.0);
}

TEST_F(RangeReferences, NestedExpressionColumnsKeepTheOuterRow) {
  model->Add(Text(u"G"), Text(u"C1"), 3);
  model->Set(u"G", u"Start", CObject::FromDouble(7));
  // S's Earliest reads C1's Earliest (an expression over C1's subtree) in the middle.
  auto outer = MakeRef<DataModelColumn>();
  outer->set_Name(CString(u"Outer"));
  outer->set_ColumnMap(RowType_Root, MakeRef<TColumnMap>(CString(), CString(u"max(childs(Earliest)) + min(this(Start))")));
  model->get_Columns()->Add(CObject(Ref<IDataModelColumn>(outer)));
  model->Set(u"S", u"Start", CObject::FromDouble(100));
  // C1's Earliest is 7 (its grandchild G); this(Start) must still read S afterwards.
  EXPECT_DOUBLE_EQ(model->GetFieldValue(outer.get(), s.get()).ToDouble(), 107.0);
}

TEST_F(RangeReferences, ParentsNearestFirst) {
  Ref<IDataRow> g = model->Add(Text(u"G"), Text(u"C1"), 3);
  Ref<IDataModelParser> parser = model->get_Parser();
  parser->set_Row(g);
  auto values = MakeRef<CArrayList>();
  parser->DoGetRangeValues(CString(u"PARENTS"), CString(u"Name"), values);
  ASSERT_EQ(values->Count(), 2);
  EXPECT_EQ(values->get_Item(0).ToString(), CString(u"one"));
  EXPECT_EQ(values->get_Item(1).ToString(), CString(u"sum"));
  model->Set(u"S", u"Start", CObject::FromDouble(100));
  EXPECT_DOUBLE_EQ(Eval(u"sum(parents(Start))", g.get()).ToDouble(), 103.0);
  values->Clear();
  parser->DoGetRangeValues(CString(u"CHILDSNOTNULL"), CString(u"Name"), values);
  EXPECT_EQ(values->Count(), 0);
}

TEST_F(RangeReferences, NamesInAStringContextAreColumns) {
  // Names reach the bridge upper-cased (the parser is not case-sensitive); column names
  // are matched exactly.
  model->AddPropertyColumn(u"TITLE");
  model->Set(u"C1", u"TITLE", Text(u"one"));
  EXPECT_EQ(StrEval(u"title + '!'", c1.get()), "one!");
  EXPECT_EQ(StrEval(u"Name + '!'", c1.get()), "!");
  EXPECT_EQ(StrEval(u"Nothing + '!'", c1.get()), "!");
  // In a numeric context a name the parser does not know is not looked up.
  EXPECT_THROW(Eval(u"Name + 1", c1.get()), Exception);
}

TEST_F(RangeReferences, ParentOfATopRowWithAColumnIsAnError) {
  EXPECT_THROW(Eval(u"count(parent(Start))", s.get()), Exception);
  EXPECT_EQ(Eval(u"count(parent(NoColumn))", s.get()).ToInteger(), 1);
}

TEST_F(RangeReferences, UserFunctionsAreNotImplemented) {
  EXPECT_THROW(Eval(u"frobnicate(1)", s.get()), Exception);
}

}  // namespace
}  // namespace zelqo
