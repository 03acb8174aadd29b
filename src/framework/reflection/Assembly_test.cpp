/*
 * Exercises the class and enumeration registries through their public calls. The fixture gives two
 * column classes their class records, and each test then adds to the Assembly registries what it
 * needs. The two steps are separate, so a class can have a factory and still be unknown by name.
 * Enumeration tests use local TypeInfo objects as identities and check that names reach CObject
 * and CEnum.
 */
#include "framework/reflection/Assembly.h"

#include <gtest/gtest.h>

#include "framework/FrameworkInit.h"
#include "framework/system/CEnum.h"
#include "framework/system/CException.h"
#include "framework/system/DayOfWeek.h"

namespace zelqo {
namespace {

class TTreeColumn : public TSerializableObject {
 public:
  // Gives the class record one property to describe.
  int32_t Width = 64;
};
class TWideColumn : public TTreeColumn {};
// Does not descend from TSerializableObject, so Assembly must refuse it.
class TPlain : public TBaseInterfacedObject {};

// Enumeration entries are keyed by the address of the TypeInfo, so these two are different types
// to the registry.
const TypeInfo ScaleInfo{u"Scale", TypeKind::Record};
const TypeInfo StatusInfo{u"Status", TypeKind::Record};

class AssemblyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These calls create the class records only, the base before the class derived from it.
    // Assembly::RegisterClass asserts that such a record with a factory exists.
    RegisterClass<TTreeColumn, TSerializableObject>().Property(u"Width", &TTreeColumn::Width, &TTreeColumn::Width);
    RegisterClass<TWideColumn, TTreeColumn>();
  }
  void TearDown() override {
    // Names leave the Assembly before their class records go, since its map points to each class's
    // TypeInfo. Removing a name the test never registered does nothing.
    Assembly::UnRegisterClass<TWideColumn>();
    Assembly::UnRegisterClass<TTreeColumn>();
    UnregisterClass<TWideColumn>();
    UnregisterClass<TTreeColumn>();
  }

  // As a member it is constructed before SetUp and destroyed after TearDown, so the framework is
  // up for both.
  FrameworkScope framework;
};

TEST_F(AssemblyTest, CreatesARegisteredClassByName) {
  Assembly::RegisterClass<TTreeColumn>();
  Ref<TBaseInterfacedObject> column = Assembly::CreateInstance(CString(u"TTreeColumn"));
  ASSERT_TRUE(column);
  EXPECT_NE(dynamic_cast<TTreeColumn*>(column.get()), nullptr);
  // TWideColumn has a class record but was not registered with Assembly, so its name gives null.
  EXPECT_FALSE(Assembly::CreateInstance(CString(u"TWideColumn")));
  EXPECT_FALSE(Assembly::CreateInstance(CString()));
}

TEST_F(AssemblyTest, AClassIsRegisteredOnce) {
  Assembly::RegisterClass<TTreeColumn>();
  // Caught by hand rather than with EXPECT_THROW so that the message can be compared too.
  try {
    Assembly::RegisterClass<TTreeColumn>();
    FAIL();
  } catch (const ArgumentException& e) {
    EXPECT_EQ(e.GetMessage(), CString(u"Argument_AddingDuplicate__"));
  }
}

TEST_F(AssemblyTest, OnlySerializableClassesAreRegistered) {
  try {
    // The template picks the throwing branch at compile time, so TPlain needs no class record
    // here.
    Assembly::RegisterClass<TPlain>();
    FAIL();
  } catch (const ArgumentException& e) {
    EXPECT_EQ(e.GetMessage(), CString(u"Class must be of type SerializableClass"));
  }
}

TEST_F(AssemblyTest, AnUnregisteredNameCreatesNothing) {
  Assembly::RegisterClass<TTreeColumn>();
  Assembly::UnRegisterClass<TTreeColumn>();
  EXPECT_FALSE(Assembly::CreateInstance(CString(u"TTreeColumn")));
}

