// Every struct kind written from a model object and read back into a fresh one gives the
// same fields: the writers and readers agree on each field and its conversion.
#include <gtest/gtest.h>

#include "data/IDataModel.h"
#include "projectmodel/CalendarRule.h"
#include "projectmodel/Factory.h"
#include "remote/extenders/ExtenderInterfaces.h"
#include "remote/mapping/StructReaders.h"
#include "remote/mapping/StructWriters.h"
#include "remote/mapping/testing/MasterDataFixture.h"

namespace zelqo {
namespace {

using testing::MasterDataFixture;

// Spans are written in whole hours and compared in ticks, so 8 * Hour is an eight-hour day on both
// sides of a check.
constexpr int64_t Hour = CTimeSpan::TicksPerHour;

// Reads the version through IVersionedObject, so one helper serves each kind of model object
// tested here.
int64_t VersionOf(const Ref<IInterface>& object) { return Query<IVersionedObject>(object)->GetVersion(); }
void SetVersion(const Ref<IInterface>& object, int64_t version) {
  Query<IVersionedObject>(object)->SetVersion(version);
}

// What the service does with a struct it sends back: marks it as carrying data.
template <class T>
T& AsAnswer(const Ref<T>& wire) {
  // The writers leave this flag false. Without setting it, a reader would take over the version
  // only and the field checks would fail. The reference returned points into the struct that the
  // caller's Ref owns, so that Ref must outlive its use.
  wire->set_ContainsData(true);
  return *wire;
}

// Gives each test its own master data and a way to place tasks. The tests share one pattern: fill
// a model object, write it, check the IDs on the struct, read it into a fresh object and compare
// the two.
class RoundTrip : public ::testing::Test {
 protected:
  // A destructor's body runs before the members are destroyed, so Master and its application are
  // still whole when the lists are emptied.
  ~RoundTrip() override { Master.Application->Clear(); }

  // The factory creates a task for a project but does not place it; the Add does that. References
  // by ID, such as a dependency's predecessor, are looked up in the project and so need placed
  // tasks.
  Ref<ITask> AddTask(const Ref<IProject>& project, int64_t id, const Ref<ITask>& parent = nullptr) {
    Ref<ITask> task = Factory::Instance()->CreateTask(CObject(id), project);
    // A child goes in with its parent as the key and position 3, a top-level task with an empty
    // key and position 2. The two arguments must be chosen together.
    Query<IDataModel>(project)->Add(CObject(task), parent ? CObject(parent) : CObject(),
                                    InsertPosition(parent ? 3 : 2));
    return task;
  }

