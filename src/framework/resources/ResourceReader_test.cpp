/*
 * Builds resource blobs in memory with ResourcesWriter, reads them back through ResourceReader and
 * checks the values, the enumeration and the exceptions raised for bad input. The usual path is
 * writer, Write, Read over a stream, then Value, which looks a name up and loads what it finds.
 * The tests of damage start from a good blob and cut it, patch it at computed offsets or overwrite
 * random bytes, so they depend on the exact layout the writer produces. One test goes through real
 * files instead, to cover sharing and the release of the file after a failure.
 */
#include "framework/resources/ResourceReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "framework/FrameworkInit.h"
#include "framework/collections/CHashtable.h"
#include "framework/io/IOException.h"
#include "framework/testing/TestStreams.h"
#include "framework/resources/CBitmap.h"
#include "framework/resources/CResourceSet.h"
#include "framework/resources/FastResourceComparer.h"
#include "framework/testing/TestImages.h"
#include "framework/system/CDateTime.h"
#include "framework/system/CException.h"
#include "resgen/ResourcesWriter.h"

namespace zelqo {
namespace {

using resgen::ResourcesWriter;
using resgen::WriterOptions;
using testing_streams::MessageOf;
using testing_streams::StreamOver;

// Googletest builds a new fixture for each test, so no reader, writer or blob is carried from one
// test to the next.
class ResourceReaderTest : public ::testing::Test {
 protected:
  static Ref<ResourceReader> Read(const std::vector<uint8_t>& blob) { return MakeRef<ResourceReader>(StreamOver(blob)); }
  static std::u16string Text(const CString& s) { return std::u16string(s.View()); }
  // Looks up, then loads. A missing name records a failure and yields a null CObject instead of
  // passing -1 on to LoadValue, so the rest of the test still runs and reports.
  static CObject Value(const Ref<ResourceReader>& r, const char16_t* name) {
    int32_t pos = r->FindDataPosition(CString(name));
    EXPECT_GE(pos, 0) << "missing entry";
    return pos < 0 ? CObject() : r->LoadValue(pos);
  }

  // As a fixture member it is constructed before the test body and destroyed after the body's
  // locals, so readers and values are released while the scope still exists.
  FrameworkScope Framework_;
};

// Three names with one hash: h = (h * 33) xor c cancels out over the last two characters.
constexpr const char16_t* kCollidingNames[] = {u"Keyaaa", u"KeyabB", u"KeyfEB"};

TEST_F(ResourceReaderTest, CollidingNamesAreTheTestsPremise) {
  EXPECT_EQ(FastResourceComparer::HashName(CString(kCollidingNames[0])), FastResourceComparer::HashName(CString(kCollidingNames[1])));
  EXPECT_EQ(FastResourceComparer::HashName(CString(kCollidingNames[0])), FastResourceComparer::HashName(CString(kCollidingNames[2])));
  // Pins the hash function itself, not just its collisions: 5381 * 33 = 177573, and 177573 xor 97
  // (the code of 'a') = 177604. Another start value or multiplier would no longer match the hashes
  // stored in blobs.
  EXPECT_EQ(FastResourceComparer::HashName(CString(u"a")), 177604);
}

TEST_F(ResourceReaderTest, ManagerHeaderVersionsOneAndTwoReadAlike) {
  ResourcesWriter w;
  w.AddString(u"greeting", u"hello");
  w.AddInt32(u"answer", 42);
  WriterOptions v2;
  v2.HeaderVersion = 2;
  v2.HeaderExtra = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3};  // 13 bytes the reader steps over
  // One writer is written out twice, so both blobs hold the same entries and differ just in what
  // the options change.
  for (const auto& blob : {w.Write(), w.Write(v2)}) {
    auto r = Read(blob);
    EXPECT_EQ(r->ResourceCount(), 2);
    EXPECT_EQ(Text(Value(r, u"greeting").ToCString()), u"hello");
    EXPECT_EQ(Value(r, u"answer").ToInteger(), 42);
  }
}

TEST_F(ResourceReaderTest, TypeNamesEndingOnAnEightByteBoundaryHaveNoPadding) {
  ResourcesWriter w;
  // 169 header bytes, one length byte and six characters end exactly at 176.
  w.AddUserType(u"Abcdef");
  // 176 is 22 * 8, so the tables begin right after the type name. A reader that skipped a further
  // 8 bytes here would take its hashes from the wrong place and fail to find this entry.
  w.AddString(u"s", u"text");
  auto r = Read(w.Write());
  EXPECT_EQ(Text(Value(r, u"s").ToCString()), u"text");
}

TEST_F(ResourceReaderTest, NamesSharingAHashAreAllFound) {
  // Adding the three names in both orders keeps the test from passing by luck, when the binary
  // search happens to land on the wanted one among equal hashes.
  for (bool reversed : {false, true}) {
    ResourcesWriter w;
    w.AddString(u"other", u"x");
    for (int i = 0; i < 3; ++i) {
      int k = reversed ? 2 - i : i;
      // The value is the name's own index in kCollidingNames, so a lookup that stopped at the
      // wrong name of the same hash would return a wrong number, not just a plausible one.
      w.AddInt32(kCollidingNames[k], k);
    }
    auto r = Read(w.Write());
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Value(r, kCollidingNames[k]).ToInteger(), k);
    // Equal hash, other text; and names longer or shorter than a stored one.
    EXPECT_EQ(r->FindDataPosition(CString(u"KeyXYZ")), -1);
    EXPECT_EQ(r->FindDataPosition(CString(u"Keyaa")), -1);
    EXPECT_EQ(r->FindDataPosition(CString(u"Keyaaaa")), -1);
    EXPECT_EQ(r->FindDataPosition(CString(u"")), -1);
  }
}

