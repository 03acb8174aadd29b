/*
 * Checks the inspector from three sides: the rows of its data model, the cells its grid shows, and
 * the fields of the inspected object after a write. The fixture shows one sample object, and
 * values are written through the dataset, where posting a record carries the value to its
 * property. Row numbers in the test tables are positions in InspectedRows; they hold for the model
 * and the grid alike because all rows start expanded. The last two tests work without the fixture,
 * on an object graph with a cycle and on bare property items.
 */
#include "grid/properties/TPropertyEditor.h"

#include <gtest/gtest.h>

#include <string>

#include "css/ICSSStyleParser.h"
#include "css/TStylesheet.h"
#include "framework/collections/CArrayList.h"
#include "data/TVirtualDatasetDataModel.h"
#include "data/dataset/TField.h"
#include "grid/TTreeControl.h"
#include "grid/testing/InspectedObjects.h"

namespace zelqo {
namespace {

using testing::TInspected;
using testing::TNode;

class PropertyEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Editor.resize(300, 400);
    Show(Inspected);
  }

  // Besides swapping the rows, this resets Modified and moves the change listener. A temporary may
  // be passed, since the editor holds the item while it shows it.
  void Show(const Ref<TBaseInterfacedObject>& item) { Editor.set_Item(CObject(Ref<IBaseInterface>(item))); }

  // "name:level" of every row of the model, in order.
  std::string Rows() {
    std::string out;
    Ref<IRowList> rows = Editor.get_DataModel()->get_Rows();
    for (int32_t i = 0; i < rows->Count(); ++i) {
      Ref<IDataRow> row = rows->get_Row(i);
      // The name is read through the model's column, as the grid reads it, so set members, which
      // have a name but no property of their own, are covered too.
      const CString name = Editor.get_DataModel()->GetFieldValue(
          Editor.get_DataModel()->get_Columns()->FindColumn(CString(u"PropertyName")).get(), row.get()).ToString();
      out += (out.empty() ? "" : " ") + name.ToUtf8() + ":" + std::to_string(row->get_Level());
    }
    return out;
  }

  // The grid's cell at (row, column), the grid brought up to date first.
  Ref<ITreeCell> Cell(int32_t row, int32_t column) {
    TTreeControl* grid = Editor.get_PropertyGrid();
    grid->Initialize();
    // Column 0 is the name and column 1 the value. The row number counts the rows of the view, so
    // it would stop matching the model's if a row were collapsed.
    return grid->get_View()->get_Row(row)->get_Cells()->get_Item_cell(column);
  }

  // Edits the value of the row with key as the grid's row edit does: edit, set, post.
  void Write(const char16_t* key, const CObject& value) {
    TCustomVirtualDatasetDataModel& ds = Editor.get_DataSet();
    Ref<IDataRow> row = Editor.FindRow(CString(key));
    // A fatal assertion returns from this helper only: with an unknown key nothing is written, and
    // the calling test still runs its own checks.
    ASSERT_TRUE(row) << Utf16ToUtf8(key);
    // The dataset edits its current record, so the row has to be made current before Edit. It
    // stays current afterwards, which lets a test read the result with get_Value.
    ds.SetRow(row);
    ds.Edit();
    ds.FieldByName(CString(u"PropertyValue"))->SetValue(value);
    ds.Post();
  }

  // Members are built in this order and destroyed in reverse, so the registration is in place
  // before the inspected object and the editor exist and outlasts both.
  testing::InspectedRegistration Registration;
  Ref<TInspected> Inspected = MakeRef<TInspected>();
  TPropertyEditor Editor;
};

// Rows of the inspected object, sorted by name: Caption, Count, DataType, Font (with Name and
// Size), Items, Kind, Styles (with Bold, Italic, Underline).
constexpr const char* InspectedRows =
    "Caption:0 Count:0 DataType:0 Font:0 Name:1 Size:1 Items:0 Kind:0 Styles:0 Bold:1 Italic:1 Underline:1";

TEST_F(PropertyEditorTest, OneRowPerPropertyWithSetMembersAndNestedObjectsBelowButNoListItems) {
  EXPECT_EQ(Rows(), InspectedRows);
  // Every row starts expanded: the grid shows all of them.
  Editor.get_PropertyGrid()->Initialize();
  // Seven top-level rows, two below Font and three below Styles make 12. Items adds no sub-rows,
  // although it is an object value.
  EXPECT_EQ(Editor.get_PropertyGrid()->get_View()->Count(), 12);
}

