/*
 * Exercises ResourceManager against the embedded resource blobs: lookup by culture, the walk to
 * parent cultures, reuse of sets and the errors for bad input. ResourceSetCount makes the walk
 * visible, since a culture reached for the first time adds one set. Chain supplies a culture chain
 * of known length; CCultureInfo objects are used where the parents do not matter.
 */
#include "framework/resources/ResourceManager.h"

#include <gtest/gtest.h>

#include "framework/FrameworkInit.h"
#include "framework/io/TStream.h"
#include "framework/resources/CBitmap.h"
#include "framework/system/CException.h"

namespace zelqo {
namespace {

// A culture with a parent of our choosing, for the fallback along the culture chain.
class TChainCulture final : public Implements<TBaseInterfacedObject, CultureInfo, IFormatProvider> {
 public:
  // The walk follows GetParent, so a null parent gives a chain of one culture. The number format,
  // LCID and GetFormat answers are fixed and not examined here.
  TChainCulture(const char16_t* name, Ref<CultureInfo> parent) : Name_(name), Parent_(std::move(parent)) {}

  Ref<IInterface> GetFormat(const GUID&) override { return nullptr; }
  Ref<IInterface> GetFormat(const Type&) override { return nullptr; }
  bool GetIsNeutralCulture() override { return false; }
  int32_t GetLCID() override { return 0; }
  CString GetName() override { return Name_; }
  Ref<NumberFormatInfo> GetNumberFormat() override { return nullptr; }
  void SetNumberFormat(const Ref<NumberFormatInfo>&) override {}
  Ref<CultureInfo> GetParent() override { return Parent_; }

 private:
  CString Name_;
  Ref<CultureInfo> Parent_;
};

class ResourceManagerTest : public ::testing::Test {
 protected:
  static std::u16string Text(const CString& s) { return std::u16string(s.View()); }
  // The neutral culture is built first because a TChainCulture takes its parent at construction
  // and cannot change it later.
  static Ref<CultureInfo> Chain() {
    Ref<CultureInfo> neutral = MakeRef<TChainCulture>(u"nl", CCultureInfo::InvariantCulture());
    return MakeRef<TChainCulture>(u"nl-nl", neutral);
  }

