/*
 * Feeds hand-written byte lists through a reader and checks the values, positions or exception
 * messages that come back. ReaderOver builds a fresh UTF-8 reader for each byte list, so a failed
 * read in one check can't disturb the next. Expected text is compared as UTF-16 through Text.
 * Several cases repeat with a small chunk, so that one value needs more than one stream read.
 */
#include "framework/io/CBinaryReader.h"

#include <gtest/gtest.h>

#include "framework/io/IOException.h"
#include "framework/testing/TestStreams.h"

namespace zelqo {
namespace {

using testing_streams::MessageOf;
using testing_streams::StreamOver;

// A nonzero chunk is the number of bytes the stream hands out per read, so 1 makes every
// multi-byte value arrive in parts.
Ref<BinaryReader> ReaderOver(const std::vector<uint8_t>& bytes, int32_t chunk = 0) {
  return MakeRef<CBinaryReader>(StreamOver(bytes, chunk), CEncoding::UTF8());
}

// Returns an owning copy, so the result outlives the temporary CString that ReadString answers.
std::u16string Text(const CString& s) { return std::u16string(s.View()); }

TEST(CBinaryReader, SevenBitIntegers) {
  const struct {
    std::vector<uint8_t> bytes;
    int32_t value;
  } cases[] = {
      {{0x00}, 0},
      {{0x7F}, 127},
      {{0x80, 0x01}, 128},
      {{0xAC, 0x02}, 300},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0x07}, INT32_MAX},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, -1},  // negative values use all five bytes
      {{0x80, 0x80, 0x80, 0x80, 0x08}, INT32_MIN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    auto r = ReaderOver(c.bytes);
    // Groups of seven bits add up from the lowest: AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
    EXPECT_EQ(r->Read7BitEncodedInt(), c.value);
    // The position proves that the read stopped right after the byte without the high bit.
    EXPECT_EQ(r->get_Position(), static_cast<int64_t>(c.bytes.size()));
  }
}

TEST(CBinaryReader, SevenBitIntegerWithFiveContinuationBytesIsRejected) {
  // The fifth byte still has its high bit set, so the number is refused even though a sixth byte
  // would end it.
  auto r = ReaderOver({0x80, 0x80, 0x80, 0x80, 0x80, 0x01});
  EXPECT_EQ(MessageOf<FormatException>([&] { r->Read7BitEncodedInt(); }), "Format_Bad7BitInt32");
  // Cut short: the end of data, not a value.
  EXPECT_THROW(ReaderOver({0x80, 0x80})->Read7BitEncodedInt(), EndOfStreamException);
}

TEST(CBinaryReader, NumbersAreLittleEndian) {
  auto r = ReaderOver({0x01, 0x00, 0x02,                                       // bool, bool, byte
                       0x34, 0x12,                                             // UInt16
                       0xFE, 0xFF, 0xFF, 0xFF,                                 // Int32 -2
                       0x00, 0xF2, 0x05, 0x2A, 0x01, 0x00, 0x00, 0x00,         // Int64 5000000000
                       0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x40});       // 2.5
  // The stream carries no type marks, so the reads must follow the order in which the bytes are
  // laid out.
  EXPECT_TRUE(r->ReadBoolean());
  EXPECT_FALSE(r->ReadBoolean());
  EXPECT_EQ(r->ReadByte(), 2);
  EXPECT_EQ(r->ReadUInt16(), 0x1234);
  EXPECT_EQ(r->ReadInt32(), -2);
  // The bytes form 0x12A05F200, which needs more than 32 bits, so a read that dropped the upper
  // half would show.
  EXPECT_EQ(r->ReadInt64(), INT64_C(5000000000));
  // The bytes form 0x4004000000000000: exponent 1 and fraction 1.25, so 2 * 1.25 = 2.5.
  EXPECT_EQ(r->ReadDouble(), 2.5);
}

TEST(CBinaryReader, ValuesDeliveredInPiecesAreAssembled) {
  // One byte per read: every multi-byte value arrives in parts.
  auto r = ReaderOver({0x78, 0x56, 0x34, 0x12, 0x03, 'a', 0xC3, 0xA9}, 1);
  EXPECT_EQ(r->ReadInt32(), 0x12345678);
  // The prefix 3 counts bytes, not characters: one for the a and two for the accented e, giving
  // two characters.
  EXPECT_EQ(Text(r->ReadString()), u"a\u00E9");
}

TEST(CBinaryReader, ShortDataRaisesInsteadOfAnsweringAValue) {
  auto r = ReaderOver({0x01, 0x02});
  EXPECT_EQ(MessageOf<EndOfStreamException>([&] { r->ReadInt32(); }), "IO.EOF_ReadBeyondEOF");
  EXPECT_THROW(ReaderOver({})->ReadByte(), EndOfStreamException);
  // Seven bytes are one short of a double.
  EXPECT_THROW(ReaderOver({1, 2, 3, 4, 5, 6, 7})->ReadDouble(), EndOfStreamException);
}

