/*
 * Checks how the style sheet component loads its text or file, when it creates its parser and how
 * it lets go of it. Most tests set a source, ask for the parser and compare the rule names it
 * holds. The order of those two steps matters: a source set before the parser exists waits for
 * get_CssParser, while one set afterwards is loaded at once. File tests write their input into a
 * test folder held by the fixture.
 */
#include "css/TStylesheet.h"

#include <gtest/gtest.h>

#include <fstream>

#include "css/CStyle.h"
#include "css/IStyleParts.h"
#include "css/TCSSStyleParser.h"
#include "drawing/Font.h"
#include "framework/componentmodel/testing/ChangeRecorder.h"
#include "framework/io/TStream.h"
#include "framework/testing/FormStreams.h"
#include "platform/TFiler.h"
#include "service/testing/TestFolder.h"

namespace zelqo {
namespace {

using Log = std::vector<std::string>;

// The rule names the parser holds, in key order.
std::u16string RuleNames(const Ref<ICSSStyleParser>& parser) {
  // The cast is to a reference, so a parser of another class throws std::bad_cast instead of
  // giving a null pointer.
  Ref<ICssClassList> rules = dynamic_cast<TCSSStyleParser&>(*parser).CssClassList();
  std::u16string names;
  for (int32_t i = 0; i < rules->Count(); ++i) names += rules->GetKey(i).ToCString().ToNativeString() + u";";
  return names;
}

class StylesheetFiles : public ::testing::Test {
 protected:
  // Binary mode keeps the bytes as given, without line-end translation, and the view's length lets
  // them include zeros.
  CString Write(const char* name, std::string_view bytes) {
    const std::string path = (Folder.Path() / name).string();
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return CString(path);
  }
  testing::TestFolder Folder{"zelqo-stylesheet"};
};

TEST(Stylesheet, TheTextIsReadWhenTheParserIsFirstAskedFor) {
  TStylesheet sheet(nullptr);
  sheet.set_CssString(u"tr {margin-left: 8pt; font-size: 8pt;}");
  Ref<ICSSStyleParser> parser = sheet.get_CssParser();
  ASSERT_TRUE(parser);
  EXPECT_EQ(parser->get_CssString(), CString(u"tr {margin-left: 8pt; font-size: 8pt;}"));
  EXPECT_EQ(RuleNames(parser), u"tr;");
  EXPECT_EQ(sheet.get_CssParser().get(), parser.get());

  // Points become pixels by 4/3, rounded half up, while a font keeps its points.
  Ref<IStyle> style = MakeRef<CStyle>(parser.get());
  parser->OverrideStyle(style.get(), u"margin-left: 8pt; font-size: 8pt");
  // 8pt times 4/3 is 10.67, which rounds to 11.
  EXPECT_EQ(style->get_Margin()->get_Left(), 11);
  EXPECT_EQ(style->get_Font()->Size(), 8);
  EXPECT_EQ(style->get_Font()->Unit(), GraphicsUnit::Point);
}

TEST(Stylesheet, TextAndFileNameClearEachOther) {
  TStylesheet sheet(nullptr);
  sheet.set_CssString(u"a {color: red;}");
  // No parser yet, so the missing file is not read.
  sheet.set_FileName(u"/nonexistent/sheet.css");
  // Setting the name leaves a null text, not an empty one, and the reverse holds for the name
  // below.
  EXPECT_TRUE(sheet.get_CssString().IsNull());
  sheet.set_CssString(u"b {color: red;}");
  EXPECT_TRUE(sheet.get_FileName().IsNull());
  EXPECT_EQ(RuleNames(sheet.get_CssParser()), u"b;");
}

TEST(Stylesheet, OnlyAChangedValueReloadsTheSameParser) {
  TStylesheet sheet(nullptr);
  Ref<ICSSStyleParser> parser = sheet.get_CssParser();
  ChangeRecorder changes;
  // Attached after the first load, so the log starts with the changes made below.
  changes.ListenToProperties(parser.get());
  sheet.set_CssString(u"a {color: red;}");
  // The same text again returns before the reload, which is why the log holds one entry.
  sheet.set_CssString(u"a {color: red;}");
  EXPECT_EQ(changes.Log(), (Log{"CssString"}));
  EXPECT_EQ(RuleNames(parser), u"a;");

  // An empty text re-initialises the same parser with no rules.
  sheet.set_CssString(CString::Empty());
  EXPECT_EQ(changes.Log(), (Log{"CssString", "CssString"}));
  EXPECT_EQ(sheet.get_CssParser().get(), parser.get());
  EXPECT_EQ(RuleNames(parser), u"");
}

TEST_F(StylesheetFiles, AFileIsReadInTheEncodingItsMarkNames) {
  TStylesheet sheet(nullptr);
  Ref<ICSSStyleParser> parser = sheet.get_CssParser();
  // "ä" in UTF-8, without a mark.
  sheet.set_FileName(Write("utf8.css", "t\xC3\xA4 {color: red;}"));
  EXPECT_EQ(RuleNames(parser), u"tä;");
  // "tö" in UTF-16 little-endian behind its mark.
  sheet.set_FileName(Write("utf16.css", std::string_view("\xFF\xFEt\0\xF6\0 \0{\0}\0", 12)));
  // The length 12 is passed explicitly: two bytes of mark and five characters of two bytes each.
  // Taken as a plain C string, the text would end at the first zero byte, right after the "t".
  EXPECT_EQ(RuleNames(parser), u"tö;");
  EXPECT_TRUE(sheet.get_CssString().IsNull());
}

TEST_F(StylesheetFiles, AMissingFileRaisesAndTheParserKeepsItsRules) {
  TStylesheet sheet(nullptr);
  sheet.set_FileName(Write("sheet.css", "a {color: red;}"));
  Ref<ICSSStyleParser> parser = sheet.get_CssParser();
  EXPECT_EQ(RuleNames(parser), u"a;");
  // The file is read before the parser's Initialize is called, so the error leaves the old rules
  // untouched.
  EXPECT_THROW(sheet.set_FileName(CString((Folder.Path() / "missing.css").string())), EFOpenError);
  EXPECT_EQ(RuleNames(parser), u"a;");
}

TEST(Stylesheet, TheTextIsStoredInTheFormAndReadBack) {
  TStylesheet source(nullptr);
  source.set_CssString(u"a {color: red;}");
  const std::string form = testing_forms::Store(source);
  // A null file name is not written; the text is the one stored property.
  EXPECT_EQ(testing_forms::StoredNames(form), u"CssString_;");

  TStylesheet target(nullptr);
  platform::TReader(form).ReadProperties(target);
  EXPECT_EQ(target.get_CssString(), CString(u"a {color: red;}"));
  // The target had no parser while it was read, so the restored text is loaded here.
  EXPECT_EQ(RuleNames(target.get_CssParser()), u"a;");
}

TEST(Stylesheet, AParserKeptByAControlNoLongerAnswersForTheComponentWhenItGoes) {
  // Made with new so that the test can end the component's life while the parser is still held.
  auto* sheet = new TStylesheet(nullptr);
  Ref<ICSSStyleParser> parser = sheet->get_CssParser();
  {
    // Not counted: the reference must go before the component does.
    Ref<IInterfaceComponentReference> reference = Query<IInterfaceComponentReference>(parser);
    ASSERT_TRUE(reference);
    EXPECT_EQ(reference->GetComponent(), static_cast<TObject*>(sheet));
  }
  delete sheet;
  // The component's destructor cleared the reference, so the parser no longer answers for this
  // interface.
  EXPECT_FALSE(Query<IInterfaceComponentReference>(parser));
}

}  // namespace
}  // namespace zelqo
