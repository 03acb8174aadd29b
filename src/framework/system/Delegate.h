// Multicast events: handler lists and method references.
//
// A handler is a method reference: one object and one member function of its class. The
// reference is stored as {object, thunk}, where the thunk is a function generated once per
// (class, member function), so two handlers are equal exactly when they run the same code
// on the same object.
//
// Every event type is three declarations: the handler type, the handler-list interface the
// owner exposes, and the delegate class behind it. The templates below make that one line
// each:
//
//   using ListChangedEventHandlerProc = EventProc<ListChangedEventArgs>;
//   using ListChangedEventHandler     = IEventHandlerList<ListChangedEventArgs>;
//   using ListChangedDelegate         = TEventDelegate<ListChangedEventArgs>;
//
//   owner:      Ref<ListChangedEventHandler> ListChanged_;    // created on first read
//   subscriber: model->get_ListChanged()->Add(
//                   ListChangedEventHandlerProc::Of<&TView::ModelChanged>(this));
//
// Lifetime: a delegate keeps no reference to its subscribers; a subscriber removes its
// handlers before it goes. Thread rules: none; handlers are added, removed and called on the
// thread that raises the event.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/system/BaseInterface.h"

namespace zelqo {

class EventArgs;

namespace internal {
template <class M>
struct MemberFunctionClass;
template <class C, class R, class... A>
struct MemberFunctionClass<R (C::*)(A...)> {
  using type = C;
};
template <class C, class R, class... A>
struct MemberFunctionClass<R (C::*)(A...) noexcept> {
  using type = C;
};
template <class C, class R, class... A>
struct MemberFunctionClass<R (C::*)(A...) const> {
  using type = const C;
};
template <class C, class R, class... A>
struct MemberFunctionClass<R (C::*)(A...) const noexcept> {
  using type = const C;
};
}  // namespace internal

// A method reference whose method takes Args. Equality is by object and by method.
template <class... Args>
class MethodRef {
 public:
  using Thunk = void (*)(void* object, Args... args);

  MethodRef() = default;

  // The member function Method of object.
  template <auto Method, class T>
  [[nodiscard]] static MethodRef Of(T* object) {
    using C = typename internal::MemberFunctionClass<decltype(Method)>::type;
    static_assert(std::is_invocable_v<decltype(Method), C*, Args...>,
                  "the method does not take the event's arguments");
    // The pointer is stored as the method's own class, so the thunk can cast it back.
    C* self = object;
    return MethodRef(const_cast<void*>(static_cast<const void*>(self)), &Call<C, Method>);
  }

  explicit operator bool() const noexcept { return Code_ != nullptr; }
  void operator()(Args... args) const { Code_(Object_, std::forward<Args>(args)...); }

  void* Object() const noexcept { return Object_; }
  Thunk Code() const noexcept { return Code_; }

  friend bool operator==(const MethodRef&, const MethodRef&) = default;

 private:
  MethodRef(void* object, Thunk code) : Object_(object), Code_(code) {}

  template <class C, auto Method>
  static void Call(void* object, Args... args) {
    (static_cast<C*>(object)->*Method)(std::forward<Args>(args)...);
  }

  void* Object_ = nullptr;
  Thunk Code_ = nullptr;
};

// The parent of every handler-list interface. It has no id: owners hand out the typed
// interface, never a query for it.
class IDelegate : public virtual IInterface {
 protected:
  ~IDelegate() = default;
};

// The base of every handler list: the handlers in subscription order, each stored with a
// sequence number so that an Invoke can tell what it has already called.
class Delegate : public TBaseInterfacedObject, public virtual IDelegate {
 protected:
  // Type-erased form of MethodRef: the thunk is cast back to its own type before the call.
  using AnyCode = void (*)();
  struct Entry {
    void* Object;
    AnyCode Code;
    uint64_t Serial;  // ascending in list order; never reused
  };

  // Appends a subscription; the same handler may be added more than once.
  void AddEntry(void* object, AnyCode code);
  // Removes the first subscription, from the front, with that object and code.
  void RemoveEntry(void* object, AnyCode code) noexcept;

  // Calls fn(entry) for every handler subscribed when the call starts and still subscribed
  // when its turn comes, in subscription order. Handlers added meanwhile are not called;
  // handlers removed meanwhile (the caller itself, earlier or later ones) neither shift nor
  // skip the others. An exception from a handler ends the loop and reaches the raiser.
  template <class Fn>
  void ForEach(Fn&& fn) {
    if (Events_.empty()) return;
    // A handler may drop the owner's last reference to this delegate.
    Ref<IInterface> keepAlive = Ref<IInterface>::Retain(static_cast<IDelegate*>(this));
    const uint64_t last = Events_.back().Serial;
    uint64_t done = 0;  // serial of the handler called last; serials start at 1
    size_t i = 0;
    for (;;) {
      // Entries only ever join at the end, so while the one called last still stands where
      // it stood, the next one follows it; otherwise look it up by serial.
      if (done != 0 && (i - 1 >= Events_.size() || Events_[i - 1].Serial != done)) i = FirstAfter(done);
      if (i >= Events_.size() || Events_[i].Serial > last) return;
      const Entry entry = Events_[i];  // a copy: the list may change during the call
      done = entry.Serial;
      ++i;
      fn(entry);
    }
  }

 private:
  size_t FirstAfter(uint64_t serial) const noexcept;

  std::vector<Entry> Events_;
  uint64_t NextSerial_ = 1;
};

// The handler-list interface of one event type: Add, Remove, Invoke.
template <class... Args>
class IHandlerList : public virtual IDelegate {
 public:
  using Proc = MethodRef<Args...>;

  virtual void Add(const Proc& handler) = 0;
  virtual void Remove(const Proc& handler) = 0;
  virtual void Invoke(Args... args) = 0;

 protected:
  ~IHandlerList() = default;
};

// The delegate class of one event type.
template <class... Args>
class TDelegateOf : public Delegate, public virtual IHandlerList<Args...> {
 public:
  using Proc = MethodRef<Args...>;

  void Add(const Proc& handler) override {
    AddEntry(handler.Object(), reinterpret_cast<AnyCode>(handler.Code()));
  }
  void Remove(const Proc& handler) override {
    RemoveEntry(handler.Object(), reinterpret_cast<AnyCode>(handler.Code()));
  }
  void Invoke(Args... args) override {
    ForEach([&](const Entry& e) { reinterpret_cast<typename Proc::Thunk>(e.Code)(e.Object, args...); });
  }
};

// The common shape of an event: a sender and an argument object derived from EventArgs.
template <class TArgs>
using EventProc = MethodRef<TObject*, TArgs*>;
template <class TArgs>
using IEventHandlerList = IHandlerList<TObject*, TArgs*>;
template <class TArgs>
using TEventDelegate = TDelegateOf<TObject*, TArgs*>;

}  // namespace zelqo
