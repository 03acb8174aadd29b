/*
 * Registers two fixture classes with the reflection registry and checks how their published
 * properties are listed, typed, read and written. A test gets a PropertyInfo from the Type of a
 * live object, then passes that object, wrapped in a CObject, to GetValue or SetValue. The
 * registry is shared state: SetUp fills it and TearDown empties it again, so lookups work between
 * the two. Expected values lean on the fixtures' initial field values, which the tests change on a
 * fresh object of their own.
 */
#include "framework/reflection/PropertyInfo.h"

#include <gtest/gtest.h>

#include "framework/FrameworkInit.h"
#include "framework/componentmodel/TSerializableObject.h"
#include "framework/reflection/Assembly.h"
#include "framework/system/CDateTime.h"
#include "framework/system/CException.h"
#include "framework/system/CTimeSpan.h"
#include "framework/system/DBNull.h"

namespace zelqo {
namespace {

// An enumeration record as the domain declares them: a struct with one Value.
struct Priority {
  int32_t Value = 0;
};
// Level and Odd share the C++ type Priority, so what tells them apart is the TypeInfo they are
// registered with: this one gets an entry in RegisterEnum, the next one does not.
const TypeInfo PriorityInfo{u"Priority", TypeKind::Record};
// A record type that is never registered with the enumeration registry.
const TypeInfo UnregisteredInfo{u"Unregistered", TypeKind::Record};

// The position of a name is its ordinal, so this order must match the Colour enumeration below:
// "Green" stands for 1, which is Colour::Green.
const char16_t* const ColourNames[] = {u"Red", u"Green", u"Blue"};
const TypeInfo ColourInfo{u"TColour", TypeKind::Enumeration, nullptr, ColourNames};
// A set value is a mask with one bit per ordinal of the element type: 0b101 holds Red (bit 0) and
// Blue (bit 2).
const TypeInfo ColourSetInfo{u"TColours", TypeKind::Set, &ColourInfo};
enum class Colour { Red, Green, Blue };

// Stays unregistered. It serves as an object of an unrelated class and as a target for the Link
// and Child properties.
class TChild : public TBaseInterfacedObject {};

// A class with a published event and two properties, as the smallest fixture, and a
// descendant with one property of each kind.
class TFixture : public TSerializableObject {
 public:
  bool get_Active() const { return Active_; }
  void set_Active(bool value) { Active_ = value; }
  CDateTime get_Start() const { return Start_; }
  void set_Start(const CDateTime& value) { Start_ = value; }

 private:
  bool Active_ = true;
  CDateTime Start_ = CDateTime::Create(2020, 1, 2);
};

// The initial values are the ones GetValueReadsEveryKind expects, so changing one here means
// changing that test too.
class TEveryKind : public TFixture {
 public:
  int32_t Count = 3;
  // Needs more than 32 bits, so a read that narrowed the value to an int32_t would be noticed.
  int64_t Big = int64_t{1} << 40;
  double Ratio = 0.5;
  CString Caption = CString(u"Task");
  CObject Tag;
  CTimeSpan Duration = CTimeSpan(0);
  Type DataType = Type(System_Int32);
  Priority Level;
  Priority Odd;
  uint32_t Colours = 0b101;
  Colour Tint = Colour::Green;
  // A plain pointer that holds no reference, so a test can point it at the object itself without
  // making a reference cycle. Link below, by contrast, counts its reference.
  TObject* Child = nullptr;
  Ref<IBaseInterface> Link;
  int32_t Constant = 42;
};

void RegisterFixtures() {
  // Start is registered before Active on purpose of the listing test: the expected order, Active,
  // OnChange, Start, then differs from the order of registration.
  RegisterClass<TFixture, TSerializableObject>()
      .Property(u"Start", &TFixture::get_Start, &TFixture::set_Start)
      .Property(u"Active", &TFixture::get_Active, &TFixture::set_Active)
      .Event(u"OnChange");
  // Constant has a getter and no setter, which makes it read-only. Owner is listed with a kind for
  // which PropertyType returns an uninitialised Type, so it takes up a slot in the list but the
  // slot is null.
  RegisterClass<TEveryKind, TFixture>()
      .Property(u"Count", &TEveryKind::Count, &TEveryKind::Count)
      .Property(u"Big", &TEveryKind::Big, &TEveryKind::Big)
      .Property(u"Ratio", &TEveryKind::Ratio, &TEveryKind::Ratio)
      .Property(u"Caption", &TEveryKind::Caption, &TEveryKind::Caption)
      .Property(u"Tag", &TEveryKind::Tag, &TEveryKind::Tag)
      .Property(u"Duration", &TEveryKind::Duration, &TEveryKind::Duration)
      .Property(u"DataType", &TEveryKind::DataType, &TEveryKind::DataType)
      .EnumRecordProperty(u"Level", PriorityInfo, &TEveryKind::Level, &TEveryKind::Level)
      .EnumRecordProperty(u"Odd", UnregisteredInfo, &TEveryKind::Odd, &TEveryKind::Odd)
      .SetProperty(u"Colours", ColourSetInfo, &TEveryKind::Colours, &TEveryKind::Colours)
      .EnumProperty(u"Tint", ColourInfo, &TEveryKind::Tint, &TEveryKind::Tint)
      .Property(u"Child", &TEveryKind::Child, &TEveryKind::Child)
      .Property(u"Link", &TEveryKind::Link, &TEveryKind::Link)
      .Property(u"Constant", &TEveryKind::Constant)
      .Listed(u"Owner", PropertyKind::ClassRef);
  // Names count from 0 in the order given, so Low is 0, Normal 1 and High 2. Without this entry
  // Level would be listed as System_Unknown, as Odd is.
  Assembly::RegisterEnum(Type(System_Enum, &PriorityInfo), false, 8, CString(u"Low,Normal,High"));
}

// Undoes RegisterFixtures in reverse, the descendant before its parent, so that the next test can
// register the same classes again.
void UnregisterFixtures() {
  Assembly::UnRegisterEnum(Type(System_Enum, &PriorityInfo));
  UnregisterClass<TEveryKind>();
  UnregisterClass<TFixture>();
}

// The object is created with the fixture, before SetUp registers its class; that works because the
// tests ask for its Type later, inside the test body.
class PropertyInfoTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterFixtures(); }
  void TearDown() override { UnregisterFixtures(); }