TEST_F(ResourceReaderTest, ValuesOfEveryKind) {
  ResourcesWriter w;
  w.AddNull(u"null");
  // The trailing blank is part of the text and must survive; message templates like this one are
  // joined to other text.
  w.AddString(u"string", u"every {0} ");
  w.AddString(u"empty", u"");
  w.AddBoolean(u"bool", true);
  w.AddChar(u"char", u'\u00E9');
  w.AddInt32(u"int32", -7);
  // Does not fit in 32 bits, so a value read or converted as Int32 would show up as a different
  // number.
  w.AddInt64(u"int64", INT64_C(-5000000000));
  // 0.5 is exact in binary, which makes the comparison by EXPECT_EQ below sound.
  w.AddDouble(u"double", 0.5);
  w.AddDateTime(u"datetime", CDateTime::Create(2010, 5, 12).Ticks());
  w.AddTimeSpan(u"timespan", -CTimeSpan::TicksPerHour);
  auto r = Read(w.Write());

  CObject null = Value(r, u"null");
  EXPECT_TRUE(null.IsNull());
  // A null entry and an empty string must stay distinct: the first gives a null CString, the
  // second a non-null one of length 0.
  EXPECT_TRUE(r->LoadString(r->FindDataPosition(CString(u"null"))).IsNull());
  EXPECT_EQ(Value(r, u"string").GetKind(), System_String);
  EXPECT_EQ(Text(Value(r, u"string").ToCString()), u"every {0} ");
  CString empty = r->LoadString(r->FindDataPosition(CString(u"empty")));
  EXPECT_FALSE(empty.IsNull());
  EXPECT_EQ(empty.GetLength(), 0);
  EXPECT_TRUE(Value(r, u"bool").ToBoolean());
  EXPECT_EQ(Text(Value(r, u"char").ToCString()), u"\u00E9");
  EXPECT_EQ(Value(r, u"int32").ToInteger(), -7);
  EXPECT_EQ(Value(r, u"int64").ToInt64(), INT64_C(-5000000000));
  EXPECT_EQ(Value(r, u"double").ToDouble(), 0.5);
  EXPECT_EQ(Value(r, u"datetime").GetKind(), System_DateTime);
  EXPECT_EQ(Value(r, u"datetime").ToTicks(System_DateTime), CDateTime::Create(2010, 5, 12).Ticks());
  EXPECT_EQ(Value(r, u"timespan").ToTicks(System_TimeSpan), -CTimeSpan::TicksPerHour);
  EXPECT_EQ(Text(r->LoadString(r->FindDataPosition(CString(u"string")))), u"every {0} ");
  EXPECT_EQ(MessageOf<InvalidOperationException>([&] { r->LoadString(r->FindDataPosition(CString(u"int32"))); }),
            "InvalidOperation_ResourceNotString_Type");
}

