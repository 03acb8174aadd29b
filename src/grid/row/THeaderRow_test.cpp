// Header rows and their list.
#include "grid/row/THeaderRow.h"

#include <gtest/gtest.h>

#include "framework/system/CException.h"
#include "grid/column/TTreeColumn.h"
#include "grid/row/TTreeCell.h"

namespace zelqo {
namespace {

TEST(HeaderRowTest, ARowHoldsItsHeaderCells) {
  Ref<THeaderRow> row = MakeRef<THeaderRow>(1);
  EXPECT_EQ(row->get_Index(), 1);
  EXPECT_EQ(row->get_Height(), 0);
  EXPECT_EQ(row->get_Top(), 0);
  Ref<TTreeColumn> column = MakeRef<TTreeColumn>();
  column->set_Caption(u"Name");
  row->get_Cells()->Add(CObject(Ref<ITreeCell>(MakeRef<THeaderCell>(column.get(), 0))));
  // A header cell takes its data from the caption of its column, so this works without a tree
  // behind the row.
  EXPECT_EQ(row->get_Cells()->get_Item_cell(0)->get_Data().ToString(), CString(u"Name"));
}

TEST(HeaderRowTest, TheListKeepsTheHeaderHeightAndTypedRows) {
  Ref<THeaderRowList> rows = MakeRef<THeaderRowList>();
  EXPECT_EQ(rows->get_Height(), 0);
  rows->set_Height(36);
  EXPECT_EQ(rows->get_Height(), 36);
  rows->Add(CObject(Ref<IHeaderRow>(MakeRef<THeaderRow>(0))));
  // Replaces the row at position 0. The 5 read back is the number the row was built with; its
  // place in the list does not change it.
  rows->set_Item_headerRow(0, MakeRef<THeaderRow>(5));
  EXPECT_EQ(rows->get_Item_headerRow(0)->get_Index(), 5);
  // Add takes any value, so a wrong item is noticed only when it is read through the typed getter.
  rows->Add(CObject(CString(u"no row")));
  EXPECT_THROW(rows->get_Item_headerRow(1), InvalidCastException);
}

}  // namespace
}  // namespace zelqo
