#include "css/TCSSParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelqo {
namespace {

// One token as "<type> token | name | value", "~" for a null text.
std::u16string Describe(const TCSSParser& parser) {
  static constexpr char16_t Types[] = u"PCLM";
  auto text = [](const CString& s) { return s.IsNull() ? std::u16string(u"~") : s.ToNativeString(); };
  return std::u16string(1, Types[parser.CSSTokenType()]) + u" " + text(parser.CSSToken()) + u" | " +
         text(parser.CSSKey()) + u" | " + text(parser.CSSValue());
}

std::vector<std::u16string> Tokens(const char16_t* text) {
  TCSSParser parser;
  std::vector<std::u16string> tokens;
  parser.Initialize(text);
  while (parser.GetNextCSSToken()) tokens.push_back(Describe(parser));
  return tokens;
}

TEST(TCSSParser, TokensOfTexts) {
  const struct {
    const char16_t* text;
    std::vector<std::u16string> tokens;
  } cases[] = {
      // The last character is never a delimiter: the rest is one token, split at its colon.
      {u"a{color:red}", {u"P a | ~ | ~", u"L color:red} | color | red}"}},
      {u"a{color:red;}", {u"P a | ~ | ~", u"C color:red | color | red"}},
      {u"TR[IsOddRow='True';Level=0]{x:1;}",
       {u"P TR[IsOddRow='True';Level=0] | ~ | ~", u"C x:1 | x | 1"}},
      {u"a{/* c */}b{}", {u"P a | ~ | ~", u"M /* c */ | ~ | ~", u"L  | ~ | ~", u"P b | ~ | ~"}},
      {u"/*/ a{}", {u"M /*/ | ~ | ~", u"P a | ~ | ~"}},
      {u"/* head */\na { color: red; }", {u"M /* head */ | ~ | ~", u"P a | ~ | ~", u"C color: red | color | red"}},
      // The text before a comment joins it; the ";" then ends an empty declaration.
      {u"a { color: red /* note */; }", {u"P a | ~ | ~", u"M color: red /* note */ | ~ | ~", u"C  | ~ | ~"}},
      {u"<!-- a { color: red; } -->",
       {u"C  | ~ | ~", u"P a | ~ | ~", u"C color: red | color | red", u"L  | ~ | ~", u"C  | ~ | ~"}},
      {u"color: red; font-size: 8pt", {u"C color: red | color | red", u"L font-size: 8pt | font-size | 8pt"}},
      {u"color: red;;  ", {u"C color: red | color | red", u"C  | ~ | ~"}},
      {u"x", {}},
      {u"   ", {}},
      {u"", {}},
      {u"a{image: url(c:/a.png);}", {u"P a | ~ | ~", u"C image: url(c:/a.png) | image | url(c:/a.png)"}},
      {u"a{font-family: Tahoma;}", {u"P a | ~ | ~", u"C font-family: Tahoma | font-family | Tahoma"}},
      // A name needs text before its colon; a value needs text after it.
      {u"a{:red; color:;}", {u"P a | ~ | ~", u"C :red | ~ | ~", u"C color: | color | ~"}},
      // An open comment runs to the end.
      {u"a{} /* open", {u"P a | ~ | ~", u"L  | ~ | ~", u"M /* ope | ~ | ~"}},
      // A "*" before the comment's "/" does not close it.
      {u"a*/* c */b{}", {u"M a*/* c */ | ~ | ~", u"P b | ~ | ~"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Tokens(c.text), c.tokens) << CString(c.text).ToUtf8();
}

TEST(TCSSParser, InitializeAnswersWhetherThereIsText) {
  TCSSParser parser;
  EXPECT_FALSE(parser.Initialize(nullptr));
  EXPECT_FALSE(parser.GetNextCSSToken());
  EXPECT_FALSE(parser.Initialize(u""));
  EXPECT_TRUE(parser.Initialize(u"a"));
}

TEST(TCSSParser, NoTokenAfterTheRest) {
  TCSSParser parser;
  parser.Initialize(u"a: b");
  ASSERT_TRUE(parser.GetNextCSSToken());
  EXPECT_EQ(parser.CSSTokenType(), TokenType_Last);
  EXPECT_FALSE(parser.GetNextCSSToken());
  EXPECT_FALSE(parser.GetNextCSSToken());
  EXPECT_TRUE(parser.CSSKey().IsNull());
}

}  // namespace
}  // namespace zelqo
