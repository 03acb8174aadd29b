/*
 * Checks that counted references free an object exactly once and that queries by id and by type
 * return the right interface pointer. The fixture classes differ in how they list, inherit or
 * delegate interfaces, which exercises the vtable caches behind Query and Borrow. Those caches are
 * per thread and outlive a test, so some loops repeat to cover both first and remembered answers.
 */
#include "framework/system/Ref.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

#include "framework/system/BaseInterface.h"
#include "framework/system/Interfaces.h"

namespace zelqo {
namespace {

class IShape : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{1B4E28BA-2FA1-11D2-883F-0016D3CCA427}");
  virtual int Sides() = 0;
};

// Declares no id of its own: it inherits IShape's, so a query by IID must not hand out an
// IShape where an ISquare is wanted.
class ISquare : public virtual IShape {
 public:
  virtual int Side() = 0;
};

class IColored : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
  virtual int Color() = 0;
};

// Counts constructions and destructions so tests see each object freed exactly once.
struct Counter {
  int created = 0;
  int destroyed = 0;
};

class TTriangle : public Implements<TBaseInterfacedObject, IShape, IColored> {
 public:
  explicit TTriangle(Counter& c) : c_(c) { ++c_.created; }
  ~TTriangle() override { ++c_.destroyed; }
  int Sides() override { return 3; }
  int Color() override { return 7; }
  // Retain, not Adopt: the object already has an owner, and adopting would later release a count
  // nobody added.
  Ref<IShape> Self() { return Ref<IShape>::Retain(this); }

 private:
  Counter& c_;
};

TEST(Ref, NewObjectIsAdoptedOnceAndFreedWithTheLastReference) {
  Counter c;
  {
    // The converting move detaches the pointer from the temporary Ref, so the count stays at one.
    Ref<IShape> a = MakeRef<TTriangle>(c);
    EXPECT_EQ(a->GetRefCount(), 1);
    Ref<IShape> b = a;
    EXPECT_EQ(a->GetRefCount(), 2);
    Ref<IShape> moved = std::move(b);
    EXPECT_FALSE(b);
    EXPECT_EQ(a->GetRefCount(), 2);
    a = nullptr;
    EXPECT_EQ(c.destroyed, 0);
  }
  EXPECT_EQ(c.created, 1);
  EXPECT_EQ(c.destroyed, 1);
}

TEST(Ref, RetainOfThisAddsOneReference) {
  Counter c;
  Ref<TTriangle> t = MakeRef<TTriangle>(c);
  {
    Ref<IShape> self = t->Self();
    EXPECT_EQ(t->GetRefCount(), 2);
  }
  EXPECT_EQ(t->GetRefCount(), 1);
}

TEST(Ref, DetachAndAdoptHandOverTheCount) {
  Counter c;
  Ref<IShape> a = MakeRef<TTriangle>(c);
  // raw alone now carries the count; without the Adopt below, the object would never be freed.
  IShape* raw = a.Detach();
  EXPECT_FALSE(a);
  Ref<IShape> b = Ref<IShape>::Adopt(raw);
  EXPECT_EQ(b->GetRefCount(), 1);
}

TEST(Ref, RawPointersNeverConvertSilently) {
  // The first line rules out an implicit conversion, the second an explicit one, so taking a raw
  // pointer must name Adopt or Retain.
  static_assert(!std::is_convertible_v<IShape*, Ref<IShape>>);
  static_assert(!std::is_constructible_v<Ref<IShape>, IShape*>);
  static_assert(!std::is_convertible_v<Ref<IShape>, IShape*>);
  static_assert(std::is_convertible_v<Ref<TTriangle>, Ref<IShape>>);
  static_assert(!std::is_convertible_v<Ref<IShape>, Ref<TTriangle>>);
}

