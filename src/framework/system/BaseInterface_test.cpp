/*
 * Checks object lifetime, identity and interface lookup against small local classes. One class
 * counts its own destruction, which makes the moment a guard frees it visible. Another answers two
 * interfaces, so one object can be reached through different pointers and still has to compare as
 * the same. The event argument tests cover the opposite case, an object that exposes interface
 * methods but is neither counted nor queryable.
 */
#include "framework/system/BaseInterface.h"

#include <gtest/gtest.h>

#include "framework/system/AutoObject.h"
#include "framework/system/CException.h"
#include "framework/system/CObject.h"
#include "framework/system/EventArgs.h"
#include "framework/system/Interfaces.h"
#include "framework/system/Type.h"

namespace zelqo {
namespace {

// Reports its destruction through a caller's counter, which must therefore outlive it. A count of
// 2 would reveal a double delete.
class TGuarded : public TObject {
 public:
  explicit TGuarded(int& destroyed) : destroyed_(destroyed) {}
  ~TGuarded() override { ++destroyed_; }
  int Value = 0;

 private:
  int& destroyed_;
};

class IFirst : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{0C3B5B0E-1F1A-4E9B-8F2D-1A2B3C4D5E01}");
};
class ISecond : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{0C3B5B0E-1F1A-4E9B-8F2D-1A2B3C4D5E02}");
};
class TBoth : public Implements<TBaseInterfacedObject, IFirst, ISecond> {};

TEST(AutoObject, LastReleaseFreesTheGuardedObjectOnce) {
  int destroyed = 0;
  TGuarded* typed = nullptr;
  {
    Ref<IAutoObject> guard = AutoObject::Guard(new TGuarded(destroyed), typed);
    ASSERT_NE(typed, nullptr);
    typed->Value = 4;
    // A second reference to the same guard, so dropping the first one below must not free the
    // object yet. The end of the block releases the last.
    Ref<IAutoObject> second = guard;
    EXPECT_EQ(second->get_Object(), typed);
    guard = nullptr;
    EXPECT_EQ(destroyed, 0);
  }
  EXPECT_EQ(destroyed, 1);
}

TEST(AutoObject, GuardOfNothingFreesNothing) {
  Ref<IAutoObject> guard = AutoObject::Guard(nullptr);
  EXPECT_EQ(guard->get_Object(), nullptr);
  // The guard is a real object even when it guards null, so it still answers queries.
  EXPECT_TRUE(Query<IAutoObject>(guard));
}

TEST(EventArgs, AnswersNoQueryAndIgnoresCounting) {
  EventArgs* args = new EventArgs();
  IInterface* asInterface = static_cast<IDisposable*>(args);
  EXPECT_FALSE(asInterface->QueryInterface(IDisposable::IID));
  EXPECT_FALSE(asInterface->QueryInterface(IInterface::IID));
  EXPECT_FALSE(Interfaces::Supports(static_cast<TObject*>(args), IDisposable::IID));
  // Both calls return -1 instead of a count, so releasing never frees the object and Dispose has
  // to.
  EXPECT_EQ(asInterface->_AddRef(), -1);
  EXPECT_EQ(asInterface->_Release(), -1);
  static_cast<IDisposable*>(args)->Dispose();  // frees it; LeakSanitizer checks
}

TEST(EventArgs, CloneIsOwnedByTheValue) {
  // The value owns the clone and frees it at the end of the test. It must therefore be a new
  // object and not the shared Empty instance.
  CObject clone = EventArgs::Empty()->Clone();
  EXPECT_EQ(clone.GetKind(), System_Object);
  EXPECT_NE(clone.ToObject(), EventArgs::Empty());
  EXPECT_EQ(clone.ToString().ToNativeString(), u"EventArgs");
  EXPECT_EQ(EventArgs::Empty(), EventArgs::Empty());
}

TEST(BaseInterfacedObject, HashIsTheFoldedAddress) {
  Ref<TBoth> obj = MakeRef<TBoth>();
  // The TObject pointer is passed because that is the address GetHashCode folds; an interface
  // pointer may hold another one. In the example below the halves are 0x1 and 0x10, and their
  // exclusive or is 0x11.
  EXPECT_EQ(obj->GetHashCode(), HashAddress(static_cast<TObject*>(obj.get())));
  // The upper half of a 64-bit address takes part.
  EXPECT_EQ(HashAddress(reinterpret_cast<void*>(uintptr_t{0x0000000100000010})), 0x11);
  EXPECT_EQ(obj->ToString().ToNativeString(), u"TBoth");
  EXPECT_EQ(obj->ClassName().ToNativeString(), u"TBoth");
  Type t = obj->GetType();
  EXPECT_EQ(t.GetInternalType(), System_Object);
  EXPECT_EQ(t.GetInstance(), static_cast<TObject*>(obj.get()));
}

