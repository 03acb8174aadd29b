// The ISA-95 application with its resources: drum-buffer-rope resources from the default
// factory, the removal cascades, the class index behind the queries, requirements by class
// and the capable-resource query.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "framework/componentmodel/NestedEventArgs.h"
#include "framework/system/CException.h"
#include "projectmodel/AvailabilityInterfaces.h"
#include "projectmodel/DBRInterfaces.h"
#include "projectmodel/Factory.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/isa95/ResourceRequirementListList.h"
#include "projectmodel/isa95/ResourceClassSelection.h"
#include "framework/reflection/PropertyInfo.h"
#include "projectmodel/isa95/S95ProjectStatistics.h"
#include "projectmodel/isa95/S95ResourceRequirement.h"

namespace zelqo {
namespace {

CObject Id(int64_t id) { return CObject(id); }
using Texts = std::vector<std::u16string>;
CTimeSpan Hours(int64_t h) { return CTimeSpan(h * CTimeSpan::TicksPerHour); }

// Collects the names of changed properties in the order they are reported. Recording starts at
// construction, so a test creates it after its setup writes. It keeps a reference to the source,
// which must support INotifyPropertyChanged.
class NameRecorder {
 public:
  explicit NameRecorder(const Ref<IBaseInterface>& source) : Source_(Query<INotifyPropertyChanged>(source)) {
    Source_->get_PropertyChanged()->Add(PropertyChangedEventHandlerProc::Of<&NameRecorder::Changed>(this));
  }
  // The handler is bound to this recorder, so it has to leave the source's event before the
  // recorder goes; the source may well outlive it.
  ~NameRecorder() {
    Source_->get_PropertyChanged()->Remove(PropertyChangedEventHandlerProc::Of<&NameRecorder::Changed>(this));
  }
  std::vector<std::u16string> Names;

 private:
  void Changed(TObject*, PropertyChangedEventArgs* e) { Names.push_back(e->PropertyName.ToNativeString()); }
  Ref<INotifyPropertyChanged> Source_;
};

// An application with classes Lathe (1) and Mill (2), a property class Length (10) of Lathe,
// and resources A (100, Lathe, length 5), B (101, Lathe, length 20), C (102, Lathe, no length)
// and D (103, Mill).
class ApplicationTest : public ::testing::Test {
 protected:
  // The order matters: AddResource takes a class and uses length, so both must exist before the
  // first resource is added. The four resources are added in ID order, which is the order the
  // queries are expected to return.
  void SetUp() override {
    Factory* f = Factory::Instance();
    app = f->CreateS95Application();
    lathe = AddClass(1, u"Lathe");
    mill = AddClass(2, u"Mill");
    length = f->CreateS95PropertyClass(lathe, Id(10));
    length->set_Description(CString(u"Length"));
    // Naming the class when the property class is created is not relied on to list it there; it is
    // added to the class's own list explicitly.
    lathe->get_PropertyClasses()->Add(CObject(length));
    a = AddResource(100, u"A", lathe, CObject(int32_t{5}));
    b = AddResource(101, u"B", lathe, CObject(int32_t{20}));
    c = AddResource(102, u"C", lathe, CObject());
    d = AddResource(103, u"D", mill, CObject());
  }

  Ref<IS95ResourceClass> AddClass(int64_t id, const char16_t* name) {
    Ref<IS95ResourceClass> cls = Factory::Instance()->CreateS95ResourceClass(Id(id));
    cls->set_Description(CString(name));
    app->get_ResourceClasses()->Add(CObject(cls));
    return cls;
  }

  // A null value leaves the resource without a value for Length.
  Ref<IS95Resource> AddResource(int64_t id, const char16_t* name, const Ref<IS95ResourceClass>& cls,
                                const CObject& lengthValue) {
    // The factory hands out the default resource type, which is queried for its ISA-95 interface
    // because classes and property values are reached through that.
    Ref<IS95Resource> r = Query<IS95Resource>(Factory::Instance()->CreateResource(Id(id)));
    r->set_Description(CString(name));
    r->get_ResourceClasses()->Add(CObject(cls));
    if (!lengthValue.IsNull()) {
      // The value's ID is derived from the resource's, 1000 for A and 1010 for B, so the values of
      // different resources do not share one.
      Ref<IS95PropertyValue> v = Factory::Instance()->CreateS95PropertyValue(Id(id * 10), length);
      v->set_Value(lengthValue);
      r->get_Properties()->Add(CObject(v));
    }
    // Added last, when the class and the value are already in place, so the application sees a
    // finished resource.
    app->get_Resources()->Add(CObject(r));
    return r;
  }

