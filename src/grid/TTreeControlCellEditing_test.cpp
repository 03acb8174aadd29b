// The in-place editor the grid opens on its current cell: which editor a cell gets, the
// steps that refuse to open one (and leave no row edit behind), and where the editor lies
// over the cell with the picture of the cell under it.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <optional>
#include <string>
#include <typeinfo>

#include "framework/resources/CBitmap.h"
#include "grid/editors/TDropDownEditor.h"
#include "grid/editors/TTextCellEditor.h"
#include "grid/testing/EditingGridTest.h"
#include "grid/testing/FiveRowTree.h"

namespace zelqo {
namespace {

using testing::EditItemOf;
using testing::EditingGridTest;
using testing::TEditItem;

// The row list's answers, with the data type and pick list replaced where a test says.
class OverridingProvider : public Implements<TBaseInterfacedObject, ICellPropertiesProvider> {
 public:
  explicit OverridingProvider(const Ref<ICellPropertiesProvider>& inner) : Inner_(inner) {}

  Type DataType(const Ref<ITreeCell>& cell) override { return Kind ? Type(*Kind) : Inner_->DataType(cell); }
  CString DisplayFormat(const Ref<ITreeCell>& cell) override { return Inner_->DisplayFormat(cell); }
  CString EditFormat(const Ref<ITreeCell>& cell) override { return Inner_->EditFormat(cell); }
  Ref<IList> PickList(const Ref<ITreeCell>& cell) override { return Picks ? Picks : Inner_->PickList(cell); }

  std::optional<TTypes> Kind;
  Ref<IList> Picks;

 private:
  Ref<ICellPropertiesProvider> Inner_;
};

Ref<IList> PickListOf(std::initializer_list<const char16_t*> texts) {
  Ref<IList> list = MakeRef<CArrayList>();
  for (const char16_t* text : texts) list->Add(CObject(CString(text)));
  return list;
}

class CellEditingTest : public EditingGridTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(Show(400, 200)); }

  // Column indexes of BindItems.
  static constexpr int32_t TextColumn = 0;
  static constexpr int32_t NumberColumn = 1;
  static constexpr int32_t WhenColumn = 2;
  static constexpr int32_t ListColumn = 3;
  static constexpr int32_t OtherColumn = 4;

  void HandleEditStart() { Tree_->set_EditStart(StartEditEvent::Of<&CellEditingTest::OnEditStart>(this)); }
  // Closes the editor and the row edit an EditActiveCell opened.
  void CloseEdits() {
    if (Ref<ICellEditor> editor = Tree_->get_Editor()) editor->CancelEdit();
    Tree_->CancelEdit();
    Settle();
  }
  Ref<ICellData> DataPart(int32_t row, int32_t column) {
    return Query<ICellData>(CellAt(row, column)->get_Content()->get_Item_content(0));
  }

  Ref<IList> StartPickList;
  Ref<ICellEditor> StartEditor;
  bool RefuseEditStart = false;

 private:
  void OnEditStart(ITreeControl*, StartEditEventArgs* e) {
    e->PickList = StartPickList;
    e->Editor = StartEditor;
    if (RefuseEditStart) e->AllowEditing = false;
  }
};

