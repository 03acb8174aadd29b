/*
 * Checks both pick list conversions against tables of input and expected text, including
 * unterminated lines and empty lines in the middle.
 */
#include "app/windows/resourceclass/PickListText.h"

#include <gtest/gtest.h>

namespace zelqo {
namespace {

// "a\r\nb" and "a\nb\n" must show the same memo as the regular "a\r\nb\r\n".
TEST(PickListText, ShowsOneValuePerLine) {
  const struct {
    const char16_t* Stored;
    const char* Shown;
  } cases[] = {
      {u"", ""}, {u"a\r\nb\r\n", "a\nb"}, {u"a\r\nb", "a\nb"}, {u"a\nb\n", "a\nb"}, {u"a\r\n\r\nc\r\n", "a\n\nc"},
  };
  for (const auto& c : cases) EXPECT_EQ(PickListToMemo(CString(c.Stored)).toStdString(), c.Shown);
}

// A final line end in the memo must add no value, so "a\nb" and "a\nb\n" store the same list.
TEST(PickListText, EndsEveryMemoLineWithCarriageReturnAndLineFeed) {
  const struct {
    const char* Memo;
    const char16_t* Stored;
  } cases[] = {
      {"", u""}, {"a", u"a\r\n"}, {"a\nb", u"a\r\nb\r\n"}, {"a\nb\n", u"a\r\nb\r\n"}, {"a\n\nc", u"a\r\n\r\nc\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(MemoToPickList(QString::fromUtf8(c.Memo)), CString(c.Stored)) << c.Memo;
}

}  // namespace
}  // namespace zelqo
