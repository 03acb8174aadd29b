/*
 * Runs LoadImage and UnquoteImageArgument against the ApplicationResources blob, a written PNG
 * file and malformed references. Loading tests start from ReadyParser, because LoadImage gives nil
 * until Initialize has created the image cache. Equal pointers show that two spellings share one
 * cached bitmap, and the cache count shows that a failed load leaves no entry.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "css/TCSSStyleParser.h"
#include "framework/system/CException.h"
#include "framework/testing/ExceptionText.h"
#include "framework/testing/TestImages.h"
#include "service/testing/TestFolder.h"

namespace zelqo {
namespace {

using testing_exceptions::MessageOf;

// A null sheet is enough here: Initialize makes new tables before it looks at the text, and its
// false result does not matter to these tests.
Ref<TCSSStyleParser> ReadyParser() {
  auto parser = MakeRef<TCSSStyleParser>();
  parser->Initialize(CString());
  return parser;
}

TEST(StyleImages, BlobNamesIgnoreCaseAndPictureNamesKeepIt) {
  auto parser = ReadyParser();
  Ref<CBitmap> expand = parser->LoadImage(u"res('ApplicationResources.expand')");
  ASSERT_TRUE(expand);
  EXPECT_GT(expand->Width(), 0);
  // The prefix and the blob name are lower-cased and the quotes removed before the key is made, so
  // all three spellings end at "applicationresources.expand".
  EXPECT_EQ(parser->LoadImage(u"RES('applicationresources.expand')").get(), expand.get());
  EXPECT_EQ(parser->LoadImage(u"res(\"ApplicationResources.expand\")").get(), expand.get());
  // The blob holds "expand", not "Expand"; a miss is not remembered.
  EXPECT_FALSE(parser->LoadImage(u"res('ApplicationResources.Expand')"));
  EXPECT_EQ(parser->ImageCache()->Count(), 1);
  EXPECT_FALSE(parser->ImageCache()->ContainsKey(CString(u"applicationresources.Expand")));
}

TEST(StyleImages, AResourceThatIsNoPictureRaisesAndStoresNothing) {
  auto parser = ReadyParser();
  // The name exists in the blob but its value is no CBitmap, so ResourceBitmap throws before
  // LoadImage reaches the line that fills the cache.
  EXPECT_THROW(parser->LoadImage(u"res('ApplicationResources.ApplicationStyle')"), InvalidCastException);
  EXPECT_EQ(parser->ImageCache()->Count(), 0);
}

TEST(StyleImages, MalformedReferencesGiveNil) {
  auto parser = ReadyParser();
  // Each text stops at a different check: "a.b.c" splits into three parts and "ab" into one, where
  // two are needed; "url" is shorter than five characters; "url(x" has no ")"; "img(" is no known
  // prefix; and in "a)bcdef" the last ")" is at index 1, before any argument could start.
  for (const char16_t* reference :
       {u"res('a.b.c')", u"res(ab)", u"url", u"url(x", u"img(x.png)", u"", u"a)bcdef"})
    EXPECT_FALSE(parser->LoadImage(reference)) << CString(reference).ToUtf8();
  EXPECT_FALSE(parser->LoadImage(CString()));
  EXPECT_EQ(parser->ImageCache()->Count(), 0);
}

TEST(StyleImages, AMissingBlobRaisesAsTheResourceManagerDoes) {
  auto parser = ReadyParser();
  // The exception passes through LoadImage uncaught, so callers must expect a throw here and not
  // the nil of a malformed reference.
  EXPECT_EQ(MessageOf([&] { parser->LoadImage(u"res('NoSuchBlob.expand')"); }), "Resource NoSuchBlob not found");
  EXPECT_EQ(parser->ImageCache()->Count(), 0);
}

TEST(StyleImages, TheShortestFileReferenceIsReadAndAMissingFileRaises) {
  auto parser = ReadyParser();
  // "url(x)" is six characters: long enough to be read, so the missing file "x" raises.
  EXPECT_EQ(MessageOf([&] { parser->LoadImage(u"url(x)"); }), "GdiplusFileNotFound");
  EXPECT_EQ(parser->ImageCache()->Count(), 0);
}

TEST(StyleImages, FilesAreOpenedByTheNameAsWrittenAndSharedWithoutCase) {
  testing::TestFolder folder("zelqo-style-images");
  const std::string file = (folder.Path() / "Logo.PNG").string();
  {
    std::vector<uint8_t> png = testing_images::MakePng(2, 1, {0xFF0000FFu, 0xFF00FF00u});
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
  }
  auto parser = ReadyParser();
  Ref<CBitmap> logo = parser->LoadImage(CString(u"url(") + CString(file) + CString(u")"));
  ASSERT_TRUE(logo);
  EXPECT_EQ(logo->Width(), 2);
  // Only "Logo.PNG" was written. Where file names are case-sensitive, opening "logo.png" would
  // fail, so this load succeeds only because the lower-cased key finds the bitmap cached by the
  // first one.
  const std::string lower = (folder.Path() / "logo.png").string();
  EXPECT_EQ(parser->LoadImage(CString(u"url('") + CString(lower) + CString(u"')")).get(), logo.get());
}

TEST(StyleImages, ANewSheetLoadsANewBitmapWhileCallersKeepTheOld) {
  auto parser = ReadyParser();
  Ref<CBitmap> first = parser->LoadImage(u"res('ApplicationResources.collapse')");
  ASSERT_TRUE(first);
  // Initialize replaces the cache object, so the same reference is loaded afresh. Holding the
  // first bitmap also makes the pointer comparison sound, since its address cannot be reused while
  // it lives.
  parser->Initialize(CString(u"tr {color: red;}"));
  EXPECT_EQ(parser->ImageCache()->Count(), 0);
  Ref<CBitmap> second = parser->LoadImage(u"res('ApplicationResources.collapse')");
  ASSERT_TRUE(second);
  EXPECT_NE(second.get(), first.get());
  EXPECT_EQ(first->Width(), second->Width());  // the caller's reference still holds the old one
}

TEST(StyleImages, UnquoteImageArgument) {
  // In "res('A.b') " the last ")" is at index 9, so five characters from index 4 are taken, the
  // quotes go, and the blank after the bracket is never seen.
  const struct {
    const char16_t* reference;
    const char16_t* argument;
  } cases[] = {
      {u"url(a.png)", u"a.png"},
      {u"url('a.png')", u"a.png"},
      {u"url(\"a.png\")", u"a.png"},
      {u"res('A.b') ", u"A.b"},
      {u"url((x))", u"(x)"},  // up to the last ")"
      {u"url()", u""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TCSSStyleParser::UnquoteImageArgument(c.reference), CString(c.argument)) << CString(c.reference).ToUtf8();
}

}  // namespace
}  // namespace zelqo