  // A fixture member, so it is built before each test body and destroyed after the body's managers
  // and values are gone.
  FrameworkScope Framework_;
};

TEST_F(ResourceManagerTest, FindsANameForAnyCulture) {
  ResourceManager m(u"Zelqo_Resources", nullptr);
  // Without a culture the lookup starts at the current UI culture. Whatever the start, the first
  // set reads the same blob and already has the name.
  EXPECT_EQ(Text(m.GetString(u"SyntaxError")), u"Syntax error.");
  EXPECT_EQ(Text(m.GetString(u"SyntaxError", CCultureInfo::InvariantCulture())), u"Syntax error.");
  EXPECT_EQ(Text(m.GetString(u"SyntaxError", MakeRef<CCultureInfo>(0x0413))), u"Syntax error.");
  EXPECT_EQ(Text(m.GetString(u"SyntaxError", Chain())), u"Syntax error.");
}

TEST_F(ResourceManagerTest, AMissingNameWalksTheCultureChainToTheInvariantCulture) {
  ResourceManager m(u"Zelqo_Resources", nullptr);
  CString missing = m.GetString(u"NoSuchKey", Chain());
  EXPECT_TRUE(missing.IsNull());
  EXPECT_EQ(m.ResourceSetCount(), 3);  // nl-nl, nl and the invariant culture
  // The walk above stored the invariant culture's set, so this lookup adds none, and no parent is
  // tried.
  EXPECT_TRUE(m.GetObject(u"NoSuchKey", CCultureInfo::InvariantCulture()).IsNull());
  EXPECT_EQ(m.ResourceSetCount(), 3);
}

TEST_F(ResourceManagerTest, ACultureWithoutParentEndsTheChain) {
  ResourceManager m(u"Zelqo_Resources", nullptr);
  Ref<CultureInfo> orphan = MakeRef<TChainCulture>(u"xx-yy", nullptr);
  EXPECT_TRUE(m.GetString(u"NoSuchKey", orphan).IsNull());
  // One set, for xx-yy alone: its null parent stops the walk before the invariant culture is
  // asked.
  EXPECT_EQ(m.ResourceSetCount(), 1);
  EXPECT_EQ(Text(m.GetString(u"And", orphan)), u"and");
}

TEST_F(ResourceManagerTest, SetsAreKeptPerCulture) {
  ResourceManager m(u"Zelqo_Resources", nullptr);
  Ref<CultureInfo> dutch = MakeRef<CCultureInfo>(0x0413);
  EXPECT_FALSE(m.FindResourceSet(dutch, false));
  Ref<ResourceSet> set = m.FindResourceSet(dutch, true);
  ASSERT_TRUE(set);
  EXPECT_TRUE(m.FindResourceSet(dutch, false) == set);
  EXPECT_TRUE(m.FindResourceSet(dutch, true) == set);
  // Another manager of the same blob reads it on its own.
  ResourceManager other(u"ZELQO_RESOURCES", nullptr);
  EXPECT_FALSE(other.FindResourceSet(dutch, true) == set);
}

TEST_F(ResourceManagerTest, ObjectsAndTextsOfTheApplicationBlobs) {
  ResourceManager app(u"ApplicationResources", nullptr);
  CString style = app.GetString(u"ApplicationStyle");
  ASSERT_FALSE(style.IsNull());
  EXPECT_GT(style.GetLength(), 0);
  for (const char16_t* name : {u"collapse", u"expand", u"collapse_hover", u"expand_hover", u"hatch", u"endpoint",
                               u"predecessorarrow", u"actualstart", u"actualstop", u"bracket-left", u"bracket-right",
                               u"milestone_brown", u"milestone_red"}) {
    // value keeps the bitmap alive, so image is valid only within this pass. A null value becomes
    // a null pointer, and the assertion then names the resource.
    CObject value = app.GetObject(name);
    auto* image = dynamic_cast<CBitmap*>(value.IsNull() ? nullptr : value.ToInterface().get());
    ASSERT_NE(image, nullptr) << CString(name).ToUtf8();
    EXPECT_EQ(image->GetLastStatus(), GdiplusStatus::Ok);
  }
  EXPECT_TRUE(app.GetObject(u"Expand").IsNull());  // names are case-sensitive

  ResourceManager custom(u"CustomResources", nullptr);
  for (const char16_t* name : {u"CustomStyle", u"DownloadUrl", u"FeedbackUrl"}) EXPECT_FALSE(custom.GetString(name).IsNull());
  for (const char16_t* name : {u"companyimage", u"dialogheaderimage", u"applicationimage"}) {
    CObject value = custom.GetObject(name);
    auto* image = dynamic_cast<CBitmap*>(value.IsNull() ? nullptr : value.ToInterface().get());
    ASSERT_NE(image, nullptr) << CString(name).ToUtf8();
    EXPECT_EQ(image->GetLastStatus(), GdiplusStatus::Ok);
  }
}

TEST_F(ResourceManagerTest, Failures) {
  ResourceManager m(u"Zelqo_Resources", nullptr);
  EXPECT_THROW(m.GetString(CString()), ArgumentNullException);
  EXPECT_THROW(m.GetObject(CString()), ArgumentNullException);

  // A missing blob fails every time, and nothing is stored for the culture.
  ResourceManager missing(u"NoSuchBlob", nullptr);
  // The exception leaves FindResourceSet before AddResourceSet runs, so the second call repeats
  // the whole attempt.
  EXPECT_THROW(missing.GetString(u"x"), EResNotFound);
  EXPECT_THROW(missing.GetString(u"x"), EResNotFound);
  EXPECT_EQ(missing.ResourceSetCount(), 0);

  // FindResourceSet refuses this base name before it opens a stream.
  ResourceManager corlib(u"mscorlib", nullptr);
  EXPECT_THROW(corlib.GetString(u"x"), NotImplementedException);
}

TEST_F(ResourceManagerTest, ResourceFileNames) {
  // ResourceFileName only joins text, so it works without an assembly or files; culture 0x0413
  // contributes its name, nl-nl.
  ResourceManager m(u"Strings", nullptr);
  EXPECT_EQ(Text(m.ResourceFileName(CCultureInfo::InvariantCulture())), u"Strings.resources");
  EXPECT_EQ(Text(m.ResourceFileName(MakeRef<CCultureInfo>(0x0413))), u"Strings.nl-nl.resources");
}

}  // namespace
}  // namespace zelqo
