/*
 * Checks handler lists by subscribing small recording objects to an event, raising it and
 * comparing the logged names with the expected order. The first group shares a fixture with one
 * event and three listeners. A listener's Action runs inside its handler, which is how tests
 * change the list, raise again or throw in the middle of a call. The later tests build their own
 * events for argument passing, base-class and const methods, handler equality and a custom
 * argument type.
 */
#include "framework/system/Delegate.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/system/EventHandler.h"

namespace zelqo {
namespace {

using Log = std::vector<std::string>;

// A subscriber whose handlers record their calls and may run an extra action.
class Listener : public TObject {
 public:
  Listener(std::string name, Log& log) : Name_(std::move(name)), Log_(log) {}

  void OnEvent(TObject*, EventArgs*) {
    // Logged before Action runs, so the call is on record even when Action throws or removes this
    // handler.
    Log_.push_back(Name_);
    if (Action) Action();
  }
  void OnOther(TObject*, EventArgs*) { Log_.push_back(Name_ + ".other"); }

  EventHandlerProc Handler() { return EventHandlerProc::Of<&Listener::OnEvent>(this); }

  std::function<void()> Action;

 private:
  std::string Name_;
  Log& Log_;
};

class DelegateTest : public ::testing::Test {
 protected:
  // Declared before the listeners, which keep a reference to it: members are destroyed in reverse
  // order, so the log outlives them.
  Log Calls;
  Ref<EventHandler> Event = MakeRef<EventHandlerDelegate>();
  Listener A{"a", Calls}, B{"b", Calls}, C{"c", Calls};