  // Gives null both for an unknown name and for a listed property whose slot is empty.
  Ref<PropertyInfo_> Property(const CString& name) { return Type::FromObject(object.get()).GetProperty(name); }
  // Get and Set dereference the lookup result unchecked, so the name must belong to a property
  // with a filled slot.
  CObject Get(const char16_t* name) { return Property(CString(name))->GetValue(self); }
  void Set(const char16_t* name, const CObject& value) { Property(CString(name))->SetValue(self, value); }

  // Declared first because members are built in this order and destroyed in reverse: the framework
  // is then up before the object exists and still up when it is released.
  FrameworkScope framework;
  Ref<TEveryKind> object = MakeRef<TEveryKind>();
  CObject self = CObject::FromObject(object.get());
};

TEST_F(PropertyInfoTest, ListsEverySlotInNameOrderWithTheEventEmpty) {
  Ref<TFixture> fixture = MakeRef<TFixture>();
  const PropertyInfoArray properties = Type::FromObject(fixture.get()).GetProperties();
  // An ASSERT, since the lines below index the list and must not run on a shorter one.
  ASSERT_EQ(properties.size(), 3u);
  EXPECT_EQ(properties[0]->Name(), CString(u"Active"));
  EXPECT_FALSE(properties[1]);  // OnChange
  EXPECT_EQ(properties[2]->Name(), CString(u"Start"));
  EXPECT_EQ(properties[2]->ToString(), CString(u"Start"));
}

TEST_F(PropertyInfoTest, ADescendantListsItsParentsPropertiesToo) {
  const PropertyInfoArray properties = Type::FromObject(object.get()).GetProperties();
  EXPECT_EQ(properties.size(), 18u);  // 15 of its own, 3 of TFixture
  EXPECT_TRUE(Property(CString(u"Active")));
  EXPECT_FALSE(Property(CString(u"Owner")));  // listed, but its slot is empty
  EXPECT_FALSE(Property(CString(u"Missing")));
  // A default CString is null, which GetProperty refuses before it searches; an unknown name just
  // gives null.
  EXPECT_THROW(Property(CString()), ArgumentNullException);
}

