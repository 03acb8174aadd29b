// Published values in the component streams, as the platform stores them: under their own
// names, only when they differ from a new object's value; reading sets them through the
// setter given.
//
//   DefineStoredInteger(filer, u"Position", Position_, 20, [this](int32_t v) { set_Position(v); });
//   DefineStoredEnum(filer, u"Align", int(Align), 0, AlignNames, [this](int32_t v) { set_Align(TAlign(v)); });
//   DefineStoredSet(filer, u"Options", Options.Bits(), 7, OptionNames, [this](uint32_t bits) { ... });
//   DefineStoredReference<TTimebar>(filer, u"Timebar", Timebar_, [this](TTimebar* t) { set_Timebar(t); });
//
// Enumerations are stored by their members' names (vaIdent), sets by the names of the members
// they hold (vaSet), references by the component's name, resolved when the whole form has
// been read (TReader::FixupReferences). A name that is not a member raises EReadError
// "Invalid property value"; so does a reference to a component the setter cannot take.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/TComponent.h"
#include "platform/TFiler.h"

namespace zelqo::platform {

template <class Set>
void DefineStoredInteger(TFiler& filer, std::u16string_view name, int32_t value, int32_t newValue, Set set) {
  filer.DefineProperty(
      name, [set](TReader& r) { set(r.ReadInteger()); }, [value](TWriter& w) { w.WriteInteger(value); },
      value != newValue);
}

template <class Set>
void DefineStoredBoolean(TFiler& filer, std::u16string_view name, bool value, bool newValue, Set set) {
  filer.DefineProperty(
      name, [set](TReader& r) { set(r.ReadBoolean()); }, [value](TWriter& w) { w.WriteBoolean(value); },
      value != newValue);
}

// The ordinal of a member name among names; -1 when it is none of them.
int32_t MemberOrdinal(std::span<const char16_t* const> names, std::u16string_view name);

// value and newValue are ordinals into names.
template <class Set>
void DefineStoredEnum(TFiler& filer, std::u16string_view name, int32_t value, int32_t newValue,
                      std::span<const char16_t* const> names, Set set) {
  filer.DefineProperty(
      name,
      [set, names](TReader& r) {
        const int32_t ordinal = MemberOrdinal(names, r.ReadIdent());
        if (ordinal < 0) throw EReadError("Invalid property value");
        set(ordinal);
      },
      [value, names](TWriter& w) { w.WriteIdent(names[static_cast<size_t>(value)]); },
      value != newValue && value >= 0 && static_cast<size_t>(value) < names.size());
}

// Bit i of the set is the member names[i].
template <class Set>
void DefineStoredSet(TFiler& filer, std::u16string_view name, uint32_t bits, uint32_t newBits,
                     std::span<const char16_t* const> names, Set set) {
  filer.DefineProperty(
      name,
      [set, names](TReader& r) {
        uint32_t read = 0;
        for (const std::u16string& member : r.ReadSet()) {
          const int32_t ordinal = MemberOrdinal(names, member);
          if (ordinal < 0) throw EReadError("Invalid property value");
          read |= uint32_t{1} << ordinal;
        }
        set(read);
      },
      [bits, names](TWriter& w) {
        std::vector<std::u16string_view> members;
        for (size_t i = 0; i < names.size() && i < 32; ++i)
          if (bits & (uint32_t{1} << i)) members.emplace_back(names[i]);
        w.WriteSet(members);
      },
      bits != newBits);
}

// A reference to a component of class T (or one deriving from it) on the same form. current
// is the component the property refers to now; one without a name is not stored.
template <class T, class Set>
void DefineStoredReference(TFiler& filer, std::u16string_view name, const TComponent* current, Set set) {
  filer.DefineProperty(
      name,
      [set](TReader& r) {
        r.ReadReference(TReferenceTarget{[](TComponent* c) { return dynamic_cast<T*>(c) != nullptr; },
                                         [set](TComponent* c) { set(dynamic_cast<T*>(c)); }});
      },
      [current](TWriter& w) { w.WriteIdent(current->Name()); }, current && !current->Name().empty());
}

}  // namespace zelqo::platform