// The sample's set starts as 0b101. Bold is bit 0, Italic bit 1 and Underline bit 2, so rows 9 to
// 11 read True, False, True.
TEST_F(PropertyEditorTest, ValueCellsShowTheValuesAndSetMembersTheirBits) {
  const struct {
    int32_t row;
    const char16_t* text;
  } cases[] = {{0, u"abc"}, {1, u"3"}, {5, u"11"}, {7, u"Square"}, {9, u"True"}, {10, u"False"}, {11, u"True"}};
  for (const auto& c : cases) EXPECT_EQ(Cell(c.row, 1)->get_Data().ToString(), CString(c.text)) << c.row;
  EXPECT_EQ(Cell(4, 0)->get_Data().ToString(), CString(u"Name"));
}

TEST_F(PropertyEditorTest, TheEditorIsTheGridsCellPropertiesProvider) {
  // Rows with sub-rows (Font, Styles) span both columns: they have no value cell.
  EXPECT_EQ(Editor.get_PropertyGrid()->get_CellPropertiesProvider().get(),
            static_cast<ICellPropertiesProvider*>(&Editor));
  const struct {
    int32_t row, column;
    TTypes kind;
  } cases[] = {
      {0, 0, System_String},  {9, 0, System_String},  // names
      {0, 1, System_String},  {1, 1, System_Int32},   {2, 1, System_Type},     {7, 1, System_Enum},
      {6, 1, System_Interface},
      {9, 1, System_Unknown},  // a set member has no target
  };
  for (const auto& c : cases)
    EXPECT_EQ(Editor.DataType(Cell(c.row, c.column)).GetInternalType(), c.kind) << c.row << "," << c.column;
  // Both formats are null strings, not merely empty ones.
  EXPECT_EQ(Editor.DisplayFormat(Cell(1, 1)), nullptr);
  EXPECT_EQ(Editor.EditFormat(Cell(1, 1)), nullptr);
}

// The items of a pick list as "a,b,c"; "-" for none.
std::string Texts(const Ref<IList>& list) {
  // A nil list gives "-" while an empty list gives "", so an expectation can tell the two apart.
  if (!list) return "-";
  std::string out;
  for (int32_t i = 0; i < list->Count(); ++i) out += (i ? "," : "") + list->get_Item(i).ToString().ToUtf8();
  return out;
}

TEST_F(PropertyEditorTest, PickListsOfTheValueCells) {
  const struct {
    int32_t row, column;
    const char* items;
  } cases[] = {
      {7, 1, "Circle,Square,Triangle"},  // the enumeration's names
      {9, 1, "False,True"},              // a set member
      {11, 1, "False,True"},
      {0, 1, "-"},  // text
      {1, 1, "-"},  // integer
      {7, 0, "-"},  // a name cell
  };
  for (const auto& c : cases) EXPECT_EQ(Texts(Editor.PickList(Cell(c.row, c.column))), c.items) << c.row;
  // Members are booleans, so the editor stores a boolean.
  EXPECT_EQ(Editor.PickList(Cell(9, 1))->get_Item(1).GetKind(), System_Boolean);

  // A Type property offers the 17 kinds in order, as Type values.
  Ref<IList> kinds = Editor.PickList(Cell(2, 1));
  // Both assertions must stop the test: the loop below would otherwise call through a nil list or
  // index past its end.
  ASSERT_TRUE(kinds);
  ASSERT_EQ(kinds->Count(), 17);
  // The position in the list equals the numeric value of the kind, from 0 to 16, so reordering the
  // list fails here even if it stays complete.
  for (int32_t i = 0; i < 17; ++i) EXPECT_EQ(kinds->get_Item(i).ToType().GetInternalType(), static_cast<TTypes>(i));
}