TEST_F(PropertyInfoTest, KindsOfTheListedProperties) {
  // Both values must be in place before the lookup, because the Type of these two properties is
  // worked out from what they hold. Tag is listed as System_Int32 because it holds 7; with no
  // value it would be System_Object.
  object->Tag = CObject(7);
  object->Child = object.get();
  // Active is a bool yet listed as an enumeration, and Odd is System_Unknown because its record is
  // not registered. Link is empty here and still keeps its interface kind.
  const struct {
    const char16_t* name;
    TTypes kind;
  } cases[] = {
      {u"Count", System_Int32},     {u"Big", System_Int64},          {u"Ratio", System_Double},
      {u"Caption", System_String},  {u"Tag", System_Int32},          {u"Duration", System_TimeSpan},
      {u"DataType", System_Type},   {u"Level", System_Enum},         {u"Odd", System_Unknown},
      {u"Colours", System_Set},     {u"Tint", System_Enum},          {u"Active", System_Enum},
      {u"Start", System_DateTime},  {u"Child", System_Object},       {u"Link", System_Interface},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Property(CString(c.name))->GetType().GetInternalType(), c.kind) << Utf16ToUtf8(c.name);
  // A class property's Type carries the object it holds now.
  EXPECT_EQ(Property(CString(u"Child"))->GetType().GetInstance(), object.get());
  // The kind alone is System_Enum for Active, Level and Tint alike; the TypeInfo says which
  // enumeration it is.
  EXPECT_EQ(Property(CString(u"Tint"))->GetType().GetTypeInfo(), &ColourInfo);
}

TEST_F(PropertyInfoTest, TheListIsKeptByTheType) {
  const Type type = Type::FromObject(object.get());
  // Compares the PropertyInfo objects themselves. Without the list kept in the Type, the second
  // call would build new ones and the two would differ.
  EXPECT_EQ(type.GetProperties()[0], type.GetProperties()[0]);
  // A Type without type information, or of another kind, has no properties.
  EXPECT_TRUE(Type(System_Int32).GetProperties().empty());
  // A default Type is uninitialised and raises, whereas an initialised Type of an unsuitable kind
  // gives an empty list.
  EXPECT_THROW(Type().GetProperties(), NullReferenceException);
}

TEST_F(PropertyInfoTest, GetValueReadsEveryKind) {
  // Differs from the default 0, so the ordinal read below must come from the field.
  object->Level.Value = 2;
  EXPECT_EQ(Get(u"Active"), CObject(CString(u"True")));  // enumerations are read by name
  EXPECT_EQ(Get(u"Tint"), CObject(CString(u"Green")));
  EXPECT_EQ(Get(u"Count"), CObject(3));
  EXPECT_EQ(Get(u"Big"), CObject(int64_t{1} << 40));
  EXPECT_EQ(Get(u"Ratio"), CObject(0.5));
  EXPECT_EQ(Get(u"Caption"), CObject(CString(u"Task")));
  EXPECT_EQ(Get(u"Start").GetKind(), System_DateTime);
  EXPECT_EQ(Get(u"Duration").GetKind(), System_TimeSpan);
  EXPECT_EQ(Get(u"DataType").ToType().GetInternalType(), System_Int32);
  // An enumeration record is read as its ordinal together with its TypeInfo, not as a name like
  // Active and Tint.
  const CObject level = Get(u"Level");
  EXPECT_EQ(level.GetKind(), System_Enum);
  EXPECT_EQ(level.GetOrdValue(), 2);
  EXPECT_EQ(level.GetEnumTypeInfo(), &PriorityInfo);
  const CObject colours = Get(u"Colours");
  EXPECT_EQ(colours.GetKind(), System_Set);
  EXPECT_EQ(colours.GetOrdValue(), 0b101);
  // A null pointer and an empty interface reference both read as a null CObject.
  EXPECT_EQ(Get(u"Child"), nullptr);
  EXPECT_EQ(Get(u"Link"), nullptr);
}

TEST_F(PropertyInfoTest, GetValueNeedsAnObjectOrAnInterface) {
  try {
    Property(CString(u"Count"))->GetValue(CObject(5));
    // Ends the test as failed when nothing is raised; otherwise a missing exception would pass
    // unnoticed.
    FAIL() << "an integer was taken for an object";
  } catch (const ArgumentOutOfRangeException& e) {
    // The message is just the name of the offending parameter.
    EXPECT_EQ(e.GetMessage(), CString(u"obj"));
  }
  // The object behind an interface value is read.
  EXPECT_EQ(Property(CString(u"Count"))->GetValue(CObject(Ref<IBaseInterface>(object))), CObject(3));
}

// A descendant that never registers: its objects are still of the property's class.
class TUnregisteredDescendant : public TEveryKind {};

