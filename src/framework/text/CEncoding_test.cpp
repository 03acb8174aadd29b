/*
 * Checks how the encodings turn byte ranges into UTF-16 units, both in one call and in pieces.
 * GetString, GetCharCount and GetChars treat each call as a whole input, while a Decoder from
 * GetDecoder carries an unfinished character from one GetChars call to the next until a flush or
 * Reset ends it. The tests also fix what a full output buffer does, which differs between callers:
 * the UTF-16 encoding and the UTF-8 decoder throw, but the UTF-8 encoding returns 0.
 */
#include "framework/text/CEncoding.h"

#include <gtest/gtest.h>

#include "framework/system/CException.h"
#include "framework/text/UTF8Encoding.h"
#include "framework/text/UnicodeEncoding.h"

namespace zelqo {
namespace {

// Copies the characters out, so the result does not depend on the lifetime of the CString passed
// in.
std::u16string Text(const CString& s) { return std::u16string(s.View()); }

TEST(UnicodeEncoding, DecodesLittleAndBigEndianAndDropsAnOddByte) {
  const ByteArray abc = {0x61, 0x00, 0x62, 0x00, 0x63, 0x00};
  EXPECT_EQ(Text(CEncoding::Unicode()->GetString(abc, 0, 6)), u"abc");
  // Five bytes make two whole units; the last byte, 0x63, has no partner and yields no character.
  EXPECT_EQ(Text(CEncoding::Unicode()->GetString(abc, 0, 5)), u"ab");
  // Built with these arguments the encoding reads the high byte first, so 00 61 becomes U+0061.
  auto big = MakeRef<UnicodeEncoding>(true, false);
  const ByteArray ab = {0x00, 0x61, 0x00, 0x62};
  EXPECT_EQ(Text(big->GetString(ab, 0, 4)), u"ab");
  // Surrogates pass through unchecked.
  const ByteArray lone = {0x00, 0xD8};
  EXPECT_EQ(Text(CEncoding::Unicode()->GetString(lone, 0, 2)), std::u16string(1, u'\xD800'));
}

// Six bytes decode to three units, so a buffer of two raises and a buffer of exactly three is
// enough.
TEST(UnicodeEncoding, GetCharsNeedsRoomForEveryUnit) {
  const ByteArray abc = {0x61, 0x00, 0x62, 0x00, 0x63, 0x00};
  CharArray two(2);
  EXPECT_THROW(CEncoding::Unicode()->GetChars(abc, 0, 6, two, 0), ArgumentException);
  CharArray three(3);
  EXPECT_EQ(CEncoding::Unicode()->GetChars(abc, 0, 6, three, 0), 3);
}

// A return of 0 is the only sign here that the text did not fit, so a caller that passes bytes
// must not take it for empty input.
TEST(UTF8Encoding, CapacityDecidesAllOrNothing) {
  const ByteArray abc = {0x61, 0x62, 0x63};
  CharArray six(6, u'x');
  EXPECT_EQ(CEncoding::UTF8()->GetChars(abc, 0, 3, six, 0), 3);
  EXPECT_EQ(std::u16string(six.begin(), six.begin() + 3), u"abc");
  // The u'x' filling makes a partial write visible: both places must still hold it after the call.
  CharArray two(2, u'x');
  EXPECT_EQ(CEncoding::UTF8()->GetChars(abc, 0, 3, two, 0), 0);
  EXPECT_EQ(std::u16string(two.begin(), two.end()), u"xx");
}

TEST(UTF8Encoding, CountsAndDecodes) {
  auto utf8 = MakeRef<UTF8Encoding>(true);
  // E2 82 AC carries the bits 0x2, 0x02 and 0x2C, which join to U+20AC: three bytes, one unit.
  const ByteArray euro = {0xE2, 0x82, 0xAC};
  EXPECT_EQ(utf8->GetCharCount(euro, 0, 3), 1);
  // U+1F600 lies above U+FFFF and needs a surrogate pair, hence two units for one character.
  const ByteArray emoji = {0xF0, 0x9F, 0x98, 0x80};
  EXPECT_EQ(utf8->GetCharCount(emoji, 0, 4), 2);
  EXPECT_EQ(Text(utf8->GetString(emoji, 0, 4)), u"\U0001F600");
  // Decoding zero bytes gives the empty string, not the null one.
  EXPECT_EQ(utf8->GetString(euro, 0, 0).IsNull(), false);
  EXPECT_EQ(utf8->GetString(euro, 0, 0).GetLength(), 0);
}

// One replacement stands for the longest run that could still have begun a valid character. E2 82
// is such a run and gives one, while A0 can never follow ED, so ED A0 80 gives three.
TEST(UTF8Encoding, MalformedInputBecomesReplacementCharacters) {
  const struct {
    ByteArray bytes;
    std::u16string text;
  } cases[] = {
      {{0x80}, u"\uFFFD"},                      // stray continuation byte
      {{0xC0, 0xAF}, u"\uFFFD\uFFFD"},          // overlong: neither byte can start a sequence
      {{0xE2, 0x82}, u"\uFFFD"},                // cut short at the end
      {{0xE2, 0x41}, u"\uFFFDA"},               // broken by an ASCII byte, which survives
      {{0xED, 0xA0, 0x80}, u"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
      {{0xF4, 0x90, 0x80, 0x80}, u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {{0xFF, 0x61}, u"\uFFFDa"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(Text(CEncoding::UTF8()->GetString(c.bytes, 0, static_cast<int32_t>(c.bytes.size()))), c.text);
    // The maximum must cover the worst case, in which each bad byte becomes a unit of its own:
    // four bytes from F4 90 80 80 give four units.
    EXPECT_EQ(CEncoding::UTF8()->GetMaxCharCount(static_cast<int32_t>(c.bytes.size())) >=
                  static_cast<int32_t>(c.text.size()),
              true);
  }
}

// A character split between two pieces is decoded whole by the decoder.
TEST(Decoder, Utf8KeepsAnIncompleteSequenceForTheNextPiece) {
  const ByteArray text = {'a', 0xE2, 0x82, 0xAC, 'b', 0xF0, 0x9F, 0x98, 0x80};
  // Ten cuts are tried, including 0 and 9, where one of the pieces is empty. With a cut of 2 the
  // first call writes only "a" and holds E2; the second completes the euro sign.
  for (size_t cut = 0; cut <= text.size(); ++cut) {
    SCOPED_TRACE(cut);
    Ref<Decoder> d = CEncoding::UTF8()->GetDecoder();
    CharArray out(32);
    const ByteArray first(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(cut));
    const ByteArray second(text.begin() + static_cast<std::ptrdiff_t>(cut), text.end());
    int32_t n = d->GetChars(first, 0, static_cast<int32_t>(first.size()), out, 0);
    // n serves as the output position too, so the second piece lands right after the first. The
    // final true flushes the decoder.
    n += d->GetChars(second, 0, static_cast<int32_t>(second.size()), out, n, true);
    EXPECT_EQ(std::u16string(out.begin(), out.begin() + n), u"a\u20ACb\U0001F600");
  }
}

TEST(Decoder, FlushTurnsAPendingSequenceIntoOneReplacement) {
  Ref<Decoder> d = CEncoding::UTF8()->GetDecoder();
  const ByteArray cut = {'x', 0xE2, 0x82};
  CharArray out(8);
  EXPECT_EQ(d->GetChars(cut, 0, 3, out, 0), 1);
  // A flush needs no new bytes: with a count of 0 the held E2 82 comes out as one U+FFFD.
  EXPECT_EQ(d->GetChars(cut, 0, 0, out, 1, true), 1);
  EXPECT_EQ(out[1], u'\uFFFD');
  // After a flush or a reset nothing is pending.
  EXPECT_EQ(d->GetChars(cut, 1, 2, out, 0), 0);
  // The call before this left E2 82 pending again. Without the reset, the next call would write a
  // replacement ahead of the "a" and return 2.
  d->Reset();
  const ByteArray a = {'a'};
  EXPECT_EQ(d->GetChars(a, 0, 1, out, 0), 1);
  EXPECT_EQ(out[0], u'a');
}

// The first piece ends in 0x62, half a unit. It is held and joined with the 00 that opens the
// second piece, giving "b".
TEST(Decoder, Utf16KeepsAnOddByteForTheNextPiece) {
  Ref<Decoder> d = CEncoding::Unicode()->GetDecoder();
  const ByteArray first = {0x61, 0x00, 0x62};
  const ByteArray second = {0x00, 0x63, 0x00};
  CharArray out(8);
  int32_t n = d->GetChars(first, 0, 3, out, 0);
  EXPECT_EQ(n, 1);
  n += d->GetChars(second, 0, 3, out, n);
  EXPECT_EQ(std::u16string(out.begin(), out.begin() + n), u"abc");
}

// The same decoder is used for both calls, so a count of 3 shows that the failed call left nothing
// behind in it.
TEST(Decoder, NotEnoughRoomRaisesAndConsumesNothing) {
  Ref<Decoder> d = CEncoding::UTF8()->GetDecoder();
  const ByteArray abc = {'a', 'b', 'c'};
  CharArray two(2);
  EXPECT_THROW(d->GetChars(abc, 0, 3, two, 0), ArgumentException);
  CharArray three(3);
  EXPECT_EQ(d->GetChars(abc, 0, 3, three, 0), 3);
}

TEST(CEncoding, PreamblesAreEmptyAndRangesAreChecked) {
  EXPECT_TRUE(CEncoding::UTF8()->GetPreamble().empty());
  EXPECT_TRUE(CEncoding::Unicode()->GetPreamble().empty());
  const ByteArray abc = {'a', 'b', 'c'};
  CharArray out(8);
  EXPECT_THROW(CEncoding::UTF8()->GetChars(abc, 0, 4, out, 0), ArgumentOutOfRangeException);
  EXPECT_THROW(CEncoding::UTF8()->GetChars(abc, -1, 1, out, 0), ArgumentOutOfRangeException);
  // A start past the end is refused even when no bytes are asked for.
  EXPECT_THROW(CEncoding::UTF8()->GetChars(abc, 4, 0, out, 0), ArgumentOutOfRangeException);
  EXPECT_THROW(CEncoding::UTF8()->GetChars(abc, 0, 3, out, 9), ArgumentOutOfRangeException);
  // Two characters at position 6 fill the eight-place buffer exactly to its end.
  EXPECT_EQ(CEncoding::UTF8()->GetChars(abc, 1, 2, out, 6), 2);
  EXPECT_EQ(out[6], u'b');
  EXPECT_EQ(CEncoding::UTF8(), CEncoding::UTF8());
}

}  // namespace
}  // namespace zelqo