  // Clears the log first, so the result holds the calls of this one raise.
  Log Raise() {
    Calls.clear();
    Event->Invoke(nullptr, EventArgs::Empty());
    return Calls;
  }
};

TEST_F(DelegateTest, CallsHandlersInSubscriptionOrder) {
  Event->Add(B.Handler());
  Event->Add(A.Handler());
  Event->Add(C.Handler());
  EXPECT_EQ(Raise(), (Log{"b", "a", "c"}));
}

TEST_F(DelegateTest, HandlerAddedTwiceAndRemovedOnceIsCalledOnce) {
  Event->Add(A.Handler());
  Event->Add(A.Handler());
  EXPECT_EQ(Raise(), (Log{"a", "a"}));
  Event->Remove(A.Handler());
  EXPECT_EQ(Raise(), (Log{"a"}));
  Event->Remove(A.Handler());
  EXPECT_EQ(Raise(), Log{});
}

TEST_F(DelegateTest, RemovingAHandlerNeverAddedChangesNothing) {
  Event->Add(A.Handler());
  Event->Remove(B.Handler());
  // The object matches a subscription but the method does not, and removal needs both.
  Event->Remove(EventHandlerProc::Of<&Listener::OnOther>(&A));
  EXPECT_EQ(Raise(), (Log{"a"}));
}

TEST_F(DelegateTest, HandlersAreIdentifiedByObjectAndMethod) {
  // Same method on two objects, and two methods on one object: four distinct handlers.
  Event->Add(A.Handler());
  Event->Add(B.Handler());
  Event->Add(EventHandlerProc::Of<&Listener::OnOther>(&A));
  Event->Add(EventHandlerProc::Of<&Listener::OnOther>(&B));
  Event->Remove(B.Handler());
  EXPECT_EQ(Raise(), (Log{"a", "a.other", "b.other"}));
  Event->Remove(EventHandlerProc::Of<&Listener::OnOther>(&A));
  EXPECT_EQ(Raise(), (Log{"a", "b.other"}));
}

// From a, b, a the removal leaves b, a; taking the last match instead would leave a, b.
TEST_F(DelegateTest, RemoveTakesTheFirstMatchingSubscription) {
  Event->Add(A.Handler());
  Event->Add(B.Handler());
  Event->Add(A.Handler());
  Event->Remove(A.Handler());
  EXPECT_EQ(Raise(), (Log{"b", "a"}));
}

// The call notes the last serial when it starts, here 1. The handler added meanwhile gets 2 and
// lies beyond that limit.
TEST_F(DelegateTest, HandlerAddedDuringInvokeIsCalledFromTheNextInvoke) {
  Event->Add(A.Handler());
  A.Action = [&] { Event->Add(B.Handler()); };
  EXPECT_EQ(Raise(), (Log{"a"}));
  // Otherwise the second raise would subscribe b once more.
  A.Action = nullptr;
  EXPECT_EQ(Raise(), (Log{"a", "b"}));
}

// a and b have serials 1 and 2, so the limit is 2. After a's action the list is b, c with serials
// 2 and 3: b is found as the first serial after 1, and c ends the loop.
TEST_F(DelegateTest, HandlerAddedAfterAnEarlierRemovalIsNotCalledByThatInvoke) {
  // Removing one handler and adding another keeps the count the same; the new one still
  // joined after the call began.
  Event->Add(A.Handler());
  Event->Add(B.Handler());
  A.Action = [&] {
    Event->Remove(A.Handler());
    Event->Add(C.Handler());
  };
  EXPECT_EQ(Raise(), (Log{"a", "b"}));
}

// When b removes itself, c moves from index 2 to index 1. The loop sees that b is no longer where
// it stood and looks up the first serial after 2, which finds c; going on by index alone would
// miss it.
TEST_F(DelegateTest, HandlerRemovingItselfDoesNotSkipTheNext) {
  Event->Add(A.Handler());
  Event->Add(B.Handler());
  Event->Add(C.Handler());
  B.Action = [&] { Event->Remove(B.Handler()); };
  EXPECT_EQ(Raise(), (Log{"a", "b", "c"}));
  EXPECT_EQ(Raise(), (Log{"a", "c"}));
}

TEST_F(DelegateTest, HandlerRemovedByAnEarlierOneIsNotCalled) {
  Event->Add(A.Handler());
  Event->Add(B.Handler());
  Event->Add(C.Handler());
  A.Action = [&] { Event->Remove(B.Handler()); };
  EXPECT_EQ(Raise(), (Log{"a", "c"}));
}

// Here b still exists but has moved to the front, so the position check fails as well and the
// lookup by serial leads on to c.
TEST_F(DelegateTest, RemovingAnEarlierHandlerNeitherSkipsNorRepeats) {
  Event->Add(A.Handler());
  Event->Add(B.Handler());
  Event->Add(C.Handler());
  B.Action = [&] { Event->Remove(A.Handler()); };
  EXPECT_EQ(Raise(), (Log{"a", "b", "c"}));
}

// a's entry is erased while a runs; the loop works on a copy of it, then finds the list empty and
// returns.
TEST_F(DelegateTest, HandlerRemovingEveryoneEndsTheCall) {
  Event->Add(A.Handler());
  Event->Add(B.Handler());
  Event->Add(C.Handler());
  A.Action = [&] {
    Event->Remove(C.Handler());
    Event->Remove(B.Handler());
    Event->Remove(A.Handler());
  };
  EXPECT_EQ(Raise(), (Log{"a"}));
  EXPECT_EQ(Raise(), Log{});
}

// Adding b again gives it a new serial, 3, above this call's limit of 2, so its old place in the
// list does not count.
TEST_F(DelegateTest, HandlerRemovedAndAddedAgainDuringInvokeWaitsForTheNext) {
  Event->Add(A.Handler());
  Event->Add(B.Handler());
  A.Action = [&] {
    Event->Remove(B.Handler());
    Event->Add(B.Handler());
  };
  EXPECT_EQ(Raise(), (Log{"a"}));
}

// Position and limit are local to each call. The outer call logs a, the inner one a and b, and the
// outer one then goes on to its own b.
TEST_F(DelegateTest, NestedInvokeCallsEveryHandlerOnItsOwn) {
  Event->Add(A.Handler());
  Event->Add(B.Handler());
  int depth = 0;
  A.Action = [&] {
    // The counter lets only the first call of a raise again; without it the recursion would not
    // end.
    if (depth++ == 0) Event->Invoke(nullptr, EventArgs::Empty());
  };
  EXPECT_EQ(Raise(), (Log{"a", "a", "b", "b"}));
}

TEST_F(DelegateTest, ExceptionInAHandlerEndsTheCallAndReachesTheRaiser) {
  Event->Add(A.Handler());
  Event->Add(B.Handler());
  A.Action = [] { throw std::runtime_error("handler failed"); };
  Calls.clear();
  // Raised directly, because Raise would not get to return its log when the handler throws.
  EXPECT_THROW(Event->Invoke(nullptr, EventArgs::Empty()), std::runtime_error);
  EXPECT_EQ(Calls, (Log{"a"}));
}

TEST_F(DelegateTest, HandlerMayDropTheLastReferenceToTheDelegate) {
  Event->Add(A.Handler());
  Event->Add(B.Handler());
  // Event is null once a has run, so the call goes through a plain pointer, which must not be used
  // after Invoke returns.
  EventHandler* raw = Event.get();
  A.Action = [&] { Event = nullptr; };
  Calls.clear();
  raw->Invoke(nullptr, EventArgs::Empty());  // the delegate must outlive its own call
  EXPECT_EQ(Calls, (Log{"a", "b"}));
}

TEST_F(DelegateTest, InvokeOfAnEmptyListDoesNothing) { EXPECT_EQ(Raise(), Log{}); }

// The handler receives the raiser's sender and arguments.
class Probe : public TObject {
 public:
  void Handle(TObject* sender, EventArgs* e) {
    Sender = sender;
    Args = e;
  }
  TObject* Sender = nullptr;
  EventArgs* Args = nullptr;
};

TEST(EventHandler, PassesSenderAndArguments) {
  Probe probe;
  TObject sender;
  EventArgs args;
  Ref<EventHandler> event = MakeRef<EventHandlerDelegate>();
  event->Add(EventHandlerProc::Of<&Probe::Handle>(&probe));
  event->Invoke(&sender, &args);
  EXPECT_EQ(probe.Sender, &sender);
  EXPECT_EQ(probe.Args, &args);
}

// A handler bound through a base-class method on a derived object matches itself.
class Base : public TObject {
 public:
  virtual ~Base() = default;
  void Count(TObject*, EventArgs*) { ++Calls; }
  int Calls = 0;
};
class Padding {
 public:
  virtual ~Padding() = default;
  int Unused = 0;
};
// Padding comes first, so the Base part does not start at the object's own address and converting
// the pointer shifts it.
class Derived : public Padding, public Base {};

// Derived inherits Count, so &Derived::Count has the type of a Base member. Both references
// therefore store the Base address and the same thunk, and the removal matches what was added.
TEST(EventHandler, BaseMethodOnDerivedObjectIsOneHandler) {
  Derived d;
  Ref<EventHandler> event = MakeRef<EventHandlerDelegate>();
  event->Add(EventHandlerProc::Of<&Base::Count>(&d));
  event->Invoke(nullptr, EventArgs::Empty());
  EXPECT_EQ(d.Calls, 1);
  event->Remove(EventHandlerProc::Of<&Derived::Count>(&d));
  event->Invoke(nullptr, EventArgs::Empty());
  EXPECT_EQ(d.Calls, 1);
}

class ConstProbe : public TObject {
 public:
  void Look(TObject*, EventArgs*) const noexcept { ++Calls; }
  // Mutable because the handler is const and still has to count.
  mutable int Calls = 0;
};

TEST(EventHandler, ConstAndNoexceptMethodsAreHandlers) {
  ConstProbe probe;
  Ref<EventHandler> event = MakeRef<EventHandlerDelegate>();
  event->Add(EventHandlerProc::Of<&ConstProbe::Look>(&probe));
  event->Invoke(nullptr, EventArgs::Empty());
  event->Remove(EventHandlerProc::Of<&ConstProbe::Look>(&probe));
  event->Invoke(nullptr, EventArgs::Empty());
  EXPECT_EQ(probe.Calls, 1);
}

TEST(EventHandler, HandlerEqualityIsByObjectAndMethod) {
  Log log;
  Listener a{"a", log}, b{"b", log};
  EXPECT_EQ(a.Handler(), a.Handler());
  EXPECT_NE(a.Handler(), b.Handler());
  EXPECT_NE(a.Handler(), EventHandlerProc::Of<&Listener::OnOther>(&a));
}

// An event type of its own, declared the way later subsystems declare theirs.
class ProgressEventArgs : public EventArgs {
 public:
  explicit ProgressEventArgs(int position) : Position(position) {}
  int Position;
};
using ProgressEventHandlerProc = EventProc<ProgressEventArgs>;
using ProgressEventHandler = IEventHandlerList<ProgressEventArgs>;
using ProgressDelegate = TEventDelegate<ProgressEventArgs>;

class ProgressView : public TObject {
 public:
  void Changed(TObject*, ProgressEventArgs* e) { Seen.push_back(e->Position); }
  std::vector<int> Seen;
};

// The handler takes its own argument type without a cast, since the event's templates carry that
// type from Invoke to the method.
TEST(EventHandler, EventTypesAreDeclaredFromTheTemplates) {
  ProgressView view;
  Ref<ProgressEventHandler> event = MakeRef<ProgressDelegate>();
  event->Add(ProgressEventHandlerProc::Of<&ProgressView::Changed>(&view));
  ProgressEventArgs first(1), second(2);
  event->Invoke(nullptr, &first);
  event->Invoke(nullptr, &second);
  EXPECT_EQ(view.Seen, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace zelqo
