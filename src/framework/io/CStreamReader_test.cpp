/*
 * Reads whole byte lists through the stream reader and compares the decoded text. The same bytes
 * are delivered in pieces of several sizes, because both the mark detection and the decoder must
 * give the same text wherever a read happens to end.
 */
#include "framework/io/CStreamReader.h"

#include <gtest/gtest.h>

#include "framework/io/IOException.h"
#include "framework/testing/TestStreams.h"

namespace zelqo {
namespace {

using testing_streams::MessageOf;
using testing_streams::StreamOver;

// Builds a new reader per call, since a reader can be drained only once.
std::u16string ReadAll(const std::vector<uint8_t>& bytes, int32_t chunk = 0) {
  return std::u16string(MakeRef<CStreamReader>(StreamOver(bytes, chunk))->ReadToEnd().View());
}

TEST(CStreamReader, ByteOrderMarksChooseTheEncodingAndAreNotRead) {
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    std::u16string text;
  } cases[] = {
      {"no mark", {'a', 0xC3, 0xA9}, u"a\u00E9"},
      {"UTF-8 mark", {0xEF, 0xBB, 0xBF, 'a', 'b'}, u"ab"},
      {"UTF-16LE mark", {0xFF, 0xFE, 'a', 0, 'b', 0}, u"ab"},
      {"UTF-16BE mark", {0xFE, 0xFF, 0, 'a', 0x20, 0xAC}, u"a\u20AC"},
      {"mark only", {0xEF, 0xBB, 0xBF}, u""},
      {"one byte", {'x'}, u"x"},
      {"nothing", {}, u""},
      {"ends inside a character", {'a', 0xE2, 0x82}, u"a\uFFFD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Pipes bring a few bytes per read: the mark is found across reads.
    for (int32_t chunk : {0, 1, 2, 3, 4}) EXPECT_EQ(ReadAll(c.bytes, chunk), c.text) << "bytes per read " << chunk;
  }
}

TEST(CStreamReader, Utf32MarksAreNotSupported) {
  for (const std::vector<uint8_t>& bytes : {std::vector<uint8_t>{0xFF, 0xFE, 0, 0, 'a', 0, 0, 0},
                                            std::vector<uint8_t>{0, 0, 0xFE, 0xFF, 0, 0, 0, 'a'}}) {
    // The first list also begins with the UTF-16 mark FF FE, so this fails if the shorter mark is
    // matched first.
    EXPECT_EQ(MessageOf<NotImplementedException>([&] { ReadAll(bytes); }), "UTF32Encoding not implemented");
  }
}

TEST(CStreamReader, LongTextsKeepEveryByte) {
  // A mark, then 1000 characters whose multi-byte ones straddle the 128-byte buffers.
  std::vector<uint8_t> bytes = {0xEF, 0xBB, 0xBF};
  std::u16string expected;
  for (int i = 0; i < 500; ++i) {
    bytes.insert(bytes.end(), {'x', 0xE2, 0x82, 0xAC});
    expected += u"x\u20AC";
  }
  EXPECT_EQ(ReadAll(bytes), expected);
  // The first seven bytes are the mark and one x-euro pair; the next seven end two bytes into a
  // euro sign, which the decoder must carry over.
  EXPECT_EQ(ReadAll(bytes, 7), expected);

  std::vector<uint8_t> utf16 = {0xFF, 0xFE};
  std::u16string text16;
  for (int i = 0; i < 300; ++i) {
    utf16.insert(utf16.end(), {static_cast<uint8_t>('a' + i % 26), 0});
    text16 += static_cast<char16_t>('a' + i % 26);
  }
  EXPECT_EQ(ReadAll(utf16), text16);
  // The first fill gathers 3 + 3 bytes to look for the mark; the next read of 3 holds one and a
  // half code units.
  EXPECT_EQ(ReadAll(utf16, 3), text16);  // odd pieces split code units
}

TEST(CStreamReader, OnePassOnly) {
  std::vector<uint8_t> bytes = {'a', 'b'};
  auto r = MakeRef<CStreamReader>(StreamOver(bytes));
  EXPECT_EQ(std::u16string(r->ReadToEnd().View()), u"ab");
  // The final flush happens only once, so a second call adds no stray character and gives an
  // empty, not null, string.
  CString again = r->ReadToEnd();
  EXPECT_FALSE(again.IsNull());
  EXPECT_EQ(again.GetLength(), 0);
}

TEST(CStreamReader, NeedsAStream) {
  // Construction succeeds without a stream; the error comes with the first read.
  auto r = MakeRef<CStreamReader>(nullptr);
  EXPECT_EQ(MessageOf<ObjectDisposedException>([&] { r->ReadToEnd(); }), "ObjectDisposed_ReaderClosed");
}

}  // namespace
}  // namespace zelqo
