// What the service last sent or stored of an object, kept by the object, so that when a newer
// version comes in while the planner has unsaved changes of it, the values the planner changed
// can be told from those the other side changed. Each kind has its Fields: the values its
// writer sends, as one value (TaskFields, ProjectFields, DependencyFields, RequirementFields),
// each with
//
//   static Fields Of(const Ref<I>& object);         // the object's values
//   void ApplyTo(const Ref<I>& object) const;       // writes them into the object
//   static constexpr auto Members();                // the fields, as member pointers
//   static constexpr auto Names();                  // their names as a planner reads them
//   static constexpr GUID StateIID;                 // IServiceState<Fields>'s interface ID
//
//   Fields merged = MergedFields(incoming, *state->get_ServiceState(), planner);
//   merged.ApplyTo(object);   // the planner's changes on top of the newer version
//
// Values compare as the wire carries them: texts with null and empty alike, references by
// identity, everything else by its equality; a value whose type has its own MergedValue
// merges by that.
#pragma once

#include <optional>
#include <tuple>
#include <vector>

#include "framework/system/BaseInterface.h"
#include "framework/system/CString.h"

namespace zelqo {

template <class Fields>
class IServiceState : public virtual IInterface {
 public:
  static constexpr GUID IID = Fields::StateIID;

  // None before the service ever sent or stored the object.
  virtual const std::optional<Fields>& get_ServiceState() = 0;
  virtual void set_ServiceState(const Fields& value) = 0;

 protected:
  ~IServiceState() = default;
};

// A model class that keeps its service state (not copied by its clones: a copy never met
// the service).
template <class Base, class Fields>
class WithServiceState : public Implements<Base, IServiceState<Fields>> {
 public:
  using Implements<Base, IServiceState<Fields>>::Implements;

  const std::optional<Fields>& get_ServiceState() override { return ServiceState_; }
  void set_ServiceState(const Fields& value) override { ServiceState_ = value; }

 private:
  std::optional<Fields> ServiceState_;
};

namespace fieldmerge {

inline bool Same(const CString& a, const CString& b) {
  if (CString::IsNullOrEmpty(a) || CString::IsNullOrEmpty(b)) return CString::IsNullOrEmpty(a) == CString::IsNullOrEmpty(b);
  return a == b;
}
template <class I>
bool Same(const Ref<I>& a, const Ref<I>& b) {
  return a.get() == b.get();
}
template <class T>
bool Same(const T& a, const T& b) {
  return a == b;
}

}  // namespace fieldmerge

template <class Fields>
bool SameFields(const Fields& a, const Fields& b) {
  return std::apply([&](auto... member) { return (fieldmerge::Same(a.*member, b.*member) && ...); }, Fields::Members());
}

namespace fieldmerge {

// local's value where it is other than base's, else incoming's. A value that merges finer (a
// list, element by element) has its own MergedValue beside its type, found by its argument.
template <class T>
T MergedValue(const T& incoming, const T& base, const T& local) {
  return Same(local, base) ? incoming : local;
}

}  // namespace fieldmerge

// incoming, with each value that local holds other than base taken from local.
template <class Fields>
Fields MergedFields(const Fields& incoming, const Fields& base, const Fields& local) {
  Fields merged = incoming;
  std::apply(
      [&](auto... member) {
        using fieldmerge::MergedValue;
        ((merged.*member = MergedValue(incoming.*member, base.*member, local.*member)), ...);
      },
      Fields::Members());
  return merged;
}

namespace fieldmerge {

// Both sides changed the value from base, each to another one. A value that merges finer has
// its own ChangedByBothValue beside its MergedValue.
template <class T>
bool ChangedByBothValue(const T& incoming, const T& base, const T& local) {
  return !Same(local, base) && !Same(incoming, base) && !Same(local, incoming);
}

}  // namespace fieldmerge

// The names (Fields::Names()) of the values that both incoming and local changed from base,
// each to another value: where MergedFields keeps local's over the other side's change.
template <class Fields>
std::vector<const char16_t*> ChangedByBoth(const Fields& incoming, const Fields& base, const Fields& local) {
  constexpr auto names = Fields::Names();
  static_assert(names.size() == std::tuple_size_v<decltype(Fields::Members())>, "a name for every field");
  std::vector<const char16_t*> changed;
  size_t index = 0;
  auto note = [&](auto member) {
    using fieldmerge::ChangedByBothValue;
    if (ChangedByBothValue(incoming.*member, base.*member, local.*member)) changed.push_back(names[index]);
    ++index;
  };
  std::apply([&](auto... member) { (note(member), ...); }, Fields::Members());
  return changed;
}

}  // namespace zelqo
