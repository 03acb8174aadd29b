/*
 * Pins down the two orders in which a struct's fields can be written. The first tests compare the
 * sorted order computed by StructClass with lists written by hand, and check declaration order and
 * indexes. The last two write real structs into a RecordingSerializer and compare the recorded
 * calls, once with strict order and once without. WireNames turns a class's index list into names,
 * and ByName finds a class among the registered ones.
 */
#include "remote/contract/StructClass.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "remote/contract/ContractRegistration.h"
#include "remote/contract/ZelqoServiceLibrary_Intf.h"
#include "remote/contract/testing/RecordingSerializer.h"

namespace zelqo::contract {
namespace {

// WireOrder holds indexes into Fields, so each one is looked up there to get a readable name for
// the comparison.
std::vector<std::string> WireNames(const StructClass& cls) {
  std::vector<std::string> names;
  for (int field : cls.WireOrder()) names.emplace_back(cls.Fields()[field].Name);
  return names;
}

// Throws for an unknown name, so a misspelt row ends the test instead of being skipped. The
// downcast is unchecked and relies on StructClasses listing StructClass instances only.
const StructClass& ByName(const std::string& name) {
  for (const TROClass* cls : StructClasses())
    if (cls->Name() == name) return static_cast<const StructClass&>(*cls);
  throw std::runtime_error("no struct class " + name);
}

// The wire order of every struct, written out by hand so the computed sort is checked
// against an independent list.
const struct {
  // Must match the name given to the StructClass constructor, since the row is looked up by it.
  const char* Class;
  // Inherited fields are listed among the own ones, not in front of them: in Dependency the own
  // field Lag stands between the inherited Imported and NewID.
  std::vector<std::string> Order;
} WireOrders[] = {
    {"UpdateableObject", {"ContainsData", "Failed", "ID", "Imported", "NewID", "State", "Version"}},
    {"DateTime64", {"Ticks"}},
    {"Timespan", {"Ticks"}},
    {"Calendar",
     {"ContainsData", "Description", "Failed", "ID", "Imported", "NewID", "ParentID", "Rules", "State", "Version"}},
    {"CalendarRule",
     {"ContainsData", "Count", "Description", "Failed", "ID", "Imported", "IsWorking", "NewID", "Occurrences",
      "RangeEnd", "RangeStart", "Start", "State", "Stop", "Version"}},
    {"UOM", {"ContainsData", "DataType", "Description", "Failed", "ID", "Imported", "NewID", "PickList", "State", "Version"}},
    {"ResourceClass",
     {"ContainsData", "Description", "Failed", "ID", "Imported", "NewID", "Properties", "ScheduleAcrossShifts", "State",
      "Version"}},
    {"ResourceClassProperty",
     {"ContainsData", "Description", "Failed", "ID", "Imported", "NewID", "State", "UOMID", "ValuePickList", "Version"}},
    {"Resource",
     {"AllowMultiTasking", "CalendarID", "ClassIDs", "ContainsData", "Description", "Failed", "ID", "Imported", "NewID",
      "PropertyValues", "State", "UserID", "Version"}},
    {"ResourcePropertyValue",
     {"ContainsData", "Failed", "ID", "Imported", "NewID", "PropertyID", "ResourceClassID", "State", "Value", "Version"}},
    {"Project",
     {"AllowPushOutEnd", "AllowPushOutStart", "CalendarID", "ContainsData", "DaysPerMonth", "Dependencies", "Description",
      "EstimatedFinish", "Failed", "HoursPerDay", "HoursPerWeek", "ID", "Imported", "NewID", "ReleaseDate",
      "ResourceRequirements", "ScheduleEngine", "Start", "State", "Status", "Stop", "Tasks", "Version"}},
    {"Task",
     {"ActualStart", "ActualStop", "Comments", "Comments2", "Constraint", "ConstraintDate", "ContainsData", "Description",
      "Duration", "Expanded", "Failed", "ID", "Imported", "Locked", "NewID", "ParentID", "Priority", "Progress",
      "ProjectID", "SortOrder", "Start", "State", "Status", "Stop", "TaskOwner", "TaskType", "Version"}},
    {"Dependency",
     {"ContainsData", "Failed", "ID", "Imported", "Lag", "NewID", "PredecessorID", "ProjectID", "Relation", "State",
      "TaskID", "Version"}},
    {"ResourceRequirement",
     {"ContainsData", "Duration", "Failed", "ID", "Imported", "NewID", "ProjectID", "Properties", "ResourceClassID",
      "ResourceID", "State", "TaskID", "Units", "Version", "WorkRemaining"}},
    {"ResourceRequirementPropertyValue",
     {"ContainsData", "Failed", "ID", "Imported", "NewID", "PropertyID", "PropertyOperator", "State", "Value", "Version"}},
    {"User",
     {"ContainsData", "Email", "Failed", "FirstName", "ID", "Imported", "Initials", "InsideMySpace", "LastName", "NewID",
      "Organization", "State", "Version"}},
    {"Space",
     {"ContainsData", "CreatedBy", "CreatedWhen", "Failed", "ID", "Imported", "IsActive", "IsOwner", "Kind", "Name",
      "NewID", "State", "Version"}},
    {"Share", {"AccessibleBy", "ReadWriteAccess"}},
    {"ServerStatus", {"ActiveSessions", "Cache", "RequestsHandled"}},
    {"ObjectCacheProperties", {"HitPercentage", "MaxSize", "Size"}},
    {"ClientView", {"Projects", "SpaceID"}},
    {"SessionState", {"DefaultSpace", "OK"}},
};

TEST(StructWireOrder, EveryStructTravelsInItsListedOrder) {
  // Equal sizes make a newly registered struct fail here until it gets a row of its own; the loop
  // alone would not notice it, as it visits only the listed classes.
  ASSERT_EQ(std::size(WireOrders), StructClasses().size());
  for (const auto& c : WireOrders) EXPECT_EQ(WireNames(ByName(c.Class)), c.Order) << c.Class;
}

TEST(StructWireOrder, SpotChecks) {
  auto project = WireNames(Project::StaticClass());
  EXPECT_THAT(std::vector<std::string>(project.begin(), project.begin() + 4),
              ::testing::ElementsAre("AllowPushOutEnd", "AllowPushOutStart", "CalendarID", "ContainsData"));
  auto task = WireNames(Task::StaticClass());
  // Gives the position of a name in the wire order. A name that is not found gives the list's
  // size, 27 for Task, so it cannot pass as the smaller side of a comparison below.
  auto at = [&](const char* name) { return std::find(task.begin(), task.end(), name) - task.begin(); };
  // Where one name is the beginning of another, the shorter one comes first.
  EXPECT_LT(at("Comments"), at("Comments2"));
  EXPECT_LT(at("Constraint"), at("ConstraintDate"));
  // The two names first differ at their fourth letter, and 's' sorts before 't'.
  EXPECT_LT(at("ConstraintDate"), at("ContainsData"));
  // The second letters decide: 'D' has code 68 and 'm' has 109.
  EXPECT_LT(at("ID"), at("Imported"));
  auto requirement = WireNames(ResourceRequirement::StaticClass());
  EXPECT_THAT(std::vector<std::string>(requirement.end() - 3, requirement.end()),
              ::testing::ElementsAre("Units", "Version", "WorkRemaining"));
  EXPECT_THAT(WireNames(ObjectCacheProperties::StaticClass()), ::testing::ElementsAre("HitPercentage", "MaxSize", "Size"));
}

TEST(StructWireOrder, FieldsKeepTheirDeclarationOrderWithTheBaseFirst) {
  const StructClass& task = Task::StaticClass();
  // Seven fields come from UpdateableObject and 20 from Task itself, so own fields have the
  // indexes 7 to 26. Duration is the twelfth own field, hence 7 + 11 = 18. Inserting a field in
  // the middle would shift the later indexes, on which accessors with fixed numbers depend.
  ASSERT_EQ(task.Fields().size(), 27u);
  EXPECT_EQ(task.FirstOwnField(), 7);
  EXPECT_EQ(task.Fields()[0].Name, "ID");
  EXPECT_EQ(task.Fields()[7].Name, "ParentID");
  EXPECT_EQ(task.Fields()[26].Name, "TaskType");
  EXPECT_EQ(task.IndexOf("Duration"), 18);
  EXPECT_EQ(task.IndexOf("Nothing"), -1);
}

// In strict order the fields go out level by level in declaration order, and a ChangeClass call
// naming the class precedes each level. Sorting plays no part: State follows ID directly, and
// ContainsData comes third.
TEST(StructWireOrder, StrictOrderWritesTheBaseLevelThenTheOwnFieldsAfterChangeClass) {
  testing_contract::RecordingSerializer recorder(/*strictOrder=*/true);
  MakeRef<Task>()->WriteComplex(recorder);
  std::vector<std::string> expected = {"ChangeClass UpdateableObject", "ID", "State", "ContainsData", "Failed",
                                       "Imported", "NewID", "Version", "ChangeClass Task"};
  // Nested members such as Start and Duration appear as a single entry under their field name;
  // their own Ticks field is not expected in the record.
  for (const char* own : {"ParentID", "ProjectID", "Description", "Comments", "Comments2", "TaskOwner", "Start",
                          "ActualStart", "Stop", "ActualStop", "Progress", "Duration", "Constraint", "ConstraintDate",
                          "Priority", "Status", "Locked", "SortOrder", "Expanded", "TaskType"})
    expected.push_back(own);
  EXPECT_EQ(recorder.Calls(), expected);
}

// Dependency has a base class, so a class change would show up here as an additional entry;
// comparing the whole record with the plain name list rules that out.
TEST(StructWireOrder, WithoutStrictOrderAStructWritesItsWireOrderAndNoClassChange) {
  testing_contract::RecordingSerializer recorder(/*strictOrder=*/false);
  MakeRef<Dependency>()->WriteComplex(recorder);
  EXPECT_EQ(recorder.Calls(), WireNames(Dependency::StaticClass()));
}

}  // namespace
}  // namespace zelqo::contract