TEST(CBinaryReader, StringsOfEveryLength) {
  auto empty = ReaderOver({0x00})->ReadString();
  EXPECT_FALSE(empty.IsNull());
  EXPECT_EQ(empty.GetLength(), 0);

  // 300 bytes: three chunks of the 128-byte buffer.
  std::vector<uint8_t> blob = {0xAC, 0x02};
  std::u16string expected;
  // The prefix AC 02 is 300, read as 128 + 128 + 44 bytes; the running alphabet would reveal a
  // lost or repeated chunk.
  for (int i = 0; i < 300; ++i) {
    blob.push_back(static_cast<uint8_t>('a' + i % 26));
    expected += static_cast<char16_t>('a' + i % 26);
  }
  EXPECT_EQ(Text(ReaderOver(blob)->ReadString()), expected);
}

TEST(CBinaryReader, CharacterAcrossAChunkBoundaryDecodesWhole) {
  // 127 ASCII bytes, then a euro sign whose three bytes straddle the 128-byte chunk.
  std::vector<uint8_t> blob = {130, 1};  // 130
  // The prefix is 2 + (1 << 7) = 130 = 127 + 3, so the first 128 bytes end with E2 and leave 82 AC
  // for the next chunk.
  std::u16string expected(127, u'x');
  blob.insert(blob.end(), 127, 'x');
  blob.insert(blob.end(), {0xE2, 0x82, 0xAC});
  expected += u'\u20AC';
  EXPECT_EQ(Text(ReaderOver(blob)->ReadString()), expected);
  EXPECT_EQ(Text(ReaderOver(blob, 5)->ReadString()), expected);
}

TEST(CBinaryReader, ConsecutiveStringsDoNotShareAPendingCharacter) {
  // The first string ends inside a character; the second must start clean.
  auto r = ReaderOver({0x02, 'a', 0xE2, 0x01, 'b'});
  // The count of 2 covers the a and a lone E2, which becomes U+FFFD at the end of this string
  // instead of waiting for more bytes.
  EXPECT_EQ(Text(r->ReadString()), u"a\uFFFD");
  EXPECT_EQ(Text(r->ReadString()), u"b");
}

TEST(CBinaryReader, BadStringLengths) {
  // The prefix decodes to -1, and a negative count has its own error, distinct from running out of
  // data.
  EXPECT_EQ(MessageOf<IOException>([] { ReaderOver({0xFF, 0xFF, 0xFF, 0xFF, 0x0F})->ReadString(); }),
            "IO.IO_InvalidStringLen_Len");
  // A length far beyond the data fails before anything is allocated for it.
  EXPECT_EQ(MessageOf<EndOfStreamException>([] { ReaderOver({0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'a'})->ReadString(); }),
            "IO.EOF_ReadBeyondEOF");
  // Three bytes are promised and two are there.
  EXPECT_THROW(ReaderOver({0x03, 'a', 'b'})->ReadString(), EndOfStreamException);
}

TEST(CBinaryReader, ReadChecksItsArguments) {
  auto r = ReaderOver({1, 2, 3});
  ByteArray none;
  ByteArray four(4);
  // An empty array counts as null here, and is refused even for a count of 0.
  EXPECT_THROW(r->Read(none, 0, 0), ArgumentNullException);
  EXPECT_EQ(MessageOf<ArgumentOutOfRangeException>([&] { r->Read(four, -1, 1); }),
            "ArgumentOutOfRange_NeedNonNegNum - index");
  EXPECT_EQ(MessageOf<ArgumentOutOfRangeException>([&] { r->Read(four, 0, -1); }),
            "ArgumentOutOfRange_NeedNonNegNum - count");
  // Index 2 plus count 3 would end at 5, past the four bytes.
  EXPECT_EQ(MessageOf<ArgumentException>([&] { r->Read(four, 2, 3); }), "Argument_InvalidOffLen");
  // All three bytes still arrive, so the refused calls above consumed nothing.
  EXPECT_EQ(r->Read(four, 1, 3), 3);
  EXPECT_EQ(four, (ByteArray{0, 1, 2, 3}));
}

TEST(CBinaryReader, CloseClosesTheStream) {
  // The test keeps its own reference to the stream, to look at it after the reader has closed it.
  Ref<Stream> s = StreamOver({1, 2, 3, 4});
  auto r = MakeRef<CBinaryReader>(s, CEncoding::UTF8());
  r->Close();
  EXPECT_EQ(s->get_InnerStream(), nullptr);
  EXPECT_EQ(MessageOf<ObjectDisposedException>([&] { r->ReadInt32(); }), "ObjectDisposed_FileClosed");
  EXPECT_EQ(MessageOf<ObjectDisposedException>([&] { r->ReadString(); }), "ObjectDisposed_FileClosed");
}

}  // namespace
}  // namespace zelqo
