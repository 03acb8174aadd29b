// Keeps the program's whole style sheet clean: every later element and class is added to it
// under the rules written at the top of resources/styles/application.css.
#include "css/ApplicationStyleSheet.h"

#include <gtest/gtest.h>

#include "css/TCSSStyleParser.h"
#include "css/TCssClassList.h"

namespace zelqo {
namespace {

class ProgramSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    Parser->SetMulPixelsToPoints(4.0f / 3.0f);
    Read = Parser->Initialize(ApplicationStyleSheetText());
  }

  // Calls check(rule, declaration) for every declaration of every rule.
  template <class Check>
  void ForEachDeclaration(Check check) {
    Ref<ICssClassList> rules = Parser->CssClassList();
    for (int32_t i = 0; i < rules->Count(); ++i) {
      Ref<ICssClass> rule = Query<ICssClass>(rules->GetByIndex(i).ToInterface());
      Ref<ICssPropertyValueList> declarations = rule->CssProperties();
      for (int32_t d = 0; d < declarations->Count(); ++d) check(*rule, *declarations->get_PropertyValue(d));
    }
  }

  Ref<TCSSStyleParser> Parser = MakeRef<TCSSStyleParser>();
  bool Read = false;
};

TEST_F(ProgramSheet, IsTheApplicationSheetThenTheCustomSheet) {
  const CString text = ApplicationStyleSheetText();
  EXPECT_TRUE(Read);
  const int32_t custom = text.IndexOf(CString(u"\r\n/* Customer styles"));
  ASSERT_GT(custom, 0);
  EXPECT_EQ(text.IndexOf(CString(u"/* The application's own style sheet")), 0);
  EXPECT_LT(text.IndexOf(CString(u"control {")), custom);
  EXPECT_GT(text.IndexOf(CString(u"company_image {")), custom);
}

TEST_F(ProgramSheet, EveryDeclarationNamesAKnownProperty) {
  ForEachDeclaration([](ICssClass& rule, ICssPropertyValue& declaration) {
    EXPECT_NE(declaration.PropertyID(), CssPropertyCount)
        << rule.ClassName().ToUtf8() << ": " << declaration.Value().ToUtf8();
  });
}

TEST_F(ProgramSheet, EveryRuleNamesOneElementOrClass) {
  Ref<ICssClassList> rules = Parser->CssClassList();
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
    EXPECT_LT(value.ToLower().IndexOf(CString(u"url(")), 0) << rule.ClassName().ToUtf8();
    const int32_t start = value.ToLower().IndexOf(CString(u"res("));
    if (start < 0) return;
    const int32_t length = value.Substring(start).IndexOf(u')') + 1;
    ASSERT_GT(length, 0) << rule.ClassName().ToUtf8();
    const CString reference = value.Substring(start, length);
    EXPECT_TRUE(Parser->LoadImage(reference)) << reference.ToUtf8();
    ++images;
  });
  EXPECT_GT(images, 0);
}

}  // namespace
}  // namespace zelqo
