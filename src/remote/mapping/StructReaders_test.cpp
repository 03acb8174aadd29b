// The readers: the version rule, the value conversions as the readers apply them, and the
// references they resolve against the loaded master data.
#include <gtest/gtest.h>

#include "framework/system/CException.h"
#include "projectmodel/Factory.h"
#include "projectmodel/TTask.h"
#include "remote/extenders/ExtenderInterfaces.h"
#include "remote/mapping/StructReaders.h"
#include "remote/mapping/testing/MasterDataFixture.h"

namespace zelqo {
namespace {

using testing::MasterDataFixture;

// Test code sets and checks versions through IVersionedObject, which is queried from whatever
// interface the caller holds.
Ref<IVersionedObject> Versioned(const Ref<IInterface>& object) { return Query<IVersionedObject>(object); }

// Builds a struct that carries data, since without ContainsData the reader would take the version
// alone. A parentID of 0 stands for no parent. The description follows from the ID, so WireTask(3,
// 2) reads "Task 3" and shows which struct ended up in which task.
Ref<contract::Task> WireTask(int64_t id, int64_t parentID = 0) {
  Ref<contract::Task> wire = MakeRef<contract::Task>();
  wire->set_ID(id);
  wire->set_ParentID(parentID);
  wire->set_ContainsData(true);
  wire->set_Description(CString::Format(u"Task {0}", CObject(id)));
  return wire;
}

TEST(VersionRule, AppliesAStructOnlyWhenItIsNotOlderAndCopiesOnlyWithData) {
  // Each row meets a task at version 5. An equal version still applies, 4 changes nothing, and 6
  // without data raises the version to 6 while the fields stay local. Taken as unsigned, -1 would
  // be the largest number and would wrongly win.
  const struct {
    int64_t wireVersion;
    bool containsData;
    bool fieldsApplied;
    int64_t versionAfter;
  } cases[] = {
      {5, true, true, 5},
      {4, true, false, 5},
      {6, false, false, 6},
      {-1, true, false, 5},  // compared as signed numbers
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wireVersion);
    // A fresh project and task for each row, so that a version raised by one row can't decide the
    // next.
    Ref<IProject> project = Factory::Instance()->CreateProject(CObject(int64_t{1}));
    Ref<IExtendedTask> task = Query<IExtendedTask>(Factory::Instance()->CreateTask(CObject(int64_t{7}), project));
    task->set_Description(CString(u"local"));
    task->set_Comments(CString(u"local comment"));
    task->set_Priority(100);
    Versioned(task)->SetVersion(5);
    Ref<contract::Task> wire = WireTask(7);
    wire->set_Version(c.wireVersion);
    wire->set_ContainsData(c.containsData);
    wire->set_Description(CString(u"remote"));
    wire->set_Comments(CString(u"remote comment"));
    wire->set_Priority(900);
    // No owner is set on the struct, so a null application is enough here.
    ReadTask(*wire, task, nullptr);
    // The fields change together or not at all, whatever happens to the version below.
    EXPECT_EQ(task->get_Description().ToUtf8(), c.fieldsApplied ? "remote" : "local");
    EXPECT_EQ(task->get_Comments().ToUtf8(), c.fieldsApplied ? "remote comment" : "local comment");
    EXPECT_EQ(task->get_Priority(), c.fieldsApplied ? 900 : 100);
    EXPECT_EQ(Versioned(task)->GetVersion(), c.versionAfter);
  }
}

// The version rule needs IVersionedObject on the object it fills. Tasks from the factory offer it,
// as the test above relies on; a plain TTask does not, and the read ends in an exception.
TEST(VersionRule, AnObjectWithoutAVersionCannotBeRead) {
  Ref<IProject> project = Factory::Instance()->CreateProject(CObject(int64_t{1}));
  Ref<ITask> plain = MakeRef<TTask>(CObject(int64_t{7}), project.get());  // not from the factory
  // The temporary Ref made by WireTask lives until the whole call expression ends, so the
  // reference passed to the reader stays valid.
  EXPECT_THROW(ReadTask(*WireTask(7), plain, nullptr), InvalidCastException);
}

// The two text fields treat an empty string differently: the description comes back as a null
// string, the comments as a string of length 0. Code that tests either with IsNull depends on
// this.
TEST(ReadTask, EmptyDescriptionIsNullButEmptyCommentsStayEmpty) {
  Ref<IProject> project = Factory::Instance()->CreateProject(CObject(int64_t{1}));
  Ref<IExtendedTask> task = Query<IExtendedTask>(Factory::Instance()->CreateTask(CObject(int64_t{7}), project));
  Ref<contract::Task> wire = WireTask(7);
  wire->set_Description(CString(u""));
  wire->set_Comments(CString(u""));
  ReadTask(*wire, task, nullptr);
  EXPECT_TRUE(task->get_Description().IsNull());
  EXPECT_FALSE(task->get_Comments().IsNull());
  EXPECT_EQ(task->get_Comments().GetLength(), 0);
}

TEST(ReadTask, AnOwnerIsLookedUpAndAnAbsentDateIsTheEmptyDate) {
  MasterDataFixture master;
  Ref<IProject> project = Factory::Instance()->CreateProject(CObject(int64_t{1}));
  Ref<IExtendedTask> task = Query<IExtendedTask>(Factory::Instance()->CreateTask(CObject(int64_t{7}), project));
  // Set beforehand so that 0 ticks after the read prove the absent date overwrote it.
  task->set_ConstraintDate(CDateTime::Create(2026, 1, 1));
  Ref<contract::Task> wire = WireTask(7);
  wire->set_TaskOwner(1);
  ReadTask(*wire, task, master.Application);
  // Both sides are brought to IResource first, because pointers to different interfaces of one
  // object need not be equal.
  EXPECT_EQ(task->get_Owner().get(), Query<IResource>(master.Resource).get());
  EXPECT_EQ(task->get_ConstraintDate().Ticks(), 0);
  // The same struct is read a second time. Its version has not changed, and an equal version
  // applies, so the failed lookup replaces the owner found before with none.
  wire->set_TaskOwner(99);  // not loaded
  ReadTask(*wire, task, master.Application);
  EXPECT_FALSE(task->get_Owner());
}

TEST(ReadTask, TicksAfterTheLastDayRaiseTheFrameworksError) {
  Ref<IProject> project = Factory::Instance()->CreateProject(CObject(int64_t{1}));
  Ref<ITask> task = Factory::Instance()->CreateTask(CObject(int64_t{7}), project);
  Ref<contract::Task> wire = WireTask(7);
  // MaxTicks is the last value a date can hold, so one more is the smallest one out of range. The
  // reader does not clamp it; the exception reaches the caller.
  wire->get_Start()->set_Ticks(CDateTime::MaxTicks + 1);
  EXPECT_THROW(ReadTask(*wire, task, nullptr), ArgumentOutOfRangeException);
}

TEST(ReadProject, ACalendarIDOfZeroKeepsTheProjectsCalendarAndTheIDIsTakenOnlyWhenThereIsNone) {
  MasterDataFixture master;
  // This calendar is not added to the application's list, so a project that still has it
  // afterwards kept it and did not look it up.
  Ref<ICalendar> own = Factory::Instance()->CreateCalendar(CObject(int64_t{2}));
  // A wire calendar ID has three outcomes: 0 keeps the project's own, a loaded ID replaces it, and
  // an unknown one leaves none. The wire ID is 40 in each row; it is taken where localID is empty,
  // while -3 stays. The raw calendar pointers are kept alive by own and master.
  const struct {
    const char* name;
    CObject localID;
    int64_t calendarID;
    ICalendar* expectedCalendar;
    int64_t expectedID;
  } cases[] = {
      {"calendar 0 keeps", CObject(), 0, own.get(), 40},
      {"calendar 1 is looked up", CObject(), 1, master.Calendar.get(), 40},
      {"calendar 99 is none", CObject(), 99, nullptr, 40},
      {"an inserted project keeps its final ID", CObject(int64_t{-3}), 0, own.get(), -3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<IProject> project = Factory::Instance()->CreateProject(c.localID);
    project->set_Calendar(own);
    Ref<contract::Project> wire = MakeRef<contract::Project>();
    wire->set_ID(40);
    wire->set_ContainsData(true);
    wire->set_CalendarID(c.calendarID);
    ReadProject(*wire, project, master.Application);
    EXPECT_EQ(project->get_Calendar().get(), c.expectedCalendar);
    EXPECT_EQ(project->get_ID().ToInt64(), c.expectedID);
  }
}

// Task 3 names parent 2, which the project does not hold yet when the list is read in order.
// Placing each task at once would therefore find no parent for it.
TEST(ReadProject, ATaskListedBeforeItsParentEndsUnderIt) {
  Ref<IProject> project = Factory::Instance()->CreateProject(CObject(int64_t{1}));
  Ref<contract::Project> wire = MakeRef<contract::Project>();
  wire->set_ID(1);
  wire->set_ContainsData(true);
  wire->get_Tasks()->Add(WireTask(3, 2));  // child first
  wire->get_Tasks()->Add(WireTask(2));
  wire->get_Tasks()->Add(WireTask(4));
  ReadProject(*wire, project, nullptr);
  Ref<ITask> child = project->Lookup(CObject(int64_t{3}));
  Ref<ITask> parent = project->Lookup(CObject(int64_t{2}));
  // These assertions end the test before a null task or parent is dereferenced below.
  ASSERT_TRUE(child);
  ASSERT_TRUE(parent);
  ASSERT_TRUE(child->GetParent());
  EXPECT_EQ(child->GetParent()->get_ID().ToInt64(), 2);
  EXPECT_FALSE(parent->GetParent());
  // A parent ID of 0 puts the task at the top level.
  EXPECT_EQ(project->Lookup(CObject(int64_t{4}))->GetParent(), nullptr);
  EXPECT_EQ(child->get_Description().ToUtf8(), "Task 3");
}

TEST(ReadResource, ACalendarIDOfZeroDropsTheCalendarAndUnknownClassesAreSkipped) {
  MasterDataFixture master;
  Ref<IS95Resource> resource =
      Query<IS95Resource>(Factory::Instance()->CreateResource(CObject(int64_t{5})));
  // Given a calendar first, so that its loss is visible. For a resource 0 means none, whereas for
  // a project it means keep.
  resource->set_Calendar(master.Calendar);
  Ref<contract::Resource> wire = MakeRef<contract::Resource>();
  wire->set_ID(5);
  wire->set_ContainsData(true);
  wire->set_CalendarID(0);
  wire->get_ClassIDs()->Add(1);
  wire->get_ClassIDs()->Add(99);  // not loaded
  // A property class is found within its resource class, so a value needs both IDs: class 1, then
  // property 12, which is Width.
  Ref<contract::ResourcePropertyValue> value = wire->get_PropertyValues()->Add();
  value->set_ResourceClassID(1);
  value->set_PropertyID(12);
  value->set_Value(CString(u"wide"));
  // Here the class is found but the property is not, and only this value is left out; the one
  // before it stays.
  Ref<contract::ResourcePropertyValue> unknown = wire->get_PropertyValues()->Add();
  unknown->set_ResourceClassID(1);
  unknown->set_PropertyID(99);  // no such property class
  ReadResource(*wire, resource, master.Application);
  EXPECT_FALSE(resource->get_Calendar());
  ASSERT_EQ(resource->get_ResourceClasses()->Count(), 1);
  EXPECT_EQ(resource->get_ResourceClasses()->get_Item_class(0).get(), master.Class.get());
  ASSERT_EQ(resource->get_Properties()->Count(), 1);
  EXPECT_EQ(resource->get_Properties()->get_Item_value(0)->get_PropertyClass().get(), master.Width.get());
  EXPECT_EQ(resource->get_Properties()->get_Item_value(0)->get_Value().ToCString().ToUtf8(), "wide");
}

// A condition needs the requirement's class and one of its property classes, as a resource's
// value does: one that names another is met by no resource.
TEST(ReadResourceRequirement, WithoutAClassOrItsPropertyClassAConditionIsDropped) {
  MasterDataFixture master;
  // Property 11 is in each row. Class 1 knows 11 and 12, which gives 2 conditions, but not 99,
  // which leaves 1. With class 0 or 99 there is nowhere to look, so even 11 and 12 are dropped.
  const struct {
    int64_t classID;
    int64_t secondProperty;
    int conditions;
  } cases[] = {{1, 12, 2}, {1, 99, 1}, {0, 12, 0}, {99, 12, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.classID);
    SCOPED_TRACE(c.secondProperty);
    // The requirement starts out with the fixture's class. If a read with class 0 or 99 kept it,
    // 11 and 12 would both be found and the count would be 2 instead of 0.
    Ref<IS95ResourceRequirementByClass> requirement = Query<IS95ResourceRequirementByClass>(
        Factory::Instance()->CreateS95ResourceRequirement(CObject(int64_t{8}), CObject(int64_t{7}), master.Class,
                                                          nullptr));
    Ref<contract::ResourceRequirement> wire = MakeRef<contract::ResourceRequirement>();
    wire->set_ID(8);
    wire->set_ContainsData(true);
    wire->set_ResourceClassID(c.classID);
    wire->set_Units(1.5);
    // Both elements must have the same type for the braced list to be iterated, hence int64_t{11}
    // and not a plain 11.
    for (int64_t property : {int64_t{11}, c.secondProperty}) {
      Ref<contract::ResourceRequirementPropertyValue> value = wire->get_Properties()->Add();
      value->set_PropertyID(property);
      value->set_PropertyOperator(3);
      value->set_Value(CString(u"10"));
    }
    ReadResourceRequirement(*wire, requirement, master.Application);
    EXPECT_EQ(requirement->get_RequirementProperties()->Count(), c.conditions);
    // Dropped conditions don't stop the other fields from being copied.
    EXPECT_EQ(requirement->get_Units(), 1.5);
    if (c.conditions > 0) {
      Ref<IS95ResourceRequirementProperty> first = requirement->get_RequirementProperties()->get_Item_property(0);
      EXPECT_EQ(first->get_PropertyClass().get(), master.Length.get());
      EXPECT_EQ(first->get_PropertyOperator().Value, PropertyOperator::GreaterOrEqual);
    }
  }
}

// The second read has an equal version and so applies again. It must replace the property classes;
// appending would leave 4 instead of 2.
TEST(ReadResourceClass, ReadingTwiceLeavesEachPropertyClassOnce) {
  MasterDataFixture master;
  Ref<IS95ResourceClass> resourceClass = Factory::Instance()->CreateS95ResourceClass(CObject(int64_t{3}));
  Ref<contract::ResourceClass> wire = MakeRef<contract::ResourceClass>();
  wire->set_ID(3);
  wire->set_ContainsData(true);
  Ref<contract::ResourceClassProperty> property = wire->get_Properties()->Add();
  property->set_ID(31);
  property->set_UOMID(1);
  // This property gets no unit ID and so must end without a unit of measure, unlike the one above.
  wire->get_Properties()->Add()->set_ID(32);
  ReadResourceClass(*wire, resourceClass, master.Application);
  ReadResourceClass(*wire, resourceClass, master.Application);
  Ref<IS95PropertyClassList> properties = resourceClass->get_PropertyClasses();
  ASSERT_EQ(properties->Count(), 2);
  EXPECT_EQ(properties->get_Item_class(0)->get_ID().ToInt64(), 31);
  EXPECT_EQ(properties->get_Item_class(0)->get_UnitOfMeasure().get(), master.Unit.get());
  // No description was put on the struct, and the absent text arrives as null.
  EXPECT_TRUE(properties->get_Item_class(0)->get_Description().IsNull());
  EXPECT_EQ(properties->get_Item_class(1)->get_ID().ToInt64(), 32);
  EXPECT_FALSE(properties->get_Item_class(1)->get_UnitOfMeasure());
}

TEST(ReadUnitOfMeasure, TheDataTypeIsTheTTypesOrdinalAndThePickListIsKeptAsItIs) {
  Ref<IExtendedUnitOfMeasure> unit =
      Query<IExtendedUnitOfMeasure>(Factory::Instance()->CreateUnitOfMeasure(CObject(int64_t{4})));
  Ref<contract::UOM> wire = MakeRef<contract::UOM>();
  wire->set_ID(4);
  wire->set_ContainsData(true);
  wire->set_DataType(11);
  // An empty pick list must stay distinct from a null one, unlike a task's description, which
  // turns null when empty.
  wire->set_PickList(CString(u""));
  ReadUnitOfMeasure(*wire, unit);
  EXPECT_EQ(unit->get_DataType().GetInternalType(), System_Double);
  EXPECT_FALSE(unit->get_PickList().IsNull());
}

}  // namespace
}  // namespace zelqo