TEST(Ref, QueryByIdAnswersListedInterfacesAndTheRoots) {
  Counter c;
  Ref<IShape> shape = MakeRef<TTriangle>(c);
  Ref<IColored> colored = Query<IColored>(shape);
  ASSERT_TRUE(colored);
  EXPECT_EQ(colored->Color(), 7);
  EXPECT_EQ(shape->GetRefCount(), 2);
  EXPECT_TRUE(Query<IBaseInterface>(colored));
  EXPECT_TRUE(Query<IInterface>(colored));
  EXPECT_TRUE(Interfaces::Supports(colored.get(), IShape::IID));
  // The cast picks the IInterface overload; a bare nullptr would also match the TObject one.
  EXPECT_FALSE(Interfaces::Supports(static_cast<IInterface*>(nullptr), IShape::IID));
}

TEST(Ref, QueryByTypeRejectsAnInterfaceThatOnlySharesItsParentsId) {
  Counter c;
  Ref<IColored> colored = MakeRef<TTriangle>(c);
  // ISquare::IID is IShape's id, so the object answers; the cast of that answer to ISquare fails
  // and its reference is released.
  EXPECT_FALSE(Query<ISquare>(colored));
  Ref<ISquare> square;
  EXPECT_FALSE(Interfaces::Supports(colored, square));
  // The failed query leaked no reference.
  EXPECT_EQ(colored->GetRefCount(), 1);
}

// Queries itself while it is being built, when its interfaces may lie elsewhere than in a
// finished object of its own class.
class TSelfQuerying : public Implements<TBaseInterfacedObject, IShape, IColored> {
 public:
  TSelfQuerying() {
    // The object's birth count keeps it alive when the temporary Ref releases. Inside a
    // TMovedBases this runs with a construction vtable, so its distance must be remembered apart
    // from the finished class's.
    FoundWhileBuilt = Query<IColored>(static_cast<IShape*>(this)).get() == static_cast<IColored*>(this);
  }
  int Sides() override { return 4; }
  int Color() override { return 1; }
  bool FoundWhileBuilt = false;
};

// A subclass whose extra bases and fields move the shared bases away from where they lie in
// a finished TSelfQuerying.
class TMovedBases : public TSelfQuerying, public virtual ISquare {
 public:
  int Side() override { return 2; }
  char Padding[96] = {};
};

// Each N makes a distinct class with its own vtable, and Color tells which one answered.
template <int N>
class TNumbered : public Implements<TBaseInterfacedObject, IColored> {
 public:
  int Color() override { return N; }
};

TEST(Ref, QueryFindsTheInterfaceWhateverTheLayoutAndTheStateOfConstruction) {
  // The second round reads what the first remembered; mixing two layouts would expose a distance
  // applied to the wrong class.
  for (int round = 0; round < 2; ++round) {
    Ref<TSelfQuerying> plain = MakeRef<TSelfQuerying>();
    Ref<TMovedBases> moved = MakeRef<TMovedBases>();
    EXPECT_TRUE(plain->FoundWhileBuilt);
    EXPECT_TRUE(moved->FoundWhileBuilt);
    EXPECT_EQ(Query<IColored>(Ref<IShape>(plain)).get(), static_cast<IColored*>(plain.get()));
    EXPECT_EQ(Query<IColored>(Ref<IShape>(moved)).get(), static_cast<IColored*>(moved.get()));
    EXPECT_EQ(Query<ISquare>(Ref<IShape>(moved)).get(), static_cast<ISquare*>(moved.get()));
    EXPECT_FALSE(Query<ISquare>(Ref<IShape>(plain)));
  }
  // More classes than the query remembers still answer right.
  const Ref<IBaseInterface> objects[] = {
      MakeRef<TNumbered<1>>(), MakeRef<TNumbered<2>>(),  MakeRef<TNumbered<3>>(),  MakeRef<TNumbered<4>>(),
      MakeRef<TNumbered<5>>(), MakeRef<TNumbered<6>>(),  MakeRef<TNumbered<7>>(),  MakeRef<TNumbered<8>>(),
      MakeRef<TNumbered<9>>(), MakeRef<TNumbered<10>>(), MakeRef<TNumbered<11>>(), MakeRef<TNumbered<12>>()};
  // Twelve classes pass through eight slots used as a ring. After number 12 the slots hold 5 to
  // 12, so 1 misses and evicts 5, which then misses in its turn; every lookup here falls back to
  // dynamic_cast.
  for (int round = 0; round < 3; ++round)
    for (int i = 0; i < 12; ++i) EXPECT_EQ(Query<IColored>(objects[i])->Color(), i + 1);
}

