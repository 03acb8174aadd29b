// Resource classes, property classes, property values, units of measure and the conditions
// a requirement puts on property values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/componentmodel/TEditableObjectSupport.h"
#include "framework/system/CException.h"
#include "framework/system/IComparable.h"
#include "projectmodel/Factory.h"
#include "projectmodel/isa95/ResourceClassSelection.h"
#include "projectmodel/isa95/S95ResourceRequirementProperty.h"
#include "projectmodel/testing/ExpectThrow.h"

namespace zelqo {
namespace {

using testing::ExpectThrow;

// IDs are boxed as 64-bit integers, so two objects made from the same number carry equal IDs.
CObject Id(int64_t id) { return CObject(id); }

// Records the property names an object raises, and whether each came nested.
class ChangeRecorder {
 public:
  // The source must answer INotifyPropertyChanged, because the query's result is used at once to
  // subscribe.
  explicit ChangeRecorder(const Ref<IBaseInterface>& source) : Source_(Query<INotifyPropertyChanged>(source)) {
    Source_->get_PropertyChanged()->Add(PropertyChangedEventHandlerProc::Of<&ChangeRecorder::Changed>(this));
  }
  // The handler is bound to this recorder, so it has to leave before the recorder is gone. Source_
  // holds a counted reference, which keeps the observed object alive until then, whatever the test
  // has released.
  ~ChangeRecorder() {
    Source_->get_PropertyChanged()->Remove(PropertyChangedEventHandlerProc::Of<&ChangeRecorder::Changed>(this));
  }

  std::vector<std::u16string> Names;
  int32_t Nested = 0;