TEST_F(CellEditingTest, EachCellGetsTheEditorItsAnswersChoose) {
  Ref<ObservableCollection> items = BindItems({u"abc"});
  HandleEditStart();
  const Ref<OverridingProvider> provider = MakeRef<OverridingProvider>(Tree_->get_CellPropertiesProvider());
  Tree_->set_CellPropertiesProvider(provider);
  const Ref<ICellEditor> named = TCellEditor::New<TTextCellEditor>(Tree_.get(), Query<ICellEditorSink>(Tree_.get()));
  enum class Source { None, Event, Provider };
  const struct {
    const char* Name;
    int32_t Column;
    Source PickList;
    std::optional<TTypes> Kind;
    bool NameEditor;
    const std::type_info* Expected;
  } cases[] = {
      {"a pick list from EditStart on text", TextColumn, Source::Event, {}, false, &typeid(TDropDownEditor)},
      {"a pick list from EditStart on a date", WhenColumn, Source::Event, {}, false, &typeid(TDropDownEditor)},
      {"a pick list from EditStart on a list", ListColumn, Source::Event, {}, false, &typeid(TDropDownEditor)},
      {"a pick list from the provider", NumberColumn, Source::Provider, {}, false, &typeid(TDropDownEditor)},
      {"a date", WhenColumn, Source::None, {}, false, &typeid(TDateTimeEditor)},
      {"an interface holding a collection", ListColumn, Source::None, {}, false, &typeid(TCollectionCellEditor)},
      {"an interface that is no collection", OtherColumn, Source::None, {}, false, nullptr},
      {"an unknown type", TextColumn, Source::None, System_Unknown, false, nullptr},
      {"text", TextColumn, Source::None, {}, false, &typeid(TTextCellEditor)},
      {"an integer", NumberColumn, Source::None, {}, false, &typeid(TTextCellEditor)},
      {"an editor named by EditStart", WhenColumn, Source::Event, {}, true, &typeid(TTextCellEditor)},
  };
  EditItemOf(items->get_Item(0))->Other = Ref<IBaseInterface>(MakeRef<TEditItem>());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    StartPickList = c.PickList == Source::Event ? PickListOf({u"one", u"two"}) : nullptr;
    provider->Picks = c.PickList == Source::Provider ? PickListOf({u"three"}) : nullptr;
    provider->Kind = c.Kind;
    StartEditor = c.NameEditor ? named : nullptr;
    Tree_->set_Column(c.Column);
    Tree_->EditActiveCell();
    const Ref<ICellEditor> editor = Tree_->get_Editor();
    if (!c.Expected) {
      EXPECT_FALSE(editor);
      EXPECT_TRUE(Tree_->get_View()->get_EditItem().IsNull());
      continue;
    }
    ASSERT_TRUE(editor);
    EXPECT_EQ(std::string(typeid(*editor.get()).name()), c.Expected->name());
    if (c.NameEditor) {
      EXPECT_EQ(editor, named);
    }
    const Ref<ICellData> part = DataPart(0, c.Column);
    EXPECT_EQ(editor->get_EditItem(), Ref<ICellContent>(part));
    EXPECT_EQ(editor->get_Style(), part->get_Style());
    EXPECT_EQ(part->get_State(), ContentStateFlag::ContentState_Editing);
    EXPECT_FALSE(Tree_->get_View()->get_EditItem().IsNull());
    CloseEdits();
  }
}

TEST_F(CellEditingTest, APickListFromEditStartIsTheDropDownsList) {
  BindItems({u"abc"});
  HandleEditStart();
  StartPickList = PickListOf({u"one", u"two"});
  Tree_->EditActiveCell();
  Ref<IDropDownEditor> dropDown = Query<IDropDownEditor>(Tree_->get_Editor());
  ASSERT_TRUE(dropDown);
  EXPECT_EQ(dropDown->get_PickList(), StartPickList);
  CloseEdits();
}

// Over a data-model view the model answers the pick list and stores the typed value.
TEST_F(CellEditingTest, OverADataModelViewTheModelGivesThePickListAndTakesTheValue) {
  testing::FiveRowTree tree;
  AddColumn(u"Name");
  Tree_->set_DataModelView(tree.View);
  Tree_->Initialize();
  Key(Qt::Key_X);
  Settle();
  Ref<IDropDownEditor> dropDown = Query<IDropDownEditor>(Tree_->get_Editor());
  ASSERT_TRUE(dropDown);
  ASSERT_EQ(dropDown->get_PickList()->Count(), 1);
  EXPECT_EQ(dropDown->get_PickList()->get_Item(0), CObject(CString(u"Name")));
  EXPECT_EQ(Tree_->EditorText(), u"x");
  Type(Qt::Key_Return);
  Key(Qt::Key_Down);
  EXPECT_EQ((tree.Model->Values[{u"A", u"Name"}]), CObject(CString(u"x")));
  EXPECT_TRUE(Tree_->get_View()->get_EditItem().IsNull());
}

