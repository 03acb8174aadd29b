// How two versions of a requirement's conditions merge when the requirement's class changed on
// one side or both (the two-client tests of the data modules cover one class through the
// service), and a planner's condition of a property class its class no longer holds.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "projectmodel/Factory.h"
#include "remote/extenders/RequirementConditions.h"
#include "remote/mapping/WireValues.h"

namespace zelqo {
namespace {

// Two classes: A with property classes 11 and 12, B with 21 and 22.
struct Classes {
  Classes() {
    for (int64_t id : {11, 12}) Add(A, id);
    for (int64_t id : {21, 22}) Add(B, id);
  }
  static void Add(const Ref<IS95ResourceClass>& owner, int64_t id) {
    owner->get_PropertyClasses()->Add(CObject(Factory::Instance()->CreateS95PropertyClass(owner, CObject(id))));
  }
  // Conditions of owner (null: a requirement of a resource) by property class ID and value.
  RequirementConditions Of(const Ref<IS95ResourceClass>& owner,
                           std::initializer_list<std::pair<int64_t, const char16_t*>> items) const {
    RequirementConditions conditions{owner, {}};
    for (const auto& [id, value] : items) {
      Ref<IS95PropertyClass> propertyClass = (id / 10 == 1 ? A : B)->get_PropertyClasses()->FindByID(CObject(id));
      conditions.Items.push_back({nullptr, propertyClass, PropertyOperator(PropertyOperator::Equal), CString(value)});
    }
    return conditions;
  }
  // "A: 11=x 12=y".
  std::string Text(const RequirementConditions& conditions) const {
    IS95ResourceClass* owner = conditions.ResourceClass.get();
    std::string text = owner == A.get() ? "A:" : owner == B.get() ? "B:" : "none:";
    for (const RequirementCondition& condition : conditions.Items)
      text += " " + std::to_string(condition.PropertyID()) + "=" + condition.Value.ToUtf8();
    return text;
  }

  Ref<IS95ResourceClass> A = Factory::Instance()->CreateS95ResourceClass(CObject(int64_t{1}));
  Ref<IS95ResourceClass> B = Factory::Instance()->CreateS95ResourceClass(CObject(int64_t{2}));
};

TEST(RequirementConditionsMerge, ConditionsFollowTheirClass) {
  Classes c;
  const RequirementConditions base = c.Of(c.A, {{11, u"1"}, {12, u"2"}});
  const struct {
    const char* name;
    RequirementConditions incoming, local;
    std::string merged;
  } cases[] = {
      {"the planner changed the class", c.Of(c.A, {{11, u"5"}, {12, u"2"}}), c.Of(c.B, {{21, u"x"}}), "B: 21=x"},
      {"the other changed the class", c.Of(c.B, {{21, u"y"}}), c.Of(c.A, {{11, u"9"}, {12, u"2"}}), "B: 21=y"},
      {"the other turned it to a resource", c.Of(nullptr, {}), c.Of(c.A, {{11, u"9"}, {12, u"2"}}), "none:"},
      {"both changed to one class", c.Of(c.B, {{21, u"y"}, {22, u"z"}}), c.Of(c.B, {{21, u"x"}}), "B: 21=x 22=z"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(c.Text(MergedValue(k.incoming, base, k.local)), k.merged);
  }
}

TEST(RequirementConditionsMerge, APlannersConditionOfAPropertyClassTheClassNoLongerHoldsGoes) {
  Classes c;
  const RequirementConditions base = c.Of(c.A, {{11, u"1"}, {12, u"2"}});
  const RequirementConditions local = c.Of(c.A, {{11, u"1"}, {12, u"9"}});
  const RequirementConditions planner = c.Of(c.B, {{21, u"x"}, {22, u"w"}});
  c.A->get_PropertyClasses()->Remove(CObject(c.A->get_PropertyClasses()->FindByID(CObject(int64_t{12}))));
  c.B->get_PropertyClasses()->Remove(CObject(c.B->get_PropertyClasses()->FindByID(CObject(int64_t{22}))));
  EXPECT_EQ(c.Text(MergedValue(c.Of(c.A, {{11, u"5"}}), base, local)), "A: 11=5");
  EXPECT_EQ(c.Text(MergedValue(c.Of(c.A, {{11, u"5"}}), base, planner)), "B: 21=x");
}

// Where the merge keeps the planner's conditions over a change of the other's, the planner is
// told: only when both changed the conditions of one property class (or the class), each to
// others.
TEST(RequirementConditionsMerge, ChangedByBothOnlyWhereBothChangedOnePropertyClassDifferently) {
  Classes c;
  const RequirementConditions base = c.Of(c.A, {{11, u"1"}, {12, u"2"}});
  const struct {
    const char* name;
    RequirementConditions incoming, local;
    bool changedByBoth;
  } cases[] = {
      {"each changed another property class", c.Of(c.A, {{11, u"5"}, {12, u"2"}}), c.Of(c.A, {{11, u"1"}, {12, u"9"}}),
       false},
      {"both changed one the same way", c.Of(c.A, {{11, u"5"}, {12, u"2"}}), c.Of(c.A, {{11, u"5"}, {12, u"2"}}), false},
      {"both changed one differently", c.Of(c.A, {{11, u"5"}, {12, u"2"}}), c.Of(c.A, {{11, u"7"}, {12, u"2"}}), true},
      {"the planner removed one the other changed", c.Of(c.A, {{11, u"5"}, {12, u"2"}}), c.Of(c.A, {{12, u"2"}}), true},
      {"only the planner changed", base, c.Of(c.A, {{11, u"7"}, {12, u"2"}}), false},
      {"the planner changed the class, the other a condition", c.Of(c.A, {{11, u"5"}, {12, u"2"}}),
       c.Of(c.B, {{21, u"x"}}), true},
      {"both changed to one class alike", c.Of(c.B, {{21, u"x"}}), c.Of(c.B, {{21, u"x"}}), false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(ChangedByBothValue(k.incoming, base, k.local), k.changedByBoth);
  }
}

}  // namespace
}  // namespace zelqo