// Answers IColored with another object, as an adapter that hands out a part does.
class TDelegating : public Implements<TBaseInterfacedObject, IShape> {
 public:
  explicit TDelegating(Ref<IColored> part) : Part_(std::move(part)) {}
  Ref<IInterface> QueryInterface(const GUID& iid) override {
    if (iid == IColored::IID) return Part_;
    return Implements::QueryInterface(iid);
  }
  int Sides() override { return 5; }

 private:
  Ref<IColored> Part_;
};

// Derives from IColored but does not list it, so the query does not answer it.
class TUnlisted : public Implements<TBaseInterfacedObject, IShape>, public virtual IColored {
 public:
  int Sides() override { return 6; }
  int Color() override { return 9; }
};

TEST(Ref, BorrowAnswersWhatTheQueryAnswersWithoutCountingTheObjectItself) {
  Counter c;
  for (int round = 0; round < 2; ++round) {  // the second round reads what the first remembered
    Ref<TTriangle> object = MakeRef<TTriangle>(c);
    Ref<IShape> triangle = object;
    // Leaves triangle as the sole owner, so a count of one below shows that Borrow added none.
    object = nullptr;
    Ref<IColored> keep;
    IColored* colored = Borrow<IColored>(triangle.get(), keep);
    EXPECT_EQ(colored, Query<IColored>(triangle).get());
    EXPECT_FALSE(keep);
    EXPECT_EQ(triangle->GetRefCount(), 1);

    Counter partCount;
    Ref<IColored> part = MakeRef<TTriangle>(partCount);
    Ref<IShape> adapter = MakeRef<TDelegating>(part);
    Ref<IColored> held;
    // The probe sees that the answer is not the adapter itself, so Borrow queries again and held
    // keeps the part alive.
    EXPECT_EQ(Borrow<IColored>(adapter.get(), held), part.get());
    EXPECT_EQ(held.get(), part.get());

    Ref<IShape> unlisted = MakeRef<TUnlisted>();
    Ref<IColored> none;
    // A dynamic_cast to IColored would succeed here; null shows that the query decides, not the
    // inheritance.
    EXPECT_EQ(Borrow<IColored>(unlisted.get(), none), nullptr);
    EXPECT_EQ(Borrow<IColored>(static_cast<IShape*>(nullptr), none), nullptr);
  }
}

TEST(Ref, EqualityIsIdentityOfTheObject) {
  Counter c;
  Ref<TTriangle> t = MakeRef<TTriangle>(c);
  Ref<IShape> s = t;
  // The TTriangle pointer converts to IShape before comparing, so differing base addresses still
  // compare equal.
  EXPECT_TRUE(s == t);
  EXPECT_FALSE(s == nullptr);
  Ref<IShape> other = MakeRef<TTriangle>(c);
  EXPECT_FALSE(s == other);
}

class TThrowing : public Implements<TBaseInterfacedObject, IShape> {
 public:
  // Leaves the new expression before Adopt is reached; the language destroys the finished bases
  // and frees the memory.
  explicit TThrowing(Counter& c) : c_(c) { throw 42; }
  int Sides() override { return 0; }

 private:
  Counter& c_;
};

TEST(Ref, ConstructorThatThrowsLeavesNothingBehind) {
  Counter c;
  EXPECT_THROW(MakeRef<TThrowing>(c), int);
}

TEST(RefDeathTest, DeletingAReferencedObjectStopsTheProgram) {
  Counter c;
  // Runs the block in a child process; two counts are held at the delete, and the message must
  // match the child's stderr.
  EXPECT_DEATH(
      {
        Ref<TTriangle> a = MakeRef<TTriangle>(c);
        Ref<TTriangle> b = a;
        delete a.get();
      },
      "destroyed while still referenced");
}

}  // namespace
}  // namespace zelqo
