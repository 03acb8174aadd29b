// Two clients changing the property conditions of one resource requirement (Check's welder
// asks "Max thickness" = 12 and "Grade" = A) while the planner's module holds unsaved changes of
// them: the push of the other's save keeps the planner's changed conditions on top, per
// property class, and the next save stores the result.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

#include "app/testing/TwoClientsOnOneObject.h"
#include "framework/collections/ICloneable.h"
#include "projectmodel/Factory.h"
#include "projectmodel/S95Interfaces.h"
#include "remote/mapping/WireValues.h"

namespace zelqo {
namespace {

namespace gantt = testing::gantt;
using testing::OtherClient;

// The Direction project's requirement of its task Check, and its class's property classes.
constexpr int64_t CheckRequirement = 420;
// The loaded requirement has conditions for 31 and 32 only, so setting Position adds a condition
// while setting Thickness or Grade changes one.
constexpr int64_t Thickness = 31, Grade = 32, Position = 33;

// The operator number is an index into the table, so the order of the table is what gives each
// number its sign: (31, 3, "12") becomes "31>=12". A number outside 0 to 4 becomes "?", which
// makes the comparison fail visibly instead of reading past the table.
std::string Condition(int64_t propertyID, int32_t op, const std::string& value) {
  static const char* const Operators[] = {"=", ">", "<", ">=", "<="};
  return std::to_string(propertyID) + (op >= 0 && op < 5 ? Operators[op] : "?") + value;
}

// Looks the requirement up anew at each call, because a push or a grid commit can put another
// object in its place or take it away. The result can be null; Shown and the wait for the push
// test for that, the edit helpers below do not.
Ref<IS95ResourceRequirementByClass> CheckOf(TGanttDataModule& module) {
  return Query<IS95ResourceRequirementByClass>(testing::GanttFixture::RequirementOf(module, CheckRequirement));
}

// Check's requirement as the module holds it: its resource class (a resource as its negative
// ID), units and conditions in their order ("30 1: 31=12 32=A"); "" when it holds none.
std::string Shown(TGanttDataModule& module) {
  Ref<IS95ResourceRequirementByClass> check = CheckOf(module);
  if (!check) return "";
  // A class and a single resource share one number, and the sign tells them apart: class 30 gives
  // "30", resource 40 gives "-40". The units are cut to a whole number, so cases need whole units.
  std::string list = std::to_string(check->get_ResourceClass() ? WireIDOf(check->get_ResourceClass())
                                                               : -WireIDOf(check->get_Resource())) +
                     " " + std::to_string(static_cast<int>(check->get_Units())) + ":";
  Ref<IS95ResourceRequirementPropertyList> conditions = check->get_RequirementProperties();
  // The conditions are listed as they come, not sorted, so an expected text also fixes their
  // order.
  for (int32_t i = 0; i < conditions->Count(); ++i) {
    Ref<IS95ResourceRequirementProperty> condition = conditions->get_Item_property(i);
    list += " " + Condition(WireIDOf(condition->get_PropertyClass()), condition->get_PropertyOperator().ToInteger(),
                            condition->get_Value().ToString().ToUtf8());
  }
  return list;
}

// The same as the service stores it.
std::string Stored(OtherClient& other) {
  // Read through the other client, so the text shows what the service holds and not what the
  // planner's module believes it saved.
  Ref<contract::ResourceRequirement> check = other.Requirement(gantt::DirectionProject, CheckRequirement);
  if (!check) return "";
  // On the wire a class ID of 0 means that no class is set, where the module has a null reference.
  // Both functions must write the same text for the same state, since one expected string is
  // compared with both.
  std::string list =
      std::to_string(check->get_ResourceClassID() != 0 ? check->get_ResourceClassID() : -check->get_ResourceID()) +
      " " + std::to_string(static_cast<int>(check->get_Units())) + ":";
  Ref<contract::ResourceRequirementPropertyValueArray> values = check->get_Properties();
  // A missing array counts as no conditions, so the text then ends at the colon.
  for (int32_t i = 0; values && i < values->get_Count(); ++i) {
    Ref<contract::ResourceRequirementPropertyValue> value = values->get_Items(i);
    list += " " + Condition(value->get_PropertyID(), value->get_PropertyOperator(), value->get_Value().ToUtf8());
  }
  return list;
}

// The planner's edits of a condition, as the requirement editor makes them.
void PlannerSets(TGanttDataModule& module, int64_t propertyID, uint8_t op, const char16_t* value) {
  Ref<IS95ResourceRequirementByClass> check = CheckOf(module);
  // The property class is found through the requirement's resource class, so this helper works
  // only while the requirement asks for a class and not for a single resource.
  Ref<IS95PropertyClass> propertyClass = check->get_ResourceClass()->get_PropertyClasses()->FindByID(CObject(propertyID));
  Ref<IS95ResourceRequirementPropertyList> conditions = check->get_RequirementProperties();
  Ref<IS95ResourceRequirementProperty> condition = conditions->FindByPropertyClass(propertyClass);
  // An existing condition is changed and assigned to its own index, so it keeps its place in the
  // order: Thickness set to 10 gives "31=10 32=A", not "32=A 31=10".
  if (condition) {
    condition->set_Value(CObject(CString(value)));
    condition->set_PropertyOperator(PropertyOperator(op));
    conditions->set_Item_property(conditions->IndexOf(CObject(condition)), condition);
    return;
  }
  // A new condition gets its value and operator before it is added, so the list never holds it
  // half filled.
  condition = Factory::Instance()->CreateS95ResourceRequirementProperty(CObject(), propertyClass);
  condition->set_Value(CObject(CString(value)));
  condition->set_PropertyOperator(PropertyOperator(op));
  conditions->Add(CObject(condition));
}
// The property class must have a condition, as the result of the search goes to Remove untested.
void PlannerRemoves(TGanttDataModule& module, int64_t propertyID) {
  Ref<IS95ResourceRequirementByClass> check = CheckOf(module);
  Ref<IS95ResourceRequirementPropertyList> conditions = check->get_RequirementProperties();
  conditions->Remove(CObject(conditions->FindByPropertyClass(
      check->get_ResourceClass()->get_PropertyClasses()->FindByID(CObject(propertyID)))));
}

// The planner's edit of the units in a grid: on a copy, committed in the requirement's place.
void GridSetsUnits(TGanttDataModule& module, double units) {
  Ref<IResourceRequirementList> requirements = module.Project()->get_ResourceRequirements();
  Ref<IS95ResourceRequirementByClass> check = CheckOf(module);
  Ref<IResourceRequirement> copy = Query<IResourceRequirement>(Query<ICloneable>(check)->Clone().ToInterface());
  copy->set_Units(units);
  // The index is that of the original, as the copy is not in the list yet. From here on the
  // pending change belongs to another object than the one that was loaded, and the merge has to
  // work for it too.
  requirements->set_Item(requirements->IndexOf(CObject(check)), CObject(copy));
}

// The other's edits of the requirement's struct.
void OtherSets(contract::ResourceRequirement& check, int64_t propertyID, int32_t op, const char16_t* value) {
  Ref<contract::ResourceRequirementPropertyValueArray> values = check.get_Properties();
  Ref<contract::ResourceRequirementPropertyValue> condition;
  // The search stops at the first match; without one, the condition is appended at the end of the
  // array.
  for (int32_t i = 0; i < values->get_Count() && !condition; ++i)
    if (values->get_Items(i)->get_PropertyID() == propertyID) condition = values->get_Items(i);
  if (!condition) {
    condition = values->Add();
    condition->set_PropertyID(propertyID);
  }
  condition->set_PropertyOperator(op);
  condition->set_Value(CString(value));
}
// Followed by OtherSets for the same property, this moves the condition to the end of the array,
// which one of the cases below uses to change the order.
void OtherRemoves(contract::ResourceRequirement& check, int64_t propertyID) {
  Ref<contract::ResourceRequirementPropertyValueArray> values = check.get_Properties();
  for (int32_t i = 0; i < values->get_Count(); ++i)
    if (values->get_Items(i)->get_PropertyID() == propertyID) values->Delete(i);
}

constexpr uint8_t Equal = PropertyOperator::Equal;
// The same numbers serve both sides: PlannerSets wraps them in a PropertyOperator, OtherSets
// writes them to the wire as they are.
constexpr uint8_t AtLeast = PropertyOperator::GreaterOrEqual;

// One row of the table: both clients' edits and the single text that the module after the push and
// the service after the save must both show.
struct ConditionCase {
  const char* name;
  std::function<void(TGanttDataModule&)> plannerEdits;
  contract::UpdateState otherState;  // the other's save: modified or deleted
  std::function<void(contract::ResourceRequirement&)> otherSaves;
  // Check's requirement in the module after the push, and as stored after the planner's save.
  std::string expected;
};

// GoogleTest finds this overload by argument type and prints the case's name instead of the bytes
// of the struct.
void PrintTo(const ConditionCase& c, std::ostream* out) { *out << c.name; }

// GoogleTest takes only letters, digits and underscores in a test name, so "both change one class"
// becomes "bothchangeoneclass". Names within a suite must still differ once their spaces are gone.
// The cast is needed because isalnum is undefined for negative char values.
std::string CaseName(const ::testing::TestParamInfo<ConditionCase>& info) {
  std::string name;
  for (const char* p = info.param.name; *p; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
  return name;
}

// The plain fixture serves the TEST_F below; the parameterized one derived from it serves the
// table of cases.
class ConditionsOfOneRequirement : public testing::TwoClientsOnOneObject {};

class ConditionsOfTwoClients : public ConditionsOfOneRequirement, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionsOfTwoClients, ThePushKeepsThePlannersConditionsAndTheNextSaveStoresThem) {
  const ConditionCase& c = GetParam();
  Ref<TGanttDataModule> module = Loaded(gantt::DirectionProject);
  ASSERT_EQ(Shown(*module), "30 1: 31=12 32=A");
  // Taken before any edit, so that the wait below can tell the pushed version from the loaded one.
  const int64_t loaded = VersionOf(CheckOf(*module));
  c.plannerEdits(*module);
  ASSERT_TRUE(module->DataChanged());
  // The planner's edit is already pending when the other saves, so the push has to merge into a
  // changed requirement.
  Service->WaitForHeldPoll();
  ASSERT_TRUE(Other->Save(Other->Requirement(gantt::DirectionProject, CheckRequirement), c.otherState, c.otherSaves));