  MasterDataFixture Master;
  // A plain pointer to the shared factory, which the fixture does not own.
  Factory* Make = Factory::Instance();
};

TEST_F(RoundTrip, ProjectWithItsExtendedSettings) {
  Ref<IProject> project = Make->CreateProject(CObject(int64_t{40}));
  project->set_Description(CString(u"Plant"));
  project->set_Window(TimeInterval::Create(CDateTime::Create(2026, 1, 5), CDateTime::Create(2026, 6, 30)));
  project->set_ReleaseDate(CDateTime::Create(2026, 1, 2));
  project->set_ScheduleEngine(ScheduleEngine(6));
  project->set_Calendar(Master.Calendar);
  // The two flags get opposite values, so a mix-up of one with the other would show in the copy.
  project->set_AllowPushOutEnd(true);
  project->set_AllowPushOutStart(false);
  // Two flags are combined, so the status has to travel as a whole number and not as a single
  // state.
  project->set_Status(StatusCode(StatusCode::Released | StatusCode::Started));
  // The same project seen through its extended interface; these settings must be written and read
  // along with the basic ones.
  Ref<IExtendedProjectDataModel> settings = Query<IExtendedProjectDataModel>(project);
  settings->set_DaysPerMonth(22);
  settings->set_HoursPerDay(CTimeSpan(8 * Hour));
  settings->set_HoursPerWeek(CTimeSpan(40 * Hour));
  SetVersion(project, 3);

  Ref<contract::Project> wire = WriteProject(project);
  // The calendar travels as its ID, which is 1 in the fixture.
  EXPECT_EQ(wire->get_CalendarID(), 1);
  EXPECT_FALSE(wire->StoredMember("EstimatedFinish"));  // the empty date travels as none
  // WriteProject writes the project's own fields without its tasks. StoredMember is asked because
  // the getter would not tell: on a fresh struct get_Tasks already answers a list that can be
  // added to.
  EXPECT_FALSE(wire->StoredMember("Tasks"));
  EXPECT_FALSE(wire->get_ContainsData());

  // Created without an ID on purpose. The reader takes the wire ID only in that case, so 40 can
  // arrive; a project with an ID of its own would keep it.
  Ref<IProject> copy = Make->CreateProject(CObject());
  ReadProject(AsAnswer(wire), copy, Master.Application);
  EXPECT_EQ(copy->get_ID().ToInt64(), 40);
  EXPECT_EQ(VersionOf(copy), 3);
  EXPECT_EQ(copy->get_Description().ToUtf8(), "Plant");
  EXPECT_EQ(copy->get_Window().Start().Ticks(), project->get_Window().Start().Ticks());
  EXPECT_EQ(copy->get_Window().Stop().Ticks(), project->get_Window().Stop().Ticks());
  EXPECT_EQ(copy->get_ReleaseDate().Ticks(), project->get_ReleaseDate().Ticks());
  // Never set on the original: the empty date is left off the struct and comes back as 0 ticks.
  EXPECT_EQ(copy->get_EstimatedFinish().Ticks(), 0);
  EXPECT_EQ(copy->get_ScheduleEngine().ToInteger(), 6);
  // The same calendar object is expected, not an equal one, since the reader looks the ID up in
  // the application's list.
  EXPECT_EQ(copy->get_Calendar().get(), Master.Calendar.get());
  EXPECT_TRUE(copy->get_AllowPushOutEnd());
  EXPECT_FALSE(copy->get_AllowPushOutStart());
  EXPECT_EQ(copy->get_Status().ToInteger(), StatusCode::Released | StatusCode::Started);
  Ref<IExtendedProjectDataModel> copied = Query<IExtendedProjectDataModel>(copy);
  EXPECT_EQ(copied->get_DaysPerMonth(), 22);
  EXPECT_EQ(copied->get_HoursPerDay().Ticks(), 8 * Hour);
  EXPECT_EQ(copied->get_HoursPerWeek().Ticks(), 40 * Hour);
}

TEST_F(RoundTrip, TaskWithOwnerAndComments) {
  Ref<IProject> project = Make->CreateProject(CObject(int64_t{40}));
  Ref<ITask> parent = AddTask(project, 1);
  // The negative ID must come through with its sign, both on the struct and in the copy's
  // reference to it.
  Ref<IExtendedTask> task = Query<IExtendedTask>(AddTask(project, -2, parent));
  task->set_Description(CString(u"Weld"));
  task->set_Duration(CTimeSpan(16 * Hour));
  // FromInteger and ToInteger are used on both sides, so the check is on the number that travels
  // and not on a name for it.
  task->set_Constraint(Constraint::FromInteger(3));
  task->set_ConstraintDate(CDateTime::Create(2026, 2, 1));
  task->set_Priority(700);
  task->set_Progress(40);
  task->set_Start(CDateTime::Create(2026, 2, 2));
  task->set_ActualStart(CDateTime::Create(2026, 2, 3));
  task->set_Stop(CDateTime::Create(2026, 2, 4));
  task->set_TaskType(TaskType(TaskType::FeedingBuffer));
  task->set_Status(StatusCode(StatusCode::Started));
  task->set_SortOrder(5);
  task->set_Comments(CString(u"first"));
  task->set_Comments2(CString(u"second"));
  // The owner is set as an object but travels as its ID, which is 1 in the fixture.
  task->set_Owner(Master.Resource);
  SetVersion(task, 9);

  Ref<contract::Task> wire = WriteTask(task);
  EXPECT_EQ(wire->get_ID(), -2);
  EXPECT_EQ(wire->get_ProjectID(), 40);
  // The parent ID follows from where AddTask placed the task; the test sets it nowhere else.
  EXPECT_EQ(wire->get_ParentID(), 1);
  EXPECT_EQ(wire->get_TaskOwner(), 1);
  EXPECT_FALSE(wire->get_Locked());
  EXPECT_FALSE(wire->get_Expanded());

  // The copy shares ID -2 with the original in the same project. That is no clash, because it is
  // only created and not added, and ReadTask does not place it either.
  Ref<IExtendedTask> copy = Query<IExtendedTask>(Make->CreateTask(CObject(int64_t{-2}), project));
  ReadTask(AsAnswer(wire), copy, Master.Application);
  EXPECT_EQ(VersionOf(copy), 9);
  EXPECT_EQ(copy->get_Description().ToUtf8(), "Weld");
  EXPECT_EQ(copy->get_Duration().Ticks(), 16 * Hour);
  EXPECT_EQ(copy->get_Constraint().ToInteger(), 3);
  EXPECT_EQ(copy->get_ConstraintDate().Ticks(), task->get_ConstraintDate().Ticks());
  EXPECT_EQ(copy->get_Priority(), 700);
  EXPECT_EQ(copy->get_Progress(), 40);
  EXPECT_EQ(copy->get_Start().Ticks(), task->get_Start().Ticks());
  EXPECT_EQ(copy->get_ActualStart().Ticks(), task->get_ActualStart().Ticks());
  EXPECT_EQ(copy->get_Stop().Ticks(), task->get_Stop().Ticks());
  // The actual stop was never set, so this checks an absent date next to three that are present.
  EXPECT_EQ(copy->get_ActualStop().Ticks(), 0);
  EXPECT_EQ(copy->get_TaskType().ToInteger(), TaskType::FeedingBuffer);
  EXPECT_EQ(copy->get_Status().ToInteger(), StatusCode::Started);
  EXPECT_EQ(copy->get_SortOrder(), 5);
  EXPECT_EQ(copy->get_Comments().ToUtf8(), "first");
  EXPECT_EQ(copy->get_Comments2().ToUtf8(), "second");
  // The reader must find the very resource the application holds, so identity is compared, with
  // both sides as IResource.
  EXPECT_EQ(copy->get_Owner().get(), Query<IResource>(Master.Resource).get());
}

TEST_F(RoundTrip, Dependency) {
  Ref<IProject> project = Make->CreateProject(CObject(int64_t{40}));
  Ref<ITask> first = AddTask(project, 1);
  Ref<ITask> second = AddTask(project, 2);
  // The ends are handed over as task objects, and the struct carries their IDs. The lag of -4
  // hours checks that a negative span keeps its sign.
  Ref<ITaskDependency> dependency = Make->CreateTaskDependency(
      CObject(int64_t{50}), CObject(first), CObject(second), DependencyType::FromInteger(2), CTimeSpan(-4 * Hour));
  SetVersion(dependency, 6);

  Ref<contract::Dependency> wire = WriteDependency(dependency);
  EXPECT_EQ(wire->get_ProjectID(), 40);
  EXPECT_EQ(wire->get_PredecessorID(), 1);
  EXPECT_EQ(wire->get_TaskID(), 2);

  // Only the successor is given. The predecessor, the relation and the lag have to come from the
  // struct.
  Ref<ITaskDependency> copy = Make->CreateTaskDependency(CObject(int64_t{50}), second);
  // No application is passed, as the predecessor is a task: ID 1 is looked up in the project,
  // where AddTask placed it.
  ReadDependency(AsAnswer(wire), copy);
  EXPECT_EQ(VersionOf(copy), 6);
  // Despite their names these getters answer the task itself and not its number, hence the
  // comparison with wrapped tasks.
  EXPECT_EQ(copy->get_PredecessorID(), CObject(first));
  EXPECT_EQ(copy->get_SuccessorID(), CObject(second));
  EXPECT_EQ(copy->get_Relation().ToInteger(), 2);
  EXPECT_EQ(copy->get_Lag().Ticks(), -4 * Hour);
}

TEST_F(RoundTrip, RequirementWithTwoConditions) {
  Ref<IProject> project = Make->CreateProject(CObject(int64_t{40}));
  Ref<ITask> task = AddTask(project, 1);
  Ref<IS95ResourceRequirementByClass> requirement = Query<IS95ResourceRequirementByClass>(
      Make->CreateS95ResourceRequirement(CObject(int64_t{60}), CObject(task), Master.Class, Master.Resource));
  requirement->set_Units(2.5);
  requirement->set_Duration(CTimeSpan(3 * Hour));
  requirement->set_WorkRemaining(CTimeSpan(Hour));
  // One table both fills the requirement and checks the copy, by the same index. The entries
  // differ in property, operator and value, so swapped conditions would be noticed.
  const struct {
    Ref<IS95PropertyClass> propertyClass;
    uint8_t op;
    const char16_t* value;
  } conditions[] = {{Master.Length, PropertyOperator::Greater, u"10"}, {Master.Width, PropertyOperator::Equal, u"A"}};
  for (const auto& c : conditions) {
    Ref<IS95ResourceRequirementProperty> condition =
        Make->CreateS95ResourceRequirementProperty(CObject(), c.propertyClass);
    condition->set_PropertyOperator(PropertyOperator(c.op));
    condition->set_Value(CObject(CString(c.value)));
    requirement->get_RequirementProperties()->Add(CObject(condition));
  }
  SetVersion(requirement, 2);

  Ref<contract::ResourceRequirement> wire = WriteResourceRequirement(requirement);
  // The requirement was created with a task and no project; project 40 is reached through that
  // task.
  EXPECT_EQ(wire->get_ProjectID(), 40);
  EXPECT_EQ(wire->get_TaskID(), 1);
  EXPECT_EQ(wire->get_ResourceID(), 1);
  EXPECT_EQ(wire->get_ResourceClassID(), 1);
  ASSERT_EQ(wire->get_Properties()->get_Count(), 2);
  EXPECT_EQ(wire->get_Properties()->get_Items(0)->get_ID(), 0);  // conditions carry no ID

  // The copy starts without class and resource, so both must come from the struct. The class has
  // to be known before the conditions are read, because their property IDs are looked up in it;
  // otherwise both conditions would be dropped.
  Ref<IS95ResourceRequirementByClass> copy = Query<IS95ResourceRequirementByClass>(
      Make->CreateS95ResourceRequirement(CObject(int64_t{60}), CObject(task), nullptr, nullptr));
  ReadResourceRequirement(AsAnswer(wire), copy, Master.Application);
  EXPECT_EQ(VersionOf(copy), 2);
  EXPECT_EQ(copy->get_Resource().get(), Query<IResource>(Master.Resource).get());
  EXPECT_EQ(copy->get_ResourceClass().get(), Master.Class.get());
  EXPECT_EQ(copy->get_Units(), 2.5);
  EXPECT_EQ(copy->get_Duration().Ticks(), 3 * Hour);
  EXPECT_EQ(copy->get_WorkRemaining().Ticks(), Hour);
  Ref<IS95ResourceRequirementPropertyList> copied = copy->get_RequirementProperties();
  // Stops the test before the loop asks for an item that isn't there.
  ASSERT_EQ(copied->Count(), 2);
  for (int32_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(copied->get_Item_property(i)->get_PropertyClass().get(), conditions[i].propertyClass.get());
    EXPECT_EQ(copied->get_Item_property(i)->get_PropertyOperator().Value, conditions[i].op);
    EXPECT_EQ(copied->get_Item_property(i)->get_Value().ToCString(), CString(conditions[i].value));
  }
}

TEST_F(RoundTrip, CalendarWithParentAndTwoRules) {
  Ref<ICalendar> calendar = Make->CreateCalendar(CObject(int64_t{7}));
  calendar->set_Description(CString(u"Night shift"));
  calendar->set_Parent(Master.Calendar);
  // Two kinds of start share one field: the first encodes a recurring Monday, the second is the
  // plain date 24 December 2026. Both must keep their exact ticks, or the encoded one would lose
  // its meaning.
  const CDateTime starts[] = {TCalendarRule::EncodeRecurringDayOfWeek(DayOfWeek::Monday),
                              CDateTime::Create(2026, 12, 24)};
  for (int i = 0; i < 2; ++i) {
    // The first rule has ID 71 and the second has none, which the struct carries as 0.
    Ref<ICalendarRule> rule = Make->CreateCalendarRule(i == 0 ? CObject(int64_t{71}) : CObject());
    Query<IExtendedCalendarRule>(rule)->set_Description(CString::Format(u"Rule {0}", CObject(i)));
    rule->set_Start(starts[i]);
    rule->set_Stop(starts[i]);
    // The type is decoded from the start, so the two agree in the rule that is written.
    rule->set_RuleType(TCalendarRule::DecodeRuleType(starts[i]));
    rule->set_RangeStart(CDateTime::Create(2026, 1, 1));
    // Count is 1 for the first rule and 2 for the second, and Working is true and then false.
    // Rules read back in the wrong order would fail the loop below.
    rule->set_Count(i + 1);
    rule->set_Occurrences(3);
    rule->set_Working(i == 0);
    calendar->get_Rules()->Add(rule);
  }
  SetVersion(calendar, 4);

  Ref<contract::Calendar> wire = WriteCalendar(calendar);
  // The parent's ID is on the struct even though ReadCalendar leaves the parent alone; whoever
  // places the calendar afterwards needs it.
  EXPECT_EQ(wire->get_ParentID(), 1);
  ASSERT_EQ(wire->get_Rules()->get_Count(), 2);
  EXPECT_EQ(wire->get_Rules()->get_Items(0)->get_ID(), 71);
  EXPECT_EQ(wire->get_Rules()->get_Items(1)->get_ID(), 0);  // a rule without ID

  Ref<ICalendar> copy = Make->CreateCalendar(CObject(int64_t{7}));
  ReadCalendar(AsAnswer(wire), copy);
  EXPECT_EQ(VersionOf(copy), 4);
  EXPECT_EQ(copy->get_Description().ToUtf8(), "Night shift");
  EXPECT_FALSE(copy->get_Parent());  // the load's second pass or the merge sets it
  ASSERT_EQ(copy->get_Rules()->Count(), 2);
  for (int32_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    Ref<ICalendarRule> original = calendar->get_Rules()->get_Item_rule(i);
    Ref<ICalendarRule> rule = copy->get_Rules()->get_Item_rule(i);
    EXPECT_EQ(Query<IExtendedCalendarRule>(rule)->get_Description(),
              Query<IExtendedCalendarRule>(original)->get_Description());
    EXPECT_EQ(rule->get_Start().Ticks(), original->get_Start().Ticks());
    EXPECT_EQ(rule->get_Stop().Ticks(), original->get_Stop().Ticks());
    EXPECT_EQ(rule->get_RuleType(), original->get_RuleType());
    EXPECT_EQ(rule->get_RangeStart().Ticks(), original->get_RangeStart().Ticks());
    // The range has a start but no end, and the open end comes back as the empty date.
    EXPECT_EQ(rule->get_RangeEnd().Ticks(), 0);
    EXPECT_EQ(rule->get_Count(), original->get_Count());
    EXPECT_EQ(rule->get_Occurrences(), 3);
    EXPECT_EQ(rule->get_Working(), original->get_Working());
  }
}

TEST_F(RoundTrip, ResourceWithClassesAndValues) {
  Ref<IS95ResourceClass> other = Make->CreateS95ResourceClass(CObject(int64_t{2}));
  // The reader finds classes by ID in the application's list, so class 2 must be added there.
  // Otherwise it would be passed over and the copy would have one class instead of two.
  Master.Application->get_ResourceClasses()->Add(CObject(other));
  Ref<IExtendedResource> resource = Query<IExtendedResource>(Make->CreateResource(CObject(int64_t{8})));
  resource->set_Description(CString(u"Lathe"));
  resource->set_AllowMultiTasking(true);
  resource->set_UserID(77);
  resource->set_Calendar(Master.Calendar);
  // Class 2 is added ahead of class 1, so the checks on both sides show that the order of the list
  // is kept and not sorted by ID.
  resource->get_ResourceClasses()->Add(CObject(other));
  resource->get_ResourceClasses()->Add(CObject(Master.Class));
  Ref<IS95PropertyValue> value = Make->CreateS95PropertyValue(CObject(), Master.Length);
  value->set_Value(CObject(CString(u"120")));
  resource->get_Properties()->Add(CObject(value));
  SetVersion(resource, 11);

  Ref<contract::Resource> wire = WriteResource(resource);
  ASSERT_EQ(wire->get_ClassIDs()->get_Count(), 2);
  EXPECT_EQ(wire->get_ClassIDs()->get_Items(0), 2);
  // The value names its class as well as its property, since property 11 is looked up within class
  // 1.
  EXPECT_EQ(wire->get_PropertyValues()->get_Items(0)->get_ResourceClassID(), 1);
  EXPECT_EQ(wire->get_PropertyValues()->get_Items(0)->get_PropertyID(), 11);

  // A fresh resource with the same ID but no classes, values or calendar, so what the checks find
  // was brought by the read.
  Ref<IExtendedResource> copy = Query<IExtendedResource>(Make->CreateResource(CObject(int64_t{8})));
  ReadResource(AsAnswer(wire), copy, Master.Application);
  EXPECT_EQ(VersionOf(copy), 11);
  EXPECT_EQ(copy->get_Description().ToUtf8(), "Lathe");
  EXPECT_TRUE(copy->get_AllowMultiTasking());
  EXPECT_EQ(copy->get_UserID(), 77);
  EXPECT_EQ(copy->get_Calendar().get(), Master.Calendar.get());
  ASSERT_EQ(copy->get_ResourceClasses()->Count(), 2);
  EXPECT_EQ(copy->get_ResourceClasses()->get_Item_class(0).get(), other.get());
  EXPECT_EQ(copy->get_ResourceClasses()->get_Item_class(1).get(), Master.Class.get());
  ASSERT_EQ(copy->get_Properties()->Count(), 1);
  EXPECT_EQ(copy->get_Properties()->get_Item_value(0)->get_PropertyClass().get(), Master.Length.get());
  EXPECT_EQ(copy->get_Properties()->get_Item_value(0)->get_Value().ToCString().ToUtf8(), "120");
}

TEST_F(RoundTrip, ResourceClassWithTwoPropertyClassesAndAUnit) {
  Ref<IS95ResourceClass> resourceClass = Make->CreateS95ResourceClass(CObject(int64_t{3}));
  resourceClass->set_Description(CString(u"Welders"));
  resourceClass->set_ScheduleAcrossShifts(ScheduleAcrossShifts(ScheduleAcrossShifts::Deny));
  // Naming the class at creation does not put the property class in its list; the two Add calls
  // below do that.
  Ref<IS95PropertyClass> certified = Make->CreateS95PropertyClass(resourceClass, CObject(int64_t{31}));
  certified->set_Description(CString(u"Certified"));
  certified->set_ValuePickList(CString(u"yes;no"));
  // This one has a unit and no pick list, while the first has a pick list and no unit. Between
  // them, each optional field is tested both present and absent.
  Ref<IS95PropertyClass> reach = Make->CreateS95PropertyClass(resourceClass, CObject(int64_t{32}));
  reach->set_UnitOfMeasure(Master.Unit);
  resourceClass->get_PropertyClasses()->Add(CObject(certified));
  resourceClass->get_PropertyClasses()->Add(CObject(reach));
  SetVersion(resourceClass, 5);

  Ref<contract::ResourceClass> wire = WriteResourceClass(resourceClass);
  // A missing unit is written as 0, which the reader turns back into no unit.
  EXPECT_EQ(wire->get_Properties()->get_Items(0)->get_UOMID(), 0);
  EXPECT_EQ(wire->get_Properties()->get_Items(1)->get_UOMID(), 1);

  Ref<IS95ResourceClass> copy = Make->CreateS95ResourceClass(CObject(int64_t{3}));
  ReadResourceClass(AsAnswer(wire), copy, Master.Application);
  EXPECT_EQ(VersionOf(copy), 5);
  EXPECT_EQ(copy->get_Description().ToUtf8(), "Welders");
  EXPECT_EQ(copy->get_ScheduleAcrossShifts().Value, ScheduleAcrossShifts::Deny);
  ASSERT_EQ(copy->get_PropertyClasses()->Count(), 2);
  Ref<IS95PropertyClass> first = copy->get_PropertyClasses()->get_Item_class(0);
  Ref<IS95PropertyClass> second = copy->get_PropertyClasses()->get_Item_class(1);
  EXPECT_EQ(first->get_ID().ToInt64(), 31);
  EXPECT_EQ(first->get_Description().ToUtf8(), "Certified");
  EXPECT_EQ(first->get_ValuePickList().ToUtf8(), "yes;no");
  EXPECT_FALSE(first->get_UnitOfMeasure());
  // The property classes are made anew for the copy and must refer to it, not to the class they
  // were written from.
  EXPECT_EQ(first->get_ResourceClass().get(), copy.get());
  EXPECT_EQ(second->get_ID().ToInt64(), 32);
  // A pick list that was never set stays null and does not become an empty string on the way.
  EXPECT_TRUE(second->get_ValuePickList().IsNull());
  EXPECT_EQ(second->get_UnitOfMeasure().get(), Master.Unit.get());
}

TEST_F(RoundTrip, UnitOfMeasure) {
  Ref<IExtendedUnitOfMeasure> unit = Query<IExtendedUnitOfMeasure>(Make->CreateUnitOfMeasure(CObject(int64_t{9})));
  unit->set_Description(CString(u"mm"));
  unit->set_PickList(CString(u"10;20"));
  // The type is set as a Type object, travels as a number and must come back as the same internal
  // type.
  unit->set_DataType(Type(System_Double));
  SetVersion(unit, 1);

  Ref<contract::UOM> wire = WriteUnitOfMeasure(unit);
  EXPECT_EQ(wire->get_DataType(), 11);  // System_Double's TTypes ordinal

  Ref<IExtendedUnitOfMeasure> copy = Query<IExtendedUnitOfMeasure>(Make->CreateUnitOfMeasure(CObject(int64_t{9})));
  // A unit refers to nothing else, so its reader needs no application to look things up in.
  ReadUnitOfMeasure(AsAnswer(wire), copy);
  EXPECT_EQ(VersionOf(copy), 1);
  EXPECT_EQ(copy->get_Description().ToUtf8(), "mm");
  EXPECT_EQ(copy->get_PickList().ToUtf8(), "10;20");
  EXPECT_EQ(copy->get_DataType().GetInternalType(), System_Double);
}

}  // namespace
}  // namespace zelqo
