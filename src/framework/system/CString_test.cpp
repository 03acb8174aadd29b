/*
 * Pins the observable behaviour of CString with GoogleTest, from null handling and hashing to
 * searching, slicing and in-place writes. Result text is mostly read back through ToNativeString,
 * so it is compared code unit by code unit and not by culture. Whether storage is shared is
 * checked by comparing the pointers behind Manager(). MessageOf turns a raised exception into its
 * text, which makes message keys and parameter names part of the contract: changing either breaks
 * a test. The tests share no state, and each builds its own strings.
 */
#include "framework/system/CString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/system/CException.h"

namespace zelqo {
namespace {

// Runs f and returns the message of the CException it raises (fails when none).
template <class E, class F>
std::string MessageOf(F&& f) {
  // Catches E and types derived from it. Another exception leaves the helper, and GoogleTest
  // reports it as a failure of the running test. The text is copied into the returned string
  // before the exception object is destroyed.
  try {
    f();
  } catch (const E& e) {
    return e.what();
  }
  // Reached only when f returns normally. ADD_FAILURE does not stop the test, so the caller goes
  // on to compare its expected text with an empty string and fails a second time.
  ADD_FAILURE() << "no exception";
  return {};
}

TEST(CStringNull, NullDiffersFromEmpty) {
  CString null;
  CString empty(u"");
  EXPECT_TRUE(null == nullptr);
  EXPECT_FALSE(empty == nullptr);
  EXPECT_TRUE(CString::IsNullOrEmpty(null));
  EXPECT_TRUE(CString::IsNullOrEmpty(empty));
  // Empty() makes fresh storage on every call, so this equality rests on the text and not on a
  // common pointer.
  EXPECT_TRUE(empty == CString::Empty());
  EXPECT_FALSE(null == empty);
  // nullptr matches the std::nullptr_t constructor exactly. Without that overload the call would
  // be ambiguous between the two character pointer constructors.
  EXPECT_TRUE(CString(nullptr) == nullptr);
}

TEST(CStringNull, ReadingTheNullStringRaises) {
  CString null;
  EXPECT_THROW(null.ToString(), NullReferenceException);
  EXPECT_THROW(null.GetLength(), NullReferenceException);
  EXPECT_THROW(null.GetHashCode(), NullReferenceException);
  EXPECT_THROW(null.ToUpper(), NullReferenceException);
  // The member form needs a non-null receiver, whereas operator== goes through the static Equals
  // and accepts null on either side.
  EXPECT_THROW(null.Equals(CString(u"a")), NullReferenceException);
  EXPECT_EQ(MessageOf<NullReferenceException>([&] { null.CheckNotNull(); }), "Arg_NullReferenceException");
  // Trim accepts null.
  EXPECT_TRUE(null.Trim() == CString::Empty());
}

TEST(CStringHash, IsZipCrcOfTheLowBytesWithoutFinalInversion) {
  // The usual CRC-32 of "abc" is 0x352441C2. Leaving out the last inversion gives its complement,
  // 0xCADBBE3D, which is -891568579 as a signed 32-bit number.
  EXPECT_EQ(CString(u"abc").GetHashCode(), static_cast<int32_t>(0xCADBBE3Du));
  EXPECT_EQ(CString(u"abc").GetHashCode(), -891568579);
  // With no byte to process, the start value 0xFFFFFFFF comes back unchanged, which reads as -1.
  EXPECT_EQ(CString(u"").GetHashCode(), -1);
  // Only the low byte takes part: U+0041 and U+0141 hash alike.
  EXPECT_EQ(CString(u"\u0041").GetHashCode(), CString(u"\u0141").GetHashCode());
  // The standard CRC-32 table.
  EXPECT_EQ(StringHashTableEntry(1), 0x77073096u);
}

TEST(CStringHash, IsCachedPerStorageAndSharedByCopies) {
  CString a(u"hello");
  CString b = a;
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  // Equal hashes would also hold for two separate storages with the same text. Only the pointer
  // comparison shows that the copy shares storage.
  EXPECT_EQ(a.Manager().get(), b.Manager().get());
}

TEST(CStringUtf8, ConvertsAtTheBoundaryBothWays) {
  // Covers sequences of two, three and four bytes. The last character needs a surrogate pair, so
  // these 15 bytes become 10 UTF-16 code units.
  CString s("na\xC3\xAFve \xE2\x82\xAC \xF0\x9F\x98\x80");  // naïve € 😀
  EXPECT_EQ(s.ToNativeString(), u"na\u00efve \u20ac \U0001F600");
  EXPECT_EQ(s.ToUtf8(), "na\xC3\xAFve \xE2\x82\xAC \xF0\x9F\x98\x80");
}

TEST(CStringUtf8, MalformedInputBecomesReplacementCharacters) {
  // The literal is split because a hex escape takes in every hex digit that follows, and b is one.
  EXPECT_EQ(Utf8ToUtf16("a\xFF" "b"), u"a\uFFFDb");
  EXPECT_EQ(Utf8ToUtf16("a\xC3"), u"a\uFFFD");            // cut short
  // One replacement stands for the whole bad sequence, here two bytes and in the next case three.
  // A decoder that replaced byte by byte would produce two and three of them.
  EXPECT_EQ(Utf8ToUtf16("\xC0\xAF"), u"\uFFFD");           // overlong "/"
  EXPECT_EQ(Utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD");       // encoded surrogate
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");  // lone surrogate
}

TEST(CStringEquality, IsCaseSensitiveCultureComparison) {
  EXPECT_TRUE(CString(u"abc") == CString(u"abc"));
  EXPECT_FALSE(CString(u"a") == CString(u"A"));
  EXPECT_EQ(CString::CompareIgnoreCase(CString(u"a"), CString(u"A")), 0);
  EXPECT_TRUE(CString::Equals(CString(), CString()));
  EXPECT_FALSE(CString(u"a").Equals(CString()));
  // Decomposed and precomposed accents have different lengths: "=" says unequal without
  // asking the culture, which would call them equal.
  EXPECT_FALSE(CString(u"e\u0301") == CString(u"\u00e9"));
  // CompareTo does not look at the lengths first, so two code units can equal one. A result of 0
  // therefore does not imply that operator== is true.
  EXPECT_EQ(CString(u"e\u0301").CompareTo(CString(u"\u00e9")), 0);
}

TEST(CStringEquality, NativeTextComparesByCultureAlone) {
  // A bare literal picks the const char16_t* overload and is not converted to CString, so the
  // length test of the CString overload does not apply.
  EXPECT_TRUE(CString(u"abc").Equals(u"abc"));
  EXPECT_FALSE(CString(u"abc").Equals(u"ABC"));
  // Unlike "=", native text of another length may be equal.
  EXPECT_TRUE(CString(u"e\u0301").Equals(std::u16string(u"\u00e9")));
  EXPECT_THROW(CString().Equals(u"a"), NullReferenceException);
}

TEST(CStringConstruction, FromPointerAcceptsOnlyNull) {
  EXPECT_TRUE(CString::FromPointer(nullptr) == nullptr);
  int x = 0;
  try {
    CString::FromPointer(&x);
    ADD_FAILURE();
  } catch (const EInvalidPointer& e) {
    EXPECT_STREQ(e.what(), "Invalid pointer assignment");
  }
  // A null native character pointer is empty text, not the null string.
  const char16_t* none = nullptr;
  // The static type selects the constructor: a const char16_t* variable does not convert to
  // std::nullptr_t, even when its value is null.
  EXPECT_FALSE(CString(none) == nullptr);
}

TEST(CStringOrdering, NullSortsFirstAndTheCultureDecides) {
  // The results are exact values, not just signs. By code units "a" (0x61) would follow "B" (0x42)
  // and U+00E9 would follow "f" (0x66), so both of those rows would give 1 under an ordinal
  // comparison.
  const struct {
    CString a, b;
    int32_t expected;
  } cases[] = {
      {CString(), CString(u""), -1},
      {CString(u""), CString(), 1},
      {CString(), CString(), 0},
      {CString(u"a"), CString(u"B"), -1},  // linguistic, not code units
      {CString(u"b"), CString(u"a"), 1},
      {CString(u"abc"), CString(u"abc"), 0},
      {CString(u"\u00e9"), CString(u"f"), -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CString::Compare(c.a, c.b), c.expected) << c.a.View().size() << " " << c.b.View().size();
  EXPECT_EQ(CString(u"a").CompareTo(CString()), 1);
  // Unlike Compare, the version that ignores case gives null no place in the order.
  EXPECT_THROW(CString::CompareIgnoreCase(CString(), CString(u"a")), NullReferenceException);
}

TEST(CStringConcat, EmptyOperandsShareTheOtherStorage) {
  CString a(u"left");
  CString e(u"");
  // The same pointer proves that nothing was copied. The result therefore also sees later in-place
  // writes to the operand.
  EXPECT_EQ(CString::Concat(a, e).Manager().get(), a.Manager().get());
  EXPECT_EQ(CString::Concat(CString(), a).Manager().get(), a.Manager().get());
  // Two null operands do not give null back: the result is an empty string with storage.
  CString both = CString::Concat(CString(), CString());
  EXPECT_FALSE(both == nullptr);
  EXPECT_EQ(both.GetLength(), 0);
  EXPECT_EQ((a + CString(u"right")).ToNativeString(), u"leftright");
}

TEST(CStringConcat, ThreeFourAndManyCountNullAsEmpty) {
  EXPECT_EQ(CString::Concat(CString(u"a"), CString(), CString(u"c")).ToNativeString(), u"ac");
  EXPECT_FALSE(CString::Concat(CString(), CString(), CString()) == nullptr);
  EXPECT_EQ(CString::Concat(CString(u"a"), CString(u"b"), CString(), CString(u"d")).ToNativeString(), u"abd");
  CString parts[] = {CString(u"x"), CString(), CString(u"y")};
  CString joined = CString::Concat(std::span<const CString>(parts));
  EXPECT_EQ(joined.ToNativeString(), u"xy");
  // The capacity is the exact sum of the lengths, 1 + 0 + 1, with no spare room for appending in
  // place.
  EXPECT_EQ(joined.GetCapacity(), 2);
  EXPECT_EQ(MessageOf<ArgumentNullException>([] { CString::Concat(std::span<const CString>()); }), "values");
}

TEST(CStringSearch, IndexOfFindsTheFirstOccurrence) {
  CString s(u"abcabc");
  EXPECT_EQ(s.IndexOf(u'c'), 2);
  EXPECT_EQ(s.IndexOf(u'z'), -1);
  EXPECT_EQ(s.IndexOf(CString(u"ca")), 2);
  // Differs from std::u16string::find, which finds empty text at position 0. Contains is built on
  // IndexOf and so says false as well.
  EXPECT_EQ(s.IndexOf(CString(u"")), -1);
  EXPECT_FALSE(s.Contains(CString(u"")));
  EXPECT_TRUE(s.Contains(CString(u"bca")));
  EXPECT_EQ(MessageOf<ArgumentNullException>([&] { s.IndexOf(CString()); }), "value");
}

TEST(CStringSearch, IndexOfAnyCountsFromTheStartIndex) {
  CString s(u"a,b;c");
  const char16_t seps[] = {u';', u','};
  // The position in the text decides, not the order of the separators: ',' at 1 wins over ';' at 3
  // although ';' is listed first.
  EXPECT_EQ(s.IndexOfAny(seps), 1);
  EXPECT_EQ(s.IndexOfAny(seps, 2), 1);  // ';' at 3 is 1 past the start
  EXPECT_EQ(s.IndexOfAny(seps, 4), -1);
  EXPECT_EQ(s.LastIndexOfAny(seps), 3);
  // The hit is ',' at position 1, the start index itself. The expected 0 is its offset from there,
  // not its position in the string.
  EXPECT_EQ(s.LastIndexOfAny(seps, 1, 2), 0);
  EXPECT_THROW(s.IndexOfAny(std::span<const char16_t>()), ArgumentNullException);
  // Start 2 plus count 4 ends at 6, past the length of 5.
  EXPECT_EQ(MessageOf<ArgumentOutOfRangeException>([&] { s.IndexOfAny(seps, 2, 4); }),
            "Arg_ArgumentOutOfRangeException");
  EXPECT_THROW(s.IndexOfAny(seps, -1), ArgumentOutOfRangeException);
}

TEST(CStringSearch, LastIndexOfScansBackwardsInsideTheString) {
  CString s(u"abcabc");
  EXPECT_EQ(s.LastIndexOf(u'a'), 3);
  EXPECT_EQ(s.LastIndexOf(u'a', 2, 3), 0);
  // Two characters back from position 4 covers only "b" at 4 and "a" at 3, so neither "c" is seen.
  EXPECT_EQ(s.LastIndexOf(u'c', 4, 2), -1);
  // Empty text raises here and does not give -1, so a caller that may hold an empty string has to
  // test for it first.
  EXPECT_THROW(CString(u"").LastIndexOf(u'a'), ArgumentOutOfRangeException);
  // A count reaching before the first character would read out of bounds.
  EXPECT_THROW(s.LastIndexOf(u'a', 1, 6), ArgumentOutOfRangeException);
}

TEST(CStringSubstring, ChecksItsArgumentsInOrder) {
  CString s(u"hello");
  // The second row pins the order of the checks: 6 + 0 also lies past the length of 5, yet the
  // start index is what gets reported. In the last row the start is valid and only the sum, 3 + 3
  // = 6, is too large.
  const struct {
    int32_t start, length;
    const char* message;
  } errors[] = {
      {-1, 2, "ArgumentOutOfRange_StartIndex - startIndex"},
      {6, 0, "ArgumentOutOfRange_StartIndexLargerThanLength - startIndex"},
      {1, -1, "ArgumentOutOfRange_NegativeLength - length"},
      {3, 3, "ArgumentOutOfRange_IndexLength - length"},
  };
  for (const auto& e : errors)
    EXPECT_EQ(MessageOf<ArgumentOutOfRangeException>([&] { s.Substring(e.start, e.length); }), e.message);
  // The remaining length would be 5 - 6 = -1, but the error names the start index and not a
  // negative length.
  EXPECT_EQ(MessageOf<ArgumentOutOfRangeException>([&] { s.Substring(6); }),
            "ArgumentOutOfRange_StartIndexLargerThanLength - startIndex");
}

TEST(CStringSubstring, WholeStringIsSharedAndTheEndIsEmpty) {
  CString s(u"hello");
  EXPECT_EQ(s.Substring(0).Manager().get(), s.Manager().get());
  // A start equal to the length is valid and gives empty text. Only 6 and above is refused.
  EXPECT_EQ(s.Substring(5).GetLength(), 0);
  EXPECT_FALSE(s.Substring(5) == nullptr);
  EXPECT_EQ(s.Substring(1, 3).ToNativeString(), u"ell");
}

TEST(CStringRemove, RemovesARangeWithChecks) {
  CString s(u"hello");
  EXPECT_EQ(s.Remove(1, 3).ToNativeString(), u"ho");
  EXPECT_EQ(s.Remove(0, 5).GetLength(), 0);
  // The range ends at 3 + 3 = 6, past the length. The parameter part of the message is the
  // expression "startIndex+Count", capital C included.
  EXPECT_EQ(MessageOf<ArgumentOutOfRangeException>([&] { s.Remove(3, 3); }),
            "ArgumentOutOfRange_StartIndexLessThanLength - startIndex+Count");
  EXPECT_EQ(MessageOf<ArgumentOutOfRangeException>([&] { s.Remove(-1, 1); }),
            "ArgumentOutOfRange_StartIndex - startIndex");
  EXPECT_EQ(MessageOf<ArgumentOutOfRangeException>([&] { s.Remove(4, -2); }),
            "ArgumentOutOfRange_NegativeCount - count");
}

TEST(CStringSplit, KeepsEmptyPieces) {
  // Non-empty text with n separators gives n + 1 pieces, so the three commas of the first row give
  // four, the last one empty. Empty text is the exception and gives no piece at all.
  const struct {
    const char16_t* text;
    std::vector<std::u16string> pieces;
  } cases[] = {
      {u"a,,b,", {u"a", u"", u"b", u""}},
      {u",a", {u"", u"a"}},
      {u"abc", {u"abc"}},
      {u"", {}},
      {u"a;b,c", {u"a", u"b", u"c"}},
  };
  for (const auto& c : cases) {
    StringArray parts = CString(c.text).Split({u',', u';'});
    std::vector<std::u16string> got;
    for (const CString& p : parts) got.push_back(p.ToNativeString());
    EXPECT_EQ(got, c.pieces) << Utf16ToUtf8(c.text);
  }
  // An empty separator list does not fall back to white space: the whole text comes back as one
  // piece.
  EXPECT_EQ(CString(u"a,b").Split(std::span<const char16_t>()).size(), 1u);
}

TEST(CStringTransform, TrimRemovesBlanksAndControlCharacters) {
  // U+0001 comes after the last blank, so a trim that knew only white space would stop there and
  // keep both.
  CString s(u" \t\r\nabc \x01");
  EXPECT_EQ(s.Trim().ToNativeString(), u"abc");
  EXPECT_EQ(s.TrimStart().ToNativeString(), u"abc \x01");
  EXPECT_EQ(s.TrimEnd().ToNativeString(), u" \t\r\nabc");
  // U+00A0 is above U+0020 and stays.
  EXPECT_EQ(CString(u"\u00a0x").Trim().ToNativeString(), u"\u00a0x");
}

TEST(CStringTransform, CaseMappingKeepsTheLength) {
  // Full Unicode mapping would turn U+00DF into "SS" and lengthen the text. Here each code unit
  // maps to one code unit, so it stays as it is.
  EXPECT_EQ(CString(u"Stra\u00dfe \u00e9").ToUpper().ToNativeString(), u"STRA\u00dfE \u00c9");
  EXPECT_EQ(CString(u"ABC \u00c9").ToLower().ToNativeString(), u"abc \u00e9");
}

TEST(CStringIndexing, CharactersAreChecked) {
  CString s(u"ab");
  EXPECT_EQ(s[1], u'b');
  EXPECT_EQ(MessageOf<ArgumentOutOfRangeException>([&] { (void)s[2]; }), "ArgumentOutOfRange_Index - index");
  EXPECT_THROW((void)s.GetChars(-1), ArgumentOutOfRangeException);
  EXPECT_EQ(s.ToCharArray(1, 1), CharArray{u'b'});
  // A range that runs past the end, 1 + 2 = 3 over a length of 2, is blamed on startIndex. Only a
  // negative length is blamed on length.
  EXPECT_EQ(MessageOf<ArgumentOutOfRangeException>([&] { s.ToCharArray(1, 2); }),
            "ArgumentOutOfRange_Index - startIndex");
  EXPECT_EQ(MessageOf<ArgumentOutOfRangeException>([&] { s.ToCharArray(0, -1); }),
            "ArgumentOutOfRange_Index - length");
}

TEST(CStringConstruction, RangesRunsAndCapacity) {
  const char16_t chars[] = u"abcdef";
  EXPECT_EQ(CString::Create(chars, 2, 3).ToNativeString(), u"cde");
  EXPECT_EQ(CString::Create(u'x', 3).ToNativeString(), u"xxx");
  CString c = CString::CreateWithCapacity(8);
  EXPECT_EQ(c.GetLength(), 0);
  // The capacity is exactly what was asked for, not rounded up. The overflow cases of the in-place
  // test depend on this.
  EXPECT_EQ(c.GetCapacity(), 8);
  EXPECT_THROW(CString::Create(u'x', -1), ArgumentOutOfRangeException);
  EXPECT_TRUE(CString::FromManager(nullptr) == nullptr);
}

TEST(CStringInPlace, WritesStayInsideTheCapacity) {
  CString s = CString::CreateWithCapacity(4);
  s.AppendInPlace(CString(u"ab"));
  s.AppendInPlace(u'c');
  EXPECT_EQ(s.ToNativeString(), u"abc");
  // Length 3 plus 2 exceeds the capacity of 4. The failed append must leave the length at 3 and
  // write no part of the text.
  EXPECT_THROW(s.AppendInPlace(CString(u"de")), IndexOutOfRangeException);
  EXPECT_EQ(s.GetLength(), 3);
  s.SetChars(0, u'X');
  // Index 3 lies inside the capacity but at the length, and SetChars is bounded by the length.
  EXPECT_EQ(MessageOf<ArgumentOutOfRangeException>([&] { s.SetChars(3, u'y'); }),
            "ArgumentOutOfRange_Index - index");
  s.RemoveInPlace(1, 1);
  EXPECT_EQ(s.ToNativeString(), u"Xc");
  // FillSubstring is bounded by the capacity instead: writing two characters at 2 ends exactly at
  // 4. SetLength then makes the length cover them.
  s.FillSubstring(2, CString(u"zz"));
  s.SetLength(4);
  EXPECT_EQ(s.ToNativeString(), u"Xczz");
  EXPECT_THROW(s.FillSubstring(3, CString(u"zz")), IndexOutOfRangeException);
  CString bigger = s.CopyWithCapacity(10);
  EXPECT_EQ(bigger.GetCapacity(), 10);
  EXPECT_EQ(bigger.ToNativeString(), u"Xczz");
  // A string taken from storage sees later in-place writes (the builder relies on it).
  CString view = bigger;
  // The spare capacity lets the append stay in the same storage. The view reads its length from
  // there, so it grows too.
  bigger.AppendInPlace(u'!');
  EXPECT_EQ(view.ToNativeString(), u"Xczz!");
}

}  // namespace
}  // namespace zelqo
