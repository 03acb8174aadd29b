// Reference counting for every interface of the system.
//
// Design
// - The count lives in the implementing object (TBaseInterfacedObject holds an atomic
//   counter); an interface only declares _AddRef/_Release, so one pointer template,
//   Ref<I>, manages every interface whatever class implements it.
// - A new object starts with a count of one and is adopted by exactly one Ref through
//   MakeRef<T>(...). There is no implicit conversion from a raw pointer: Ref<I>::Adopt
//   takes over the constructor's count, Ref<I>::Retain adds one (for `this`, or a
//   pointer the Parts call "not counted").
// - Interfaces derive virtually from IInterface, so an object that implements several
//   interfaces has one count and one query.
// - Query by GUID: IInterface::QueryInterface answers the IIDs the class lists (see
//   Implements<> in BaseInterface.h) and may hand out another object. Query by C++ type:
//   Query<I>(x) asks for I::IID and then checks the answer really is an I, so an
//   interface that declares no id of its own can never be mistaken for its parent.
//   Interfaces::Supports (Interfaces.h) is the same query in the framework's own words.
// - Plain objects (TObject) are not counted; AutoObject (AutoObject.h) ties one to an
//   interface reference, so a CObject can own it.
//
// Thread rules: counting is atomic; everything else about an object is its own business.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "framework/system/Guid.h"

namespace zelqo {

template <class T>
class Ref;

// The root of every interface: query, add-reference, release.
class IInterface {
 public:
  static constexpr GUID IID = Guid("{00000000-0000-0000-C000-000000000046}");

  // Answers an added reference to the interface with that id, or null.
  virtual Ref<IInterface> QueryInterface(const GUID& iid) = 0;
  virtual int _AddRef() noexcept = 0;
  virtual int _Release() noexcept = 0;

 protected:
  // Objects are destroyed by their own _Release, never through an interface pointer.
  ~IInterface() = default;
};

template <class T>
class Ref {
 public:
  using element_type = T;

