// TPersistent: the platform's base of objects that copy themselves from one another and
// stream extra filer properties, without being components: the option objects a control
// publishes (its markers, its background) derive from it.
//
//   class TOptions : public TPersistent {
//     void Assign(TPersistent* source) override {
//       if (auto* other = dynamic_cast<TOptions*>(source)) { ...copy...; return; }
//       TPersistent::Assign(source);   // the platform's error for anything else
//     }
//   };
//
// A persistent held by a component streams its own properties under the property's path:
// DefineNestedProperties(filer, u"Markers", options) makes "Items_" appear as "Markers.Items_".
//
// Lifetime: a plain object, owned by whoever made it (usually its control).
// Thread rules: the thread that owns the object.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

namespace zelqo::platform {

class TFiler;

// An assignment between classes that cannot copy from one another.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TPersistent {
 public:
  TPersistent() = default;
  TPersistent(const TPersistent&) = delete;
  TPersistent& operator=(const TPersistent&) = delete;
  virtual ~TPersistent() = default;

  // Copies from source. The base lets source copy itself into this one (AssignTo); when
  // neither side knows the other it raises EConvertError "Cannot assign a <source class>
  // to a <class>" ("nil" for a null source).
  virtual void Assign(TPersistent* source);

  // Extra filer properties; none by default.
  virtual void DefineProperties(TFiler& filer);

  // The unqualified C++ class name ("TMarkerOptions"), as the assignment error names it.
  static std::u16string ClassNameOf(const std::type_info& type);

 protected:
  // Copies this object into dest; the base raises the assignment error.
  virtual void AssignTo(TPersistent* dest);

 private:
  [[noreturn]] void AssignError(TPersistent* source);
};

// Lets persistent define its filer properties under path: each name becomes
// "<path>.<name>", for writing and reading alike.
void DefineNestedProperties(TFiler& filer, std::u16string_view path, TPersistent& persistent);

}  // namespace zelqo::platform