  // A fresh requirement for Lathe without a chosen resource or any conditions; tests add their own
  // through AddCondition.
  Ref<IS95ResourceRequirementByClass> LatheRequirement() {
    return Query<IS95ResourceRequirementByClass>(
        Factory::Instance()->CreateS95ResourceRequirement(Id(500), Id(1), lathe, nullptr));
  }

  // Each condition is on Length and has the same ID, 600. Conditions added by one test therefore
  // differ in operator and value alone.
  void AddCondition(const Ref<IS95ResourceRequirementByClass>& r, uint8_t op, const CObject& value) {
    Ref<IS95ResourceRequirementProperty> p = Factory::Instance()->CreateS95ResourceRequirementProperty(Id(600), length);
    p->set_PropertyOperator(PropertyOperator(op));
    p->set_Value(value);
    r->get_RequirementProperties()->Add(CObject(p));
  }

  // Keeps the list's order and any duplicates, so comparing the result also checks order and that
  // no resource appears twice.
  static std::vector<std::u16string> Names(const Ref<IResourceList>& list) {
    std::vector<std::u16string> names;
    for (int32_t i = 0; i < list->Count(); ++i) names.push_back(list->get_Item_resource(i)->get_Description().ToNativeString());
    return names;
  }

  // These references keep the objects alive after the application lets go of them, so tests can
  // inspect a resource once it has been removed or the application cleared.
  Ref<IS95Application> app;
  Ref<IS95ResourceClass> lathe, mill;
  Ref<IS95PropertyClass> length;
  Ref<IS95Resource> a, b, c, d;
};


// CreateResource is the general factory call, yet its result must answer to both the
// drum-buffer-rope and the ISA-95 interface, because the application's index takes in only
// resources that support the latter.
TEST(DBRResource, TheDefaultResourceIsADrumBufferRopeResourceThatIsNeverACCR) {
  Ref<IResource> r = Factory::Instance()->CreateResource(Id(-1));
  Ref<IDBRResource> dbr = Query<IDBRResource>(r);
  ASSERT_TRUE(dbr);
  EXPECT_EQ(dbr->get_CCRType(), CCRType_Never);
  EXPECT_TRUE(Query<IS95Resource>(r));
}

// Three writes give one notification: Never is already the value, the first Always changes it, and
// the second Always repeats it.
TEST(DBRResource, WritingTheSameCCRTypeNotifiesNothing) {
  Ref<IDBRResource> r = Factory::Instance()->CreateDBRResource(Id(-1));
  NameRecorder changes(r);
  r->set_CCRType(CCRType_Never);
  r->set_CCRType(CCRType_Always);
  r->set_CCRType(CCRType_Always);
  EXPECT_EQ(changes.Names, Texts{u"CCRType"});
}

// Two of the four steps notify: the Add and the RemoveAt. Putting y in the place of x and renaming
// y both reach the resource as Replace, which it keeps to itself. That is why the application's
// index listens to the class list and not to the resource.
TEST(S95Resource, AddingOrRemovingAClassNotifiesAndReplacingDoesNot) {
  Ref<IS95Resource> r = Factory::Instance()->CreateS95Resource(Id(1));
  Ref<IS95ResourceClass> x = Factory::Instance()->CreateS95ResourceClass(Id(2));
  Ref<IS95ResourceClass> y = Factory::Instance()->CreateS95ResourceClass(Id(3));
  NameRecorder changes(r);
  r->get_ResourceClasses()->Add(CObject(x));
  r->get_ResourceClasses()->set_Item_class(0, y);
  y->set_Description(CString(u"renamed"));  // the list forwards it as Replace
  r->get_ResourceClasses()->RemoveAt(0);
  EXPECT_EQ(changes.Names, (Texts{u"ResourceClass", u"ResourceClass"}));
}

// Classes are shared model objects, so the copy must point to the same one. Property values belong
// to their resource, so the copy needs its own object with an equal value, here 7.
TEST(S95Resource, ACloneSharesTheClassesAndCopiesThePropertyValues) {
  Ref<IS95Resource> r = Factory::Instance()->CreateS95Resource(Id(1));
  r->set_Description(CString(u"Press"));
  r->set_AllowMultiTasking(true);
  Ref<IS95ResourceClass> cls = Factory::Instance()->CreateS95ResourceClass(Id(2));
  r->get_ResourceClasses()->Add(CObject(cls));
  Ref<IS95PropertyValue> v = Factory::Instance()->CreateS95PropertyValue(Id(3), nullptr);
  v->set_Value(CObject(int32_t{7}));
  r->get_Properties()->Add(CObject(v));

  Ref<IS95Resource> copy = Query<IS95Resource>(Query<ICloneable>(r)->Clone().ToInterface());
  ASSERT_TRUE(copy);
  EXPECT_NE(copy.get(), r.get());
  EXPECT_EQ(copy->get_Description(), CString(u"Press"));
  EXPECT_TRUE(copy->get_AllowMultiTasking());
  ASSERT_EQ(copy->get_ResourceClasses()->Count(), 1);
  EXPECT_EQ(copy->get_ResourceClasses()->get_Item_class(0).get(), cls.get());
  ASSERT_EQ(copy->get_Properties()->Count(), 1);
  EXPECT_NE(copy->get_Properties()->get_Item_value(0).get(), v.get());
  EXPECT_EQ(copy->get_Properties()->get_Item_value(0)->get_Value(), CObject(int32_t{7}));
}

// The removal looks up A, B and C as members of class 1 and takes Lathe out of their lists. B also
// has Extra, so it goes from two classes to one, while D is not touched.
TEST_F(ApplicationTest, RemovingAClassRemovesItFromEveryResource) {
  Ref<IS95ResourceClass> extra = AddClass(3, u"Extra");
  b->get_ResourceClasses()->Add(CObject(extra));
  app->get_ResourceClasses()->Remove(CObject(lathe));
  for (const auto& r : {a, b, c}) EXPECT_EQ(r->get_ResourceClasses()->IndexOf(CObject(lathe)), -1);
  EXPECT_EQ(b->get_ResourceClasses()->Count(), 1);  // Extra stays
  EXPECT_EQ(d->get_ResourceClasses()->Count(), 1);  // Mill stays
  // The cascade itself queried the index while the three were still members, so an empty answer
  // here also shows that their removals dropped it.
  EXPECT_TRUE(Names(app->ResourcesPerClass(lathe)).empty());
}

// Clear reports Reset, for which no cascade runs. The query still finds A, B and C because
// membership is read from the resources' own class lists, not from the application's list of
// classes.
TEST_F(ApplicationTest, ClearingTheClassListLeavesTheResourcesAlone) {
  app->get_ResourceClasses()->Clear();
  EXPECT_EQ(a->get_ResourceClasses()->Count(), 1);
  EXPECT_EQ(Names(app->ResourcesPerClass(lathe)), (Texts{u"A", u"B", u"C"}));
}

// The event arrives with the action Remove, but as a nested one, and is filtered out for that
// reason. Otherwise the property class's ID 10 would be looked up as though it were a resource
// class's.
TEST_F(ApplicationTest, RemovingAPropertyClassInsideAClassRemovesNoClassFromResources) {
  lathe->get_PropertyClasses()->Remove(CObject(length));  // reaches the application nested
  EXPECT_EQ(a->get_ResourceClasses()->Count(), 1);
}

// Both units have ID 7, so a match by ID would clear Length and Width alike. The match is by
// object, so Length loses its unit and Width keeps the twin.
TEST_F(ApplicationTest, RemovingAUnitClearsOnlyPropertyClassesHoldingThatObject) {
  Ref<IUnitOfMeasure> mm = Factory::Instance()->CreateUnitOfMeasure(Id(7));
  Ref<IUnitOfMeasure> mmTwin = Factory::Instance()->CreateUnitOfMeasure(Id(7));
  app->get_UnitOfMeasures()->Add(CObject(mm));
  app->get_UnitOfMeasures()->Add(CObject(mmTwin));
  Ref<IS95PropertyClass> width = Factory::Instance()->CreateS95PropertyClass(mill, Id(11));
  mill->get_PropertyClasses()->Add(CObject(width));
  length->set_UnitOfMeasure(mm);
  width->set_UnitOfMeasure(mmTwin);

  // Removal by position settles which of the two units with the same ID goes: the one added first.
  app->get_UnitOfMeasures()->RemoveAt(0);
  EXPECT_EQ(length->get_UnitOfMeasure(), nullptr);
  EXPECT_EQ(width->get_UnitOfMeasure().get(), mmTwin.get());
}

TEST_F(ApplicationTest, ClearEmptiesEveryList) {
  app->Clear();
  EXPECT_EQ(app->get_Resources()->Count(), 0);
  EXPECT_EQ(app->get_ResourceClasses()->Count(), 0);
  EXPECT_EQ(app->get_UnitOfMeasures()->Count(), 0);
  // A is out of the application but still lists Lathe, since a Reset does not start the cascade
  // that would remove it.
  EXPECT_EQ(a->get_ResourceClasses()->Count(), 1);
}

// The first query builds the index. Each change after it must drop the index, or the next query
// would answer with the earlier members.
TEST_F(ApplicationTest, ResourcesPerClassFollowsMembershipChanges) {
  EXPECT_EQ(Names(app->ResourcesPerClass(lathe)), (Texts{u"A", u"B", u"C"}));
  // An equal class object (same ID) finds the same members.
  EXPECT_EQ(Names(app->ResourcesPerClass(Factory::Instance()->CreateS95ResourceClass(Id(2)))), Texts{u"D"});

  // D joins Lathe last and is also last in the application's list. The result follows the latter,
  // not the order of joining.
  d->get_ResourceClasses()->Add(CObject(lathe));
  EXPECT_EQ(Names(app->ResourcesPerClass(lathe)), (Texts{u"A", u"B", u"C", u"D"}));
  // Mill takes the place of A's only class, so A leaves Lathe and becomes a member of Mill, as the
  // last query of this test confirms.
  a->get_ResourceClasses()->set_Item_class(0, mill);  // a Replace the resource does not report
  EXPECT_EQ(Names(app->ResourcesPerClass(lathe)), (Texts{u"B", u"C", u"D"}));
  app->get_Resources()->Remove(CObject(b));
  EXPECT_EQ(Names(app->ResourcesPerClass(lathe)), (Texts{u"C", u"D"}));
  // The index is keyed by ID, so an entry stored under 2 could not be found under 20. The class
  // lists of A and D forward the ID change, and the rebuilt index has both under 20.
  mill->set_ID(Id(20));  // reaches the index through the class lists that hold it
  EXPECT_EQ(Names(app->ResourcesPerClass(mill)), (Texts{u"A", u"D"}));
}

// No members is a valid answer, not an error: the list is empty and the profile has no sources but
// still sums. For Lathe there are three sources, one each for A, B and C.
TEST_F(ApplicationTest, AClassNobodyHasHasNoMembersAndAnEmptyProfile) {
  Ref<IS95ResourceClass> nobody = AddClass(9, u"Nobody");
  EXPECT_EQ(app->ResourcesPerClass(nobody)->Count(), 0);
  Ref<IAvailabilityProfile> profile = app->ResourceProfileForClass(nobody);
  EXPECT_EQ(profile->get_Sources()->Count(), 0);
  EXPECT_EQ(profile->get_SourceOperator(), AvailabilityProfileOperator_Sum);
  EXPECT_EQ(app->ResourceProfileForClass(lathe)->get_Sources()->Count(), 3);
}

// The condition reads as 10 > value. With the operands the other way round, B would be the one to
// pass, so the expected A settles the direction.
TEST_F(ApplicationTest, CapableResourcesComparesTheRequiredValueOnTheLeft) {
  Ref<IS95ResourceRequirementByClass> r = LatheRequirement();
  AddCondition(r, PropertyOperator::Greater, CObject(int32_t{10}));
  // A (5) passes, B (20) fails, C has no length, D is no lathe.
  EXPECT_EQ(Names(app->CapableResources(r)), Texts{u"A"});
}

// C is included although it has no value for Length: a missing value counts against a resource
// only when a condition asks for it.
TEST_F(ApplicationTest, WithoutConditionsEveryResourceOfTheClassIsCapable) {
  EXPECT_EQ(Names(app->CapableResources(LatheRequirement())), (Texts{u"A", u"B", u"C"}));
}

// Together the conditions mean exactly 20. A meets the first (20 >= 5) but not the second (20 <=
// 5), B meets both, and C has no value to compare.
TEST_F(ApplicationTest, EveryConditionMustHold) {
  Ref<IS95ResourceRequirementByClass> r = LatheRequirement();
  AddCondition(r, PropertyOperator::GreaterOrEqual, CObject(int32_t{20}));
  AddCondition(r, PropertyOperator::SmallerOrEqual, CObject(int32_t{20}));
  EXPECT_EQ(Names(app->CapableResources(r)), Texts{u"B"});
}

// As text, "10" < "9" holds and A passes, while "10" < "10" does not and B fails. Compared as
// numbers, 10 < 9 would be false and no resource would pass.
TEST_F(ApplicationTest, TextValuesCompareInTheLocalesOrder) {
  Ref<IS95PropertyValue> va = a->get_Properties()->get_Item_value(0);
  Ref<IS95PropertyValue> vb = b->get_Properties()->get_Item_value(0);
  va->set_Value(CObject(u"9"));
  vb->set_Value(CObject(u"10"));
  Ref<IS95ResourceRequirementByClass> r = LatheRequirement();
  AddCondition(r, PropertyOperator::Smaller, CObject(u"10"));  // "10" orders before "9"
  EXPECT_EQ(Names(app->CapableResources(r)), Texts{u"A"});
}

// The class is cleared after creation, since LatheRequirement fills it in. The query has to throw
// rather than return an empty list, which would look like a class without capable resources.
TEST_F(ApplicationTest, ARequirementWithoutClassIsAnInternalError) {
  Ref<IS95ResourceRequirementByClass> r = LatheRequirement();
  r->set_ResourceClass(nullptr);
  EXPECT_THROW((void)app->CapableResources(r), EAssertionFailed);
}

// Seven steps give four names. The repeated duration and loading change nothing, and the second
// class counts as the same because its ID is also 3. Adding a condition is reported by the
// requirement itself, under the name RequirementProperty.
TEST(RequirementByClass, DefaultsAndNotifications) {
  Ref<IS95ResourceRequirementByClass> r = Query<IS95ResourceRequirementByClass>(
      Factory::Instance()->CreateS95ResourceRequirement(Id(1), Id(2), nullptr, nullptr));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->get_ScheduleAcrossShifts(), ScheduleAcrossShifts(ScheduleAcrossShifts::Default));
  EXPECT_EQ(r->get_Units(), 1.0);
  NameRecorder changes(r);
  r->set_Duration(Hours(2));
  r->set_Duration(Hours(2));
  r->set_Loading(Loading::Back);
  r->set_Loading(Loading::Back);
  Ref<IS95ResourceClass> cls = Factory::Instance()->CreateS95ResourceClass(Id(3));
  r->set_ResourceClass(cls);
  r->set_ResourceClass(Factory::Instance()->CreateS95ResourceClass(Id(3)));  // equal by ID
  r->get_RequirementProperties()->Add(CObject(Factory::Instance()->CreateS95ResourceRequirementProperty(Id(4), nullptr)));
  EXPECT_EQ(changes.Names, (Texts{u"Duration", u"Loading", u"ResourceClass", u"RequirementProperty"}));
}

// The requirement grid edits a copy and commits it in the original's place: a copy that
// dropped the conditions lost them.
TEST(RequirementByClass, ACopyHasItsOwnCopiesOfTheConditions) {
  Factory* f = Factory::Instance();
  Ref<IS95ResourceClass> cls = f->CreateS95ResourceClass(Id(3));
  Ref<IS95PropertyClass> certificate = f->CreateS95PropertyClass(cls, Id(41));
  Ref<IS95PropertyClass> thickness = f->CreateS95PropertyClass(cls, Id(42));
  Ref<IS95ResourceRequirementByClass> r =
      Query<IS95ResourceRequirementByClass>(f->CreateS95ResourceRequirement(Id(1), Id(2), cls, nullptr));
  // The values are chosen to differ from what a new requirement has where that is known: Units
  // starts at 1.0 and ScheduleAcrossShifts at Default. A field left out of the copy would then
  // show up.
  r->set_Units(2.0);
  r->set_ScheduleAcrossShifts(ScheduleAcrossShifts::Allow);
  r->set_Duration(Hours(3));
  r->set_LoadingOffset(Hours(1));
  r->set_WorkRemaining(Hours(2));
  r->set_Loading(Loading::Spread);
  // One table serves to build the conditions and to check the copies, so row i must stay the
  // condition at index i. It mixes a text value with a number to cover both kinds.
  const struct {
    int64_t id;
    Ref<IS95PropertyClass> propertyClass;
    uint8_t op;
    CObject value;
  } conditions[] = {
      {60, certificate, PropertyOperator::Equal, CObject(CString(u"EN 287"))},
      {61, thickness, PropertyOperator::SmallerOrEqual, CObject(int32_t{12})},
  };
  for (const auto& c : conditions) {
    Ref<IS95ResourceRequirementProperty> p = f->CreateS95ResourceRequirementProperty(Id(c.id), c.propertyClass);
    p->set_PropertyOperator(PropertyOperator(c.op));
    p->set_Value(c.value);
    r->get_RequirementProperties()->Add(CObject(p));
  }

  Ref<IS95ResourceRequirementByClass> copy =
      Query<IS95ResourceRequirementByClass>(Query<ICloneable>(r)->Clone().ToInterface());
  ASSERT_TRUE(copy);
  EXPECT_NE(copy.get(), r.get());
  EXPECT_EQ(copy->get_ID(), Id(1));
  EXPECT_EQ(copy->get_TaskID(), Id(2));
  // The class is compared by address: the copy refers to the same class object and does not clone
  // it.
  EXPECT_EQ(copy->get_ResourceClass().get(), cls.get());
  EXPECT_EQ(copy->get_Units(), 2.0);
  EXPECT_EQ(copy->get_ScheduleAcrossShifts(), ScheduleAcrossShifts(ScheduleAcrossShifts::Allow));
  EXPECT_EQ(copy->get_Duration(), Hours(3));
  EXPECT_EQ(copy->get_LoadingOffset(), Hours(1));
  EXPECT_EQ(copy->get_WorkRemaining(), Hours(2));
  EXPECT_EQ(copy->get_Loading(), Loading(Loading::Spread));

  Ref<IS95ResourceRequirementPropertyList> copied = copy->get_RequirementProperties();
  ASSERT_EQ(copied->Count(), 2);
  for (int32_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    Ref<IS95ResourceRequirementProperty> original = r->get_RequirementProperties()->get_Item_property(i);
    Ref<IS95ResourceRequirementProperty> c = copied->get_Item_property(i);
    // Each condition must be a separate object, while the property class it refers to is shared
    // with the original, as the address comparison below checks.
    EXPECT_NE(c.get(), original.get());
    EXPECT_EQ(c->get_ID(), Id(conditions[i].id));
    EXPECT_EQ(c->get_PropertyClass().get(), conditions[i].propertyClass.get());
    EXPECT_EQ(c->get_PropertyOperator(), PropertyOperator(conditions[i].op));
    EXPECT_EQ(c->get_Value(), conditions[i].value);
  }
  // Edits of the copy stay the copy's until it takes the original's place; its own list
  // reports them.
  copied->get_Item_property(0)->set_Value(CObject(CString(u"EN 9606")));
  // Created after the value was edited, so the one name expected comes from the removal alone.
  NameRecorder copyChanges(copy);
  copied->RemoveAt(1);
  EXPECT_EQ(copyChanges.Names, Texts{u"RequirementProperty"});
  // The original still has both conditions and its first value, although the copy lost one and had
  // the other rewritten. Shared condition objects or a shared list would fail here.
  ASSERT_EQ(r->get_RequirementProperties()->Count(), 2);
  EXPECT_EQ(r->get_RequirementProperties()->get_Item_property(0)->get_Value(), CObject(CString(u"EN 287")));
}

// The condition list is made when first read: every read, on any thread, answers the one
// list whose changes the requirement reports; a requirement never read copies as one with
// no conditions; a list kept after its requirement went can still be changed.
TEST(RequirementByClass, TheConditionListIsOneListMadeWhenFirstRead) {
  Factory* f = Factory::Instance();
  Ref<IS95ResourceRequirementByClass> unread =
      Query<IS95ResourceRequirementByClass>(f->CreateS95ResourceRequirement(Id(1), Id(2), nullptr, nullptr));
  Ref<IS95ResourceRequirementByClass> copy =
      Query<IS95ResourceRequirementByClass>(Query<ICloneable>(unread)->Clone().ToInterface());
  // The copy was made before anything read the original's list, so cloning has to cope with a list
  // that does not exist yet.
  EXPECT_EQ(copy->get_RequirementProperties()->Count(), 0);

  // Only the first read creates the list, so each round needs a new requirement. The rounds repeat
  // the race between two first readers, as a single try might not make them overlap.
  for (int round = 0; round < 50; ++round) {
    Ref<IS95ResourceRequirementByClass> r =
        Query<IS95ResourceRequirementByClass>(f->CreateS95ResourceRequirement(Id(1), Id(2), nullptr, nullptr));
    Ref<IS95ResourceRequirementPropertyList> read[2];
    std::thread other([&] { read[1] = r->get_RequirementProperties(); });
    read[0] = r->get_RequirementProperties();
    // The join must come before the comparison: until the other thread has ended, read[1] may
    // still be unwritten.
    other.join();
    ASSERT_TRUE(read[0]);
    EXPECT_EQ(read[0].get(), read[1].get());
    EXPECT_EQ(r->get_RequirementProperties().get(), read[0].get());
    NameRecorder changes(r);
    // The change goes through the pointer the other thread got. If that thread had received a list
    // of its own, the requirement would report nothing.
    read[1]->Add(CObject(f->CreateS95ResourceRequirementProperty(Id(4), nullptr)));
    EXPECT_EQ(changes.Names, Texts{u"RequirementProperty"});
  }

  // This is the first read of the requirement that was cloned above, so its list is created here
  // and not taken from the copy.
  Ref<IS95ResourceRequirementPropertyList> kept = unread->get_RequirementProperties();
  // Releases the test's reference to the requirement, so the Add below runs on a list whose owner
  // is gone and must not try to notify it.
  unread = nullptr;
  copy = nullptr;
  kept->Add(CObject(f->CreateS95ResourceRequirementProperty(Id(4), nullptr)));
  EXPECT_EQ(kept->Count(), 1);
}

// A selection may carry a class, a resource or both, and assigning it replaces both fields of the
// requirement. With both present the class wins and the resource is cleared, even though the
// selection's text, "Lathe [A]", names the two.
TEST(RequirementByClass, ResourceSelectionPrefersTheClass) {
  Ref<IS95ResourceClass> cls = Factory::Instance()->CreateS95ResourceClass(Id(3));
  cls->set_Description(CString(u"Lathe"));
  Ref<IResource> res = Factory::Instance()->CreateResource(Id(4));
  res->set_Description(CString(u"A"));
  Ref<TS95ResourceRequirementByClass> r = MakeRef<TS95ResourceRequirementByClass>(Id(1), res, nullptr, Id(2));
  Ref<TS95ResourceRequirementByClass> source = MakeRef<TS95ResourceRequirementByClass>(Id(5), res, cls, Id(2));
  Ref<IBaseInterface> both = source->get_ResourceSelection();
  EXPECT_EQ(both->ToString(), CString(u"Lathe [A]"));

  // The requirement started out with the resource and no class, so this assignment has to set one
  // field and clear the other.
  r->set_ResourceSelection(both);
  EXPECT_EQ(r->get_ResourceClass().get(), cls.get());
  EXPECT_EQ(r->get_Resource(), nullptr);
  EXPECT_EQ(r->ToString(), CString(u"Lathe"));

  // A selection with a resource and a null class goes the other way: the resource is set and the
  // class from the step before is cleared.
  r->set_ResourceSelection(MakeRef<TResourceClassSelection>(res, nullptr));
  EXPECT_EQ(r->get_Resource().get(), res.get());
  EXPECT_EQ(r->get_ResourceClass(), nullptr);
  EXPECT_EQ(r->ToString(), CString(u"A"));
  EXPECT_EQ(r->get_ResourceSelection()->ToString(), CString(u"A"));

  // A null selection clears both fields. With neither to name, the text falls back to the
  // requirement's ID, 1.
  r->set_ResourceSelection(nullptr);
  EXPECT_EQ(r->get_Resource(), nullptr);
  EXPECT_EQ(r->get_ResourceClass(), nullptr);
  EXPECT_EQ(r->ToString(), CString(u"1"));
}

// Setting an equal class counts as no change, and equality goes by ID. A class whose ID is null
// must still differ from no class at all, or the null assignment would be skipped and the class
// would stay.
TEST(RequirementByClass, AClassWithoutIDCanStillBeCleared) {
  Ref<IS95ResourceRequirementByClass> r = Query<IS95ResourceRequirementByClass>(
      Factory::Instance()->CreateS95ResourceRequirement(Id(1), Id(2), nullptr, nullptr));
  r->set_ResourceClass(Factory::Instance()->CreateS95ResourceClass(CObject()));
  r->set_ResourceClass(nullptr);
  EXPECT_EQ(r->get_ResourceClass(), nullptr);
}

// The node answers with the requirement's ID, 1, not the resource's 9, and passes on its class,
// duration, units and shift setting. Two things are not passed on: the task ID is null although
// the requirement has 2, and the condition list is empty although the requirement has one
// condition.
TEST(ResourcePathNode, StandsForTheRequirementWithTheChosenResource) {
  Ref<IS95ResourceClass> cls = Factory::Instance()->CreateS95ResourceClass(Id(3));
  Ref<IS95ResourceRequirementByClass> r = Query<IS95ResourceRequirementByClass>(
      Factory::Instance()->CreateS95ResourceRequirement(Id(1), Id(2), cls, nullptr));
  r->set_Duration(Hours(3));
  r->set_Units(0.5);
  r->set_ScheduleAcrossShifts(ScheduleAcrossShifts::Allow);
  r->get_RequirementProperties()->Add(CObject(Factory::Instance()->CreateS95ResourceRequirementProperty(Id(4), nullptr)));
  Ref<IResource> res = Factory::Instance()->CreateResource(Id(9));
  Ref<TResourcePathNode> node = MakeRef<TResourcePathNode>(res, r);
  EXPECT_EQ(node->get_ID(), Id(1));
  EXPECT_TRUE(node->get_TaskID().IsNull());
  EXPECT_EQ(node->get_Resource().get(), res.get());
  EXPECT_EQ(node->get_ResourceClass().get(), cls.get());
  EXPECT_EQ(node->get_Duration(), Hours(3));
  EXPECT_EQ(node->get_Units(), 0.5);
  EXPECT_EQ(node->get_ScheduleAcrossShifts(), ScheduleAcrossShifts(ScheduleAcrossShifts::Allow));
  EXPECT_EQ(node->get_RequirementProperties()->Count(), 0);
}

// Goes through reflection instead of the setter: the property is found by its name, so renaming it
// would break such callers without a compile error.
TEST(DBRResource, TheEditorReachesCCRTypeByName) {
  Ref<IDBRResource> r = Factory::Instance()->CreateDBRResource(Id(-1));
  const CObject value = CObject(Ref<IBaseInterface>(r));
  Ref<PropertyInfo_> property = value.GetType().GetProperty(CString(u"CCRType"));
  ASSERT_TRUE(property);
  // The value is passed as a plain int32_t and must be converted to the enumeration. Reading it
  // back gives the enumerator, whose text is its name and not its number.
  property->SetValue(value, CObject(int32_t{CCRType_Evaluate}));
  EXPECT_EQ(r->get_CCRType(), CCRType_Evaluate);
  EXPECT_EQ(property->GetValue(value).ToString(), CString(u"CCRType_Evaluate"));
}

// The lists are compared by address, so the statistics must hand back the very lists they were
// given and not copies. The project is null here, so the values have to come from the
// constructor's arguments.
TEST(S95ProjectStatistics, CarriesTheRequiredClasses) {
  Ref<IS95ResourceClassList> classes = Factory::Instance()->CreateS95ResourceClassList(nullptr);
  Ref<IResourceList> resources = Factory::Instance()->CreateResourceList();
  Ref<IS95ProjectStatistics> stats = MakeRef<S95ProjectStatistics>(nullptr, TimeInterval(), Hours(4), Hours(1),
                                                                    resources, classes);
  EXPECT_EQ(stats->get_Classes().get(), classes.get());
  EXPECT_EQ(stats->get_Resources().get(), resources.get());
  EXPECT_EQ(stats->get_TotalWork(), Hours(4));
}

// Add is the untyped base method and accepts a number, so a wrong element is noticed on the typed
// read. Index 0 exists but is no requirement list, while index 1 equals the count and is out of
// range; the two give different exceptions.
TEST(ResourceRequirementListList, TypedItems) {
  Ref<TResourceRequirementListList> combinations = MakeRef<TResourceRequirementListList>();
  combinations->Add(CObject(int32_t{1}));
  EXPECT_THROW((void)combinations->get_Item_list(0), InvalidCastException);
  EXPECT_THROW((void)combinations->get_Item_list(1), ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace zelqo
