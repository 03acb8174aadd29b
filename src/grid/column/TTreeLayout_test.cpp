// Which columns are in view after horizontal scrolling, where they sit, and how cells widen
// them.
#include "grid/column/TTreeLayout.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "grid/column/TTreeColumn.h"

namespace zelqo {
namespace {

// One layout column per width, over columns of the same index.
Ref<TTreeLayout> LayoutOf(std::initializer_list<int32_t> widths) {
  // FirstColumn and FrozenColumns stay 0 here, so a test that wants scrolling or frozen columns
  // sets them afterwards.
  Ref<TTreeLayout> layout = MakeRef<TTreeLayout>();
  int32_t index = 0;
  for (int32_t width : widths) {
    // The running index becomes the ColumnIndex, which lets ColumnIndexes tell which columns ended
    // up in a flat list.
    Ref<TTreeLayoutColumn> column = MakeRef<TTreeLayoutColumn>(Ref<ITreeColumn>(MakeRef<TTreeColumn>()), index++);
    column->set_Width(width);
    layout->get_Columns()->Add(CObject(Ref<ITreeLayoutColumn>(column)));
  }
  return layout;
}

std::vector<int32_t> ColumnIndexes(const Ref<ITreeLayoutColumnList>& list) {
  std::vector<int32_t> indexes;
  for (int32_t i = 0; i < list->Count(); ++i) indexes.push_back(list->get_Item_layoutColumn(i)->get_ColumnIndex());
  return indexes;
}

std::vector<int32_t> Lefts(const Ref<ITreeLayoutColumnList>& list) {
  std::vector<int32_t> lefts;
  // Left is only meaningful after get_FlatColumns has laid the list out, so callers pass the list
  // which that call returned.
  for (int32_t i = 0; i < list->Count(); ++i) lefts.push_back(list->get_Item_layoutColumn(i)->get_Left());
  return lefts;
}

std::vector<int32_t> Widths(TTreeLayout& layout) {
  std::vector<int32_t> widths;
  // Reads the full list, not the flat one, so columns scrolled out of view are included.
  for (int32_t i = 0; i < layout.get_Columns()->Count(); ++i)
    widths.push_back(layout.get_Columns()->get_Item_layoutColumn(i)->get_Width());
  return widths;
}

// Six columns, two frozen, columns 2 and 3 scrolled away.
Ref<TTreeLayout> Scrolled() {
  Ref<TTreeLayout> layout = LayoutOf({10, 20, 30, 40, 50, 60});
  // Frozen columns 0 and 1 stay in view and FirstColumn is a position in the full list, so 4 hides
  // columns 2 and 3.
  layout->set_FrozenColumns(2);
  layout->set_FirstColumn(4);
  return layout;
}

TEST(TreeLayoutTest, FlatColumnsAreTheFrozenOnesAndThoseFromTheFirstColumnOn) {
  Ref<TTreeLayout> layout = Scrolled();
  Ref<ITreeLayoutColumnList> flat = layout->get_FlatColumns();
  EXPECT_EQ(ColumnIndexes(flat), (std::vector<int32_t>{0, 1, 4, 5}));
  // The widths in view are 10, 20, 50 and 60, so the lefts are 0, 10, 30 and 80; the hidden 30 and
  // 40 take no space.
  EXPECT_EQ(Lefts(flat), (std::vector<int32_t>{0, 10, 30, 80}));
  EXPECT_EQ(layout->get_FlatColumns().get(), flat.get());  // cached
}

TEST(TreeLayoutTest, IndexesConvertBetweenFlatAndLayoutPositions) {
  Ref<TTreeLayout> layout = Scrolled();
  EXPECT_EQ(layout->FlatToColumnIndex(1), 1);
  // Past the frozen columns the index shifts by the two hidden ones: 2 + 4 - 2 = 4. The way back
  // for column 5 is 5 - (4 - 2) = 3.
  EXPECT_EQ(layout->FlatToColumnIndex(2), 4);
  EXPECT_EQ(layout->FlatToColumnIndex(3), 5);
  EXPECT_EQ(layout->ColumnToFlatIndex(1), 1);
  EXPECT_EQ(layout->ColumnToFlatIndex(3), -1);  // scrolled out of view
  EXPECT_EQ(layout->ColumnToFlatIndex(2), -2);
  EXPECT_EQ(layout->ColumnToFlatIndex(5), 3);
  // Frozen widths 10 + 20.
  EXPECT_EQ(layout->FixedWidth(), 30);
}

TEST(TreeLayoutTest, WithNothingScrolledAwayFlatColumnsAreTheColumnsThemselves) {
  Ref<TTreeLayout> layout = Scrolled();
  // Fills the cache with the scrolled list first, so the test also shows that changing FirstColumn
  // drops it.
  layout->get_FlatColumns();
  // FirstColumn now equals the number of frozen columns, which is the case where nothing is
  // hidden.
  layout->set_FirstColumn(2);
  Ref<ITreeLayoutColumnList> flat = layout->get_FlatColumns();
  EXPECT_EQ(flat.get(), layout->get_Columns().get());
  EXPECT_EQ(Lefts(flat), (std::vector<int32_t>{0, 10, 30, 60, 100, 150}));
}

TEST(TreeLayoutTest, WithoutFrozenColumnsTheViewStartsAtTheFirstColumn) {
  Ref<TTreeLayout> layout = LayoutOf({10, 20, 30});
  layout->set_FirstColumn(1);
  EXPECT_EQ(ColumnIndexes(layout->get_FlatColumns()), (std::vector<int32_t>{1, 2}));
  // Column 1 becomes the first in view and starts at 0; column 2 follows after its width of 20.
  EXPECT_EQ(Lefts(layout->get_FlatColumns()), (std::vector<int32_t>{0, 20}));
  EXPECT_EQ(layout->FixedWidth(), 0);
}

TEST(TreeLayoutTest, FirstSelectableColumnCountsInView) {
  Ref<TTreeLayout> layout = Scrolled();
  // Leaves column 5 as the only selectable one. The view holds columns 0, 1, 4 and 5, so its flat
  // index is 3, not 5.
  for (int32_t i = 0; i < 6; ++i) layout->get_Columns()->get_Item_layoutColumn(i)->get_Column()->set_Selectable(i == 5);
  EXPECT_EQ(layout->FirstSelectableColumn(), 3);
  layout->get_Columns()->get_Item_layoutColumn(5)->get_Column()->set_Selectable(false);
  EXPECT_EQ(layout->FirstSelectableColumn(), -1);
  // An empty layout has an empty flat list, so the search ends without a hit.
  EXPECT_EQ(MakeRef<TTreeLayout>()->FirstSelectableColumn(), -1);
}

TEST(TreeLayoutTest, UpdateColumnWidthGrowsTheSpannedColumnsEvenly) {
  const struct {
    const char* name;
    int32_t columnIndex, width, colSpan;
    std::vector<int32_t> widths;
    bool newFlatList;
  } cases[] = {
      // 15 more pixels over two columns: 8 each (rounded up).
      {"grows", 1, 35, 2, {10, 18, 18}, true},
      {"already wide enough", 1, 20, 2, {10, 10, 10}, false},
      {"narrower", 0, 5, 1, {10, 10, 10}, false},
      // The span ends at the last column.
      {"span past the end", 2, 25, 3, {10, 10, 25}, true},
      // A span below 1 counts as 1.
      {"span 0", 0, 25, 0, {25, 10, 10}, true},
      {"span -2", 1, 25, -2, {10, 25, 10}, true},
      {"index past the end", 3, 25, 1, {10, 10, 10}, false},
  };
  for (const auto& c : cases) {
    Ref<TTreeLayout> layout = LayoutOf({10, 10, 10});
    // Builds the cache before the change. Otherwise the first read after it would lay out the
    // lefts in every case and the check below could not tell a kept list from a dropped one.
    Ref<ITreeLayoutColumnList> before = layout->get_FlatColumns();
    layout->UpdateColumnWidth(c.columnIndex, c.width, c.colSpan);
    EXPECT_EQ(Widths(*layout), c.widths) << c.name;
    // The same list object comes back either way here (nothing is scrolled away), so the
    // cache shows in the lefts laid out again.
    layout->get_Columns()->get_Item_layoutColumn(2)->set_Left(-1);
    // The -1 survives only if the cached list was returned as it was; a new layout pass overwrites
    // it with the real position.
    const bool rebuilt = layout->get_FlatColumns()->get_Item_layoutColumn(2)->get_Left() != -1;
    EXPECT_EQ(rebuilt, c.newFlatList) << c.name;
    EXPECT_EQ(before.get(), layout->get_Columns().get()) << c.name;
  }
}

// A filling layout's last column takes what the others leave of the fill width, as that width
// grows or shrinks, and never less than its content asked for.
TEST(TreeLayoutTest, TheLastColumnFillsTheWidthTheOthersLeave) {
  // Every case starts from widths 10, 20 and 30, so the first two leave the fill width minus 30. A
  // fill of 200 gives the last column 170, and widening column 0 to 50 brings that down to 200 -
  // 50 - 20 = 130.
  const struct {
    const char* name;
    std::vector<int32_t> fills;  // set one after the other
    int32_t columnIndex, width;  // then a cell of that width measured in that column (0: none)
    std::vector<int32_t> widths;
  } cases[] = {
      {"fills a wider control", {200}, 0, 0, {10, 20, 170}},
      {"follows the control down again", {200, 120}, 0, 0, {10, 20, 90}},
      {"never below its content", {200, 40}, 0, 0, {10, 20, 30}},
      {"a wider other column leaves it less", {200}, 0, 50, {50, 20, 130}},
      {"its content wider than the rest", {200}, 2, 250, {10, 20, 250}},
      {"its content narrower than the rest", {200}, 2, 100, {10, 20, 170}},
      {"content that grew stays its least width", {200, 100}, 2, 100, {10, 20, 100}},
      {"no fill: as wide as its content again", {200, 0}, 0, 0, {10, 20, 30}},
  };
  for (const auto& c : cases) {
    Ref<TTreeLayout> layout = LayoutOf({10, 20, 30});
    // The order matters: a second fill must start from the content width saved at the first, not
    // from the stretched width. After 200, a fill of 120 has to give 90.
    for (int32_t fill : c.fills) layout->set_FillWidth(fill);
    if (c.width > 0) layout->UpdateColumnWidth(c.columnIndex, c.width, 1);
    EXPECT_EQ(Widths(*layout), c.widths) << c.name;
    // The last column's left depends only on the two before it, so it must be right however wide
    // the fill makes that column.
    EXPECT_EQ(Lefts(layout->get_FlatColumns()), (std::vector<int32_t>{0, c.widths[0], c.widths[0] + c.widths[1]}))
        << c.name;
  }
}

TEST(TreeLayoutTest, AWiderColumnMakesANewFlatListWhenScrolled) {
  Ref<TTreeLayout> layout = Scrolled();
  Ref<ITreeLayoutColumnList> before = layout->get_FlatColumns();
  // Column 4 is already wider than 40, so nothing grows and the cached list has to stay.
  layout->UpdateColumnWidth(4, 40, 1);
  EXPECT_EQ(layout->get_FlatColumns().get(), before.get());  // 50 already
  layout->UpdateColumnWidth(0, 15, 1);
  // The old list is still held by the variable above, so the new one cannot reuse its address and
  // the comparison is reliable.
  Ref<ITreeLayoutColumnList> after = layout->get_FlatColumns();
  EXPECT_NE(after.get(), before.get());
  // Column 0 grew from 10 to 15, which moves each later column in view by 5.
  EXPECT_EQ(Lefts(after), (std::vector<int32_t>{0, 15, 35, 85}));
}

TEST(TreeLayoutTest, AChangedFirstColumnMakesANewFlatList) {
  Ref<TTreeLayout> layout = Scrolled();
  Ref<ITreeLayoutColumnList> before = layout->get_FlatColumns();
  // Setting the current value again must not drop the cache.
  layout->set_FirstColumn(4);
  EXPECT_EQ(layout->get_FlatColumns().get(), before.get());
  // Scrolling back by one brings column 3 into view between the frozen columns and column 4.
  layout->set_FirstColumn(3);
  EXPECT_EQ(ColumnIndexes(layout->get_FlatColumns()), (std::vector<int32_t>{0, 1, 3, 4, 5}));
}

}  // namespace
}  // namespace zelqo