// The cases run on one object and build on each other, so their order matters: 0b101 loses Bold
// and becomes 0b100, gains Italic for 0b110, stays the same when Underline is set again, and ends
// as 0b010 once Underline is cleared.
TEST_F(PropertyEditorTest, WritingAMemberChangesExactlyItsBit) {
  const struct {
    const char16_t* key;
    bool value;
    uint32_t styles;
  } cases[] = {
      {u"Styles.Bold", false, 0b100},       // cleared
      {u"Styles.Italic", true, 0b110},      // set
      {u"Styles.Underline", true, 0b110},   // already set
      {u"Styles.Underline", false, 0b010},  // cleared
  };
  for (const auto& c : cases) {
    Write(c.key, CObject(c.value));
    EXPECT_EQ(Inspected->Styles, c.styles) << Utf16ToUtf8(c.key);
    // Reads the row that Write left current, which shows that the row agrees with the object after
    // the post.
    EXPECT_EQ(Editor.get_Value(), CString(c.value ? u"True" : u"False")) << Utf16ToUtf8(c.key);
  }
}

TEST_F(PropertyEditorTest, WritingAValueSetsTheProperty) {
  Write(u"Caption", CObject(CString(u"xyz")));
  EXPECT_EQ(Inspected->get_Caption(), CString(u"xyz"));
  // The write lands on the nested Font object, reached through its row, while the inspected object
  // keeps that Font.
  Write(u"Font.Size", CObject(14));
  EXPECT_EQ(Inspected->Font->Size, 14);
  // An enumeration accepts the name of a member as text and converts it on the way to the
  // property.
  Write(u"Kind", CObject(CString(u"Triangle")));
  EXPECT_EQ(Inspected->Kind, testing::Shape::Triangle);
  // Value as text goes the same way.
  Editor.set_Key(CString(u"Count"));
  // No Post is needed here, because set_Value edits and posts by itself. The text "42" arrives as
  // the integer 42.
  Editor.set_Value(CString(u"42"));
  EXPECT_EQ(Inspected->Count, 42);
  EXPECT_EQ(Editor.get_Value(), CString(u"42"));
}

TEST_F(PropertyEditorTest, TheUpdateHandlerSeesTheKeyAndMaySkipOrChangeTheValue) {
  std::vector<std::string> asked;
  // Captured by reference, so flipping it later changes what the installed handler does.
  bool skip = true;
  Editor.set_OnUpdateValueEvent([&](TPropertyEditor* sender, const CString& key, CObject& value, bool& skipIt) {
    EXPECT_EQ(sender, &Editor);
    // Recorded before the handler replaces the value, which is why the last entry expected below
    // is "Caption=xyz" although "changed" reaches the object.
    asked.push_back(key.ToUtf8() + "=" + value.ToString().ToUtf8());
    skipIt = skip;
    if (!skip) value = CObject(CString(u"changed"));
  });
  Write(u"Caption", CObject(CString(u"xyz")));
  EXPECT_EQ(Inspected->get_Caption(), CString(u"abc"));
  // Clearing bit 0 of 0b101 gives 0b100, so the handler is offered 4 under the name Styles and not
  // a boolean under Bold.
  Write(u"Styles.Bold", CObject(false));
  EXPECT_EQ(Inspected->Styles, 0b101u);  // skipped: the set keeps its bits
  skip = false;
  Write(u"Caption", CObject(CString(u"xyz")));
  EXPECT_EQ(Inspected->get_Caption(), CString(u"changed"));
  // A member offers the whole set as an integer under the set's name.
  EXPECT_EQ(asked, (std::vector<std::string>{"Caption=xyz", "Styles=4", "Caption=xyz"}));
}

TEST_F(PropertyEditorTest, KeyNamesTheCurrentRowFromTheTop) {
  // The first row is current as soon as an item is shown, without a call to set_Key.
  EXPECT_EQ(Editor.get_Key(), CString(u"Caption"));
  Editor.set_Key(CString(u"Font.Size"));
  EXPECT_EQ(Editor.get_Key(), CString(u"Font.Size"));
  EXPECT_EQ(Editor.get_Value(), CString(u"11"));
  // Setting the key moves the grid along with the dataset; Font.Size is the row at position 5.
  EXPECT_EQ(Editor.get_PropertyGrid()->get_Current(), 5);
  Editor.set_Key(CString(u"Styles.Italic"));
  EXPECT_EQ(Editor.get_Key(), CString(u"Styles.Italic"));
  // A key that matches nothing leaves the current row.
  Editor.set_Key(CString(u"Font.Colour"));
  EXPECT_EQ(Editor.get_Key(), CString(u"Styles.Italic"));
}

