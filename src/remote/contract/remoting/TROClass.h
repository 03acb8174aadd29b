// TROClass: the identity of a struct or array class of the remoting layer, with its parent
// for the descent check and a factory, so a reader can create a value by the class name a
// message gives. One static instance per class; compared by address.
#pragma once

#include <string>

#include "framework/system/Ref.h"

namespace zelqo {

class TROComplexType;

enum class TROClassKind : uint8_t { Struct, Array };

class TROClass {
 public:
  using Factory = Ref<TROComplexType> (*)();

  TROClass(TROClassKind kind, std::string name, const TROClass* parent, Factory create)
      : Kind_(kind), Name_(std::move(name)), Parent_(parent), Create_(create) {}
  TROClass(const TROClass&) = delete;
  TROClass& operator=(const TROClass&) = delete;
  virtual ~TROClass() = default;

  TROClassKind Kind() const noexcept { return Kind_; }
  const std::string& Name() const noexcept { return Name_; }
  const TROClass* Parent() const noexcept { return Parent_; }
  // True for the ancestor itself and for every class below it.
  bool InheritsFrom(const TROClass& ancestor) const noexcept {
    for (const TROClass* c = this; c; c = c->Parent_)
      if (c == &ancestor) return true;
    return false;
  }
  // A new empty value of this class.
  Ref<TROComplexType> CreateInstance() const;

 private:
  TROClassKind Kind_;
  std::string Name_;
  const TROClass* Parent_;
  Factory Create_;
};

}  // namespace zelqo
