/*
 * Pins down the builder's capacity steps, argument checks and promise that returned strings stay
 * unchanged. Error cases are tables of arguments with the exact exception text, so both the
 * message key and the parameter name are part of what callers may rely on. The capacity tests
 * compare exact numbers and will fail if the growth rule in the builder changes. The last two
 * tests belong together: ToString shares storage, yet a later write must not show through it.
 */
#include "framework/text/CStringBuilder.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "framework/system/CChar.h"
#include "framework/system/CException.h"

namespace zelqo {
namespace {

using namespace std::string_view_literals;

// Takes the builder's text for comparison; the returned string shares the storage for as long as
// it lives.
CString Text(const Ref<CStringBuilder>& sb) { return sb->ToString(); }

TEST(CStringBuilder, GrowsByDoubling) {
  Ref<CStringBuilder> sb = MakeRef<CStringBuilder>();
  EXPECT_EQ(sb->GetCapacity(), 16);
  int growths = 0;
  // The first 16 appends fit the default capacity. The 17th needs one place more and doubles it to
  // 32, the only change that growths may count.
  for (int i = 0; i < 17; ++i) {
    const int32_t before = sb->GetCapacity();
    sb->Append(u'x');
    if (sb->GetCapacity() != before) ++growths;
  }
  EXPECT_EQ(growths, 1);
  EXPECT_EQ(sb->GetCapacity(), 32);
  EXPECT_EQ(sb->get_Length(), 17);
}

TEST(CStringBuilder, GrowsToTheRequiredLengthWhenDoublingIsNotEnough) {
  Ref<CStringBuilder> sb = MakeRef<CStringBuilder>(4);
  // Doubling 4 gives only 8, so the capacity becomes the 100 characters needed.
  sb->Append(u'a', 100);
  EXPECT_EQ(sb->GetCapacity(), 100);
}

TEST(CStringBuilder, StartsFromARangeOfAString) {
  // Start 2 and length 5 select "23456".
  Ref<CStringBuilder> sb = MakeRef<CStringBuilder>(CString(u"0123456789"), 2, 5, 3);
  EXPECT_EQ(Text(sb), CString(u"23456"));
  EXPECT_EQ(sb->GetCapacity(), 6);  // 3 doubled until it holds 5
  // Capacity 0 stands for the default, not for storage cut to the three characters.
  EXPECT_EQ(MakeRef<CStringBuilder>(CString(u"abc"), 0)->GetCapacity(), 16);
}

TEST(CStringBuilder, ConstructorChecks) {
  const CString value(u"abc");
  // Each row breaks one rule and passes the checks made before it. In the last, start 2 plus
  // length 2 runs past the three characters of "abc".
  const struct {
    int32_t start, length, capacity;
    const char* message;
  } cases[] = {
      {0, 1, -1, "ArgumentOutOfRange_MustBePositive - capacity"},
      {0, -1, 4, "ArgumentOutOfRange_MustBeNonNegNum - length"},
      {-1, 1, 4, "ArgumentOutOfRange_StartIndex - startIndex"},
      {2, 2, 4, "ArgumentOutOfRange_IndexLength - length"},
  };
  for (const auto& c : cases) {
    try {
      (void)MakeRef<CStringBuilder>(value, c.start, c.length, c.capacity);
      // Records the failure without leaving the test, so the remaining rows still run.
      ADD_FAILURE() << c.message;
    } catch (const ArgumentOutOfRangeException& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  EXPECT_THROW(MakeRef<CStringBuilder>(-1), ArgumentOutOfRangeException);
}

TEST(CStringBuilder, SetLengthTruncatesOrPadsWithZeros) {
  Ref<CStringBuilder> sb = MakeRef<CStringBuilder>();
  sb->Append(u"hello");
  sb->set_Length(2);
  EXPECT_EQ(Text(sb).ToNativeString(), u"he");
  // Growing again must not bring back the "llo" that was cut off; the three new places read as
  // zeros.
  sb->set_Length(5);
  // The explicit length is needed because a plain literal would end at its first zero, after "he".
  EXPECT_EQ(Text(sb).ToNativeString(), std::u16string(u"he\0\0\0", 5));
  sb->set_Length(40);
  EXPECT_EQ(sb->GetCapacity(), 40);  // exactly the new length
  sb->set_Length(0);
  EXPECT_EQ(sb->get_Length(), 0);
  try {
    // The name in the message is "newlength", not the parameter's name in the code.
    sb->set_Length(-1);
    FAIL();
  } catch (const ArgumentOutOfRangeException& e) {
    EXPECT_STREQ(e.what(), "ArgumentOutOfRange_NegativeLength - newlength");
  }
}

TEST(CStringBuilder, CharactersAreReadAndWrittenInPlace) {
  Ref<CStringBuilder> sb = MakeRef<CStringBuilder>();
  sb->Append(u"abc");
  sb->set_Chars(1, u'X');
  EXPECT_EQ(sb->get_Chars(1), u'X');
  EXPECT_EQ(Text(sb), CString(u"aXc"));
  try {
    // Index 3 equals the length. It is refused although the storage has room for 16 characters,
    // since only the text itself may be addressed.
    sb->set_Chars(3, u'!');
    FAIL();
  } catch (const ArgumentOutOfRangeException& e) {
    EXPECT_STREQ(e.what(), "ArgumentOutOfRange_Index - index");
  }
  EXPECT_THROW(sb->get_Chars(3), ArgumentOutOfRangeException);
  EXPECT_THROW(sb->get_Chars(-1), ArgumentOutOfRangeException);
}

// One chain goes through the overloads, with null, empty and zero-count values in between that
// must leave no trace.
TEST(CStringBuilder, AppendOverloads) {
  Ref<CStringBuilder> sb = MakeRef<CStringBuilder>();
  const CharArray chars = {u'p', u'q', u'r', u's'};
  const char16_t raw[] = {u'u', u'v', u'w'};
  sb->Append(CString(u"a"))
      .Append(CString())
      .Append(CString::Empty())
      .Append(std::u16string_view(u"b"))
      .Append(u'c')
      .Append(u'-', 3)
      .Append(u'z', 0)
      .Append(CChar(u'd'))
      .Append(int32_t{-42})
      .Append(chars, 1, 2)
      .Append(CharArray(), 0, 0)
      .Append(CObject(int32_t{7}))
      .Append(CObject())
      .Append(static_cast<const char16_t*>(nullptr), 5)
      .Append(raw, 2);
  // The less plain parts are "qr", two characters from index 1 of "pqrs", and "uv", the first two
  // of the three in raw.
  EXPECT_EQ(Text(sb), CString(u"abc---d-42qr7uv"));
}

TEST(CStringBuilder, AppendArgumentErrors) {
  Ref<CStringBuilder> sb = MakeRef<CStringBuilder>();
  const CharArray chars = {u'p', u'q'};
  // The third row has a valid start and a valid count, but 1 + 2 exceeds the two characters in the
  // array.
  const struct {
    int32_t start, count;
    const char* message;
  } cases[] = {
      {-1, 1, "ArgumentOutOfRange_GenericPositive - startIndex"},
      {0, -1, "ArgumentOutOfRange_GenericPositive - count"},
      {1, 2, "ArgumentOutOfRange_Index - count"},
  };
  for (const auto& c : cases) {
    try {
      sb->Append(chars, c.start, c.count);
      ADD_FAILURE() << c.message;
    } catch (const ArgumentOutOfRangeException& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  try {
    // An empty array with a count other than 0 is reported as a null argument, not as a bad range.
    sb->Append(CharArray(), 0, 1);
    FAIL();
  } catch (const ArgumentNullException& e) {
    EXPECT_STREQ(e.what(), "value");
  }
  try {
    sb->Append(u'x', -1);
    FAIL();
  } catch (const ArgumentOutOfRangeException& e) {
    EXPECT_STREQ(e.what(), "ArgumentOutOfRange_NegativeCount - repeatCount");
  }
  // None of the refused calls may have appended part of its input.
  EXPECT_EQ(sb->get_Length(), 0);
}

TEST(CStringBuilder, LengthPastTheLargestIntegerIsOutOfMemory) {
  Ref<CStringBuilder> sb = MakeRef<CStringBuilder>();
  sb->Append(u'a');
  // 1 + 2147483647 passes the 32-bit range; nothing is allocated.
  EXPECT_THROW(sb->Append(u'b', 2147483647), OutOfMemoryException);
  // The failed append leaves the earlier text usable.
  EXPECT_EQ(Text(sb), CString(u"a"));
}

TEST(CStringBuilder, Remove) {
  Ref<CStringBuilder> sb = MakeRef<CStringBuilder>();
  // Removes "bcd", and also shows that Remove can be chained after Append.
  sb->Append(u"abcdef").Remove(1, 3);
  EXPECT_EQ(Text(sb), CString(u"aef"));
  // Removing the whole text is allowed and leaves the empty string.
  sb->Remove(0, 3);
  EXPECT_EQ(Text(sb), CString::Empty());
  sb->Append(u"xyz");
  // The rows run against "xyz". In the last, only one character follows index 2, so a length of 2
  // is too long.
  const struct {
    int32_t start, length;
    const char* message;
  } cases[] = {
      {0, -1, "ArgumentOutOfRange_NegativeLength - length"},
      {-1, 1, "ArgumentOutOfRange_StartIndex - startIndex"},
      {2, 2, "ArgumentOutOfRange_Index - index"},
  };
  for (const auto& c : cases) {
    try {
      sb->Remove(c.start, c.length);
      ADD_FAILURE() << c.message;
    } catch (const ArgumentOutOfRangeException& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(CStringBuilder, ToStringDoesNotCopy) {
  Ref<CStringBuilder> sb = MakeRef<CStringBuilder>();
  sb->Append(u"abc");
  // Equal addresses show that both strings use the same storage, as nothing is written between the
  // two calls.
  EXPECT_EQ(sb->ToString().Data(), sb->ToString().Data());
}

TEST(CStringBuilder, StringsHandedOutNeverChange) {
  // Every kind of write after ToString leaves the earlier string as it was.
  const struct {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*write)(CStringBuilder&);
    // Given as a view with its own length, so that the zero added in the "grow" row counts as a
    // character.
    std::u16string_view after;
  } cases[] = {
      {"append", [](CStringBuilder& b) { b.Append(u'!'); }, u"abcd!"sv},
      {"set char", [](CStringBuilder& b) { b.set_Chars(0, u'X'); }, u"Xbcd"sv},
      {"shrink", [](CStringBuilder& b) { b.set_Length(1); }, u"a"sv},
      {"grow", [](CStringBuilder& b) { b.set_Length(5); }, u"abcd\0"sv},
      {"remove", [](CStringBuilder& b) { b.Remove(0, 2); }, u"cd"sv},
      {"format", [](CStringBuilder& b) { b.AppendFormat(nullptr, CString(u"{0}"), std::array{CObject(int32_t{1})}); },
       u"abcd1"sv},
  };
  for (const auto& c : cases) {
    // With 64 places each write fits, so growth cannot cause the move to new storage. Only the
    // check for sharing can protect the earlier string.
    Ref<CStringBuilder> sb = MakeRef<CStringBuilder>(64);
    sb->Append(u"abcd");
    // Must stay alive across the write: it is the second reference that makes the builder copy.
    const CString before = sb->ToString();
    // Taken before the write, to be compared with the hash of the same string afterwards.
    const int32_t hash = before.GetHashCode();
    c.write(*sb);
    EXPECT_EQ(before.ToNativeString(), u"abcd") << c.name;
    EXPECT_EQ(before.GetHashCode(), hash) << c.name;
    // The builder itself must show the change, so a write that was simply dropped fails too.
    EXPECT_EQ(sb->ToString().ToNativeString(), c.after) << c.name;
  }
}

}  // namespace
}  // namespace zelqo
