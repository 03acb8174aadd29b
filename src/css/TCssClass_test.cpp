#include "css/TCssClass.h"

#include <gtest/gtest.h>

#include <vector>

#include "css/TStyleSelector.h"
#include "framework/system/Exception.h"

namespace zelqo {
namespace {

// The level list as texts, Int32 entries written as plain numbers and texts in <>.
std::vector<std::u16string> Levels(ICssClass& rule) {
  std::vector<std::u16string> levels;
  if (!rule.Level()) return levels;
  for (int32_t i = 0; i < rule.Level()->Count(); ++i) {
    CObject entry = rule.Level()->get_Item(i);
    levels.push_back(entry.GetKind() == System_Int32 ? CString(std::to_string(entry.ToInteger())).ToNativeString()
                                                     : u"<" + entry.ToCString().ToNativeString() + u">");
  }
  return levels;
}

TEST(TCssClass, AttributeFilters) {
  const struct {
    const char16_t* selector;
    const char16_t* name;
    bool filtered;
    int32_t hasChildren, hasParent, isExpanded, isOddRow, isRepeat;
    std::vector<std::u16string> levels;
    const char16_t* taskType;
  } cases[] = {
      {u".expandimage:hover[haschildren='true';isexpanded='false']", u".expandimage:hover", true, 1, -1, 0, -1, -1, {}, nullptr},
      {u"tr[isoddrow=yes]", u"tr", true, -1, -1, -1, -1, -1, {}, nullptr},
      {u"tr[level=0, 1]", u"tr", true, -1, -1, -1, -1, -1, {u"0", u"< 1>"}, nullptr},
      {u"tr[level=odd,1-3]", u"tr", true, -1, -1, -1, -1, -1, {u"<odd>", u"<1-3>"}, nullptr},
      {u"ganttbar[tasktype='criticalpath']", u"ganttbar", true, -1, -1, -1, -1, -1, {}, u"criticalpath"},
      {u"tr[hasparent=\"true\";isrepeat=false]", u"tr", true, -1, 1, -1, -1, 0, {}, nullptr},
      {u"tr[", u"tr", false, -1, -1, -1, -1, -1, {}, nullptr},
      {u"tr", u"tr", false, -1, -1, -1, -1, -1, {}, nullptr},
      // A later condition on the same name replaces the earlier.
      {u"tr[isoddrow=true;isoddrow=false]", u"tr", true, -1, -1, -1, 0, -1, {}, nullptr},
      // Pieces with an empty name or value, or without "=", are no conditions.
      {u"tr[=true;isoddrow=;isoddrow='';isoddrow]", u"tr", false, -1, -1, -1, -1, -1, {}, nullptr},
      // An unknown name still counts as a filter.
      {u"tr[colour=red]", u"tr", true, -1, -1, -1, -1, -1, {}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.selector).ToUtf8());
    auto rule = MakeRef<TCssClass>(c.selector);
    EXPECT_EQ(rule->ClassName().ToNativeString(), c.name);
    EXPECT_EQ(rule->HasAttributes(), c.filtered);
    EXPECT_EQ(rule->HasChildren(), c.hasChildren);
    EXPECT_EQ(rule->HasParent(), c.hasParent);
    EXPECT_EQ(rule->IsExpanded(), c.isExpanded);
    EXPECT_EQ(rule->IsOddRow(), c.isOddRow);
    EXPECT_EQ(rule->IsRepeat(), c.isRepeat);
    EXPECT_EQ(Levels(*rule), c.levels);
    EXPECT_EQ(rule->TaskType().IsNull(), c.taskType == nullptr);
    if (c.taskType) {
      EXPECT_EQ(rule->TaskType().ToNativeString(), c.taskType);
    }
    EXPECT_EQ(rule->CssProperties()->Count(), 0);
  }
}

TEST(TCssClass, ALevelOfDigitsThatDoesNotConvertRaises) {
  EXPECT_THROW(MakeRef<TCssClass>(u"tr[level=1,]"), EConvertError);
  EXPECT_THROW(MakeRef<TCssClass>(u"tr[level=99999999999]"), EConvertError);
}

// An element with the row facts a filter can test.
struct Facts {
  int32_t level = 0;
  bool hasChildren = false, isExpanded = false, isOddRow = false, isRepeat = false;
  const char16_t* taskType = nullptr;
};

bool Matches(const char16_t* selector, const Facts& facts) {
  auto rule = MakeRef<TCssClass>(CString(selector).ToLower());
  auto element = MakeRef<TStyleSelector>(u"tr", CString(), CString(), CString(), CObject());
  element->set_Level(facts.level);
  element->set_HasChildren(facts.hasChildren);
  element->set_IsExpanded(facts.isExpanded);
  element->set_IsOddRow(facts.isOddRow);
  element->set_IsRepeat(facts.isRepeat);
  if (facts.taskType) element->set_TaskType(facts.taskType);
  return rule->Matches(element.get());
}

TEST(TCssClass, MatchesFiltersAgainstElementFacts) {
  const struct {
    const char16_t* selector;
    Facts facts;
    bool matches;
  } cases[] = {
      {u"tr", {.level = 7, .isOddRow = true}, true},
      {u"tr[Level=0]", {.level = 0}, true},
      {u"tr[Level=0]", {.level = 1}, false},
      {u"tr[Level=odd]", {.level = 1}, true},
      {u"tr[Level=odd]", {.level = 3}, true},
      {u"tr[Level=odd]", {.level = 5}, true},
      {u"tr[Level=odd]", {.level = 0}, false},
      {u"tr[Level=odd]", {.level = 2}, false},
      {u"tr[Level=odd]", {.level = -1}, false},
      {u"tr[Level=even]", {.level = 0}, true},
      {u"tr[Level=even]", {.level = 2}, true},
      {u"tr[Level=even]", {.level = 1}, false},
      {u"tr[Level=1-3]", {.level = 1}, true},
      {u"tr[Level=1-3]", {.level = 2}, true},
      {u"tr[Level=1-3]", {.level = 3}, true},
      {u"tr[Level=1-3]", {.level = 0}, false},
      {u"tr[Level=1-3]", {.level = 4}, false},
      // The piece " 1" is a text that never matches.
      {u"tr[Level=0, 1]", {.level = 0}, true},
      {u"tr[Level=0, 1]", {.level = 1}, false},
      {u"tr[Level=5,odd]", {.level = 5}, true},
      {u"tr[Level=big]", {.level = 0}, false},
      {u"tr[HasParent='True']", {.level = 0}, false},
      {u"tr[HasParent='True']", {.level = 1}, true},
      {u"tr[HasParent='True']", {.level = 4}, true},
      {u"tr[HasParent=false]", {.level = 0}, true},
      {u"tr[HasParent=false]", {.level = 2}, false},
      // A condition that sets nothing still lets every element through.
      {u"tr[IsOddRow=yes]", {.isOddRow = true}, true},
      {u"tr[IsOddRow=yes]", {.isOddRow = false}, true},
      {u"tr[IsOddRow='True']", {.isOddRow = false}, false},
      {u"tr[HasChildren='True';IsExpanded='False']", {.hasChildren = true, .isExpanded = false}, true},
      {u"tr[HasChildren='True';IsExpanded='False']", {.hasChildren = true, .isExpanded = true}, false},
      {u"tr[HasChildren='True';IsExpanded='False']", {.hasChildren = false}, false},
      {u"ganttbar[IsRepeat=true]", {.isRepeat = true}, true},
      {u"ganttbar[IsRepeat=true]", {.isRepeat = false}, false},
      {u"ganttbar[TaskType='CriticalPath']", {.taskType = u"criticalpath"}, true},
      {u"ganttbar[TaskType='CriticalPath']", {.taskType = u""}, true},
      {u"ganttbar[TaskType='CriticalPath']", {}, true},
      {u"ganttbar[TaskType='CriticalPath']", {.taskType = u"normal"}, false},
      // No case folding on the element's side: the chart hands the type lower-cased.
      {u"ganttbar[TaskType='CriticalPath']", {.taskType = u"CriticalPath"}, false},
      {u"tr[IsOddRow='True';Level=0]", {.level = 0, .isOddRow = true}, true},
      {u"tr[IsOddRow='True';Level=0]", {.level = 1, .isOddRow = true}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.selector).ToUtf8() + " level " + std::to_string(c.facts.level));
    EXPECT_EQ(Matches(c.selector, c.facts), c.matches);
  }
}

TEST(TCssClass, ALevelRangeWhoseEndsAreNoNumbersRaisesWhenMatched) {
  auto rule = MakeRef<TCssClass>(u"tr[level=a-b]");
  auto element = MakeRef<TStyleSelector>(u"tr", CString(), CString(), CString(), CObject());
  EXPECT_THROW(rule->Matches(element.get()), EConvertError);
  // An earlier entry that matches ends the search before the range is read.
  EXPECT_TRUE(MakeRef<TCssClass>(u"tr[level=0,a-b]")->Matches(element.get()));
}

}  // namespace
}  // namespace zelqo
