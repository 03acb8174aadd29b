/*
 * Checks that an entity's change event, hash, equality and text all follow its ID. The event and
 * equality tests run over tables of ID pairs, which include null and one number stored as both
 * Int64 and Int32.
 */
#include "projectmodel/TInterfaceWithID.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/componentmodel/testing/ChangeRecorder.h"
#include "framework/system/CException.h"
#include "projectmodel/testing/ExpectThrow.h"

namespace zelqo {
namespace {

using testing::ExpectThrow;

Ref<TInterfaceWithID> Entity(const CObject& id) { return MakeRef<TInterfaceWithID>(id); }
// Wraps the entity as an interface value, the only kind of CObject that Equals can find equal; a
// bare ID is refused.
CObject Boxed(const Ref<TInterfaceWithID>& e) { return CObject(Ref<IInterfaceWithID>(e)); }

TEST(TInterfaceWithID, TheParameterlessConstructorRaises) {
  ExpectThrow<InvalidOperationException>([] { (void)MakeRef<TInterfaceWithID>(); },
                                         u"Cannot create instances of TInterfaceWithID using the default constructor");
}

TEST(TInterfaceWithID, WritingTheIDRaisesAChangeOnlyWhenItDiffers) {
  const struct {
    CObject before, after;
    bool raises;
  } cases[] = {
      {CObject(int64_t{5}), CObject(int64_t{5}), false},  // the same ID again
      {CObject(), CObject(), false},                      // null over null
      {CObject(int64_t{5}), CObject(), true},             // null over a value
      {CObject(), CObject(int64_t{-1}), true},            // a first ID
      {CObject(int64_t{-1}), CObject(int64_t{42}), true}, // the service's final ID
      {CObject(int64_t{5}), CObject(int32_t{5}), true},   // values of different kinds differ
  };
  for (const auto& c : cases) {
    Ref<TInterfaceWithID> e = Entity(c.before);
    ChangeRecorder recorder;
    recorder.ListenToProperties(e.get());
    e->set_ID(c.after);
    // A change logs exactly one entry, while 5 written over 5 leaves the log empty. The new value
    // is checked in both cases.
    const std::vector<std::string> expected = c.raises ? std::vector<std::string>{"ID"} : std::vector<std::string>{};
    EXPECT_EQ(recorder.Log(), expected) << c.before.ToString().ToUtf8() << " -> " << c.after.ToString().ToUtf8();
    EXPECT_TRUE(e->get_ID() == c.after);
  }
}

TEST(TInterfaceWithID, HashGoesByTheID) {
  EXPECT_EQ(Entity(CObject())->GetHashCode(), 0);
  const CObject id(int64_t{123456789012});
  EXPECT_EQ(Entity(id)->GetHashCode(), id.GetHashCode());
  // Two separate entities with one ID must agree, or equal entities would land in different hash
  // buckets.
  EXPECT_EQ(Entity(id)->GetHashCode(), Entity(id)->GetHashCode());
}

TEST(TInterfaceWithID, EqualityGoesByTheID) {
  const struct {
    CObject a, b;
    bool equal;
  } cases[] = {
      {CObject(int64_t{7}), CObject(int64_t{7}), true},
      {CObject(int64_t{7}), CObject(int64_t{8}), false},
      {CObject(), CObject(), true},  // two entities without ID
      {CObject(), CObject(int64_t{7}), false},
      {CObject(int64_t{7}), CObject(int32_t{7}), false},
  };
  for (const auto& c : cases) {
    Ref<TInterfaceWithID> a = Entity(c.a), b = Entity(c.b);
    // Each pair goes through both overloads and through the static CObject::Equals, which must all
    // give the same answer.
    EXPECT_EQ(a->Equals(Boxed(b)), c.equal);
    EXPECT_EQ(a->Equals(Ref<IInterfaceWithID>(b)), c.equal);
    EXPECT_EQ(CObject::Equals(Boxed(a), Boxed(b)), c.equal);
  }
}

TEST(TInterfaceWithID, IsNeverEqualToPlainValues) {
  Ref<TInterfaceWithID> e = Entity(CObject(int64_t{7}));
  EXPECT_FALSE(e->Equals(CObject(int64_t{7})));
  EXPECT_FALSE(e->Equals(CObject(CString(u"7"))));
  EXPECT_FALSE(e->Equals(CObject()));
  // Two entities without an ID are equal to each other, yet such an entity still differs from the
  // null value itself.
  EXPECT_FALSE(Entity(CObject())->Equals(CObject()));
  // An object without an identity is unequal and does not raise; the same holds for the missing
  // reference in the next line.
  EXPECT_FALSE(e->Equals(CObject(Ref<IBaseInterface>(MakeRef<TBaseInterfacedObject>()))));
  EXPECT_FALSE(e->Equals(Ref<IInterfaceWithID>()));
}

TEST(TInterfaceWithID, TextIsTheIDs) {
  EXPECT_EQ(Entity(CObject(int64_t{-3}))->ToString().ToNativeString(), u"-3");
  EXPECT_TRUE(Entity(CObject())->ToString().IsNull());
}

}  // namespace
}  // namespace zelqo
