/*
 * Reads a new draw info through its interface, before any setter has run, to pin its defaults.
 */
#include "grid/TTreeControlDrawInfo.h"

#include <gtest/gtest.h>

namespace zelqo {
namespace {

TEST(TreeControlDrawInfoTest, AFreshPassPaintsNothing) {
  Ref<ITreeControlDrawInfo> info = MakeRef<TTreeControlDrawInfo>();
  // Zero could not mean nothing here: ranges are inclusive, so 0 to 0 covers one column.
  EXPECT_EQ(info->get_FirstColumn(), -1);
  EXPECT_EQ(info->get_LastColumn(), -1);
  EXPECT_EQ(info->get_FirstRow(), -1);
  EXPECT_EQ(info->get_LastRow(), -1);
  EXPECT_EQ(info->get_FirstHeaderRow(), -1);
  EXPECT_EQ(info->get_LastHeaderRow(), -1);
  EXPECT_EQ(info->get_Graphics(), nullptr);
  EXPECT_EQ(info->get_TopRowPosition(), 0);
}

}  // namespace
}  // namespace zelqo
