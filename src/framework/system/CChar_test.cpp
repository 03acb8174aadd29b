/*
 * Checks character classes, case mapping, ordering and boxing of single UTF-16 units. The classes
 * are tested from a table whose rows sit on the edges of each range, among them letters above
 * Latin-1 whose low byte looks like a blank.
 */
#include "framework/system/CChar.h"

#include <gtest/gtest.h>

#include "framework/system/CObject.h"
#include "framework/system/CString.h"

namespace zelqo {
namespace {

TEST(CChar, Classification) {
  const struct {
    char16_t c;
    bool digit, letter, white, latin1;
  } cases[] = {
      {u'7', true, false, false, true},
      {u'q', false, true, false, true},
      {u'Z', false, true, false, true},
      {u'\u00E9', false, false, false, true},  // accented letters are not letters here
      {u' ', false, false, true, true},
      {u'\t', false, false, true, true},
      {u'\u0008', false, false, false, true},  // backspace
      {u'\u0085', false, false, true, true},
      {u'\u00A0', false, false, true, true},
      {u'\u2003', false, false, true, false},  // em space
      {u'\u3000', false, false, true, false},  // ideographic space
      {u'\u010B', false, false, false, false},  // low byte 0x0B, but a letter
      {u'\u0120', false, false, false, false},  // low byte 0x20
  };
  for (const auto& c : cases) {
    // Adds the character code to a failure message, which would otherwise not tell which row
    // failed.
    SCOPED_TRACE(static_cast<int>(c.c));
    EXPECT_EQ(CChar::IsDigit(c.c), c.digit);
    EXPECT_EQ(CChar::IsLetter(c.c), c.letter);
    // Derived from two columns, so the table cannot contradict itself.
    EXPECT_EQ(CChar::IsLetterOrDigit(c.c), c.digit || c.letter);
    EXPECT_EQ(CChar::IsWhiteSpace(c.c), c.white);
    EXPECT_EQ(CChar::IsLatin1(c.c), c.latin1);
  }
}

TEST(CChar, CaseMapping) {
  EXPECT_EQ(CChar::ToUpper(u'a'), CChar(u'A'));
  EXPECT_EQ(CChar::ToLower(u'\u00C9'), CChar(u'\u00E9'));
  EXPECT_EQ(CChar::ToUpper(u'1'), CChar(u'1'));
}

TEST(CChar, ComparesUnsignedCodes) {
  // As a signed 16-bit number U+FFFF would be -1 and sort first.
  EXPECT_LT(CChar(u'a'), CChar(u'\uFFFF'));
  EXPECT_GT(CChar(u'b'), CChar(u'a'));
  EXPECT_NE(CChar(u'a'), CChar(u'A'));
}

TEST(CChar, TextAndBoxing) {
  EXPECT_EQ(CChar(u'x').ToString(), CString(u"x"));
  CObject boxed = CChar(u'x').ToCObject();
  EXPECT_EQ(boxed.GetKind(), System_Char);
  EXPECT_EQ(boxed.ToChar(), u'x');
}

}  // namespace
}  // namespace zelqo