// The search walks down the rows once and moves to the next part of the key at each match. For
// "Caption.Size" it matches Caption at row 0, carries on and finds Size at row 5. For "Size.Font"
// it matches Size at row 5 and then meets no Font in the rows that follow, so the result is nil.
TEST_F(PropertyEditorTest, FindRowMatchesThePartsInRowOrder) {
  const struct {
    const char16_t* key;
    int32_t row;  // -1: none
  } cases[] = {
      {u"Font.Size", 5},  {u"Size", 5},   {u"Caption.Size", 5},  // parts need not be parent and child
      {u"Styles", 8},     {u"Styles.Bold", 9},
      {u"Size.Font", -1},  // in the wrong order
      {u"font.size", -1},  // case-sensitive
      {u"Missing", -1},
  };
  Ref<IRowList> rows = Editor.get_DataModel()->get_Rows();
  for (const auto& c : cases) {
    Ref<IDataRow> row = Editor.FindRow(CString(c.key));
    if (c.row < 0)
      EXPECT_FALSE(row) << Utf16ToUtf8(c.key);
    else
      EXPECT_EQ(row.get(), rows->get_Row(c.row).get()) << Utf16ToUtf8(c.key);
  }
}

TEST_F(PropertyEditorTest, AChangeOfTheItemShowsTheNewValueWithoutRebuildingTheRows) {
  // Holding the reference keeps the old row alive, so a rebuilt row could not take its address and
  // pass the pointer comparison at the end.
  Ref<IDataRow> first = Editor.get_DataModel()->get_Rows()->get_Row(0);
  ASSERT_EQ(Cell(0, 1)->get_Data().ToString(), CString(u"abc"));
  // Goes through the setter, which announces the change; the editor refreshes its values in
  // response.
  Inspected->set_Caption(CString(u"new"));
  EXPECT_EQ(Cell(0, 1)->get_Data().ToString(), CString(u"new"));
  EXPECT_EQ(Editor.get_DataModel()->get_Rows()->get_Row(0).get(), first.get());
}

TEST_F(PropertyEditorTest, ANullItemEmptiesTheGridAndStopsListening) {
  int refreshes = 0;
  // Counts the refreshes, one for each announced change the editor hears, which makes listening
  // observable from outside.
  Editor.get_DataSet().AfterRefresh = [&](TDataSet*) { ++refreshes; };
  Inspected->set_Caption(CString(u"one"));
  EXPECT_EQ(refreshes, 1);
  Editor.set_Item(CObject());
  EXPECT_EQ(Editor.get_DataModel()->get_Rows()->Count(), 0);
  Editor.get_PropertyGrid()->Initialize();
  EXPECT_EQ(Editor.get_PropertyGrid()->get_View()->Count(), 0);
  // Without a current row both the key and the value are null, not empty text.
  EXPECT_EQ(Editor.get_Key(), nullptr);
  EXPECT_EQ(Editor.get_Value(), nullptr);
  Inspected->set_Caption(CString(u"two"));
  EXPECT_EQ(refreshes, 1);
  // Another item: the old one is still not listened to.
  Show(MakeRef<TInspected>());
  Inspected->set_Caption(CString(u"three"));
  // Still 1 only if the first object has lost its listener and neither set_Item call counted as a
  // refresh.
  EXPECT_EQ(refreshes, 1);
}

TEST_F(PropertyEditorTest, TheGridGetsTheDefaultStyleSheetText) {
  const Ref<ICSSStyleParser>& sheet = Editor.get_PropertyGrid()->get_StyleSheet();
  ASSERT_TRUE(sheet);
  // Compared character by character, double spaces included, so a change to the default text has
  // to be repeated here. The colspan of 2 for rows with children is what leaves Font and Styles
  // without a value cell.
  EXPECT_EQ(sheet->get_CssString(),
            CString(u"table { background-color: White;  border-collapse: collapse; } td {   border: thin solid "
                    u"#F1EFE2;   min-width: 80px; } .hierarchycolumn{   hierarchy-layout: indented;   "
                    u"hierarchy-indent: 15px; }.hierarchycolumn[HasChildren=True]{   background-color: lightGray;   "
                    u"colspan: 2;   font-weight: bold; }"));
  // A reload keeps the grid's sheet.
  Show(MakeRef<TInspected>());
  EXPECT_EQ(Editor.get_PropertyGrid()->get_StyleSheet().get(), sheet.get());
}

