// Keeps the program's whole style sheet clean: every later element and class is added to it
// under the rules written at the top of resources/styles/application.css.
#include "css/ApplicationStyleSheet.h"

#include <gtest/gtest.h>

#include "css/IStyle.h"
#include "css/IStyleParts.h"
#include "css/TCSSStyleParser.h"
#include "css/TCssClassList.h"
#include "css/TStyleSelector.h"
#include "css/TStyleSelectorList.h"
#include "drawing/Font.h"

namespace zelqo {
namespace {

// The fixture parses the program's real sheet before a test starts. GoogleTest makes a new fixture
// object per test, so a test gets its own parser.
class ProgramSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    Parser->SetMulPixelsToPoints(4.0f / 3.0f);
    // The result is kept rather than asserted here; the first test checks it.
    Read = Parser->Initialize(ApplicationStyleSheetText());
  }

  // Calls check(rule, declaration) for every declaration of every rule.
  template <class Check>
  void ForEachDeclaration(Check check) {
    Ref<ICssClassList> rules = Parser->CssClassList();
    for (int32_t i = 0; i < rules->Count(); ++i) {
      Ref<ICssClass> rule = Query<ICssClass>(rules->GetByIndex(i).ToInterface());
      Ref<ICssPropertyValueList> declarations = rule->CssProperties();
      // The temporary reference returned for the declaration lives until check returns, so a check
      // must not keep the plain reference it is given.
      for (int32_t d = 0; d < declarations->Count(); ++d) check(*rule, *declarations->get_PropertyValue(d));
    }
  }

  // The style of a chain of one element without classes.
  Ref<IStyle> StyleOf(const char16_t* element) {
    auto chain = MakeRef<TStyleSelectorList>();
    chain->Add(MakeRef<TStyleSelector>(CString(element), CString(), CString(), CString(), CObject()));
    return Parser->GetStyle(chain);
  }

  Ref<TCSSStyleParser> Parser = MakeRef<TCSSStyleParser>();
  bool Read = false;
};

// Looks for the opening comments of the two sheets, so rewording either comment in the resources
// breaks this test.
TEST_F(ProgramSheet, IsTheApplicationSheetThenTheCustomSheet) {
  const CString text = ApplicationStyleSheetText();
  EXPECT_TRUE(Read);
  // The search text starts with the line break that joins the sheets, so a missing break fails
  // too.
  const int32_t custom = text.IndexOf(CString(u"\r\n/* Customer styles"));
  ASSERT_GT(custom, 0);
  EXPECT_EQ(text.IndexOf(CString(u"/* The application's own style sheet")), 0);
  EXPECT_LT(text.IndexOf(CString(u"control {")), custom);
  // IndexOf finds the first match, so this also proves that the application's sheet has no such
  // rule of its own.
  EXPECT_GT(text.IndexOf(CString(u"company_image {")), custom);
}

// An id equal to CssPropertyCount marks a name outside the known properties; the message then
// prints the rule and the value.
TEST_F(ProgramSheet, EveryDeclarationNamesAKnownProperty) {
  ForEachDeclaration([](ICssClass& rule, ICssPropertyValue& declaration) {
    EXPECT_NE(declaration.PropertyID(), CssPropertyCount)
        << rule.ClassName().ToUtf8() << ": " << declaration.Value().ToUtf8();
  });
}

// A space would mean a selector with several parts and a comma a group of selectors; neither may
// reach a rule's name.
TEST_F(ProgramSheet, EveryRuleNamesOneElementOrClass) {
  Ref<ICssClassList> rules = Parser->CssClassList();
  // Without this an empty rule list would pass, as the loop would have nothing to check.
  ASSERT_GT(rules->Count(), 0);
  for (int32_t i = 0; i < rules->Count(); ++i) {
    const CString name = Query<ICssClass>(rules->GetByIndex(i).ToInterface())->ClassName();
    EXPECT_LT(name.IndexOf(u' '), 0) << name.ToUtf8();
    EXPECT_LT(name.IndexOf(u','), 0) << name.ToUtf8();
  }
}

TEST_F(ProgramSheet, EveryImageItNamesLoads) {
  int images = 0;
  ForEachDeclaration([&](ICssClass& rule, ICssPropertyValue& declaration) {
    const CString value = declaration.Value();
    // Images must come from resources, so a url( reference fails, whatever its letter case.
    EXPECT_LT(value.ToLower().IndexOf(CString(u"url(")), 0) << rule.ClassName().ToUtf8();
    const int32_t start = value.ToLower().IndexOf(CString(u"res("));
    if (start < 0) return;
    // The length includes the closing bracket: in "res('A.b') x" it stands at index 9, giving 10.
    // With no bracket, -1 + 1 gives 0 and the next check fails.
    const int32_t length = value.Substring(start).IndexOf(u')') + 1;
    // A failed ASSERT leaves just this lambda, so the remaining declarations are still checked.
    ASSERT_GT(length, 0) << rule.ClassName().ToUtf8();
    const CString reference = value.Substring(start, length);
    EXPECT_TRUE(Parser->LoadImage(reference)) << reference.ToUtf8();
    ++images;
  });
  // Guards against a pass in which no reference was found and nothing was loaded.
  EXPECT_GT(images, 0);
}

}  // namespace
}  // namespace zelqo

namespace zelqo {
namespace {

TEST_F(ProgramSheet, TheControlStyleHasTheRulesFontAndColours) {
  Ref<IStyle> control = StyleOf(u"control");
  ASSERT_TRUE(control);
  EXPECT_TRUE(control->get_ClassExists());
  EXPECT_EQ(control->get_Font()->Size(), 11);
  EXPECT_EQ(control->get_Font()->Unit(), GraphicsUnit::Pixel);
  // The expected family is a separate object, so the native families are compared instead.
  EXPECT_EQ(control->get_Font()->GetFontFamily()->GetNativeFamily(),
            MakeRef<CFontFamily>(CString(u"Tahoma"))->GetNativeFamily());
  EXPECT_EQ(static_cast<uint32_t>(control->get_CColor().ToArgb()), 0xFF000000u);
  EXPECT_EQ(static_cast<uint32_t>(control->get_Background()->get_CColor().ToArgb()), 0xFFFFFFFFu);
}

TEST_F(ProgramSheet, AResolvedStyleLoadsItsImageThroughTheSheet) {
  Ref<IStyle> company = StyleOf(u"company_image");
  ASSERT_TRUE(company);
  Ref<CBitmap> image = company->LoadImage();
  ASSERT_TRUE(image);
  // A repeated load must give the very same bitmap, and so must asking the parser directly.
  EXPECT_EQ(company->LoadImage().get(), image.get());
  EXPECT_EQ(Parser->LoadImage(u"res('CustomResources.companyimage')").get(), image.get());
}

}  // namespace
}  // namespace zelqo
