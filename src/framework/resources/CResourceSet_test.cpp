#include "framework/resources/CResourceSet.h"

#include <gtest/gtest.h>

#include "framework/FrameworkInit.h"
#include "framework/testing/TestStreams.h"
#include "framework/resources/CBitmap.h"
#include "framework/testing/TestImages.h"
#include "framework/system/CException.h"
#include "resgen/ResourcesWriter.h"

namespace zelqo {
namespace {

using resgen::ResourcesWriter;
using testing_streams::MessageOf;

// Counts the reads that reach the blob.
class TCountingStream final : public TBytesStream {
 public:
  TCountingStream(std::span<const uint8_t> bytes, int* reads) : TBytesStream(bytes), Reads_(reads) {}
  int32_t Read(uint8_t* buffer, int32_t count) override {
    ++*Reads_;
    return TBytesStream::Read(buffer, count);
  }

 private:
  int* Reads_;
};

class ResourceSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResourcesWriter w;
    w.AddString(u"Greeting", u"hello ");
    w.AddNull(u"Nothing");
    w.AddInt32(u"Number", 7);
    w.AddBitmap(u"Picture", testing_images::MakePng(1, 1, {0xFF00FF00}));
    Blob_ = w.Write();
  }
  Ref<Stream> Blob() { return MakeRef<CStream>(std::make_unique<TCountingStream>(Blob_, &Reads_)); }
  static std::u16string Text(const CString& s) { return std::u16string(s.View()); }

  FrameworkScope Framework_;
  std::vector<uint8_t> Blob_;
  int Reads_ = 0;
};

TEST_F(ResourceSetTest, RuntimeSetAnswersStringsAndNullForMissingOrNullEntries) {
  auto set = MakeRef<RuntimeResourceSet>(Blob());
  EXPECT_EQ(Text(set->GetString(u"Greeting")), u"hello ");
  EXPECT_TRUE(set->GetString(u"Nothing").IsNull());
  EXPECT_TRUE(set->GetString(u"Missing").IsNull());
  EXPECT_TRUE(set->GetObject(u"Missing").IsNull());
  EXPECT_EQ(set->GetObject(u"Number").ToInteger(), 7);
  EXPECT_THROW(set->GetString(CString()), ArgumentNullException);
  EXPECT_THROW(set->GetObject(CString(), false), ArgumentNullException);
}

TEST_F(ResourceSetTest, RuntimeSetReadsACachedNameOnlyOnce) {
  auto set = MakeRef<RuntimeResourceSet>(Blob());
  EXPECT_EQ(Text(set->GetString(u"Greeting")), u"hello ");
  int afterFirst = Reads_;
  EXPECT_EQ(Text(set->GetString(u"Greeting")), u"hello ");
  EXPECT_EQ(Text(set->GetObject(u"Greeting").ToCString()), u"hello ");
  EXPECT_EQ(Reads_, afterFirst);
}

TEST_F(ResourceSetTest, RuntimeSetGivesANewBitmapOnEveryLookup) {
  auto set = MakeRef<RuntimeResourceSet>(Blob());
  CObject a = set->GetObject(u"Picture");
  CObject b = set->GetObject(u"Picture");
  auto* first = dynamic_cast<CBitmap*>(a.ToInterface().get());
  auto* second = dynamic_cast<CBitmap*>(b.ToInterface().get());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->Pixels().Pixel(0, 0), 0xFF00FF00u);
  EXPECT_THROW(set->GetString(u"Picture"), ArgumentOutOfRangeException);
  EXPECT_EQ(MessageOf<InvalidOperationException>([&] { set->GetString(u"Number"); }),
            "InvalidOperation_ResourceNotString_Type");
}

TEST_F(ResourceSetTest, RuntimeSetCannotResolveNamesFoundOnlyByIgnoringCase) {
  auto set = MakeRef<RuntimeResourceSet>(Blob());
  EXPECT_EQ(Text(set->GetString(u"Greeting", true)), u"hello ");
  EXPECT_THROW(set->GetString(u"GREETING", true), NotImplementedException);
  EXPECT_TRUE(set->GetString(u"Absent", true).IsNull());
  EXPECT_TRUE(set->GetString(u"GREETING", false).IsNull());
  EXPECT_TRUE(set->GetEnumerator() == nullptr);
}

TEST_F(ResourceSetTest, TableSetReadsEverythingAtOnce) {
  auto set = MakeRef<CResourceSet>(Blob());
  int afterLoad = Reads_;
  EXPECT_EQ(Text(set->GetString(u"Greeting")), u"hello ");
  EXPECT_EQ(set->GetObject(u"Number").ToInteger(), 7);
  EXPECT_TRUE(set->GetString(u"Nothing").IsNull());
  EXPECT_TRUE(set->GetString(u"Missing").IsNull());
  EXPECT_EQ(Reads_, afterLoad);
  EXPECT_EQ(MessageOf<InvalidOperationException>([&] { set->GetString(u"Number"); }),
            "InvalidOperation_ResourceNotString_Name");
  // The table holds one bitmap, read when the set was made.
  CObject a = set->GetObject(u"Picture");
  CObject b = set->GetObject(u"Picture");
  EXPECT_EQ(a.ToInterface().get(), b.ToInterface().get());
  EXPECT_THROW(set->GetString(CString()), ArgumentNullException);
  EXPECT_THROW(set->GetObject(u"Number", false, false), NotImplementedException);
}

TEST_F(ResourceSetTest, TableSetFindsOtherCasesWhenAsked) {
  auto set = MakeRef<CResourceSet>(Blob());
  EXPECT_TRUE(set->GetString(u"GREETING", false).IsNull());
  EXPECT_EQ(Text(set->GetString(u"GREETING", true)), u"hello ");
  EXPECT_EQ(set->GetObject(u"number", true).ToInteger(), 7);
  set->Dispose();  // does nothing
  EXPECT_EQ(Text(set->GetString(u"Greeting")), u"hello ");
}

TEST_F(ResourceSetTest, SetsAnswerTheirInterface) {
  auto set = MakeRef<RuntimeResourceSet>(Blob());
  Ref<ResourceSet> asSet = Query<ResourceSet>(set.get());
  ASSERT_TRUE(asSet);
  EXPECT_EQ(Text(asSet->GetString(u"Greeting", false)), u"hello ");
  EXPECT_TRUE(Query<IDisposable>(set.get()));
}

}  // namespace
}  // namespace zelqo
