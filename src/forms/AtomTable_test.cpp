/*
 * Checks that names map to stable numbers in one shared table, and back again.
 */
#include "forms/AtomTable.h"

#include <gtest/gtest.h>

namespace zelqo {
namespace {

TEST(AtomTable, ANameKeepsOneNumberFrom0xC000WhateverItsCase) {
  const uint32_t first = RegisterWindowMessage(u"QX_OPEN_COLLECTIONEDITOR");
  // Only the lower bound is checked: the table lasts for the whole process, so earlier
  // registrations may have taken 0xC000.
  EXPECT_GE(first, 0xC000u);
  EXPECT_EQ(RegisterWindowMessage(u"QX_OPEN_COLLECTIONEDITOR"), first);
  EXPECT_EQ(RegisterWindowMessage(u"qx_open_collectioneditor"), first);
  EXPECT_EQ(RegisterClipboardFormat(u"QX_OPEN_COLLECTIONEDITOR"), first);  // one table, as the platform's
  const uint32_t other = RegisterWindowMessage(u"QX_SOMETHING_ELSE");
  EXPECT_NE(other, first);
  EXPECT_EQ(RegisteredAtomName(other), u"QX_SOMETHING_ELSE");
  EXPECT_EQ(RegisteredAtomName(0x10), u"");
}

}  // namespace
}  // namespace zelqo
