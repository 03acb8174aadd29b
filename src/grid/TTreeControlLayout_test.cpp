#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "css/CStyle.h"
#include "css/IStyleParts.h"
#include "css/TStylesheet.h"
#include "drawing/Font.h"
#include "drawing/GraphicsPath.h"
#include "framework/system/Exception.h"
#include "grid/TTreeControl.h"
#include "grid/cell/TCellImage.h"
#include "grid/column/TTreeColumn.h"
#include "grid/testing/RecordingTreeControl.h"
#include "grid/testing/TreeControlFixture.h"

namespace zelqo {
namespace {

using testing::GridItems;
using testing::RecordingTreeControl;

class TreeControlLayoutTest : public testing::TreeControlFixture<RecordingTreeControl> {
 protected:
  Ref<ITreeLayoutColumn> LayoutColumn(int32_t position) {
    return Tree_->get_Layout()->get_Columns()->get_Item_layoutColumn(position);
  }
};

TEST_F(TreeControlLayoutTest, FrozenColumnsComeFirstAndInvisibleColumnsTakeNoPosition) {
  AddColumn(u"A");
  AddColumn(u"B")->set_Visible(false);
  AddColumn(u"B", u"frozen")->set_Frozen(true);
  AddColumn(u"A", u"last");
  Bind(2);
  Ref<ITreeLayout> layout = Tree_->get_Layout();
  ASSERT_EQ(layout->get_Columns()->Count(), 3);
  EXPECT_EQ(LayoutColumn(0)->get_ColumnIndex(), 2);
  EXPECT_EQ(LayoutColumn(1)->get_ColumnIndex(), 0);
  EXPECT_EQ(LayoutColumn(2)->get_ColumnIndex(), 3);
  EXPECT_EQ(layout->get_FrozenColumns(), 1);
  EXPECT_EQ(layout->get_FirstColumn(), 1);
  EXPECT_EQ(Row(0)->get_Cells()->Count(), 3);
  EXPECT_EQ(Tree_->get_HeaderRows()->get_Item_headerRow(0)->get_Cells()->Count(), 3);
}

TEST_F(TreeControlLayoutTest, WithoutColumnsTheLayoutIsEmptyNoHeaderIsBuiltAndRowsHaveNoCells) {
  AddColumn(u"A");
  Tree_->get_Columns()->Clear();
  Bind(2);
  EXPECT_EQ(Tree_->get_Layout()->get_Columns()->Count(), 0);
  EXPECT_EQ(Tree_->get_HeaderRows()->Count(), 0);
  EXPECT_EQ(Tree_->get_HeaderRows()->get_Height(), 0);
  EXPECT_EQ(Row(0)->get_Cells()->Count(), 0);
  EXPECT_EQ(Tree_->get_Cell(), nullptr);
}

// The layout is built again after each change of the rows or columns; the current cell stays
// in its column while the new layout shows it and it can be current, else it goes to the
// first column that can be.
TEST_F(TreeControlLayoutTest, ARebuiltLayoutKeepsTheCurrentColumnWhileItShowsIt) {
  struct Grid {
    Ref<ObservableCollection> Items;
    Ref<TTreeColumn> Current;
  };
  const struct {
    const char* Change;
    std::function<void(TTreeControl&, Grid&)> Apply;
    int32_t Position;
    const char* Caption;
  } cases[] = {
      {"rows added", [](TTreeControl&, Grid& grid) { grid.Items->Add(GridItems(1)->get_Item(0)); }, 2, "third"},
      {"a column inserted before it",
       [](TTreeControl& tree, Grid&) {
         Ref<TTreeColumn> added = MakeRef<TTreeColumn>();
         added->set_PropertyName(CString(u"B"));
         added->set_Caption(CString(u"added"));
         tree.get_Columns()->Insert(0, CObject(Ref<ITreeColumn>(added)));
       },
       3, "third"},
      {"frozen", [](TTreeControl&, Grid& grid) { grid.Current->set_Frozen(true); }, 0, "third"},
      {"hidden", [](TTreeControl&, Grid& grid) { grid.Current->set_Visible(false); }, 1, "second"},
      {"removed", [](TTreeControl& tree, Grid&) { tree.get_Columns()->RemoveAt(2); }, 1, "second"},
      {"no longer selectable",
       [](TTreeControl&, Grid& grid) {
         grid.Current->set_Selectable(false);
         grid.Items->Add(GridItems(1)->get_Item(0));
       },
       1, "second"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Change);
    SetUp();
    AddColumn(u"A", u"first")->set_Selectable(false);
    AddColumn(u"B", u"second");
    Grid grid{nullptr, AddColumn(u"A", u"third")};
    grid.Items = Bind(3);
    Tree_->SelectCell(1, 2, false);
    c.Apply(*Tree_, grid);
    Tree_->Initialize();
    EXPECT_EQ(Tree_->get_Current(), 1);
    EXPECT_EQ(Tree_->get_Column(), c.Position);
    ASSERT_TRUE(Tree_->get_Cell());
    EXPECT_EQ(Tree_->get_Cell()->get_Column()->get_Caption().ToUtf8(), c.Caption);
  }
}

TEST_F(TreeControlLayoutTest, RowsStackBelowTheHeaderRow) {
  Bind(3);
  Ref<IHeaderRowList> headers = Tree_->get_HeaderRows();
  ASSERT_EQ(headers->Count(), 1);
  Ref<IHeaderRow> header = headers->get_Item_headerRow(0);
  EXPECT_EQ(header->get_Top(), Tree_->get_ContentBounds().Y());
  EXPECT_GE(header->get_Height(), 10);
  EXPECT_EQ(headers->get_Height(), header->get_Height());
  EXPECT_EQ(Row(0)->get_Top(), Tree_->get_ContentBounds().Y() + headers->get_Height());
  EXPECT_GT(Row(0)->get_Height(), 0);
  EXPECT_EQ(Row(1)->get_Top(), Row(0)->get_Top() + Row(0)->get_Height());
  EXPECT_EQ(Row(2)->get_Top(), Row(1)->get_Top() + Row(1)->get_Height());
}

TEST_F(TreeControlLayoutTest, WithoutShowHeadersTheHeaderListIsEmptyAndTheFirstRowStartsAtTheContent) {
  Tree_->set_Options(TreeOptions{});
  Bind(2);
  EXPECT_EQ(Tree_->get_HeaderRows()->Count(), 0);
  EXPECT_EQ(Row(0)->get_Top(), Tree_->get_ContentBounds().Y());
}

TEST_F(TreeControlLayoutTest, AColumnWithAnEmptyCaptionGetsAHeaderCellWithoutContent) {
  AddColumn(u"A", u"");
  AddColumn(u"B");
  Bind(1);
  Ref<ITreeCellList> cells = Tree_->get_HeaderRows()->get_Item_headerRow(0)->get_Cells();
  EXPECT_EQ(cells->get_Item_cell(0)->get_Content()->Count(), 0);
  EXPECT_EQ(cells->get_Item_cell(1)->get_Content()->Count(), 1);
}

TEST_F(TreeControlLayoutTest, EveryCellHoldsItsDataPartWithTheColumnsFormat) {
  AddColumn(u"B")->set_Format(CString(u"000"));
  Bind(2);
  Ref<ITreeCell> cell = Row(1)->get_Cells()->get_Item_cell(0);
  ASSERT_EQ(cell->get_Content()->Count(), 1);
  Ref<ICellData> data = Query<ICellData>(cell->get_Content()->get_Item_content(0));
  ASSERT_TRUE(data);
  EXPECT_EQ(data->get_Format(), CString(u"000"));
  EXPECT_EQ(data->get_DataType().GetInternalType(), System_Int32);
  EXPECT_EQ(cell->get_Indent(), 0);
}

struct SpanCase {
  const char16_t* Style;
  std::vector<bool> Cells;  // per position: a cell starts there
};

class TreeControlSpanTest : public TreeControlLayoutTest, public ::testing::WithParamInterface<SpanCase> {};

TEST_P(TreeControlSpanTest, ASpanLeavesNilEntriesForThePositionsItCovers) {
  AddColumn(u"A");
  AddColumn(u"B")->get_Css()->set_CssStyle(CString(GetParam().Style));
  AddColumn(u"A");
  AddColumn(u"B");
  Bind(1);
  Ref<ITreeCellList> cells = Row(0)->get_Cells();
  ASSERT_EQ(cells->Count(), static_cast<int32_t>(GetParam().Cells.size()));
  for (int32_t p = 0; p < cells->Count(); ++p) {
    EXPECT_EQ(!cells->get_Item(p).IsNull(), GetParam().Cells[p]) << p;
    if (GetParam().Cells[p]) {
      EXPECT_EQ(cells->get_Item_cell(p)->get_Index(), p);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Spans, TreeControlSpanTest,
                         ::testing::Values(SpanCase{u"colspan: 1", {true, true, true, true}},
                                           SpanCase{u"colspan: 2", {true, true, false, true}},
                                           SpanCase{u"colspan: 3", {true, true, false, false}},
                                           // Past the last position: up to it.
                                           SpanCase{u"colspan: 9", {true, true, false, false}},
                                           // Below 1: as 1.
                                           SpanCase{u"colspan: 0", {true, true, true, true}},
                                           SpanCase{u"colspan: -2", {true, true, true, true}}));

TEST_F(TreeControlLayoutTest, TheColumnsASpannedCellCoversWidenTogetherToHoldIt) {
  AddColumn(u"A", u"")->get_Css()->set_CssStyle(CString(u"colspan: 3"));
  AddColumn(u"B", u"");
  AddColumn(u"B", u"");
  Ref<ObservableCollection> items = GridItems(1);
  dynamic_cast<testing::TGridItem&>(*items->get_Item(0).ToInterface()->GetObject()).A =
      CString(u"a rather long text that needs far more than thirty pixels");
  Tree_->set_Data(items);
  Tree_->Initialize();
  Ref<ITreeCell> cell = Row(0)->get_Cells()->get_Item_cell(0);
  const int32_t needed = cell->Measure().Width();
  ASSERT_GT(needed, 30);
  const int32_t total = LayoutColumn(0)->get_Width() + LayoutColumn(1)->get_Width() + LayoutColumn(2)->get_Width();
  EXPECT_GE(total, needed);
  EXPECT_GT(LayoutColumn(1)->get_Width(), 10);
  EXPECT_GT(LayoutColumn(2)->get_Width(), 10);
}

TEST_F(TreeControlLayoutTest, NoColumnIsNarrowerThanTenPixels) {
  AddColumn(u"A", u"");
  Ref<ObservableCollection> items = GridItems(1);
  dynamic_cast<testing::TGridItem&>(*items->get_Item(0).ToInterface()->GetObject()).A = CString::Empty();
  Tree_->set_Data(items);
  Tree_->Initialize();
  Row(0);
  EXPECT_EQ(LayoutColumn(0)->get_Width(), 10);
}

TEST_F(TreeControlLayoutTest, CellLoadedComesOncePerCellWithTheTreeAsSenderBeforeTheCellIsMeasured) {
  AddColumn(u"A");
  AddColumn(u"B", u"");
  Tree_->set_Options(TreeOptions{});
  Tree_->RecordCellLoaded();
  Bind(3);
  for (int32_t i = 0; i < 3; ++i) Row(i)->get_Cells();
  ASSERT_EQ(Tree_->Count("CellLoaded"), 6);
  int seen = 0;
  for (const auto& e : Tree_->Events) {
    if (e.Name != "CellLoaded") continue;
    EXPECT_EQ(e.Sender, static_cast<void*>(static_cast<ITreeControl*>(Tree_.get())));
    EXPECT_EQ(e.NewCell->get_Row()->get_Index(), seen / 2);
    EXPECT_EQ(e.NewCell->get_Index(), seen % 2);
    ++seen;
  }
  // The first cell was announced while its column still had its starting width.
  EXPECT_EQ(Tree_->Events[1].Width, 10);
}

TEST_F(TreeControlLayoutTest, AnExpandImageIsAddedOnlyWhereItsStyleNamesAnImage) {
  UseSheet(u"td.hierarchy { hierarchy-layout: indented; hierarchy-indent: 15px; }"
           u" .expandimage { image: res('ApplicationResources.expand'); }");
  Ref<TTreeColumn> tree = AddColumn(u"A");
  tree->get_Css()->set_CssClass(CString(u"hierarchy"));
  tree->get_ExpandImage()->set_CssClass(CString(u"expandimage"));
  Ref<TTreeColumn> plain = AddColumn(u"B");
  plain->get_Css()->set_CssClass(CString(u"hierarchy"));
  Bind(1);
  Ref<ITreeCellList> cells = Row(0)->get_Cells();
  ASSERT_EQ(cells->get_Item_cell(0)->get_Content()->Count(), 2);
  EXPECT_TRUE(dynamic_cast<TCellImage*>(cells->get_Item_cell(0)->get_Content()->get_Item_content(0).get()));
  EXPECT_EQ(cells->get_Item_cell(1)->get_Content()->Count(), 1);
  // A top-level row reserves no indent.
  EXPECT_EQ(cells->get_Item_cell(0)->get_Indent(), 0);
}

TEST_F(TreeControlLayoutTest, AClickOnAnExpandImageIsHandled) {
  UseSheet(u"td { hierarchy-layout: indented; } .expandimage { image: res('ApplicationResources.expand'); }");
  AddColumn(u"A")->get_ExpandImage()->set_CssClass(CString(u"expandimage"));
  Bind(1);
  Ref<ICellContent> image = Row(0)->get_Cells()->get_Item_cell(0)->get_Content()->get_Item_content(0);
  ASSERT_TRUE(image->get_OnClick());
  CellMouseEventArgs e(MouseButtons::Left, 1, 0, 0);
  image->get_OnClick()(image.get(), &e);
  EXPECT_TRUE(e.get_Handled());
}

// The chain as text: each element's name, classes and row attributes.
std::vector<std::string> ChainText(const Ref<IStyleSelectorList>& chain) {
  std::vector<std::string> text;
  for (int32_t i = 0; i < chain->Count(); ++i) {
    Ref<IStyleSelector> s = chain->get_Item_selector(i);
    text.push_back(s->ToString().ToUtf8() + " children=" + std::to_string(s->get_HasChildren()) +
                   " level=" + std::to_string(s->get_Level()) + " expanded=" + std::to_string(s->get_IsExpanded()) +
                   " odd=" + std::to_string(s->get_IsOddRow()));
  }
  return text;
}

TEST_F(TreeControlLayoutTest, SelectorChainsNameEveryElementWithTheRowsAttributes) {
  Tree_->get_Css()->set_CssClass(CString(u"tasks"));
  Ref<TTreeColumn> column = AddColumn(u"A");
  column->get_Css()->set_CssClass(CString(u"hierarchy"));
  column->get_Header()->set_CssClass(CString(u"low_header"));
  column->get_ExpandImage()->set_CssClass(CString(u"expandimage"));
  Bind(2);
  Ref<ITreeCell> cell = Row(1)->get_Cells()->get_Item_cell(0);
  const std::string odd = " children=0 level=0 expanded=0 odd=1";
  const std::string none = " children=0 level=0 expanded=0 odd=0";
  EXPECT_EQ(ChainText(Tree_->RowSelectors(Row(1))), (std::vector<std::string>{"table.tasks" + none, "tbody" + none,
                                                                               "tr" + odd}));
  EXPECT_EQ(ChainText(Tree_->CellSelectors(cell)),
            (std::vector<std::string>{"table.tasks" + none, "tbody" + none, "tr" + odd, "td.hierarchy" + odd}));
  EXPECT_EQ(ChainText(Tree_->CellDataSelectors(cell)),
            (std::vector<std::string>{"table.tasks" + none, "tbody" + none, "tr" + odd, "td.hierarchy" + odd,
                                      "data" + odd}));
  EXPECT_EQ(ChainText(Tree_->ExpandImageSelectors(cell)), std::vector<std::string>{".expandimage" + odd});
  Ref<ITreeCell> header = Tree_->get_HeaderRows()->get_Item_headerRow(0)->get_Cells()->get_Item_cell(0);
  EXPECT_EQ(ChainText(Tree_->HeaderCellSelectors(header)),
            (std::vector<std::string>{"table.tasks" + none, "thead" + none, "th.low_header" + none}));
}

TEST_F(TreeControlLayoutTest, AHeaderCellThatNoRuleStylesIsBoldWithoutChangingTheSharedStyle) {
  UseSheet(u"th.styled { color: red; }");
  AddColumn(u"A");
  AddColumn(u"B")->get_Header()->set_CssClass(CString(u"styled"));
  Bind(1);
  Ref<ITreeCellList> headers = Tree_->get_HeaderRows()->get_Item_headerRow(0)->get_Cells();
  Ref<IStyle> plain = headers->get_Item_cell(0)->get_Style();
  EXPECT_TRUE(plain->get_Font()->Bold());
  EXPECT_FALSE(headers->get_Item_cell(1)->get_Style()->get_Font()->Bold());
  Ref<IStyle> shared = Tree_->DoLoadStyle(Tree_->HeaderCellSelectors(headers->get_Item_cell(0)), CObject());
  EXPECT_FALSE(shared->get_Font()->Bold());
}

TEST_F(TreeControlLayoutTest, TheCellPathIsTheCellAndAStripOfTheIndentBelowIt) {
  AddColumn(u"A");
  Bind(1);
  Ref<ITreeCell> cell = Row(0)->get_Cells()->get_Item_cell(0);
  Ref<IStyle> style = MakeRef<CStyle>(Tree_->GetStyleSheet().get());
  style->get_Hierarchy()->set_Layout(HierarchyLayout_Indented);
  style->get_Hierarchy()->set_Indent(15);
  cell->set_Style(style);
  // A row without children: the strip has no height (the path keeps one of its two equal corners).
  std::unique_ptr<GraphicsPath> path = Tree_->GetCellPath(cell, CRectangle::Create(10, 20, 100, 18));
  const PointArray& points = path->PathPoints();
  const std::vector<CPoint> expected{{10, 20}, {109, 20}, {109, 37}, {24, 37}, {10, 37}, {10, 20}};
  ASSERT_EQ(points.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(points[i], expected[i]) << i;

  style->get_Hierarchy()->set_Layout(HierarchyLayout_GroupHeader);
  try {
    Tree_->GetCellPath(cell, CRectangle::Create(10, 20, 100, 18));
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_NE(std::string(e.what()).find("Not implemented"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace zelqo