TEST_F(ResourceReaderTest, BitmapsAreReadAnewEachTime) {
  const std::vector<uint8_t> png = testing_images::MakePng(2, 1, {0xFFFF0000, 0x800000FF});
  ResourcesWriter w;
  w.AddBitmap(u"pic", png);
  w.AddString(u"after", u"still readable");
  auto r = Read(w.Write());
  CObject first = Value(r, u"pic");
  CObject second = Value(r, u"pic");
  // The raw pointers are borrowed. first and second hold the bitmaps, so they must stay in scope
  // as long as a and b are used.
  auto* a = dynamic_cast<CBitmap*>(first.ToInterface().get());
  auto* b = dynamic_cast<CBitmap*>(second.ToInterface().get());
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // The reader shares no bitmap between loads, so a caller that changes one does not affect the
  // next.
  EXPECT_NE(a, b);
  EXPECT_EQ(a->GetLastStatus(), GdiplusStatus::Ok);
  EXPECT_EQ(a->ImageBytes(), png);
  // The second pixel of the row is half-transparent blue. Lost alpha would give 0xFF in the top
  // byte, and premultiplied colour would turn the blue 0xFF into 0x80.
  EXPECT_EQ(a->Pixels().Pixel(1, 0), 0x800000FFu);
  EXPECT_EQ(Text(Value(r, u"after").ToCString()), u"still readable");
  // The type lookup does not know the bitmap's type name.
  EXPECT_THROW(r->LoadString(r->FindDataPosition(CString(u"pic"))), ArgumentOutOfRangeException);
}

TEST_F(ResourceReaderTest, ABitmapThatIsNoImageGivesAFailedBitmap) {
  ResourcesWriter w;
  w.AddBitmap(u"pic", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0});
  auto r = Read(w.Write());
  // The record around the image is well formed, so loading does not raise. A caller gets a bitmap
  // object and learns of the failure from GetLastStatus.
  CObject value = Value(r, u"pic");
  auto* bmp = dynamic_cast<CBitmap*>(value.ToInterface().get());
  ASSERT_NE(bmp, nullptr);
  EXPECT_EQ(bmp->GetLastStatus(), GdiplusStatus::InvalidParameter);
}

// Found by fuzzing: a damaged bitmap record ended in an internal check.
TEST_F(ResourceReaderTest, ABitmapRecordNamingAnotherClassIsAFormatError) {
  ResourcesWriter w;
  const int bitmap = w.AddUserType(u"System.Drawing.Bitmap, System.Drawing");
  // Record heads of 22 bytes, library name "L", class record head of 5 bytes, class name "X".
  std::vector<uint8_t> record(22, 0);
  record.insert(record.end(), {1, 'L', 0, 0, 0, 0, 0, 1, 'X'});
  // A user type is stored as 64 plus its index in the type table. Here the table says bitmap while
  // the record's own class name says "X", and the reader must notice the conflict.
  w.AddRaw(u"pic", 64 + static_cast<uint32_t>(bitmap), record);
  auto r = Read(w.Write());
  EXPECT_EQ(MessageOf<FormatException>([&] { Value(r, u"pic"); }), "BadImageFormat_InvalidType");
}