  Ref() noexcept = default;
  Ref(std::nullptr_t) noexcept {}
  Ref(const Ref& other) noexcept : p_(other.p_) { AddRef(); }
  Ref(Ref&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) noexcept : p_(other.get()) {
    AddRef();
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(Ref<U>&& other) noexcept : p_(other.Detach()) {}
  ~Ref() { ReleaseRef(); }

  Ref& operator=(const Ref& other) noexcept {
    Ref(other).swap(*this);
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    Ref(std::move(other)).swap(*this);
    return *this;
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref& operator=(const Ref<U>& other) noexcept {
    Ref(other).swap(*this);
    return *this;
  }
  Ref& operator=(std::nullptr_t) noexcept {
    Ref().swap(*this);
    return *this;
  }

  // Takes over the one reference a new object is born with.
  [[nodiscard]] static Ref Adopt(T* p) noexcept {
    Ref r;
    r.p_ = p;
    return r;
  }
  // Adds a reference to an object someone else keeps alive (typically `this`).
  [[nodiscard]] static Ref Retain(T* p) noexcept {
    Ref r;
    r.p_ = p;
    r.AddRef();
    return r;
  }

  T* get() const noexcept { return p_; }
  T* operator->() const noexcept { return p_; }
  T& operator*() const noexcept { return *p_; }
  explicit operator bool() const noexcept { return p_ != nullptr; }

  // Gives up the reference without releasing it; the caller now owns one count.
  [[nodiscard]] T* Detach() noexcept { return std::exchange(p_, nullptr); }
  void swap(Ref& other) noexcept { std::swap(p_, other.p_); }

  friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.p_ == nullptr; }
  template <class U>
  friend bool operator==(const Ref& a, const Ref<U>& b) noexcept {
    return a.get() == b.get();
  }

 private:
  void AddRef() const noexcept {
    if (p_) p_->_AddRef();
  }
  void ReleaseRef() noexcept {
    if (T* p = std::exchange(p_, nullptr)) p->_Release();
  }

  T* p_ = nullptr;
};

// Creates a reference-counted object and adopts its first reference.
template <class T, class... Args>
[[nodiscard]] Ref<T> MakeRef(Args&&... args) {
  return Ref<T>::Adopt(new T(std::forward<Args>(args)...));
}

namespace internal {

// The answer of a query as an I. A dynamic_cast through virtual bases is costly and queries
// run in every hot loop of the model, while where the I lies from the answer depends only on
// the answer's vtable: one per class, and a separate one while a base is under construction,
// so a remembered distance is never applied to an object of another layout. Each thread
// remembers the last few vtables per interface, so the classes of the loop running now win
// over those of earlier work, and asks dynamic_cast about the rest.
template <class I>
I* CastAnswer(IInterface* answer) {
  struct Known {
    const void* vtable;
    std::ptrdiff_t distance;
    bool isI;
  };
  constexpr int Slots = 8;
  thread_local Known known[Slots] = {};
  thread_local int next = 0;
  const void* vtable = *reinterpret_cast<const void* const*>(answer);
  char* at = reinterpret_cast<char*>(answer);
  for (const Known& k : known)
    if (k.vtable == vtable) return k.isI ? reinterpret_cast<I*>(at + k.distance) : nullptr;
  I* typed = dynamic_cast<I*>(answer);
  known[next] = {vtable, typed ? reinterpret_cast<char*>(typed) - at : 0, typed != nullptr};
  next = (next + 1) % Slots;
  return typed;
}

}  // namespace internal

// Query by C++ type: asks the object for I::IID, then checks the answer is an I.
template <class I, class U>
[[nodiscard]] Ref<I> Query(U* p) {
  if (!p) return nullptr;
  if constexpr (std::is_convertible_v<U*, I*>) {
    return Ref<I>::Retain(p);
  } else {
    Ref<IInterface> answer = p->QueryInterface(I::IID);
    if (!answer) return nullptr;
    I* typed = internal::CastAnswer<I>(answer.get());
    if (!typed) return nullptr;
    (void)answer.Detach();  // the answer's reference moves to the typed Ref
    return Ref<I>::Adopt(typed);
  }
}

template <class I, class U>
[[nodiscard]] Ref<I> Query(const Ref<U>& p) {
  return Query<I>(p.get());
}

namespace internal {

// p as an I when p's class answers the query for I with the object itself, else nullptr.
// Whether it does depends only on the class (its vtable), as for CastAnswer: one real
// query per class and thread decides, and later calls only look the vtable up.
template <class I>
I* SelfAnswer(IInterface* p) {
  struct Known {
    const void* vtable;
    std::ptrdiff_t distance;
    bool self;
  };
  constexpr int Slots = 8;
  thread_local Known known[Slots] = {};
  thread_local int next = 0;
  const void* vtable = *reinterpret_cast<const void* const*>(p);
  char* at = reinterpret_cast<char*>(p);
  for (const Known& k : known)
    if (k.vtable == vtable) return k.self ? reinterpret_cast<I*>(at + k.distance) : nullptr;
  const Ref<I> answer = Query<I>(p);
  I* typed = dynamic_cast<I*>(p);
  const bool self = answer && answer.get() == typed;
  known[next] = {vtable, self ? reinterpret_cast<char*>(typed) - at : 0, self};
  next = (next + 1) % Slots;
  return self ? typed : nullptr;
}

}  // namespace internal

// p as an I for the length of a call, without counting when the answer is the object
// itself (comparisons and equality tests run in every sort and search of the model, and
// two counted queries each would cost more than the test). keep holds the answer when
// the query hands out another object; the result is the query's answer either way.
template <class I, class U>
I* Borrow(U* p, Ref<I>& keep) {
  if (!p) return nullptr;
  if constexpr (std::is_convertible_v<U*, I*>) {
    return p;
  } else {
    if (I* self = internal::SelfAnswer<I>(p)) return self;
    keep = Query<I>(p);
    return keep.get();
  }
}

}  // namespace zelqo
