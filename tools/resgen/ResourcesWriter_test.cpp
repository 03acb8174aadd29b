/*
 * Checks the bytes of written blobs with an independent reader. Parse walks a blob from the magic
 * number to the name section and collects the tables in a Parsed; At then uses those tables to
 * place a MiniReader on one value record, which the tests read field by field. Reads must follow
 * the layout exactly, because the reader holds just a position and knows nothing of the types it
 * passes. The last test covers the text conversions without a blob.
 */
#include "resgen/ResourcesWriter.h"

#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <stdexcept>

namespace zelqo::resgen {
namespace {

// A small reader of its own, written from the format, so the writer is checked against
// the layout and not against itself.
class MiniReader {
 public:
  // Keeps a pointer, not a copy, so the blob must outlive the reader. A pointer, unlike a
  // reference member, also lets tests assign a new reader to r.
  explicit MiniReader(const std::vector<uint8_t>& b) : B_(&b) {}

  uint8_t Byte() {
    if (Pos_ >= B_->size()) throw std::out_of_range("end of blob");
    return (*B_)[Pos_++];
  }
  int32_t I32() {
    uint32_t v = 0;
    // The byte is widened before the shift; as a promoted int, a high byte shifted by 24 could run
    // into the sign bit.
    for (int i = 0; i < 4; ++i) v |= uint32_t{Byte()} << (8 * i);
    return static_cast<int32_t>(v);
  }
  int64_t I64() {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= uint64_t{Byte()} << (8 * i);
    return static_cast<int64_t>(v);
  }
  uint32_t Int7() {
    uint32_t v = 0;
    // Five groups of seven bits cover 32 bits, so a fifth byte that still has its top bit set ends
    // in the error below. C8 01 reads as 0x48 + (1 << 7) = 200.
    for (int shift = 0; shift < 35; shift += 7) {
      uint8_t b = Byte();
      v |= uint32_t{b & 0x7Fu} << shift;
      if (b < 0x80) return v;
    }
    throw std::runtime_error("bad 7-bit integer");
  }
  std::string Str() {
    uint32_t n = Int7();
    std::string s;
    for (uint32_t i = 0; i < n; ++i) s += static_cast<char>(Byte());
    return s;
  }
  // Neither Skip nor Seek checks the range; a position past the end shows up as an exception at
  // the next Byte.
  void Skip(size_t n) { Pos_ += n; }
  size_t Pos() const { return Pos_; }
  void Seek(size_t p) { Pos_ = p; }