// Three outcomes are kept apart: a known but unsupported code raises NotImplementedException, a
// user type other than the bitmap loads as null, and a code with no type behind it raises
// FormatException.
TEST_F(ResourceReaderTest, UnsupportedAndUnknownTypeCodes) {
  ResourcesWriter w;
  w.AddRaw(u"byte", 4, {1});
  w.AddRaw(u"bytes", 32, {1, 0, 0, 0, 7});
  int other = w.AddUserType(u"System.Drawing.Icon, System.Drawing");
  w.AddRaw(u"icon", 64 + static_cast<uint32_t>(other), {1, 2, 3});
  w.AddRaw(u"gap", 20, {});
  // Just one user type was added, so index 5 lies past the end of the type table.
  w.AddRaw(u"no such type", 64 + 5, {});
  w.AddRaw(u"wide code", 0x100 + 8, {5, 0, 0, 0});  // only the low 8 bits count: Int32
  auto r = Read(w.Write());
  EXPECT_THROW(Value(r, u"byte"), NotImplementedException);
  EXPECT_THROW(Value(r, u"bytes"), NotImplementedException);
  EXPECT_TRUE(Value(r, u"icon").IsNull());
  EXPECT_EQ(MessageOf<FormatException>([&] { Value(r, u"gap"); }), "BadImageFormat_InvalidType");
  EXPECT_EQ(MessageOf<FormatException>([&] { Value(r, u"no such type"); }), "BadImageFormat_InvalidType");
  EXPECT_EQ(Value(r, u"wide code").ToInteger(), 5);
}

TEST_F(ResourceReaderTest, VersionOneSetsReadOnlyStrings) {
  ResourcesWriter w;
  int stringType = w.AddUserType(u"String");
  std::vector<uint8_t> body;
  resgen::AppendString(body, u"old");
  // In a version 1 set the stored code is the type table index itself, without the 64 added in
  // version 2.
  w.AddRaw(u"s", static_cast<uint32_t>(stringType), body);
  WriterOptions v1;
  v1.ResourceSetVersion = 1;
  auto r = Read(w.Write(v1));
  int32_t pos = r->FindDataPosition(CString(u"s"));
  EXPECT_EQ(Text(r->LoadString(pos)), u"old");
  EXPECT_THROW(r->LoadValue(pos), NotImplementedException);
}

TEST_F(ResourceReaderTest, EnumeratorWalksAllEntriesOnce) {
  ResourcesWriter w;
  w.AddString(u"a", u"1");
  w.AddString(u"b", u"2");
  w.AddInt32(u"c", 3);
  // A cache the enumerator can search (the stream-only reader's cannot).
  auto r = MakeRef<ResourceReader>(StreamOver(w.Write()), Ref<Hashtable>(MakeRef<CHashtable>()));
  auto e = r->GetEnumeratorInternal();
  EXPECT_EQ(MessageOf<InvalidOperationException>([&] { e->Key(); }), "InvalidOperation_EnumNotStarted");
  std::vector<std::u16string> names;
  while (e->MoveNext()) {
    names.push_back(std::u16string(e->Key().ToCString().View()));
    // Must follow Key, which is what fills in the position; before the first Key or Entry it is
    // -2.
    EXPECT_GE(e->DataPosition(), 0);
    Ref<DictionaryEntry> entry = e->Entry();
    EXPECT_EQ(entry->Key().ToCString().View(), names.back());
    EXPECT_FALSE(e->Value().IsNull());
  }
  // Entries come in hash order, not in the order they were added, so the names are sorted before
  // comparing.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::u16string>{u"a", u"b", u"c"}));
  // Called twice on purpose: once finished, the enumerator must stay finished until Reset and not
  // start over.
  EXPECT_FALSE(e->MoveNext());
  EXPECT_FALSE(e->MoveNext());
  EXPECT_EQ(MessageOf<InvalidOperationException>([&] { e->Value(); }), "InvalidOperation_EnumEnded");
  e->Reset();
  EXPECT_TRUE(e->MoveNext());
  EXPECT_FALSE(e->Key().IsNull());
}