TEST_F(PropertyEditorTest, AGivenStyleSheetStylesTheGridAndGoesNilWithItsComponent) {
  // Created without an owner, so the test has to delete it.
  auto* sheet = new TStylesheet(nullptr);
  Editor.set_StyleSheet(sheet->get_CssParser());
  EXPECT_EQ(Editor.get_StyleSheet().get(), sheet->get_CssParser().get());
  EXPECT_EQ(Editor.get_PropertyGrid()->get_StyleSheet().get(), sheet->get_CssParser().get());
  // Destroying the component notifies the editor, which drops its reference to the parser and
  // gives the grid the default sheet again.
  delete sheet;
  EXPECT_FALSE(Editor.get_StyleSheet());
  // The grid is back on the editor's own sheet.
  ASSERT_TRUE(Editor.get_PropertyGrid()->get_StyleSheet());
  EXPECT_EQ(Editor.get_PropertyGrid()->get_StyleSheet()->get_CssString(),
            CString(PropertyEditorDefaultStyleSheetText()));
}

TEST_F(PropertyEditorTest, TheStartEditHandlerSeesTheKeyAndMayRefuseTheEdit) {
  Editor.show();
  TTreeControl* grid = Editor.get_PropertyGrid();
  std::vector<std::string> keys;
  // Read by the handler through its reference capture at each attempt to edit.
  bool allow = false;
  Editor.set_OnStartEdit([&](TPropertyEditor* sender, const CString& key, StartEditEventArgs* args) {
    EXPECT_EQ(sender, &Editor);
    keys.push_back(key.ToUtf8());
    args->AllowEditing = allow;
  });
  grid->SelectCell(1, 1, false);  // Count
  grid->EditActiveCell();
  EXPECT_FALSE(grid->IsEditing()) << "refused";
  allow = true;
  grid->EditActiveCell();
  EXPECT_TRUE(grid->IsEditing());
  grid->CancelEdit();
  // One entry per attempt: a refusal is not remembered, and the handler is asked again the next
  // time.
  EXPECT_EQ(keys, (std::vector<std::string>{"Count", "Count"}));
}

TEST_F(PropertyEditorTest, ThePickListHandlerAnswersForTheKeysItKnows) {
  Editor.set_OnGetPickList([](TPropertyEditor*, const CString& key, Ref<IList>& list) {
    // Returning without touching the list leaves it nil, which makes the editor fall back on its
    // own list, as for Kind below.
    if (key != CString(u"Caption")) return;
    Ref<CArrayList> captions = MakeRef<CArrayList>();
    captions->Add(CObject(CString(u"x")));
    captions->Add(CObject(CString(u"y")));
    list = captions;
  });
  EXPECT_EQ(Texts(Editor.PickList(Cell(0, 1))), "x,y");
  EXPECT_EQ(Texts(Editor.PickList(Cell(7, 1))), "Circle,Square,Triangle") << "the editor's own list";
  // Row 0 is Caption, a key the handler answers for, so this shows that its list is not offered
  // for the name column.
  EXPECT_EQ(Texts(Editor.PickList(Cell(0, 0))), "-") << "name cells have none";
}

TEST_F(PropertyEditorTest, ModifiedTurnsTrueOnTheFirstWrittenValueOnly) {
  bool skip = true;
  Editor.set_OnUpdateValueEvent([&](TPropertyEditor*, const CString&, CObject&, bool& skipIt) { skipIt = skip; });
  // The record is posted here as well, so a post alone does not set the flag; the value has to get
  // past the handler.
  Write(u"Caption", CObject(CString(u"skipped")));
  EXPECT_FALSE(Editor.get_Modified()) << "a skipped value changes nothing";
  skip = false;
  Write(u"Styles.Bold", CObject(false));
  EXPECT_TRUE(Editor.get_Modified());
  Show(MakeRef<TInspected>());
  EXPECT_FALSE(Editor.get_Modified()) << "a new item starts unmodified";
  Write(u"Caption", CObject(CString(u"xyz")));
  EXPECT_TRUE(Editor.get_Modified());
}