TEST_F(PropertyInfoTest, AnObjectOfAnotherClassIsACastError) {
  const Ref<PropertyInfo_> count = Property(CString(u"Count"));
  Ref<TFixture> parent = MakeRef<TFixture>();
  Ref<TChild> stranger = MakeRef<TChild>();
  // The first object is of the parent class, which has no Count field; the second is of an
  // unrelated class and comes wrapped as an interface. Both must be refused before the field is
  // touched.
  for (const CObject& other : {CObject::FromObject(parent.get()), CObject(Ref<IBaseInterface>(stranger))}) {
    EXPECT_THROW(count->GetValue(other), InvalidCastException);
    EXPECT_THROW(count->SetValue(other, CObject(1)), InvalidCastException);
  }
  // A parent's property reads from a descendant, registered or not.
  Ref<TUnregisteredDescendant> descendant = MakeRef<TUnregisteredDescendant>();
  // Differs from the initial 3, so the read shows that this object was used.
  descendant->Count = 9;
  EXPECT_EQ(count->GetValue(CObject::FromObject(descendant.get())), CObject(9));
  // This PropertyInfo comes from the parent's own Type, yet it is applied to a TEveryKind object.
  const Ref<PropertyInfo_> active = Type::FromObject(parent.get()).GetProperty(CString(u"Active"));
  active->SetValue(self, CObject(false));
  EXPECT_FALSE(object->get_Active());
}

// Listing Odd succeeds; the refusal comes when its value is used. Reading and writing word the
// message differently ("property name:" against "name:" with a closing full stop), so the two
// texts are checked apart.
TEST_F(PropertyInfoTest, AnUnregisteredEnumerationRecordIsRefused) {
  try {
    Get(u"Odd");
    FAIL();
  } catch (const CException& e) {
    EXPECT_EQ(e.GetMessage(), CString(u"Properties of type 'Unregistered' not supported (property name: 'Odd')"));
  }
  try {
    Set(u"Odd", CObject(1));
    FAIL();
  } catch (const CException& e) {
    EXPECT_EQ(e.GetMessage(), CString(u"Properties of type 'Unregistered' not supported (name: 'Odd')."));
  }
}

TEST_F(PropertyInfoTest, SetValueOfADateTime) {
  Set(u"Start", CObject(CString(u"")));
  EXPECT_EQ(object->get_Start().Ticks(), CDateTime::MinValue().Ticks());
  // Puts a later date back first, so that the zero ticks below can only come from writing DBNull.
  object->set_Start(CDateTime::Create(2021, 5, 6));
  Set(u"Start", CObject::DBNullValue());
  EXPECT_EQ(object->get_Start().Ticks(), 0);
  Set(u"Start", CDateTime::Create(2022, 3, 4).ToCObject());
  EXPECT_EQ(object->get_Start().Ticks(), CDateTime::Create(2022, 3, 4).Ticks());
}

TEST_F(PropertyInfoTest, SetValueOfATimeSpan) {
  // Integers of either width count as ticks: 600000000 is one minute and still fits an int32_t.
  // Null and DBNull both give a zero span.
  const struct {
    CObject value;
    int64_t ticks;
  } cases[] = {
      {CObject(int64_t{600000000}), CTimeSpan::TicksPerMinute},  // ticks
      {CObject(int32_t{600000000}), CTimeSpan::TicksPerMinute},
      {CObject(), 0},
      {CObject::DBNullValue(), 0},
      {CTimeSpan(CTimeSpan::TicksPerHour).ToCObject(), CTimeSpan::TicksPerHour},
  };
  for (const auto& c : cases) {
    // Starts from one tick, so the cases that expect 0 fail if the write does nothing.
    object->Duration = CTimeSpan(1);
    Set(u"Duration", c.value);
    EXPECT_EQ(object->Duration.Ticks(), c.ticks);
  }
}

TEST_F(PropertyInfoTest, SetValueConvertsTextByThePropertyType) {
  Set(u"Count", CObject(CString(u"17")));
  EXPECT_EQ(object->Count, 17);
  Set(u"Big", CObject(CString(u"-5")));
  EXPECT_EQ(object->Big, -5);
  Set(u"Active", CObject(CString(u"False")));
  EXPECT_FALSE(object->get_Active());
  Set(u"Tint", CObject(CString(u"Blue")));
  EXPECT_EQ(object->Tint, Colour::Blue);
  // Names may come in any order with a space after the comma: Green is bit 1 and Red bit 0, which
  // gives 0b011.
  Set(u"Colours", CObject(CString(u"Green, Red")));
  EXPECT_EQ(object->Colours, 0b011u);
  Set(u"Ratio", CObject(CString(u"0.25")));  // the test user's culture writes a point
  EXPECT_EQ(object->Ratio, 0.25);
  Set(u"Caption", CObject(CString(u"Other")));
  EXPECT_EQ(object->Caption, CString(u"Other"));
  Set(u"DataType", CObject(CString(u"Timespan")));
  EXPECT_EQ(object->DataType.GetInternalType(), System_TimeSpan);
  // Resolved through the names given to RegisterEnum, where High is the third and so has ordinal
  // 2.
  Set(u"Level", CObject(CString(u"High")));
  EXPECT_EQ(object->Level.Value, 2);
  // Text that is no number, or a name the enumeration lacks, raises instead of storing a default.
  EXPECT_THROW(Set(u"Count", CObject(CString(u"many"))), EConvertError);
  EXPECT_THROW(Set(u"Tint", CObject(CString(u"Purple"))), EConvertError);
}