 private:
  void Changed(TObject*, PropertyChangedEventArgs* e) {
    Names.push_back(e->PropertyName.ToNativeString());
    // A nested change is counted in addition to its name, so Nested is at most the size of Names.
    if (dynamic_cast<NestedPropertyChangedEventArgs*>(e)) ++Nested;
  }
  Ref<INotifyPropertyChanged> Source_;
};

// The description is set before a test can attach a recorder, so this set-up leaves no entry in
// Names. Without a description the text is empty, which the tests of ToString rely on.
Ref<IS95ResourceClass> NewClass(int64_t id, const char16_t* description = u"") {
  Ref<IS95ResourceClass> c = Factory::Instance()->CreateS95ResourceClass(Id(id));
  c->set_Description(CString(description));
  return c;
}

TEST(ResourceClass, ANewClassDeniesSchedulingAcrossShifts) {
  EXPECT_EQ(NewClass(-1)->get_ScheduleAcrossShifts(), ScheduleAcrossShifts(ScheduleAcrossShifts::Deny));
}

TEST(ResourceClass, SettersNotifyOnlyWhenTheValueChanges) {
  Ref<IS95ResourceClass> c = NewClass(-1, u"Lathe");
  ChangeRecorder changes(c);
  // This call and the next repeat what the class already holds: "Lathe" from NewClass and Deny
  // from creation. Neither may add a name.
  c->set_Description(CString(u"Lathe"));
  c->set_ScheduleAcrossShifts(ScheduleAcrossShifts::Deny);
  c->set_Description(CString(u"Mill"));
  c->set_ScheduleAcrossShifts(ScheduleAcrossShifts::Allow);
  // The whole vector is compared, so this checks the order of the two events as well as the
  // silence of the first two calls.
  EXPECT_EQ(changes.Names, (std::vector<std::u16string>{u"Description", u"ScheduleAcrossShifts"}));
}

TEST(ResourceClass, ChangesOfItsPropertyClassListComeNestedAsPropertyClass) {
  Ref<IS95ResourceClass> c = NewClass(-1);
  ChangeRecorder changes(c);
  // One Add must reach the listeners of the class as exactly one event, nested and under the
  // singular name.
  c->get_PropertyClasses()->Add(CObject(Factory::Instance()->CreateS95PropertyClass(c, Id(-2))));
  EXPECT_EQ(changes.Names, (std::vector<std::u16string>{u"PropertyClass"}));
  EXPECT_EQ(changes.Nested, 1);
}

TEST(ResourceClass, EqualsAndOrdersByID) {
  // The first two differ in description but share ID 1, so treating them as equal shows that only
  // the ID counts.
  Ref<IS95ResourceClass> a = NewClass(1, u"A"), sameId = NewClass(1, u"other"), b = NewClass(2);
  EXPECT_TRUE(a->Equals(CObject(sameId)));
  EXPECT_FALSE(a->Equals(CObject(b)));
  // An entity of another kind with the same ID is no resource class.
  EXPECT_FALSE(a->Equals(CObject(Factory::Instance()->CreateUnitOfMeasure(Id(1)))));
  // A class whose own ID is null equals a null value, while a class with ID 1 does not.
  EXPECT_TRUE(Factory::Instance()->CreateS95ResourceClass(CObject())->Equals(CObject()));
  EXPECT_FALSE(a->Equals(CObject()));
  // A bare number is not compared with the ID: even 1, the number a was made from, raises instead
  // of returning false.
  EXPECT_THROW((void)a->Equals(CObject(int32_t{1})), InvalidCastException);

  Ref<IComparable> comparable = Query<IComparable>(a);
  ASSERT_TRUE(comparable);
  // Only the sign is checked for unequal IDs; the size of the result is not part of the rule.
  EXPECT_LT(comparable->CompareTo(CObject(b)), 0);
  EXPECT_EQ(comparable->CompareTo(CObject(sameId)), 0);
  // Ordering is stricter than equality here: a null raises, where Equals just answers false. The
  // next line does the same with a number equal to the ID.
  ExpectThrow<ArgumentException>([&] { (void)comparable->CompareTo(CObject()); }, u"Value");
  ExpectThrow<ArgumentException>([&] { (void)comparable->CompareTo(CObject(int64_t{1})); }, u"Value");
}

TEST(ResourceClass, TextIsTheDescriptionOrElseTheID) {
  EXPECT_EQ(NewClass(7, u"Lathe")->ToString(), CString(u"Lathe"));
  // The empty description makes the text fall back to the ID, giving "7". Property classes follow
  // the same rule below: "-3" at first, then "Length" once described.
  EXPECT_EQ(NewClass(7)->ToString(), CString(u"7"));
  Ref<IS95ResourceClass> c = NewClass(7);
  Ref<IS95PropertyClass> p = Factory::Instance()->CreateS95PropertyClass(c, Id(-3));
  EXPECT_EQ(p->ToString(), CString(u"-3"));
  p->set_Description(CString(u"Length"));
  EXPECT_EQ(p->ToString(), CString(u"Length"));
}

TEST(ResourceClass, CloneCopiesPropertyClassesThatStillNameTheOriginalClass) {
  Ref<IS95ResourceClass> c = NewClass(5, u"Lathe");
  c->set_ScheduleAcrossShifts(ScheduleAcrossShifts::Allow);
  Ref<IUnitOfMeasure> mm = Factory::Instance()->CreateUnitOfMeasure(Id(9));
  Ref<IS95PropertyClass> length = Factory::Instance()->CreateS95PropertyClass(c, Id(6));
  length->set_UnitOfMeasure(mm);
  length->set_ValuePickList(CString(u"10;20"));
  // Creating the property class with c only names its class. This Add is what puts it in the list,
  // and so accounts for the single element expected in the copy.
  c->get_PropertyClasses()->Add(CObject(length));

  Ref<IS95ResourceClass> copy = Query<IS95ResourceClass>(Query<ICloneable>(c)->Clone().ToInterface());
  ASSERT_TRUE(copy);
  EXPECT_NE(copy.get(), c.get());
  EXPECT_EQ(copy->get_Description(), CString(u"Lathe"));
  EXPECT_EQ(copy->get_ScheduleAcrossShifts(), ScheduleAcrossShifts(ScheduleAcrossShifts::Allow));
  ASSERT_EQ(copy->get_PropertyClasses()->Count(), 1);
  Ref<IS95PropertyClass> copied = copy->get_PropertyClasses()->get_Item_class(0);
  // The copy goes one level deep: the element is a new object, but it shares the unit of measure
  // with the original. Its class is still c and not copy, so code that walks from a copied element
  // to its class arrives at the original.
  EXPECT_NE(copied.get(), length.get());
  EXPECT_EQ(copied->get_UnitOfMeasure().get(), mm.get());
  EXPECT_EQ(copied->get_ValuePickList(), CString(u"10;20"));
  EXPECT_EQ(copied->get_ResourceClass().get(), c.get());
}

TEST(ResourceClassList, FindByIDAndTypedItems) {
  Ref<IS95ResourceClassList> list = Factory::Instance()->CreateS95ResourceClassList(nullptr);
  list->Add(CObject(NewClass(1)));
  list->Add(CObject(NewClass(2)));
  EXPECT_EQ(list->FindByID(Id(2)).get(), list->get_Item_class(1).get());
  EXPECT_EQ(list->FindByID(Id(3)), nullptr);
  // With two items the valid indexes are 0 and 1, so 2 is out of range.
  EXPECT_THROW((void)list->get_Item_class(2), ArgumentOutOfRangeException);
  // The list accepts a value of any kind, and the type is checked when the item is read. Index 2
  // now exists but holds an integer, so the same call fails with a cast error instead of a range
  // error.
  list->Add(CObject(int32_t{4}));
  EXPECT_THROW((void)list->get_Item_class(2), InvalidCastException);
}

TEST(ResourceClassList, AddingNewMakesAnElementWithoutAddingIt) {
  Ref<IS95ResourceClassList> classes = Factory::Instance()->CreateS95ResourceClassList(nullptr);
  Ref<IS95ResourceClass> fresh = Query<IS95ResourceClass>(Query<IAddingNew>(classes)->AddingNew().ToInterface());
  ASSERT_TRUE(fresh);
  // The new element arrives without an ID and outside the list, so the caller has to give it one
  // and add it.
  EXPECT_TRUE(fresh->get_ID().IsNull());
  EXPECT_EQ(classes->Count(), 0);

  Ref<IS95ResourceClass> owner = NewClass(1);
  Ref<IS95PropertyClass> property =
      Query<IS95PropertyClass>(Query<IAddingNew>(owner->get_PropertyClasses())->AddingNew().ToInterface());
  ASSERT_TRUE(property);
  // A property class list passes its owner on to the elements it makes, though the element is not
  // yet in the list.
  EXPECT_EQ(property->get_ResourceClass().get(), owner.get());
  EXPECT_EQ(owner->get_PropertyClasses()->Count(), 0);
}

TEST(PropertyClass, UnitOfMeasureChangesOnlyForAnotherUnit) {
  Ref<IS95ResourceClass> c = NewClass(1);
  Ref<IS95PropertyClass> p = Factory::Instance()->CreateS95PropertyClass(c, Id(2));
  ChangeRecorder changes(p);
  Ref<IUnitOfMeasure> kg = Factory::Instance()->CreateUnitOfMeasure(Id(3));
  p->set_UnitOfMeasure(kg);
  // A different object with the same ID 3 counts as the same unit, so this call is silent.
  // Clearing the unit raises an event and clearing it again does not, which leaves two events from
  // four calls.
  p->set_UnitOfMeasure(Factory::Instance()->CreateUnitOfMeasure(Id(3)));  // equal by ID
  p->set_UnitOfMeasure(nullptr);
  p->set_UnitOfMeasure(nullptr);
  EXPECT_EQ(changes.Names, (std::vector<std::u16string>{u"UnitOfMeasure", u"UnitOfMeasure"}));
}

TEST(PropertyValue, TextIsClassEqualsValue) {
  Ref<IS95ResourceClass> c = NewClass(1);
  Ref<IS95PropertyClass> length = Factory::Instance()->CreateS95PropertyClass(c, Id(2));
  length->set_Description(CString(u"Length"));
  Ref<IS95PropertyValue> v = Factory::Instance()->CreateS95PropertyValue(Id(3), length);
  v->set_Value(CObject(int32_t{1200}));
  // The left side is the property class's own text, here its description; the value's ID 3 does
  // not appear.
  EXPECT_EQ(v->ToString(), CString(u"Length=1200"));
}

TEST(PropertyValue, ValueNotifiesOnlyWhenItChanges) {
  // A property value may be made without a property class. Its value starts as null, so setting 5
  // is a change, repeating 5 is not, and going back to null is one again: two events from three
  // calls.
  Ref<IS95PropertyValue> v = Factory::Instance()->CreateS95PropertyValue(Id(3), nullptr);
  ChangeRecorder changes(v);
  v->set_Value(CObject(int32_t{5}));
  v->set_Value(CObject(int32_t{5}));
  v->set_Value(CObject());
  EXPECT_EQ(changes.Names, (std::vector<std::u16string>{u"Value", u"Value"}));
}

TEST(PropertyValueList, FindByPropertyClassComparesIDsNotObjects) {
  Ref<IS95ResourceClass> c = NewClass(1);
  Ref<IS95PropertyClass> length = Factory::Instance()->CreateS95PropertyClass(c, Id(2));
  // A second object with ID 2, used for the lookup in place of the one the value holds.
  Ref<IS95PropertyClass> lengthAgain = Factory::Instance()->CreateS95PropertyClass(c, Id(2));
  Ref<IS95PropertyClass> width = Factory::Instance()->CreateS95PropertyClass(c, Id(3));
  Ref<IS95PropertyValueList> values = Factory::Instance()->CreateS95PropertyValueList(nullptr);
  Ref<IS95PropertyValue> v = Factory::Instance()->CreateS95PropertyValue(Id(4), length);
  // This entry has no property class and stands first, so the search has to step over it to reach
  // v.
  values->Add(CObject(Factory::Instance()->CreateS95PropertyValue(Id(5), nullptr)));
  values->Add(CObject(v));
  EXPECT_EQ(values->FindByPropertyClass(lengthAgain).get(), v.get());
  EXPECT_EQ(values->FindByPropertyClass(width), nullptr);
  // Looking for null finds nothing, even though the first entry has no property class.
  EXPECT_EQ(values->FindByPropertyClass(nullptr), nullptr);
}

TEST(UnitOfMeasure, NewUnitHoldsTextAndItsTextIsTheDescription) {
  Ref<IUnitOfMeasure> u = Factory::Instance()->CreateUnitOfMeasure(Id(1));
  // The data type is already set at creation, before anything assigns it; the cancelled edit below
  // returns to this same type.
  EXPECT_EQ(u->get_DataType(), Type(System_String));
  u->set_Description(CString(u"kg"));
  EXPECT_EQ(u->ToString(), CString(u"kg"));
}

TEST(UnitOfMeasure, AnEditCanBeCancelled) {
  Ref<IUnitOfMeasure> u = Factory::Instance()->CreateUnitOfMeasure(Id(1));
  u->set_Description(CString(u"kg"));
  Ref<IEditableObject> edit = Query<IEditableObject>(u);
  ASSERT_TRUE(edit);
  // Values set before this call are what CancelEdit brings back. Both later changes are undone
  // together: "g" returns to "kg", and Double to String.
  edit->BeginEdit();
  u->set_Description(CString(u"g"));
  u->set_DataType(Type(System_Double));
  edit->CancelEdit();
  EXPECT_EQ(u->get_Description(), CString(u"kg"));
  EXPECT_EQ(u->get_DataType(), Type(System_String));
}

TEST(UnitOfMeasure, CloneAndLookup) {
  Ref<IUnitOfMeasureList> units = Factory::Instance()->CreateUnitOfMeasureList();
  Ref<IUnitOfMeasure> kg = Factory::Instance()->CreateUnitOfMeasure(Id(1));
  kg->set_Description(CString(u"kg"));
  kg->set_DataType(Type(System_Double));
  units->Add(CObject(kg));
  EXPECT_EQ(units->FindByID(Id(1)).get(), kg.get());
  // A null ID matches no unit, and the lookup answers null instead of raising.
  EXPECT_EQ(units->FindByID(CObject()), nullptr);
  Ref<IUnitOfMeasure> copy = Query<IUnitOfMeasure>(Query<ICloneable>(kg)->Clone().ToInterface());
  ASSERT_TRUE(copy);
  EXPECT_NE(copy.get(), kg.get());
  // The clone keeps the ID, so original and copy are separate objects with the same identity by
  // number.
  EXPECT_EQ(copy->get_ID(), Id(1));
  EXPECT_EQ(copy->get_Description(), CString(u"kg"));
  EXPECT_EQ(copy->get_DataType(), Type(System_Double));
}

// The required value stands on the left: Greater passes resource values below it.
TEST(PropertyCondition, OperatorsCompareTheRequiredValueWithTheResourcesValue) {
  // The operator is held as a raw number so that the table can also carry one outside the
  // enumeration, such as 9.
  const struct {
    uint8_t op;
    CObject required;
    CObject resource;
    bool holds;
  } cases[] = {
      {PropertyOperator::Greater, CObject(int32_t{10}), CObject(int32_t{5}), true},
      {PropertyOperator::Greater, CObject(int32_t{10}), CObject(int32_t{20}), false},
      {PropertyOperator::Greater, CObject(int32_t{10}), CObject(int32_t{10}), false},
      {PropertyOperator::Smaller, CObject(int32_t{10}), CObject(int32_t{20}), true},
      {PropertyOperator::Smaller, CObject(int32_t{10}), CObject(int32_t{5}), false},
      {PropertyOperator::Equal, CObject(2.5), CObject(2.5), true},
      {PropertyOperator::Equal, CObject(2.5), CObject(2.75), false},
      {PropertyOperator::GreaterOrEqual, CObject(int32_t{10}), CObject(int32_t{10}), true},
      {PropertyOperator::GreaterOrEqual, CObject(int32_t{10}), CObject(int32_t{11}), false},
      {PropertyOperator::SmallerOrEqual, CObject(int32_t{10}), CObject(int32_t{10}), true},
      {PropertyOperator::SmallerOrEqual, CObject(int32_t{10}), CObject(int32_t{9}), false},
      // Any number beyond the enumeration compares as SmallerOrEqual.
      {9, CObject(int32_t{10}), CObject(int32_t{11}), true},
      // Texts by the locale's order: "10" before "9".
      {PropertyOperator::Smaller, CObject(u"10"), CObject(u"9"), true},
      {PropertyOperator::Greater, CObject(u"10"), CObject(u"9"), false},
      // A null orders first.
      {PropertyOperator::Smaller, CObject(), CObject(int32_t{1}), true},
      {PropertyOperator::Equal, CObject(), CObject(), true},
  };
  for (const auto& c : cases) {
    // The row's index comes from the distance between its address and the start of the array, so
    // the loop must take each case by reference. The operator is cast to int because a uint8_t
    // would be printed as a character.
    SCOPED_TRACE(::testing::Message() << "operator " << int(c.op) << ", case " << (&c - cases));
    EXPECT_EQ(PropertyConditionHolds(PropertyOperator(c.op), c.required, c.resource), c.holds);
  }
}

TEST(PropertyCondition, TextAgainstANumberRaises) {
  // Values of different kinds are not converted to each other: "10" against 10 raises, where one
  // might expect a match or a plain false.
  EXPECT_THROW((void)PropertyConditionHolds(PropertyOperator::Equal, CObject(u"10"), CObject(int32_t{10})),
               ArgumentException);
}

TEST(RequirementProperty, CloneKeepsValueAndOperator) {
  Ref<IS95ResourceClass> c = NewClass(1);
  Ref<IS95PropertyClass> length = Factory::Instance()->CreateS95PropertyClass(c, Id(2));
  Ref<IS95ResourceRequirementProperty> p = Factory::Instance()->CreateS95ResourceRequirementProperty(Id(3), length);
  p->set_Value(CObject(int32_t{10}));
  p->set_PropertyOperator(PropertyOperator::GreaterOrEqual);
  Ref<IS95ResourceRequirementProperty> copy =
      Query<IS95ResourceRequirementProperty>(Query<ICloneable>(p)->Clone().ToInterface());
  ASSERT_TRUE(copy);
  EXPECT_NE(copy.get(), p.get());
  // The clone refers to the same property class object and does not copy it, unlike the clone of a
  // resource class, which copies its list elements.
  EXPECT_EQ(copy->get_PropertyClass().get(), length.get());
  EXPECT_EQ(copy->get_Value(), CObject(int32_t{10}));
  EXPECT_EQ(copy->get_PropertyOperator(), PropertyOperator(PropertyOperator::GreaterOrEqual));
}

TEST(RequirementPropertyList, LookupsByPropertyClassAndByID) {
  Ref<IS95ResourceClass> c = NewClass(1);
  Ref<IS95PropertyClass> length = Factory::Instance()->CreateS95PropertyClass(c, Id(2));
  // Made directly as the concrete class, so AddingNew can be called on it below without a query
  // for its interface.
  Ref<TS95ResourceRequirementPropertyList> list = MakeRef<TS95ResourceRequirementPropertyList>();
  Ref<IS95ResourceRequirementProperty> p = Factory::Instance()->CreateS95ResourceRequirementProperty(Id(3), length);
  list->Add(CObject(p));
  // The lookup uses a newly made property class with ID 2, so it succeeds by ID and not by object
  // identity.
  EXPECT_EQ(list->FindByPropertyClass(Factory::Instance()->CreateS95PropertyClass(c, Id(2))).get(), p.get());
  EXPECT_EQ(list->FindByID(Id(3)).get(), p.get());
  EXPECT_EQ(list->FindByID(Id(4)), nullptr);
  Ref<IS95ResourceRequirementProperty> fresh =
      Query<IS95ResourceRequirementProperty>(list->AddingNew().ToInterface());
  ASSERT_TRUE(fresh);
  // The element made here has no property class, which the caller still has to choose. The count
  // stays at 1, because AddingNew does not add.
  EXPECT_EQ(fresh->get_PropertyClass(), nullptr);
  EXPECT_EQ(list->Count(), 1);
}

TEST(ResourceClassSelection, AnswersAsItsClassAndShowsIt) {
  Ref<IS95ResourceClass> c = NewClass(1, u"Lathe");
  // The resource is left null, so this selection has only a class to answer with.
  Ref<TResourceClassSelection> selection = MakeRef<TResourceClassSelection>(nullptr, c);
  // The answer is c itself, since the selection forwards the query to it. The query for IResource
  // on the next line falls through to the base class, which has no such interface to offer.
  EXPECT_EQ(Query<IS95ResourceClass>(selection).get(), c.get());
  EXPECT_EQ(Query<IResource>(selection), nullptr);
  // With the class alone the text has no brackets; they appear only when a resource is present
  // too.
  EXPECT_EQ(selection->ToString(), CString(u"Lathe"));
}

}  // namespace
}  // namespace zelqo