 private:
  const std::vector<uint8_t>* B_;
  size_t Pos_ = 0;
};

// Hashes, Positions and NamesInHashOrder are parallel, one element an entry in hash order.
// Positions count from NameSection and DataOffsets from DataSection, while both of those count
// from the start of the blob.
struct Parsed {
  int32_t HeaderVersion = 0;
  int32_t SkipCount = 0;
  std::string ReaderType;
  int32_t SetVersion = 0;
  std::vector<std::string> Types;
  size_t HashTableStart = 0;
  std::vector<int32_t> Hashes;
  std::vector<int32_t> Positions;
  int32_t DataSection = 0;
  size_t NameSection = 0;
  std::map<std::u16string, int32_t> DataOffsets;  // by name
  std::vector<std::u16string> NamesInHashOrder;
};

Parsed Parse(const std::vector<uint8_t>& blob) {
  MiniReader r(blob);
  Parsed p;
  EXPECT_EQ(static_cast<uint32_t>(r.I32()), 0xBEEFCACEu);
  p.HeaderVersion = r.I32();
  p.SkipCount = r.I32();
  if (p.HeaderVersion <= 1) {
    size_t start = r.Pos();
    p.ReaderType = r.Str();
    r.Str();
    // Measures the two strings actually read, so a skip count that disagrees with them is noticed.
    EXPECT_EQ(r.Pos() - start, static_cast<size_t>(p.SkipCount));
  } else {
    r.Skip(static_cast<size_t>(p.SkipCount));
  }
  p.SetVersion = r.I32();
  int32_t n = r.I32();
  int32_t t = r.I32();
  for (int32_t i = 0; i < t; ++i) p.Types.push_back(r.Str());
  while (r.Pos() % 8 != 0) r.Byte();
  p.HashTableStart = r.Pos();
  for (int32_t i = 0; i < n; ++i) p.Hashes.push_back(r.I32());
  for (int32_t i = 0; i < n; ++i) p.Positions.push_back(r.I32());
  p.DataSection = r.I32();
  p.NameSection = r.Pos();
  for (int32_t i = 0; i < n; ++i) {
    // Entries are visited in hash order but their names lie in insertion order, so each one needs
    // its own seek.
    r.Seek(p.NameSection + static_cast<size_t>(p.Positions[i]));
    uint32_t len = r.Int7();
    std::u16string name;
    for (uint32_t k = 0; k < len / 2; ++k) {
      // The low byte is read in a statement of its own because the operands of | have no fixed
      // order of evaluation.
      uint8_t lo = r.Byte();
      name += static_cast<char16_t>(lo | (r.Byte() << 8));
    }
    p.DataOffsets[name] = r.I32();
    p.NamesInHashOrder.push_back(name);
  }
  return p;
}

// Positions the reader at the value record of a name.
MiniReader At(const std::vector<uint8_t>& blob, const Parsed& p, const std::u16string& name) {
  MiniReader r(blob);
  // at() throws for a name the blob does not hold, which fails the test instead of reading from a
  // wrong place.
  r.Seek(static_cast<size_t>(p.DataSection) + static_cast<size_t>(p.DataOffsets.at(name)));
  return r;
}

TEST(ResourcesWriter, HashIsDjbXorOverUtf16Units) {
  // An empty name leaves the starting value untouched.
  EXPECT_EQ(ResourcesWriter::HashName(u""), 5381);
  // (5381 * 33) xor 'a' = 177573 xor 97
  EXPECT_EQ(ResourcesWriter::HashName(u"a"), 177604);
  // Longer names wrap at 32 bits and may come out negative.
  EXPECT_EQ(ResourcesWriter::HashName(u"SyntaxError"), -1987539052);
}

TEST(ResourcesWriter, VersionOneHeaderNamesReaderAndSetAndSkipsItsOwnLength) {
  ResourcesWriter w;
  w.AddString(u"a", u"x");
  auto blob = w.Write();
  Parsed p = Parse(blob);
  EXPECT_EQ(p.HeaderVersion, 1);
  // The reader and set type names take exactly 145 bytes, as in the program's blobs.
  EXPECT_EQ(p.SkipCount, 145);
  // rfind with position 0 can match at the start alone, so this tests for a prefix.
  EXPECT_EQ(p.ReaderType.rfind("System.Resources.ResourceReader", 0), 0u);
  EXPECT_EQ(p.SetVersion, 2);
  EXPECT_EQ(p.HashTableStart % 8, 0u);
}

TEST(ResourcesWriter, VersionTwoHeaderCarriesArbitrarySkippedBytes) {
  ResourcesWriter w;
  w.AddInt32(u"n", 7);
  WriterOptions o;
  o.HeaderVersion = 2;
  // Five bytes make the part before the padding 29 bytes long, so three filler bytes are needed to
  // reach 32 and Parse has to step over them.
  o.HeaderExtra = {1, 2, 3, 4, 5};
  auto blob = w.Write(o);
  Parsed p = Parse(blob);
  EXPECT_EQ(p.HeaderVersion, 2);
  EXPECT_EQ(p.SkipCount, 5);
  MiniReader r = At(blob, p, u"n");
  EXPECT_EQ(r.Int7(), 8u);
  EXPECT_EQ(r.I32(), 7);
}

TEST(ResourcesWriter, HashesAreSortedAsSignedValuesWithMatchingPositions) {
  ResourcesWriter w;
  const std::u16string names[] = {u"zeta", u"LoadingOffsetGreaterThanDuration", u"a", u"SyntaxError",
                                  u"The", u"And"};
  for (const auto& n : names) w.AddString(n, n);
  auto blob = w.Write();
  Parsed p = Parse(blob);
  ASSERT_EQ(p.Hashes.size(), std::size(names));
  // Equal neighbours are allowed, since different names may share a hash. Writing i + 1 < size
  // avoids the wrap that size - 1 would give on an empty list.
  for (size_t i = 0; i + 1 < p.Hashes.size(); ++i) EXPECT_LE(p.Hashes[i], p.Hashes[i + 1]);
  // Following each position to its name and hashing that name again shows that the two tables were
  // put in the same order.
  for (size_t i = 0; i < p.Hashes.size(); ++i)
    EXPECT_EQ(p.Hashes[i], ResourcesWriter::HashName(p.NamesInHashOrder[i]));
}

TEST(ResourcesWriter, ValuesRoundTrip) {
  ResourcesWriter w;
  w.AddString(u"trail", u"every {0} ");
  // The second character is a surrogate pair in UTF-16 and must come out as one four-byte UTF-8
  // sequence, not as two of three bytes.
  w.AddString(u"euro", u"\u20AC and \U0001F600");
  w.AddString(u"empty", u"");
  w.AddNull(u"nothing");
  w.AddBoolean(u"yes", true);
  w.AddChar(u"ch", u'\u00E9');
  w.AddInt32(u"i32", -2);
  // Outside the 32-bit range, so losing the upper half would change the value.
  w.AddInt64(u"i64", INT64_C(-5000000000));
  w.AddDouble(u"d", 2.5);
  w.AddDateTime(u"dt", INT64_C(633776832000000000));
  w.AddTimeSpan(u"ts", INT64_C(288000000000));
  auto blob = w.Write();
  Parsed p = Parse(blob);

  MiniReader r = At(blob, p, u"trail");
  // Each check starts with the type code, which has to be consumed before the value can be read.
  EXPECT_EQ(r.Int7(), 1u);
  EXPECT_EQ(r.Str(), "every {0} ");
  r = At(blob, p, u"euro");
  EXPECT_EQ(r.Int7(), 1u);
  EXPECT_EQ(r.Str(), "\xE2\x82\xAC and \xF0\x9F\x98\x80");
  r = At(blob, p, u"empty");
  EXPECT_EQ(r.Int7(), 1u);
  EXPECT_EQ(r.Str(), "");
  r = At(blob, p, u"nothing");
  EXPECT_EQ(r.Int7(), 0u);
  r = At(blob, p, u"yes");
  EXPECT_EQ(r.Int7(), 2u);
  EXPECT_EQ(r.Byte(), 1);
  r = At(blob, p, u"ch");
  EXPECT_EQ(r.Int7(), 3u);
  EXPECT_EQ(r.Byte(), 0xE9);
  EXPECT_EQ(r.Byte(), 0x00);
  r = At(blob, p, u"i32");
  EXPECT_EQ(r.Int7(), 8u);
  EXPECT_EQ(r.I32(), -2);
  r = At(blob, p, u"i64");
  EXPECT_EQ(r.Int7(), 10u);
  EXPECT_EQ(r.I64(), INT64_C(-5000000000));
  r = At(blob, p, u"d");
  EXPECT_EQ(r.Int7(), 13u);
  EXPECT_EQ(std::bit_cast<double>(r.I64()), 2.5);
  r = At(blob, p, u"dt");
  EXPECT_EQ(r.Int7(), 15u);
  EXPECT_EQ(r.I64(), INT64_C(633776832000000000));
  r = At(blob, p, u"ts");
  EXPECT_EQ(r.Int7(), 16u);
  EXPECT_EQ(r.I64(), INT64_C(288000000000));
}

// The reader steps through a serialised bitmap by fixed counts; the image bytes must sit
// exactly where those counts lead.
TEST(ResourcesWriter, BitmapIsSerialisedWhereFixedCountsFindTheImage) {
  // Seven bytes, shorter than a full PNG signature: the writer does not inspect the image, that
  // check belongs to the manifest parser.
  const std::vector<uint8_t> image = {0x89, 'P', 'N', 'G', 1, 2, 3};
  ResourcesWriter w;
  // Its record is three bytes long (code, length, x), so the bitmap does not start at offset 0 and
  // the data offset is really used.
  w.AddString(u"s", u"x");
  w.AddBitmap(u"pic", image);
  w.AddBitmap(u"pic2", image);
  auto blob = w.Write();
  Parsed p = Parse(blob);
  ASSERT_EQ(p.Types.size(), 1u);  // one user type shared by both bitmaps
  EXPECT_EQ(p.Types[0].rfind("System.Drawing.Bitmap", 0), 0u);

  MiniReader r = At(blob, p, u"pic");
  EXPECT_EQ(r.Int7(), 64u);
  // 22 = 1 + 4 * 4 for the serialization header, then 1 + 4 for the library record's type and id.
  r.Skip(22);
  r.Str();  // library name
  // The class record's type byte and object id; the 4 skipped after the class name are the member
  // count.
  r.Skip(5);
  EXPECT_EQ(r.Str(), "System.Drawing.Bitmap");
  r.Skip(4);
  r.Str();  // member name
  // 16 = 2 type bytes + 4 for the library id, 1 + 4 for the member reference, then 1 + 4 for the
  // array record's type and id. The array length comes next.
  r.Skip(16);
  ASSERT_EQ(r.I32(), static_cast<int32_t>(image.size()));
  // The element type byte between the length and the image.
  r.Skip(1);
  std::vector<uint8_t> got;
  for (size_t i = 0; i < image.size(); ++i) got.push_back(r.Byte());
  EXPECT_EQ(got, image);
}

TEST(ResourcesWriter, RawRecordsCarryAnyTypeCode) {
  ResourcesWriter w;
  w.AddRaw(u"odd", 200, {9, 9});
  auto blob = w.Write();
  Parsed p = Parse(blob);
  MiniReader r = At(blob, p, u"odd");
  EXPECT_EQ(r.Int7(), 200u);  // two bytes: C8 01
  EXPECT_EQ(r.Byte(), 9);
}

TEST(ResourcesWriter, DuplicateNamesAreRejected) {
  ResourcesWriter w;
  w.AddString(u"a", u"1");
  // The value has another kind than the first one; names are unique across all kinds.
  EXPECT_THROW(w.AddInt32(u"a", 2), std::invalid_argument);
}

TEST(ResourcesWriter, EmptyBlobHasNoEntries) {
  ResourcesWriter w;
  auto blob = w.Write();
  Parsed p = Parse(blob);
  EXPECT_TRUE(p.Hashes.empty());
  // With no names or values, the data section offset points just past its own field, which is the
  // end of the blob.
  EXPECT_EQ(static_cast<size_t>(p.DataSection), blob.size());
}

TEST(Utf8, ConvertsBothWaysAndRejectsMalformedInput) {
  // One character for each UTF-8 length, from one byte to four.
  const std::u16string text = u"a\u00E9\u20AC\U0001F600";
  EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
  EXPECT_THROW(FromUtf8("\xE2\x82"), std::invalid_argument);      // cut short
  EXPECT_THROW(FromUtf8("\xC0\x80"), std::invalid_argument);      // overlong
  EXPECT_THROW(FromUtf8("\xED\xA0\x80"), std::invalid_argument);  // encoded surrogate
  EXPECT_THROW(ToUtf8(std::u16string(1, u'\xD800')), std::invalid_argument);
}

}  // namespace
}  // namespace zelqo::resgen