TEST_F(ResourceReaderTest, EntryOfAStreamOnlyReaderCannotSearchItsCache) {
  ResourcesWriter w;
  w.AddString(u"a", u"1");
  // The reader is a temporary that goes out of scope at the end of this statement; the
  // enumerator's counted reference keeps it alive.
  auto e = Read(w.Write())->GetEnumeratorInternal();
  ASSERT_TRUE(e->MoveNext());
  EXPECT_THROW(e->Entry(), NotImplementedException);
}

TEST_F(ResourceReaderTest, HeaderFaults) {
  ResourcesWriter w;
  w.AddString(u"a", u"1");
  std::vector<uint8_t> good = w.Write();

  std::vector<uint8_t> magic = good;
  // Flipping one bit of the first byte is enough to spoil the magic. That is reported as
  // ArgumentException, unlike a blob that is cut short.
  magic[0] ^= 1;
  EXPECT_EQ(MessageOf<ArgumentException>([&] { Read(magic); }), "Resources_StreamNotValid");

  WriterOptions v3;
  v3.ResourceSetVersion = 3;
  EXPECT_EQ(MessageOf<ArgumentException>([&] { Read(w.Write(v3)); }), "Arg_ResourceFileUnsupportedVersion");

  EXPECT_THROW(MakeRef<ResourceReader>(Ref<Stream>()), ArgumentNullException);

  // The cuts fall in different parts: 3 ends inside the four-byte magic, 8 to 160 inside the 169
  // header bytes, and 180 just after the single hash, since the tables start at 176 once 169 is
  // padded to a multiple of 8.
  for (size_t cut : {size_t{0}, size_t{3}, size_t{8}, size_t{100}, size_t{160}, size_t{180}, good.size() - 20}) {
    SCOPED_TRACE(cut);
    std::vector<uint8_t> shortBlob(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
    EXPECT_THROW(Read(shortBlob), BadImageFormatException);
  }
}

TEST_F(ResourceReaderTest, ReadsBlobFiles) {
  ResourcesWriter w;
  w.AddString(u"a", u"from a file");
  const std::vector<uint8_t> blob = w.Write();
  std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "resource_reader_files";
  std::filesystem::create_directories(dir);
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before a reader opens it.
  std::ofstream(dir / "good.resources", std::ios::binary).write(reinterpret_cast<const char*>(blob.data()),
                                                               static_cast<std::streamsize>(blob.size()));
  std::ofstream(dir / "cut.resources", std::ios::binary).write(reinterpret_cast<const char*>(blob.data()), 20);
  std::ofstream(dir / "bad.resources", std::ios::binary) << "not a blob";

  auto r = MakeRef<ResourceReader>(CString((dir / "good.resources").string()));
  EXPECT_EQ(Text(r->LoadString(r->FindDataPosition(CString(u"a")))), u"from a file");
  // r still has the same file open, so this also shows that two readers can share it.
  auto set = MakeRef<RuntimeResourceSet>(CString((dir / "good.resources").string()));
  EXPECT_EQ(Text(set->GetString(u"a")), u"from a file");

  EXPECT_THROW(MakeRef<ResourceReader>(CString((dir / "missing.resources").string())), EFOpenError);
  EXPECT_THROW(MakeRef<ResourceReader>(CString((dir / "cut.resources").string())), BadImageFormatException);
  EXPECT_THROW(MakeRef<ResourceReader>(CString((dir / "bad.resources").string())), ArgumentException);
  // A reader that failed holds no lock on its file.
  EXPECT_TRUE(MakeRef<CFileStream>(CString((dir / "cut.resources").string()), FileMode::Open, FileAccess::Read,
                                   FileShare::None));
}

// Offsets of the tables in a blob with a version-2 manager header, no extra header bytes and
// no user types: 6 Int32 fields (24 bytes) precede the hashes.
constexpr size_t kCountOffset = 16;
// 24 is a multiple of 8, so no padding comes before the hashes. Extra header bytes would move both
// offsets, and a user type name would move this one.
constexpr size_t kHashesOffset = 24;

// Overwrites four bytes in little-endian order; the caller must keep at + 4 within the vector. The
// cast to unsigned comes before the shift so that negative values give their two's complement
// bytes: -1 becomes FF FF FF FF, and 1 << 20 becomes 00 00 10 00.
void PutInt32(std::vector<uint8_t>& b, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

TEST_F(ResourceReaderTest, CountsAndPositionsAreCheckedAgainstTheData) {
  ResourcesWriter w;
  w.AddString(u"a", u"1");
  WriterOptions v2;
  v2.HeaderVersion = 2;
  const std::vector<uint8_t> good = w.Write(v2);
  // Stops the test if the undamaged blob does not read, because the failures expected below would
  // then prove nothing.
  ASSERT_EQ(Text(Read(good)->LoadString(Read(good)->FindDataPosition(CString(u"a")))), u"1");

  std::vector<uint8_t> hugeCount = good;
  PutInt32(hugeCount, kCountOffset, INT32_MAX);  // would be 16 GB of tables
  EXPECT_THROW(Read(hugeCount), BadImageFormatException);
  std::vector<uint8_t> negativeCount = good;
  PutInt32(negativeCount, kCountOffset, -1);
  EXPECT_THROW(Read(negativeCount), BadImageFormatException);

  // One entry: hash at 24, name position at 28, data section offset at 32, names from 36.
  std::vector<uint8_t> namePosition = good;
  PutInt32(namePosition, kHashesOffset + 4, 1 << 20);
  EXPECT_EQ(MessageOf<FormatException>([&] { Read(namePosition)->FindDataPosition(CString(u"a")); }),
            "BadImageFormat_ResourcesNameOutOfSection");

  std::vector<uint8_t> dataSection = good;
  PutInt32(dataSection, kHashesOffset + 8, 1 << 20);
  EXPECT_THROW(Read(dataSection), BadImageFormatException);

  // The name record: a length byte (2), "a" in UTF-16, then the data offset.
  std::vector<uint8_t> dataOffset = good;
  PutInt32(dataOffset, kHashesOffset + 12 + 3, 1 << 20);
  auto r = Read(dataOffset);
  // The lookup succeeds: it returns the stored offset, and the check against the data comes when
  // the value is loaded.
  int32_t pos = r->FindDataPosition(CString(u"a"));
  EXPECT_EQ(MessageOf<FormatException>([&] { r->LoadValue(pos); }), "BadImageFormat_ResourcesDataInvalidOffset");

  std::vector<uint8_t> nameLength = good;
  nameLength[kHashesOffset + 12] = 0x7F;  // a name longer than the rest of the blob
  EXPECT_THROW(Read(nameLength)->FindDataPosition(CString(u"a")), BadImageFormatException);
  // The same damage surfaces differently by path: the lookup by name raises
  // BadImageFormatException, reading the name by index EndOfStreamException.
  int32_t ignored = 0;
  EXPECT_EQ(MessageOf<EndOfStreamException>([&] { Read(nameLength)->ReadNameAt(0, ignored); }),
            "BadImageFormat_ResourceNameCorrupted_NameIndex");
  // With one entry the valid index is 0, so 1 is the first one past the end.
  EXPECT_THROW(Read(good)->ReadNameAt(1, ignored), ArgumentOutOfRangeException);
}

TEST_F(ResourceReaderTest, ImageLengthIsCheckedBeforeAllocating) {
  const std::vector<uint8_t> png = testing_images::MakePng(1, 1, {0xFF000000});
  ResourcesWriter w;
  w.AddBitmap(u"pic", png);
  std::vector<uint8_t> blob = w.Write();
  // The image's byte count is the Int32 right before its element-type byte and the PNG.
  auto at = static_cast<size_t>(std::search(blob.begin(), blob.end(), png.begin(), png.end()) - blob.begin()) - 5;
  PutInt32(blob, at, INT32_MAX);
  auto r = Read(blob);
  EXPECT_EQ(MessageOf<FormatException>([&] { r->LoadValue(r->FindDataPosition(CString(u"pic"))); }),
            "BadImageFormat_ResourceDataLengthInvalid");
  // A negative length needs its own case, since -1 would pass a check made just against the bytes
  // that are left.
  PutInt32(blob, at, -1);
  EXPECT_THROW(Read(blob)->LoadValue(Read(blob)->FindDataPosition(CString(u"pic"))), FormatException);
}

// Damaged blobs: every operation either answers or raises one of the framework's
// exceptions; none reads outside the blob (AddressSanitizer watches) or allocates by a
// damaged count (std::bad_alloc or a length error would escape the catch).
TEST_F(ResourceReaderTest, DamagedBlobsNeverReadOutOfBounds) {
  ResourcesWriter w;
  w.AddString(u"text", u"every {0} ");
  w.AddInt32(u"n", 5);
  w.AddBitmap(u"pic", testing_images::MakePng(2, 2, {0xFF000000, 0xFF00FF00, 0xFFFF0000, 0xFF0000FF}));
  // Entries with equal hashes make lookups compare several stored names, so damage also reaches
  // that loop.
  for (const char16_t* name : kCollidingNames) w.AddNull(name);
  w.AddDateTime(u"when", 5);
  const std::vector<uint8_t> good = w.Write();
  const char16_t* names[] = {u"text", u"n", u"pic", u"Keyaaa", u"KeyabB", u"KeyfEB", u"when", u"nope"};

  // The nested handlers keep one exception from hiding later steps: LoadString runs even if
  // LoadValue raised, the next name is tried after a failed one, and the outer handler covers the
  // constructor and the walk. Other exception types escape and fail the test.
  auto exercise = [&](const std::vector<uint8_t>& blob) {
    try {
      // A real hashtable is passed because with the stream-only constructor Entry would raise at
      // the cache search and not get to read values from the damaged blob.
      auto r = MakeRef<ResourceReader>(StreamOver(blob), Ref<Hashtable>(MakeRef<CHashtable>()));
      for (const char16_t* name : names) {
        try {
          int32_t pos = r->FindDataPosition(CString(name));
          if (pos >= 0) {
            try {
              r->LoadValue(pos);
            } catch (const Exception&) {
            }
            r->LoadString(pos);
          }
        } catch (const Exception&) {
        }
      }
      auto e = r->GetEnumeratorInternal();
      // The good blob has 7 entries, but a damaged count may claim more; the limit of 64 bounds
      // the time spent on each blob.
      for (int guard = 0; guard < 64 && e->MoveNext(); ++guard) {
        try {
          e->Entry();
        } catch (const Exception&) {
        }
      }
    } catch (const Exception&) {
    }
  };

  // Tries each proper prefix, from the empty blob up to one byte short of the whole.
  for (size_t cut = 0; cut < good.size(); ++cut) exercise(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)));

  std::mt19937 random(20101512);  // fixed seed: the same damage on every run
  std::uniform_int_distribution<size_t> at(0, good.size() - 1);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 3000; ++round) {
    std::vector<uint8_t> blob = good;
    // Cycles through 1 to 4 overwrites. Two may strike the same byte or write the value already
    // there, so the number is an upper limit.
    int hits = 1 + round % 4;
    for (int i = 0; i < hits; ++i) blob[at(random)] = static_cast<uint8_t>(byte(random));
    // Every third round also cuts the blob, to a length from 0 to one less than the full size. As
    // 3 and 4 share no factor, each number of overwrites occurs both with and without a cut.
    if (round % 3 == 0) blob.resize(at(random));
    exercise(blob);
  }
}

}  // namespace
}  // namespace zelqo
