/*
 * placeholder
 */
#include "platform/TPersistent.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/TFiler.h"
#include "platform/internal/Utf.h"

namespace zelqo::platform {

namespace {

// Forwards every definition to the outer filer with the path in front of its name.
class TNestedFiler final : public TFiler {
 public:
  TNestedFiler(TFiler& outer, std::u16string_view path) : Outer_(outer), Prefix_(std::u16string(path) + u".") {}

  void DefineProperty(std::u16string_view name, const TReaderProc& readData, const TWriterProc& writeData,
                      bool hasData) override {
    // The joined name is a temporary that lives only for this call. Wrappers stack: path "B"
    // inside path "A" turns "x" into "B.x" and then "A.B.x".
    Outer_.DefineProperty(Prefix_ + std::u16string(name), readData, writeData, hasData);
  }

 private:
  TFiler& Outer_;
  std::u16string Prefix_;
};

}  // namespace

void TPersistent::Assign(TPersistent* source) {
  // Must come first, since the next line calls through source. AssignError does not return.
  if (!source) AssignError(nullptr);
  source->AssignTo(this);
}

// The roles swap here: dest raises the error, so the message names this object as the source.
void TPersistent::AssignTo(TPersistent* dest) { dest->AssignError(this); }

void TPersistent::DefineProperties(TFiler&) {}

void TPersistent::AssignError(TPersistent* source) {
  const std::u16string from = source ? ClassNameOf(typeid(*source)) : std::u16string(u"nil");
  throw EConvertError("Cannot assign a " + internal::ToUtf8(from) + " to a " +
                      internal::ToUtf8(ClassNameOf(typeid(*this))));
}

std::u16string TPersistent::ClassNameOf(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns memory from malloc, so it is released with free.
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                        &std::free);
  const std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
  // Drop the namespaces, but not a "::" inside template arguments.
  size_t cut = 0;
  // "zelqo::platform::TPen" moves cut to 7 and then 17, leaving "TPen"; "a::B<c::D>" leaves
  // "B<c::D>".
  int depth = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '<') ++depth;
    else if (name[i] == '>') --depth;
    else if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') cut = i + 2;
  }
  // Class names are ASCII identifiers.
  return std::u16string(name.begin() + static_cast<std::ptrdiff_t>(cut), name.end());
}

void DefineNestedProperties(TFiler& filer, std::u16string_view path, TPersistent& persistent) {
  TNestedFiler nested(filer, path);
  persistent.DefineProperties(nested);
}

}  // namespace zelqo::platform