TEST_F(AssemblyTest, CreatesAnObjectOfTheSameClassAsAnother) {
  Ref<TWideColumn> wide = MakeRef<TWideColumn>();
  // The same object is held once as a plain object and once as an interface; both must lead to the
  // class TWideColumn, and the result is an interface either way. TWideColumn is not registered by
  // name here, which shows that the class record is enough.
  for (const CObject& source : {CObject::FromObject(wide.get()), CObject(Ref<IBaseInterface>(wide))}) {
    const CObject made = Assembly::CreateInstanceFromObject(source);
    ASSERT_EQ(made.GetKind(), System_Interface);
    TObject* obj = made.ToInterface()->GetObject();
    EXPECT_NE(obj, wide.get());
    EXPECT_NE(dynamic_cast<TWideColumn*>(obj), nullptr);
  }
  // An integer and a null value have no object behind them, so the result is the null value.
  EXPECT_EQ(Assembly::CreateInstanceFromObject(CObject(5)), nullptr);
  EXPECT_EQ(Assembly::CreateInstanceFromObject(CObject()), nullptr);
}

TEST_F(AssemblyTest, EnumerationRegistry) {
  const Type scale(System_Enum, &ScaleInfo);
  const Type status(System_Enum, &StatusInfo);
  EXPECT_FALSE(Assembly::IsRegisteredEnum(scale));
  Assembly::RegisterEnum(scale, false, 8, CString(u"Year,Quarter,Month,Week,Day,Hour,Minute,Second"));
  EXPECT_TRUE(Assembly::IsRegisteredEnum(scale));
  // Enumeration Types compare equal by kind, but each TypeInfo has its own entry.
  EXPECT_FALSE(Assembly::IsRegisteredEnum(status));
  EXPECT_EQ(Assembly::GetRegisteredEnum(scale)->GetName(3), CString(u"Week"));
  // The failed second registration leaves the first entry in place, which the next line removes.
  EXPECT_THROW(Assembly::RegisterEnum(scale, false, 8, CString(u"A")), ArgumentException);
  Assembly::UnRegisterEnum(scale);
  EXPECT_FALSE(Assembly::GetRegisteredEnum(scale));
  Assembly::UnRegisterEnum(scale);  // absent: nothing happens
}

TEST_F(AssemblyTest, DayNamesAreRegisteredAtStartUp) {
  Ref<EnumInformation> days = Assembly::GetRegisteredEnum(DayOfWeek::GetType());
  ASSERT_TRUE(days);
  EXPECT_EQ(days->GetName(1), CString(u"Monday"));
  EXPECT_EQ(days->get_Size(), 8);
}

TEST_F(AssemblyTest, ARegisteredEnumerationValueIsShownByItsName) {
  const Type scale(System_Enum, &ScaleInfo);
  const CObject week = CObject::Create(System_Enum, 3, &ScaleInfo);
  // The value is made before the names exist and changes its text once they are registered, so
  // names are looked up at each ToString, not stored in the value.
  EXPECT_EQ(week.ToString(), CString(u"3"));  // no names yet
  Assembly::RegisterEnum(scale, false, 8, CString(u"Year,Quarter,Month,Week"));
  EXPECT_EQ(week.ToString(), CString(u"Week"));
  Assembly::UnRegisterEnum(scale);
}

TEST_F(AssemblyTest, CEnumReadsRegisteredNames) {
  const Type scale(System_Enum, &ScaleInfo);
  Assembly::RegisterEnum(scale, false, 8, CString(u"Year,Quarter,Month,Week"));
  EXPECT_EQ(CEnum::GetNames(scale).size(), 4u);
  // Month is the third name, so its value is position 2.
  EXPECT_EQ(CEnum::Parse(scale, CString(u"Month")), CObject(2));
  EXPECT_EQ(CEnum(scale, 1).ToString(), CString(u"Quarter"));
  Assembly::UnRegisterEnum(scale);
  EXPECT_TRUE(CEnum::GetNames(scale).empty());
  EXPECT_THROW(CEnum::Parse(scale, CString(u"Month")), Exception);
}

TEST_F(AssemblyTest, TheAssemblyObjectIsShared) {
  EXPECT_EQ(Assembly::GetExecutingAssembly(), Assembly::GetExecutingAssembly());
}

}  // namespace
}  // namespace zelqo