  // A deleted requirement ends the wait as well, and testing for it first keeps VersionOf from
  // being called on null.
  ProcessPushesUntil([&] { return !CheckOf(*module) || VersionOf(CheckOf(*module)) > loaded; });
  EXPECT_EQ(Shown(*module), c.expected);
  module->SaveData();
  // The streamed text is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(Shell.Shell->UpdateErrors.empty()) << Shell.Shell->UpdateErrors.front().front();
  EXPECT_FALSE(module->DataChanged());
  EXPECT_EQ(Stored(*Other), c.expected);
}

// The other deletes the property class "Grade" of the planner's changed condition, then
// changes the requirement: the planner's condition goes with its class (what the service
// still holds of it names a property class no resource has).
TEST_F(ConditionsOfOneRequirement, AConditionOfAPropertyClassTheOtherDeletedGoesWithIt) {
  Ref<TGanttDataModule> module = Loaded(gantt::DirectionProject);
  PlannerSets(*module, Grade, Equal, u"B");
  Service->WaitForHeldPoll();
  // The wait below reads the version from this same object, so it ends only if the push updates
  // the class in place.
  Ref<IS95ResourceClass> welder = CheckOf(*module)->get_ResourceClass();
  const int64_t loadedClass = VersionOf(welder);
  ASSERT_TRUE(Other->Save(Other->ResourceClass(WireIDOf(welder)), contract::UpdateState_Modified,
                          [](contract::ResourceClass& c) {
                            Ref<contract::ResourceClassPropertyArray> properties = c.get_Properties();
                            for (int32_t i = 0; i < properties->get_Count(); ++i)
                              if (properties->get_Items(i)->get_ID() == Grade) properties->Delete(i);
                          }));
  ProcessPushesUntil([&] { return VersionOf(welder) > loadedClass; });
  // Read after the class's push, so the second wait answers to the save of the requirement itself.
  const int64_t loaded = VersionOf(CheckOf(*module));
  ASSERT_TRUE(Other->Save(Other->Requirement(gantt::DirectionProject, CheckRequirement), contract::UpdateState_Modified,
                          [](contract::ResourceRequirement& r) { r.set_Units(3); }));

  ProcessPushesUntil([&] { return VersionOf(CheckOf(*module)) > loaded; });
  // The units come from the other's save, and the pending Grade = B is gone although the other
  // never touched that condition.
  EXPECT_EQ(Shown(*module), "30 3: 31=12");
  module->SaveData();
  EXPECT_TRUE(Shell.Shell->UpdateErrors.empty());
  EXPECT_FALSE(module->DataChanged());
  // Module and service differ here, unlike in the table of cases: the service keeps its old 32=A,
  // and the planner's B never reaches it.
  EXPECT_EQ(Stored(*Other), "30 3: 31=12 32=A");
}

constexpr auto Modified = contract::UpdateState_Modified;
constexpr auto Deleted = contract::UpdateState_Deleted;

// Cases where the requirement as a whole changes: its resource, its existence, or the object that
// stands for it in the list.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConditionsOfTwoClients,
    ::testing::Values(
        ConditionCase{"the other turns it to a resource the planner changes a condition",
                      [](TGanttDataModule& m) { PlannerSets(m, Grade, Equal, u"B"); }, Modified,
                      [](contract::ResourceRequirement& r) {
                        // The class ID has to become 0, because Stored shows the resource only
                        // then. With the class gone the planner's Grade = B has nothing to belong
                        // to, so the result is "-40 1:" without conditions.
                        r.set_ResourceClassID(0);
                        r.set_ResourceID(40);
                        r.get_Properties()->Clear();
                      },
                      "-40 1:"},
        ConditionCase{"the planner removes a condition of what the other deletes",
                      [](TGanttDataModule& m) { PlannerRemoves(m, Grade); }, Deleted,
                      [](contract::ResourceRequirement&) {}, ""},
        ConditionCase{"the planner edits a copy in a grid the other changes a condition",
                      [](TGanttDataModule& m) { GridSetsUnits(m, 2); }, Modified,
                      [](contract::ResourceRequirement& r) { OtherSets(r, Grade, Equal, u"B"); }, "30 2: 31=12 32=B"}),
    CaseName);

// Each property class is merged by itself. Where the planner changed, added or removed a
// condition, the planner's state wins: B against the other's C leaves 32=B, and a removed Grade
// stays away even if the other set it to C. Elsewhere the other's state is taken, removals
// included.
INSTANTIATE_TEST_SUITE_P(
    PerClass, ConditionsOfTwoClients,
    ::testing::Values(
        ConditionCase{"planner changes one class the other another",
                      [](TGanttDataModule& m) { PlannerSets(m, Thickness, Equal, u"10"); }, Modified,
                      [](contract::ResourceRequirement& r) { OtherSets(r, Grade, Equal, u"B"); }, "30 1: 31=10 32=B"},
        ConditionCase{"planner changes an operator the other another class",
                      [](TGanttDataModule& m) { PlannerSets(m, Thickness, AtLeast, u"12"); }, Modified,
                      [](contract::ResourceRequirement& r) { OtherSets(r, Grade, Equal, u"B"); }, "30 1: 31>=12 32=B"},
        ConditionCase{"both change one class",
                      [](TGanttDataModule& m) { PlannerSets(m, Grade, Equal, u"B"); }, Modified,
                      [](contract::ResourceRequirement& r) { OtherSets(r, Grade, Equal, u"C"); }, "30 1: 31=12 32=B"},
        ConditionCase{"planner adds the other changes another class",
                      [](TGanttDataModule& m) { PlannerSets(m, Position, Equal, u"North"); }, Modified,
                      [](contract::ResourceRequirement& r) { OtherSets(r, Thickness, Equal, u"14"); },
                      "30 1: 31=14 32=A 33=North"},
        ConditionCase{"planner removes the other changes another class",
                      [](TGanttDataModule& m) { PlannerRemoves(m, Grade); }, Modified,
                      [](contract::ResourceRequirement& r) { OtherSets(r, Thickness, Equal, u"14"); }, "30 1: 31=14"},
        ConditionCase{"planner removes what the other changes",
                      [](TGanttDataModule& m) { PlannerRemoves(m, Grade); }, Modified,
                      [](contract::ResourceRequirement& r) { OtherSets(r, Grade, Equal, u"C"); }, "30 1: 31=12"},
        ConditionCase{"planner changes what the other removes",
                      [](TGanttDataModule& m) { PlannerSets(m, Grade, Equal, u"B"); }, Modified,
                      [](contract::ResourceRequirement& r) { OtherRemoves(r, Grade); }, "30 1: 31=12 32=B"},
        ConditionCase{"planner changes one class the other removes another",
                      [](TGanttDataModule& m) { PlannerSets(m, Thickness, Equal, u"10"); }, Modified,
                      [](contract::ResourceRequirement& r) { OtherRemoves(r, Grade); }, "30 1: 31=10"},
        ConditionCase{"both add one class",
                      [](TGanttDataModule& m) { PlannerSets(m, Position, Equal, u"North"); }, Modified,
                      [](contract::ResourceRequirement& r) { OtherSets(r, Position, Equal, u"South"); },
                      "30 1: 31=12 32=A 33=North"},
        ConditionCase{"the others order stays and the planners added come after",
                      [](TGanttDataModule& m) { PlannerSets(m, Position, Equal, u"North"); }, Modified,
                      [](contract::ResourceRequirement& r) {
                        // Turns the other's order into 32, 31 with the values unchanged. The merge
                        // keeps that order and puts the planner's new 33 behind it, so the text is
                        // "32=A 31=12 33=North".
                        OtherRemoves(r, Thickness);
                        OtherSets(r, Thickness, Equal, u"12");
                      },
                      "30 1: 32=A 31=12 33=North"},
        ConditionCase{"the other adds the planner changes another class",
                      [](TGanttDataModule& m) { PlannerSets(m, Thickness, Equal, u"10"); }, Modified,
                      [](contract::ResourceRequirement& r) { OtherSets(r, Position, Equal, u"South"); },
                      "30 1: 31=10 32=A 33=South"}),
    CaseName);

}  // namespace
}  // namespace zelqo
