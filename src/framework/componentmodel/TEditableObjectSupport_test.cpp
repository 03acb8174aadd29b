/*
 * Tests that an edit can be undone on an object through its published properties. The fixture
 * registers a unit class, wraps one unit in an edit, and the tests change its fields directly
 * between BeginEdit and CancelEdit or EndEdit. What comes back depends on the snapshot: BeginEdit
 * replaces it, and both other calls drop it.
 */
#include "framework/componentmodel/TEditableObjectSupport.h"

#include <gtest/gtest.h>

#include "framework/FrameworkInit.h"
#include "framework/componentmodel/TSerializableObject.h"
#include "framework/system/CException.h"

namespace zelqo {
namespace {

// Not registered here, so it serves both as a referenced object and as a target without
// properties.
class TPart : public TBaseInterfacedObject {
 public:
  int32_t Size = 1;
};

// A unit of measure as the production model has it: two editable values, a read-only one,
// an object reference and a published event.
class TUnit : public TSerializableObject {
 public:
  CString Name = CString(u"kg");
  int32_t Factor = 1000;
  int32_t Revision = 7;
  TObject* Part = nullptr;
};

class EditableObjectTest : public ::testing::Test {
 protected:
  // The snapshot sees only what is registered here. Revision gets a getter alone, so it can be
  // read but not written back, and the event has no value to save.
  void SetUp() override {
    RegisterClass<TUnit, TSerializableObject>()
        .Property(u"Name", &TUnit::Name, &TUnit::Name)
        .Property(u"Factor", &TUnit::Factor, &TUnit::Factor)
        .Property(u"Revision", &TUnit::Revision)  // read-only
        .Property(u"Part", &TUnit::Part, &TUnit::Part)
        .Event(u"OnChange");
  }
  // Takes the registration back, as SetUp registers the class anew for the next test.
  void TearDown() override { UnregisterClass<TUnit>(); }

  // Declared first, so it is set up before the unit and the edit and outlives both.
  FrameworkScope framework;
  Ref<TUnit> unit = MakeRef<TUnit>();
  Ref<IEditableObject> edit = MakeRef<TEditableObjectSupport>(CObject::FromObject(unit.get()));
};

TEST_F(EditableObjectTest, CancelEditRestoresEveryChangedProperty) {
  edit->BeginEdit();
  unit->Name = CString(u"g");
  unit->Factor = 1;
  unit->Revision = 8;  // cannot be written back: stays
  edit->CancelEdit();
  EXPECT_EQ(unit->Name, CString(u"kg"));
  EXPECT_EQ(unit->Factor, 1000);
  EXPECT_EQ(unit->Revision, 8);
}

// The first cancel drops the snapshot; if it were kept, the second would set Factor back to 1000.
TEST_F(EditableObjectTest, ASecondCancelWritesNothing) {
  edit->BeginEdit();
  edit->CancelEdit();
  unit->Factor = 5;
  edit->CancelEdit();
  EXPECT_EQ(unit->Factor, 5);
}

// EndEdit drops the snapshot, so the cancel after it finds nothing to write and Factor stays 2.
TEST_F(EditableObjectTest, EndEditKeepsTheChanges) {
  edit->BeginEdit();
  unit->Factor = 2;
  edit->EndEdit();
  edit->CancelEdit();
  EXPECT_EQ(unit->Factor, 2);
}

TEST_F(EditableObjectTest, CancelBeforeBeginDoesNothing) {
  unit->Factor = 3;
  edit->CancelEdit();
  EXPECT_EQ(unit->Factor, 3);
}

// Edits do not nest: the second snapshot holds Factor 4 in place of 1000, so cancelling from 5
// gives 4.
TEST_F(EditableObjectTest, ASecondBeginTakesANewSnapshot) {
  edit->BeginEdit();
  unit->Factor = 4;
  edit->BeginEdit();
  unit->Factor = 5;
  edit->CancelEdit();
  EXPECT_EQ(unit->Factor, 4);
}

// The snapshot holds the reference and not a copy of the part, so Part points to first again while
// its Size stays 9.
TEST_F(EditableObjectTest, AnObjectPropertyIsRestoredToTheSameObjectButNotInside) {
  Ref<TPart> first = MakeRef<TPart>();
  Ref<TPart> second = MakeRef<TPart>();
  unit->Part = first.get();
  edit->BeginEdit();
  unit->Part = second.get();
  first->Size = 9;
  edit->CancelEdit();
  EXPECT_EQ(unit->Part, first.get());
  EXPECT_EQ(first->Size, 9);
}

// Wrapping a null is allowed; the exception comes only when BeginEdit asks for the type.
TEST_F(EditableObjectTest, ANullTargetCannotBeEdited) {
  Ref<IEditableObject> nothing = MakeRef<TEditableObjectSupport>(CObject());
  EXPECT_THROW(nothing->BeginEdit(), NullReferenceException);
}

// BeginEdit finds no properties and returns with an empty snapshot, so the cancel has nothing to
// loop over.
TEST_F(EditableObjectTest, AnObjectWithoutPropertiesEditsNothing) {
  Ref<TPart> part = MakeRef<TPart>();
  Ref<IEditableObject> plain = MakeRef<TEditableObjectSupport>(CObject(Ref<IBaseInterface>(part)));
  plain->BeginEdit();
  part->Size = 2;
  plain->CancelEdit();
  EXPECT_EQ(part->Size, 2);
}

}  // namespace
}  // namespace zelqo