TEST_F(PropertyInfoTest, ValuesReadBackWriteBackUnchanged) {
  object->Tag = CObject(CString(u"note"));
  object->Child = object.get();
  object->Level.Value = 1;
  // Constant, Odd and Owner cannot take part: the first has no setter, the second is refused and
  // the third has an empty slot.
  for (const char16_t* name : {u"Active", u"Tint", u"Count", u"Big", u"Ratio", u"Caption", u"Tag", u"Start",
                               u"Duration", u"DataType", u"Level", u"Colours", u"Child"}) {
    // For Active and Tint this is text such as "True", so the write has to parse what the read
    // produced.
    const CObject before = Get(name);
    Set(name, before);
    EXPECT_EQ(Get(name), before) << Utf16ToUtf8(name);
  }
}

TEST_F(PropertyInfoTest, InterfaceAndObjectProperties) {
  Ref<TChild> child = MakeRef<TChild>();
  Set(u"Link", CObject(Ref<IBaseInterface>(child)));
  // The cast picks the IBaseInterface part of the child, the same pointer type that Link holds.
  EXPECT_EQ(object->Link.get(), static_cast<IBaseInterface*>(child.get()));
  Set(u"Link", CObject(3));  // not an interface: cleared
  EXPECT_FALSE(object->Link);
  Set(u"Child", CObject::FromObject(child.get()));
  EXPECT_EQ(object->Child, child.get());
  Set(u"Child", CObject());
  EXPECT_EQ(object->Child, nullptr);
}

TEST_F(PropertyInfoTest, ReadOnlyProperties) {
  const Ref<PropertyInfo_> constant = Property(CString(u"Constant"));
  EXPECT_TRUE(constant->CanRead());
  EXPECT_FALSE(constant->CanWrite());
  EXPECT_TRUE(Property(CString(u"Count"))->CanWrite());
}

// A value the class keeps in a form the registration cannot write: accessors given as
// functions convert it both ways.
class TBoxedLevel : public TSerializableObject {
 public:
  Priority Level;
};

// Ties the registration to a scope, so the class is unregistered even when a failed ASSERT leaves
// the test early.
struct BoxedLevelRegistration {
  BoxedLevelRegistration() {
    RegisterClass<TBoxedLevel, TSerializableObject>().Property(
        u"Level", [](TBoxedLevel& o) { return CObject(o.Level.Value); },
        [](TBoxedLevel& o, const CObject& value) { o.Level.Value = value.ToInteger(); });
  }
  ~BoxedLevelRegistration() { UnregisterClass<TBoxedLevel>(); }
};

TEST_F(PropertyInfoTest, AccessorsGivenAsFunctionsReadAndWrite) {
  // Declared before the object, so it is destroyed after it and the class stays registered for the
  // object's whole life.
  BoxedLevelRegistration registration;
  Ref<TBoxedLevel> boxed = MakeRef<TBoxedLevel>();
  const CObject target = CObject::FromObject(boxed.get());
  const Ref<PropertyInfo_> level = Type::FromObject(boxed.get()).GetProperty(CString(u"Level"));
  ASSERT_TRUE(level);
  EXPECT_TRUE(level->CanWrite());
  level->SetValue(target, CObject(2));
  EXPECT_EQ(boxed->Level.Value, 2);
  EXPECT_EQ(level->GetValue(target), CObject(2));
}

TEST_F(PropertyInfoTest, TypedAccessors) {
  const PropInfo& caption = *Property(CString(u"Caption"))->GetPropInfo();
  SetCStringProp(*object, caption, CString(u"typed"));
  EXPECT_EQ(GetCStringProp(*object, caption), CString(u"typed"));
  const PropInfo& level = *Property(CString(u"Level"))->GetPropInfo();
  // Takes the bare ordinal, here 1 for Normal, with no CObject in between.
  SetEnumRecordProp(*object, level, 1);
  EXPECT_EQ(GetEnumRecordProp(*object, level), 1);
  // The wrong accessor for a property's kind is a programming error.
  EXPECT_THROW(GetTypeProp(*object, caption), EAssertionFailed);
}

}  // namespace
}  // namespace zelqo
