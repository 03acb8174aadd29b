/*
 * Builds the argument objects directly, with no tree and no raiser, and checks what a raiser would
 * read from them. The first test walks a table of named checks; each constructs fresh arguments
 * and answers whether defaults and constructor values read back as expected. The second changes
 * copies taken from the getters and shows that the stored value changes only through the setter.
 * Cell, row and content references are mostly null, since the constructors just store them.
 */
#include "grid/TreeEventArgs.h"

#include <gtest/gtest.h>

#include <functional>

#include "grid/testing/FakeTreeCell.h"

namespace zelqo {
namespace {

// Fresh arguments answer what the raisers take when no handler changes anything.
TEST(TreeEventArgs, FreshArgumentsCarryTheRaisersDefaults) {
  // The checks capture this by reference, so they have to run before the test body ends, as the
  // loop below does.
  const CObject value = CObject::FromInteger(7);
  const struct {
    const char* Name;
    std::function<bool()> Holds;
  } cases[] = {
      {"CellParsing: valid, value as given",
       [&] {
         CellParsingEventArgs e(nullptr, nullptr, value);
         return e.get_DataIsValid() && e.get_Value() == value;
       }},
      {"EndEdit: accepted, no editor",
       [&] {
         EndEditEventArgs e(nullptr, nullptr, value);
         return e.Accept && !e.Editor && e.Value == value;
       }},
      {"StartEdit: allowed, no editor, no pick list",
       [&] {
         StartEditEventArgs e(nullptr, value, nullptr);
         return e.AllowEditing && !e.Editor && !e.PickList && e.get_DataItem() == value;
       }},
      {"RowEdit of a new row: accepted, new",
       [&] {
         // The last argument is isEdit and get_IsNew is its negation, so false here means a new
         // row.
         RowEditEventArgs e(nullptr, value, false);
         return e.Accept && e.get_IsNew() && !e.get_IsEdit() && e.DataItem == value;
       }},
      {"RowEdit of an edited row: accepted, not new",
       [&] {
         RowEditEventArgs e(nullptr, value, true);
         return e.Accept && !e.get_IsNew() && e.get_IsEdit();
       }},
      {"CellFormatting: not applied, value as given",
       [&] {
         CellFormattingEventArgs e(nullptr, nullptr, CObject(), value);
         return !e.get_FormattingApplied() && e.get_Value() == value;
       }},
      {"RowCancel: not cancelled",
       [&] {
         RowCancelEventArgs e(nullptr);
         return !e.GetCancel();
       }},
      {"CellChanging: not cancelled, both cells kept",
       [&] {
         // Two separate objects, so that swapped cells would fail the comparison.
         Ref<ITreeCell> oldCell = MakeRef<testing::FakeTreeCell>();
         Ref<ITreeCell> newCell = MakeRef<testing::FakeTreeCell>();
         CellChangingEventArgs e(oldCell, newCell);
         return !e.GetCancel() && e.get_OldCell() == oldCell && e.get_NewCell() == newCell;
       }},
      {"CellChanged: both cells kept",
       [&] {
         Ref<ITreeCell> newCell = MakeRef<testing::FakeTreeCell>();
         CellChangedEventArgs e(nullptr, newCell);
         return !e.get_OldCell() && e.get_NewCell() == newCell;
       }},
      {"CellLoaded: not handled",
       [&] {
         CellLoadedEventArgs e(nullptr);
         return !e.Handled;
       }},
      {"CellMouse: nothing active, nothing handled",
       [&] {
         // Clicks 2, X 5 and Y 6 all differ, so a mixed-up constructor argument shows.
         CellMouseEventArgs e(MouseButtons::Left, 2, 5, 6);
         return !e.get_ActiveContent() && e.get_ActiveRectangle() == CRectangle::Empty() && !e.get_Handled() &&
                !e.get_InvalidateCell() && e.get_Clicks() == 2 && e.get_X() == 5 && e.get_Y() == 6;
       }},
  };
  // EXPECT does not stop the loop: a failing check prints its name and the rest still run.
  for (const auto& c : cases) EXPECT_TRUE(c.Holds()) << c.Name;
}

TEST(TreeEventArgs, AValueReadAndChangedWithoutWritingBackLeavesTheArgumentsUnchanged) {
  CellFormattingEventArgs formatting(nullptr, nullptr, CObject::FromInteger(1), CObject::FromCString(CString(u"a")));
  CObject read = formatting.get_Value();
  // Replaces only the local copy, because get_Value returns by value; the arguments still hold
  // "a".
  read = CObject::FromCString(CString(u"b"));
  CObject item = formatting.get_DataItem();
  item = CObject::FromInteger(2);

  EXPECT_EQ(formatting.get_Value(), CObject::FromCString(CString(u"a")));
  EXPECT_EQ(formatting.get_DataItem(), CObject::FromInteger(1));

  // Writing the copy back is the step that turns the stored "a" into "b".
  formatting.set_Value(read);
  EXPECT_EQ(formatting.get_Value(), CObject::FromCString(CString(u"b")));
}

}  // namespace
}  // namespace zelqo