TEST_F(PropertyEditorTest, TheNameColumnIsFrozenAndNotSelectableAndHeadersAreHidden) {
  TTreeControl* grid = Editor.get_PropertyGrid();
  EXPECT_FALSE(grid->get_Options().Contains(TreeOption_ShowHeaders));
  Ref<ITreeColumnList> columns = grid->get_Columns();
  // Must stop the test on failure, as the lines below index both columns.
  ASSERT_EQ(columns->Count(), 2);
  EXPECT_EQ(columns->get_Item_column(0)->get_Caption(), CString(u"Property name"));
  EXPECT_FALSE(columns->get_Item_column(0)->get_Selectable());
  EXPECT_TRUE(columns->get_Item_column(0)->get_Frozen());
  EXPECT_EQ(columns->get_Item_column(1)->get_Caption(), CString(u"Value"));
  EXPECT_EQ(grid->Name(), u"__PropertyGrid__");
  // Both names are matched literally, including the single underscore that starts this one.
  EXPECT_EQ(Editor.get_DataSet().Name(), u"_PropertyDataModel__");
}

// Object graphs: a node whose child names the node as its owner (a cycle), and null values.
TEST(PropertyEditorGraphs, AValueOnThePathOrANullValueIsOneRowWithoutSubRows) {
  // This test has no fixture, so it registers the types itself, before it creates any object or
  // the editor.
  testing::InspectedRegistration registration;
  Ref<TNode> root = MakeRef<TNode>();
  Ref<TNode> child = MakeRef<TNode>();
  root->Name = CString(u"root");
  child->Name = CString(u"child");
  root->Child = child;
  child->Owner = root;
  child->Peer = root.get();
  TPropertyEditor editor;
  editor.set_Item(CObject(Ref<IBaseInterface>(root)));
  // Properties by name: Child, Name, Owner, Peer. The child's Owner and Peer are the root,
  // the root's Owner and Peer and the child's Child are null: none of them has sub-rows.
  std::string rows;
  Ref<IRowList> list = editor.get_DataModel()->get_Rows();
  for (int32_t i = 0; i < list->Count(); ++i) {
    // Each row carries its property item as data. This graph has no set-valued property, so the
    // name can be taken from the property information.
    Ref<IPropertyItem> item = Query<IPropertyItem>(list->get_Row(i)->get_Data().ToInterface());
    rows += (rows.empty() ? "" : " ") + item->get_PropInfo()->Name().ToUtf8() + ":" +
            std::to_string(list->get_Row(i)->get_Level());
  }
  // Child at level 0 is expanded into its own four properties at level 1. Expansion ends there
  // because the child's Owner and Peer lead back to the root, which is already on the path.
  EXPECT_EQ(rows, "Child:0 Child:1 Name:1 Owner:1 Peer:1 Name:0 Owner:0 Peer:0");
  // Root and child hold each other, so without this their counts would never reach zero.
  root->Child = nullptr;  // breaks the cycle for the leak check
}

TEST(PropertyItems, EqualWhenTheirTargetsAreEqual) {
  Ref<TNode> a = MakeRef<TNode>();
  Ref<TNode> b = MakeRef<TNode>();
  const CObject targetA = CObject(Ref<IBaseInterface>(a));
  Ref<TPropertyItem> one = MakeRef<TPropertyItem>(nullptr, targetA, nullptr);
  // Has a parent where the first item has none, yet the two count as equal: the parent takes no
  // part in the comparison.
  Ref<TPropertyItem> sameTarget = MakeRef<TPropertyItem>(one, targetA, nullptr);
  Ref<TPropertyItem> other = MakeRef<TPropertyItem>(nullptr, CObject(Ref<IBaseInterface>(b)), nullptr);
  EXPECT_TRUE(one->Equals(CObject(Ref<IBaseInterface>(sameTarget))));
  EXPECT_FALSE(one->Equals(CObject(Ref<IBaseInterface>(other))));
  EXPECT_FALSE(one->Equals(CObject()));
  Ref<TSetItem> member = MakeRef<TSetItem>(one, CString(u"Bold"), true);
  EXPECT_EQ(member->get_Parent().get(), static_cast<IPropertyItem*>(one.get()));
  // A set member stands for one bit of its parent's value and so has no target object of its own.
  EXPECT_EQ(member->get_Target(), nullptr);
  EXPECT_TRUE(Query<ISetItem>(Ref<IPropertyItem>(member)));
}

}  // namespace
}  // namespace zelqo
