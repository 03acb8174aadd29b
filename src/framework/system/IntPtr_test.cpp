/*
 * Checks ownership by counting destructor runs, and equality by comparing guarded and unguarded
 * pointers to one object.
 */
#include "framework/system/IntPtr.h"

#include <gtest/gtest.h>

namespace zelqo {
namespace {

class Tracked : public TObject {
 public:
  explicit Tracked(int& destroyed) : Destroyed_(destroyed) {}
  ~Tracked() override { ++Destroyed_; }

 private:
  // Held by reference, so the counter must be declared before the pointers and outlive them.
  int& Destroyed_;
};

TEST(IntPtr, OwnedObjectIsFreedWithTheLastCopy) {
  int destroyed = 0;
  {
    IntPtr first = IntPtr::FromObject(new Tracked(destroyed));
    {
      IntPtr second = first;
      EXPECT_EQ(second.ToObject(), first.ToObject());
    }
    EXPECT_EQ(destroyed, 0);
  }
  EXPECT_EQ(destroyed, 1);
}

TEST(IntPtr, PointerIsNotOwned) {
  int destroyed = 0;
  // A stack object: freeing it through p would be an error.
  Tracked object(destroyed);
  { IntPtr p = IntPtr::FromPointer(&object); }
  EXPECT_EQ(destroyed, 0);
}

TEST(IntPtr, EqualityIsByPointerAlone) {
  int destroyed = 0;
  auto* object = new Tracked(destroyed);
  // guarded alone owns the object; plain adds no second guard.
  IntPtr guarded = IntPtr::FromObject(object);
  IntPtr plain = IntPtr::FromPointer(object);
  EXPECT_EQ(guarded, plain);
  EXPECT_NE(plain, IntPtr::Zero());
  EXPECT_EQ(IntPtr::Zero().ToPointer(), nullptr);
}

}  // namespace
}  // namespace zelqo
