// Rows: equality by their item, heights through the row list's row-height collection, and
// everything else asked of the row list with the row itself.
#include "grid/row/TTreeRow.h"

#include <gtest/gtest.h>

#include "data/TDataModelView.h"
#include "data/TDataRow.h"
#include "framework/system/CException.h"
#include "grid/testing/FakeTreeRowList.h"

namespace zelqo {
namespace {

using testing::FakeTreeRowList;

CObject Text(const char16_t* s) { return CObject(CString(s)); }

// The indexes 0 and 5 differ on purpose: position plays no part in equality or in the hash.
TEST(TreeRowTest, RowsOverTheSameItemAreEqualAndHashAlike) {
  Ref<FakeTreeRowList> owner = MakeRef<FakeTreeRowList>();
  Ref<TTreeRow> first = MakeRef<TTreeRow>(owner.get(), Text(u"A"), 0);
  Ref<TTreeRow> second = MakeRef<TTreeRow>(owner.get(), Text(u"A"), 5);
  Ref<TTreeRow> other = MakeRef<TTreeRow>(owner.get(), Text(u"B"), 0);
  EXPECT_TRUE(first->Equals(CObject(Ref<ITreeRow>(second))));
  EXPECT_EQ(first->GetHashCode(), second->GetHashCode());
  EXPECT_FALSE(first->Equals(CObject(Ref<ITreeRow>(other))));
  // The item itself finds its row.
  EXPECT_TRUE(first->Equals(Text(u"A")));
  // An empty value is not equal to the item "A", and asking is allowed.
  EXPECT_FALSE(first->Equals(CObject()));
}

// The row searched for is a new object with index 7, so neither identity nor index could find it.
// The equal item "B" leads to position 1.
TEST(TreeRowTest, AListFindsARowByAnEqualRow) {
  Ref<FakeTreeRowList> owner = MakeRef<FakeTreeRowList>();
  owner->Add(CObject(Ref<ITreeRow>(MakeRef<TTreeRow>(owner.get(), Text(u"A"), 0))));
  owner->Add(CObject(Ref<ITreeRow>(MakeRef<TTreeRow>(owner.get(), Text(u"B"), 1))));
  EXPECT_EQ(owner->IndexOf(CObject(Ref<ITreeRow>(MakeRef<TTreeRow>(owner.get(), Text(u"B"), 7)))), 1);
}

// Heights is used directly on one side and the row on the other, so reading and writing are each
// checked against the collection itself.
TEST(TreeRowTest, HeightIsZeroUntilStoredForTheItem) {
  Ref<FakeTreeRowList> owner = MakeRef<FakeTreeRowList>();
  Ref<TTreeRow> row = MakeRef<TTreeRow>(owner.get(), Text(u"A"), 0);
  EXPECT_EQ(row->get_Height(), 0);
  owner->Heights->set_RowHeight(Text(u"A"), 21);
  EXPECT_EQ(row->get_Height(), 21);
  row->set_Height(30);
  EXPECT_EQ(owner->Heights->get_RowHeight(Text(u"A")), 30);
}

// The two rows share neither view row nor index, only the data row. The 24 written through one is
// read through the other because both use that data row as the key.
TEST(TreeRowTest, ADataModelViewRowKeysItsHeightByTheDataRow) {
  Ref<FakeTreeRowList> owner = MakeRef<FakeTreeRowList>();
  Ref<IDataRow> dataRow = MakeRef<TDataRow>(Text(u"A"), 0, false);
  // Two view rows (of two views, say) over one data row.
  Ref<IDataRowView> view1 = MakeRef<TDataRowView>(nullptr, dataRow, 0, 0);
  Ref<IDataRowView> view2 = MakeRef<TDataRowView>(nullptr, dataRow, 4, 0);
  Ref<TTreeDataModelViewRow> writer = MakeRef<TTreeDataModelViewRow>(owner.get(), CObject(view1), 0);
  Ref<TTreeDataModelViewRow> reader = MakeRef<TTreeDataModelViewRow>(owner.get(), CObject(view2), 4);
  EXPECT_EQ(reader->get_Height(), 0);
  writer->set_Height(24);
  EXPECT_EQ(reader->get_Height(), 24);
  EXPECT_EQ(owner->Heights->get_RowHeight(CObject(dataRow)), 24);
}

// The item is checked while the constructor initializes dataRow_, so a wrong or empty item leaves
// no row behind.
TEST(TreeRowTest, ADataModelViewRowNeedsAViewRow) {
  Ref<FakeTreeRowList> owner = MakeRef<FakeTreeRowList>();
  EXPECT_THROW((void)MakeRef<TTreeDataModelViewRow>(owner.get(), Text(u"A"), 0), InvalidCastException);
  EXPECT_THROW((void)MakeRef<TTreeDataModelViewRow>(owner.get(), CObject(), 0), InvalidCastException);
}

TEST(TreeRowTest, DataQuestionsGoToTheOwnerWithTheRow) {
  Ref<FakeTreeRowList> owner = MakeRef<FakeTreeRowList>();
  Ref<TTreeRow> row = MakeRef<TTreeRow>(owner.get(), Text(u"A"), 3);
  ITreeRow* self = row.get();
  EXPECT_EQ(row->get_Owner().get(), static_cast<ITreeRowList*>(owner.get()));
  EXPECT_EQ(row->get_Index(), 3);
  // No maker was set with DeferCells, so the list comes back at once, and empty.
  EXPECT_EQ(row->get_Cells()->Count(), 0);
  row->set_IsExpanded(true);
  EXPECT_TRUE(owner->Expanded);
  EXPECT_TRUE(row->get_IsExpanded());
  // The numbers and flags from here on are the fake owner's answers; the row computes none of
  // them.
  EXPECT_EQ(row->Level(), 2);
  EXPECT_EQ(owner->AskedRow, self);
  // Cleared so that the next match comes from ChildCount and is not left over from Level.
  owner->AskedRow = nullptr;
  EXPECT_EQ(row->ChildCount(), 3);
  EXPECT_EQ(owner->AskedRow, self);
  EXPECT_EQ(row->ChildIndex(), 1);
  EXPECT_TRUE(row->HasChildren());
  EXPECT_TRUE(row->IsNew());
  EXPECT_FALSE(row->IsEdit());
  EXPECT_EQ(row->AbsParent().get(), self);
}

}  // namespace
}  // namespace zelqo
