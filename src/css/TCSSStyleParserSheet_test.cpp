/*
 * Feeds whole sheets to Initialize and compares the resulting rules, their keys and the change
 * events. Rules flattens the parser's list into texts so that a case can state its expected
 * outcome in one line. The fixture listens from SetUp on, so changes_ holds one entry for each
 * Initialize call of the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "css/TCSSStyleParser.h"

namespace zelqo {
namespace {

// Every rule as "key: code=value code=value".
std::vector<std::u16string> Rules(TCSSStyleParser& parser) {
  std::vector<std::u16string> rules;
  Ref<ICssClassList> list = parser.CssClassList();
  for (int32_t i = 0; i < list->Count(); ++i) {
    std::u16string text = list->GetKey(i).ToCString().ToNativeString() + u":";
    // The rule is fetched by its key, not its position, so the listing also proves that every key,
    // suffixed ones included, leads back to a rule.
    Ref<ICssPropertyValueList> values = list->get_CssClass(list->GetKey(i).ToCString())->CssProperties();
    for (int32_t j = 0; j < values->Count(); ++j) {
      // A null value prints as "~", which tells a declaration without a value from one with an
      // empty text.
      Ref<ICssPropertyValue> value = values->get_PropertyValue(j);
      text += u" " + CString(std::to_string(value->PropertyID())).ToNativeString() + u"=" +
              (value->Value().IsNull() ? u"~" : value->Value().ToNativeString());
    }
    rules.push_back(text);
  }
  return rules;
}

// Its members are created anew for each test, so neither rules nor recorded events carry over from
// one test to the next.
class SheetReading : public ::testing::Test {
 protected:
  void SetUp() override {
    parser_->get_PropertyChanged()->Add(PropertyChangedEventHandlerProc::Of<&SheetReading::Changed>(this));
  }
  void Changed(TObject* sender, PropertyChangedEventArgs* e) {
    EXPECT_EQ(sender, static_cast<TObject*>(parser_.get()));
    changes_.push_back(e->PropertyName.ToNativeString());
  }

  Ref<TCSSStyleParser> parser_ = MakeRef<TCSSStyleParser>();
  std::vector<std::u16string> changes_;
};

TEST_F(SheetReading, RulesAndTheirDeclarations) {
  // In "color: red; a {}" the declaration comes before any selector and is dropped. "a{color:red}"
  // yields the rule without its declaration, and Initialize still returns true. The bracketed
  // filter is no part of the key, because TCssClass cuts the name at "[".
  const struct {
    const char16_t* sheet;
    std::vector<std::u16string> rules;
  } cases[] = {
      // A declaration between "}" and the next selector joins the rule before it.
      {u"a {color: red;} background-color: blue; b {z-index: 3;}", {u"a: 0=red 1=blue", u"b: 33=3"}},
      {u"tr {color: a;} TR {color: b;} tr {color: c;}", {u"tr: 0=a", u"tr#1: 0=b", u"tr#2: 0=c"}},
      // Names are lower-cased, values keep their case; an unknown name is stored with 109.
      {u"A.Cell {Font-Family: Tahoma; colour: red; width:;}", {u"a.cell: 22=Tahoma 109=red 73=~"}},
      {u"a{color:red}", {u"a:"}},
      {u"<!-- a { color: red; } -->", {u"a: 0=red"}},
      {u"color: red; a {}", {u"a:"}},
      {u"TR[IsOddRow='True';Level=0] {color: red;}", {u"tr: 0=red"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.sheet).ToUtf8());
    EXPECT_TRUE(parser_->Initialize(c.sheet));
    EXPECT_EQ(Rules(*parser_), c.rules);
    EXPECT_EQ(parser_->get_CssString().ToNativeString(), c.sheet);
  }
}

TEST_F(SheetReading, KeysOfOneNameFollowTheCultureOrder) {
  std::u16string sheet;
  // Eleven equal names are the fewest that reach the suffix 10: the first key has no suffix and
  // the rest run from "tr#1" to "tr#10". Keys sort as text, so "tr#10" stands before "tr#2".
  for (int i = 0; i < 11; ++i) sheet += u"tr {} ";
  ASSERT_TRUE(parser_->Initialize(CString(sheet)));
  Ref<ICssClassList> rules = parser_->CssClassList();
  ASSERT_EQ(rules->Count(), 11);
  EXPECT_EQ(rules->GetKey(0).ToCString().ToNativeString(), u"tr");
  EXPECT_EQ(rules->GetKey(1).ToCString().ToNativeString(), u"tr#1");
  EXPECT_EQ(rules->GetKey(2).ToCString().ToNativeString(), u"tr#10");
  EXPECT_EQ(rules->GetKey(3).ToCString().ToNativeString(), u"tr#2");
  EXPECT_EQ(rules->IndexOfKey(CString(u"tr#2")), 3);
  // The suffix belongs to the key alone; the class name stays "tr", so code that matches by name
  // must not use the key.
  EXPECT_EQ(rules->get_CssClass(u"tr#10")->ClassName().ToNativeString(), u"tr");
}

TEST_F(SheetReading, EveryCallReportsTheText) {
  EXPECT_TRUE(parser_->Initialize(u"a {}"));
  // An empty text returns false but is still a new sheet: it discards the rule "a" and raises the
  // event like any other.
  EXPECT_FALSE(parser_->Initialize(u""));
  EXPECT_EQ(parser_->CssClassList()->Count(), 0);
  EXPECT_FALSE(parser_->Initialize(nullptr));
  EXPECT_TRUE(parser_->get_CssString().IsNull());
  EXPECT_EQ(changes_, (std::vector<std::u16string>{u"CssString", u"CssString", u"CssString"}));
}

TEST_F(SheetReading, AFaultKeepsTheRulesBeforeItAndReadsNothingAfter) {
  // The fault comes before the "tr" rule is added, so that rule has no entry at all, and "b" is
  // never reached. The event is still raised once.
  EXPECT_FALSE(parser_->Initialize(u"a {color: red;} tr[Level=1,] {color: blue;} b {color: green;}"));
  EXPECT_EQ(Rules(*parser_), std::vector<std::u16string>{u"a: 0=red"});
  EXPECT_EQ(changes_, std::vector<std::u16string>{u"CssString"});
}

TEST(TCSSStyleParserSheet, NoRulesBeforeTheFirstSheet) {
  auto parser = MakeRef<TCSSStyleParser>();
  // Before the first Initialize the list is null, not empty, so callers must test it before use.
  EXPECT_FALSE(parser->CssClassList());
  EXPECT_TRUE(parser->get_CssString().IsNull());
  EXPECT_TRUE(Query<INotifyPropertyChanged>(parser));
  // Raising without a listener does nothing.
  EXPECT_TRUE(parser->Initialize(u"a {}"));
}

}  // namespace
}  // namespace zelqo