TEST_F(CellEditingTest, ARefusedOrImpossibleEditLeavesNoEditorAndNoRowEdit) {
  const struct {
    const char* Name;
    bool ReadOnlyGrid;
    bool ReadOnlyColumn;
    bool NoDataPart;
    bool RefuseRowStart;
    bool RefuseEditStart;
  } cases[] = {
      {"a read-only grid", true, false, false, false, false},
      {"a column the row list cannot edit", false, true, false, false, false},
      {"a cell without data part", false, false, true, false, false},
      {"EditRowStart refuses", false, false, false, true, false},
      {"EditStart refuses", false, false, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Show(400, 200);
    Ref<ObservableCollection> items = BindItems({u"abc", u"def"});
    HandleEditStart();
    RefuseEditStart = c.RefuseEditStart;
    Tree_->RefuseRowStart = c.RefuseRowStart;
    if (c.ReadOnlyColumn) Tree_->get_Columns()->get_Item_column(TextColumn)->set_ReadOnly(true);
    if (c.NoDataPart) CellAt(0, TextColumn)->get_Content()->Clear();
    if (c.ReadOnlyGrid) Tree_->set_Options(Tree_->get_Options() | TreeOptions{TreeOption_ReadOnly});
    Tree_->EditActiveCell();
    Settle();
    EXPECT_FALSE(Tree_->get_Editor());
    EXPECT_FALSE(Tree_->IsEditing());
    EXPECT_TRUE(Tree_->get_View()->get_EditItem().IsNull());
    if (!c.NoDataPart) {
      EXPECT_EQ(DataPart(0, TextColumn)->get_State(), ContentStateFlag::ContentState_None);
    }
    EXPECT_EQ(TextOf(items, 0), u"abc");
  }
}

// Two columns, 100 and 80 px wide, under a 22-px header: the second cell of the second row
// lies at (100, 40, 80, 18). Cells have no margin, padding or border.
class EditorGeometryTest : public EditingGridTest {
 protected:
  static constexpr const char16_t* GeometryCss =
      u" th { height: 22px; } td.wide { width: 100px; } td.narrow { width: 80px; }"
      u" td { background-color: transparent; color: #000000; }";

  void ShowTwoColumns(const char16_t* extraCss) {
    const std::u16string css = CString::Concat(CString(GeometryCss), CString(extraCss)).ToNativeString();
    ASSERT_NO_FATAL_FAILURE(Show(400, 200, css.c_str()));
    AddColumn(u"Text")->get_Css()->set_CssClass(CString(u"wide"));
    AddColumn(u"Text")->get_Css()->set_CssClass(CString(u"narrow"));
    Tree_->set_Data(testing::EditItems({u"abc", u"abc"}));
    Tree_->Initialize();
    Tree_->set_Current(1);
    Tree_->set_Column(1);
  }
  TEditPanel* Panel() {
    auto* editor = dynamic_cast<TCellEditor*>(Tree_->get_Editor().get());
    return editor ? editor->get_EditPanel() : nullptr;
  }
};

TEST_F(EditorGeometryTest, ThePanelLiesOverTheCellLessTwoPixelsOnTheLeft) {
  ASSERT_NO_FATAL_FAILURE(ShowTwoColumns(u""));
  ASSERT_EQ(Tree_->GetCellRectangle(CellAt(1, 1)), CRectangle::Create(100, 40, 80, 18));
  Tree_->EditActiveCell();
  TEditPanel* panel = Panel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->geometry(), QRect(102, 40, 78, 18));
  ASSERT_TRUE(panel->get_BackgroundImage());
  EXPECT_EQ(panel->get_BackgroundImage()->Width(), 78);
  EXPECT_EQ(panel->get_BackgroundImage()->Height(), 18);
}

TEST_F(EditorGeometryTest, ThePictureUnderThePanelIsTheCellWithoutItsTextOnTheRowsBackground) {
  const struct {
    const char* Name;
    const char16_t* Css;
    uint32_t Expected;
  } cases[] = {
      {"the row's colour", u" tr { background-color: #FF0000; } table { background-color: #0000FF; }", 0xFFFF0000u},
      {"a transparent row: the control's colour",
       u" tr { background-color: transparent; } table { background-color: #0000FF; }", 0xFF0000FFu},
      {"no colours: white", u"", 0xFFFFFFFFu},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_NO_FATAL_FAILURE(ShowTwoColumns(c.Css));
    Tree_->EditActiveCell();
    TEditPanel* panel = Panel();
    ASSERT_TRUE(panel);
    const Ref<CBitmap> picture = panel->get_BackgroundImage();
    ASSERT_TRUE(picture);
    // Every pixel is the background: the text "abc" is not painted under the editor.
    int32_t others = 0;
    for (int32_t y = 0; y < picture->Height(); ++y)
      for (int32_t x = 0; x < picture->Width(); ++x)
        others += static_cast<uint32_t>(picture->GetPixel(x, y).ToArgb()) != c.Expected ? 1 : 0;
    EXPECT_EQ(others, 0);
    EXPECT_EQ(static_cast<uint32_t>(picture->GetPixel(0, 0).ToArgb()), c.Expected);
    Tree_->get_Editor()->CancelEdit();
    Tree_->CancelEdit();
  }
}

TEST_F(EditorGeometryTest, NoFocusHighlightIsPaintedWhileTheEditorIsOpen) {
  ASSERT_NO_FATAL_FAILURE(ShowTwoColumns(u" td { background-color: #FFFFFF; padding-right: 20px; }"));
  auto paintCurrentCell = [&] {
    const CRectangle client = Tree_->get_ClientRectangle();
    QImage image(client.Width(), client.Height(), QImage::Format_ARGB32);
    QPainter painter(&image);
    PaintEventArgs e(&painter, client);
    Tree_->OnPaint(&e);
    const CRectangle cell = Tree_->GetCellRectangle(CellAt(1, 1));
    // Right of the text, inside the padding.
    return image.pixel(cell.Right() - 5, cell.Y() + cell.Height() / 2);
  };
  EXPECT_NE(paintCurrentCell(), 0xFFFFFFFFu);  // highlighted while no editor is open
  Tree_->EditActiveCell();
  ASSERT_TRUE(Tree_->IsEditing());
  EXPECT_EQ(paintCurrentCell(), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace zelqo