TEST(BaseInterfacedObject, EqualsIsIdentityThroughTheHash) {
  Ref<TBoth> obj = MakeRef<TBoth>();
  Ref<TBoth> other = MakeRef<TBoth>();
  EXPECT_TRUE(obj->Equals(CObject(Ref<IFirst>(obj))));
  EXPECT_FALSE(obj->Equals(CObject(Ref<IFirst>(other))));
  // Equality compares hashes alone, so a plain integer with the object's hash is equal to it.
  EXPECT_TRUE(obj->Equals(CObject(obj->GetHashCode())));
  EXPECT_TRUE(TBaseInterfacedObject::Equals(static_cast<IFirst*>(obj.get()), static_cast<ISecond*>(obj.get())));
  EXPECT_TRUE(TBaseInterfacedObject::Equals(static_cast<IFirst*>(nullptr), nullptr));
  EXPECT_FALSE(TBaseInterfacedObject::Equals(static_cast<IFirst*>(obj.get()), nullptr));
  EXPECT_TRUE(TBaseInterfacedObject::Equals(CObject(), CObject()));
  EXPECT_FALSE(TBaseInterfacedObject::Equals(CObject(1), CObject()));
}

TEST(BaseInterfacedObject, ReferenceEqualsComparesTheObjectsBehind) {
  Ref<TBoth> obj = MakeRef<TBoth>();
  EXPECT_TRUE(TBaseInterfacedObject::ReferenceEquals(static_cast<IBaseInterface*>(nullptr), nullptr));
  EXPECT_FALSE(TBaseInterfacedObject::ReferenceEquals(static_cast<IFirst*>(obj.get()), nullptr));
  // Two different interface pointers, but GetObject leads both to the same object.
  EXPECT_TRUE(TBaseInterfacedObject::ReferenceEquals(static_cast<IFirst*>(obj.get()), static_cast<ISecond*>(obj.get())));
  // Two interfaces of one object are reference-equal; the object and an interface of it
  // are not (their types differ).
  CObject first{Ref<IFirst>(obj)};
  CObject second{Ref<ISecond>(obj)};
  CObject asObject = CObject::FromObject(obj.get());
  EXPECT_TRUE(TBaseInterfacedObject::ReferenceEquals(first, second));
  EXPECT_FALSE(TBaseInterfacedObject::ReferenceEquals(asObject, first));
  EXPECT_TRUE(TBaseInterfacedObject::ReferenceEquals(asObject, CObject::FromObject(obj.get())));
  // Equal values are not references: neither an object nor an interface is inside, so the answer
  // is false.
  EXPECT_FALSE(TBaseInterfacedObject::ReferenceEquals(CObject(1), CObject(1)));
}

TEST(Interfaces, ToInterfaceTakesOnlyInterfaces) {
  Ref<TBoth> obj = MakeRef<TBoth>();
  // Null passes through as null, whereas a value of another kind throws and names its own kind in
  // the message.
  EXPECT_EQ(Interfaces::ToInterface(CObject()), nullptr);
  EXPECT_TRUE(Interfaces::ToInterface(CObject{Ref<IFirst>(obj)}) == obj);
  try {
    Interfaces::ToInterface(CObject(CString(u"text")));
    ADD_FAILURE();
  } catch (const InvalidCastException& e) {
    EXPECT_STREQ(e.what(), "Cannot cast CObject from String to Interface.");
  }
}

TEST(Interfaces, SupportsAsksTheObjectsQuery) {
  Ref<TBoth> obj = MakeRef<TBoth>();
  Ref<IInterface> answer;
  EXPECT_TRUE(Interfaces::Supports(static_cast<TObject*>(obj.get()), ISecond::IID, answer));
  EXPECT_TRUE(answer);
  // The answer still holds the interface from the call above, so this also checks that a failed
  // query clears it.
  EXPECT_FALSE(Interfaces::Supports(static_cast<TObject*>(obj.get()), IAutoObject::IID, answer));
  EXPECT_FALSE(answer);
  EXPECT_FALSE(Interfaces::Supports(static_cast<TObject*>(nullptr), ISecond::IID));
  int destroyed = 0;
  // May live on the stack because a plain TObject is not counted. It has no query to ask, so the
  // result is false.
  TGuarded plain(destroyed);
  EXPECT_FALSE(Interfaces::Supports(&plain, IBaseInterface::IID));
}

}  // namespace
}  // namespace zelqo
