#include "css/TCssClass.h"

#include <gtest/gtest.h>

#include <vector>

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

}  // namespace
}  // namespace zelqo
