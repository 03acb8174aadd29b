/*
 * Pins down how selector elements and chains are named, ordered, compared, hashed and printed. The
 * Element and Chain helpers build the inputs, and FieldsInOrder supplies one setter per field so
 * that a single loop can check the precedence in CompareTo. Order and Equals are tested apart
 * because they disagree on purpose: an empty text sorts as a value of its own but matches other
 * texts in Equals. Hashes are cached on first use, so the tests finish setting fields before they
 * ask for one, except where the caching itself is tested.
 */
#include "css/TStyleSelector.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "css/testing/SelectorChains.h"
#include "framework/system/Exception.h"

namespace zelqo {
namespace {

using testing_css::Chain;
using testing_css::Element;

// Copies the list into native strings so that a whole result, order included, is checked by one
// comparison.
std::vector<std::u16string> Candidates(const CString& name, const CString& classes) {
  std::vector<std::u16string> names;
  Ref<IList> list = GetCandidateRuleNames(Element(name, classes).get());
  for (int32_t i = 0; i < list->Count(); ++i) names.push_back(list->get_Item(i).ToCString().ToNativeString());
  return names;
}

TEST(StyleSelector, CandidateRuleNames) {
  EXPECT_EQ(Candidates(u"td", u"hierarchy right_align"),
            (std::vector<std::u16string>{u"td", u"td.hierarchy", u".hierarchy", u"td.right_align", u".right_align"}));
  // Names come out in lower case. The two spaces in "A  b" enclose an empty class, which still
  // yields its pair "td." and "." between the pairs for a and b.
  EXPECT_EQ(Candidates(u"TD", u"A  b"),
            (std::vector<std::u16string>{u"td", u"td.a", u".a", u"td.", u".", u"td.b", u".b"}));
  // A null class and an empty one both give the bare element name, with no trailing dot form.
  EXPECT_EQ(Candidates(u"td", CString()), std::vector<std::u16string>{u"td"});
  EXPECT_EQ(Candidates(u"td", u""), std::vector<std::u16string>{u"td"});
  // No element name: only the class forms.
  EXPECT_EQ(Candidates(u"", u"x"), std::vector<std::u16string>{u".x"});
}

// One field set on an element, in the order CompareTo consults them.
using Setter = std::function<void(TStyleSelector&, bool high)>;

// The position in this table is the expected precedence, so a field added to CompareTo needs its
// row at the matching place. The low and high values must sort in that order: 1 before 2, false
// before true, "a" before "b".
const std::vector<std::pair<const char*, Setter>>& FieldsInOrder() {
  static const std::vector<std::pair<const char*, Setter>> fields = {
      {"Level", [](TStyleSelector& e, bool high) { e.set_Level(high ? 2 : 1); }},
      {"IsOddRow", [](TStyleSelector& e, bool high) { e.set_IsOddRow(high); }},
      {"HasChildren", [](TStyleSelector& e, bool high) { e.set_HasChildren(high); }},
      {"IsExpanded", [](TStyleSelector& e, bool high) { e.set_IsExpanded(high); }},
      {"IsRepeat", [](TStyleSelector& e, bool high) { e.set_IsRepeat(high); }},
      {"ClassSelector", [](TStyleSelector& e, bool high) { e.set_ClassSelector(high ? u"b" : u"a"); }},
      {"StyleOverride", [](TStyleSelector& e, bool high) { e.set_StyleOverride(high ? u"b" : u"a"); }},
      {"Attribute", [](TStyleSelector& e, bool high) { e.set_Attribute(high ? u"b" : u"a"); }},
      {"TaskType", [](TStyleSelector& e, bool high) { e.set_TaskType(high ? u"b" : u"a"); }},
  };
  return fields;
}

TEST(StyleSelector, CompareToDecidesByTheFirstDifferingFieldInOrder) {
  const auto& fields = FieldsInOrder();
  // The element name comes before every other field.
  {
    auto low = Element(u"a"), high = Element(u"b");
    // The element named "a" gets the high value of each field and "b" the low one, so a comparison
    // that looked at a field before the name would come out reversed.
    for (const auto& [name, set] : fields) set(*low, true), set(*high, false);
    EXPECT_LT(low->CompareTo(high), 0);
    EXPECT_GT(high->CompareTo(low), 0);
  }
  for (size_t i = 0; i < fields.size(); ++i) {
    SCOPED_TRACE(fields[i].first);
    auto low = Element(u"td"), high = Element(u"td");
    fields[i].second(*low, false);
    fields[i].second(*high, true);
    // Every later field points the other way and must not decide.
    for (size_t j = i + 1; j < fields.size(); ++j) fields[j].second(*low, true), fields[j].second(*high, false);
    // Fields before i were not set and so are equal on both sides. For IsOddRow (i = 1) Level
    // ties, IsOddRow says low, and HasChildren onwards say high; the answer must still be -1.
    EXPECT_EQ(low->CompareTo(high), -1);
    EXPECT_EQ(high->CompareTo(low), 1);
  }
}

TEST(StyleSelector, NullTextsSortFirstAndFalseBeforeTrue) {
  // Three states of the class text: null, empty and "a". Null and empty are distinct in the order,
  // so they also make different cache keys.
  auto none = Element(u"td"), empty = Element(u"td", u""), some = Element(u"td", u"a");
  EXPECT_LT(none->CompareTo(empty), 0);
  EXPECT_LT(empty->CompareTo(some), 0);
  auto withType = Element(u"ganttbar");
  withType->set_TaskType(u"normal");
  EXPECT_LT(Element(u"ganttbar")->CompareTo(withType), 0);
  auto repeated = Element(u"ganttbar");
  repeated->set_IsRepeat(true);
  EXPECT_LT(Element(u"ganttbar")->CompareTo(repeated), 0);
  EXPECT_EQ(Element(u"td", u"a")->CompareTo(Element(u"td", u"a")), 0);
}

// The wildcard works in one direction only. "plain" has an empty class and accepts "x", while
// "classed" asks for "x" and does not find it in an empty text.
TEST(StyleSelector, EqualsLetsAnEmptyTextOfThisElementMatchAnything) {
  auto plain = Element(u"td", u"");
  auto classed = Element(u"td", u"x");
  EXPECT_TRUE(plain->Equals(classed));
  EXPECT_FALSE(classed->Equals(plain));
  // Row facts always count.
  classed->set_Level(1);
  // Level now differs, and the empty class text cannot make up for that.
  EXPECT_FALSE(plain->Equals(classed));
}

TEST(StyleSelector, SourceTakesNoPartInOrderEqualityOrHash) {
  // The two sources differ in type as well as in value, so a comparison that touched them could
  // not come out equal.
  auto a = Element(u"tr", u"x", u"color: red", CObject(int32_t{1}));
  auto b = Element(u"tr", u"x", u"color: red", CObject(CString(u"another row")));
  EXPECT_EQ(a->CompareTo(b), 0);
  EXPECT_TRUE(a->Equals(b));
  EXPECT_TRUE(b->Equals(a));
  EXPECT_EQ(a->GetHashCode(), b->GetHashCode());
  EXPECT_EQ(Chain({a})->GetHashCode(), Chain({b})->GetHashCode());
  EXPECT_EQ(Chain({a})->CompareTo(Chain({b})), 0);
}

TEST(StyleSelector, HashIsKeptAsFirstComputed) {
  auto element = Element(u"tr", u"x");
  element->set_Level(3);
  const int32_t first = element->GetHashCode();
  // ComputeHash works from the present fields and GetHashCode returns the kept value; they agree
  // until a field changes.
  EXPECT_EQ(first, element->ComputeHash());
  element->set_Level(4);
  element->set_IsOddRow(true);
  EXPECT_EQ(element->GetHashCode(), first);
  EXPECT_NE(element->ComputeHash(), first);

  auto chain = Chain({Element(u"control"), Element(u"table")});
  const int32_t chainHash = chain->GetHashCode();
  // The chain's hash is the plain xor of its elements' hashes, which lets a prefix hash be built
  // up one element at a time.
  EXPECT_EQ(chainHash, Element(u"control")->GetHashCode() ^ Element(u"table")->GetHashCode());
  // Adding to the chain does not refresh its kept hash either, so a chain has to be complete
  // before it is first hashed.
  chain->Add(Element(u"tbody"));
  EXPECT_EQ(chain->GetHashCode(), chainHash);
}

TEST(StyleSelector, HashCombinesLevelTextsAndFacts) {
  auto element = Element(u"tr", u"x");
  element->set_Level(2);
  element->set_HasChildren(true);
  element->set_IsRepeat(true);
  // Level 2 enters as 2 << 16 = 131072, HasChildren as 1 and IsRepeat as 8. The fields are set
  // before this call because it fixes the hash.
  EXPECT_EQ(element->GetHashCode(),
            (2 << 16) ^ CString(u"tr").GetHashCode() ^ CString(u"x").GetHashCode() ^ 1 ^ 8);
}

TEST(StyleSelector, TextForms) {
  EXPECT_EQ(Element(u"td", u"hierarchy", u"color: red")->ToString().ToNativeString(), u"td.hierarchy+color: red");
  // The third argument is the attribute and the fourth the style override. The empty class and
  // override add neither "." nor "+" to the text.
  auto withAttribute = MakeRef<TStyleSelector>(u"td", u"", u"a=1", u"", CObject());
  EXPECT_EQ(withAttribute->ToString().ToNativeString(), u"td[a=1]");
  EXPECT_EQ(Element(CString())->ToString().ToNativeString(), u"");
  EXPECT_EQ(Chain({Element(u"control"), Element(u"table")})->ToString().ToNativeString(), u"<control><table>");
  EXPECT_EQ(Chain({})->ToString().ToNativeString(), u"");
}

TEST(StyleSelectorList, ShorterChainsSortFirstThenTheFirstDifferingElement) {
  // "z" would sort after "a", so only the count can put the shorter chain first.
  auto shorter = Chain({Element(u"z")});
  auto longer = Chain({Element(u"a"), Element(u"a")});
  EXPECT_EQ(shorter->CompareTo(longer), -1);
  EXPECT_EQ(longer->CompareTo(shorter), 1);
  auto first = Chain({Element(u"control"), Element(u"tbody")});
  auto second = Chain({Element(u"control"), Element(u"thead")});
  EXPECT_EQ(first->CompareTo(second), -1);
  EXPECT_EQ(first->CompareTo(Chain({Element(u"control"), Element(u"tbody")})), 0);
}

TEST(StyleSelectorList, EqualsComparesElementByElement) {
  auto general = Chain({Element(u"control"), Element(u"td", u"")});
  auto specific = Chain({Element(u"control"), Element(u"td", u"x")});
  EXPECT_TRUE(general->Equals(specific));
  EXPECT_FALSE(specific->Equals(general));
  // An empty class matches other classes, but no element stands in for a missing one: chains of
  // different length are unequal.
  EXPECT_FALSE(general->Equals(Chain({Element(u"control")})));
}

TEST(StyleSelector, ValuesThatAreNoSelectorRaiseInvalidType) {
  auto element = Element(u"td");
  auto chain = Chain({element});
  const std::vector<CObject> others = {CObject(), CObject(int32_t{3}), CObject(CString(u"td"))};
  auto expectInvalidType = [](const std::function<void()>& call) {
    // ADD_FAILURE is reached only when the call returns normally; the message is checked because
    // callers see the same text for elements and chains.
    try {
      call();
      ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
      EXPECT_EQ(e.GetMessage().ToNativeString(), u"Invalid type");
    }
  };
  for (const CObject& other : others) {
    expectInvalidType([&] { element->CompareTo(other); });
    expectInvalidType([&] { element->Equals(other); });
    expectInvalidType([&] { chain->CompareTo(other); });
    expectInvalidType([&] { chain->Equals(other); });
  }
  // A chain is no element, and an element no chain.
  expectInvalidType([&] { element->CompareTo(CObject(chain)); });
  expectInvalidType([&] { chain->Equals(CObject(element)); });
  // A chain holding something that is no element.
  chain->Add(int32_t{1});
  // The list accepted the integer without complaint; the type is checked only when ToString reads
  // the elements.
  expectInvalidType([&] { chain->ToString(); });
}

}  // namespace
}  // namespace zelqo
