#include "framework/system/TypeInfo.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <typeindex>

namespace zelqo {

std::u16string DemangledClassName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = (status == 0 && demangled) ? demangled : type.name();
  std::free(demangled);
  // Drop the namespaces, but not a "::" inside template arguments.
  size_t cut = 0;
  int depth = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '<') ++depth;
    else if (name[i] == '>') --depth;
    else if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') cut = i + 2;
  }
  // Class names are ASCII identifiers.
  return std::u16string(name.begin() + static_cast<std::ptrdiff_t>(cut), name.end());
}

namespace {
struct ClassRecord {
  std::u16string Name;
  TypeInfo Info;
};

struct ClassRegistry {
  std::mutex Lock;
  std::map<std::type_index, std::unique_ptr<ClassRecord>> Records;
};

ClassRegistry& Registry() {
  static ClassRegistry registry;
  return registry;
}
}  // namespace

TypeInfo* ClassTypeInfo(const std::type_info& type) {
  ClassRegistry& r = Registry();
  std::lock_guard<std::mutex> guard(r.Lock);
  auto& slot = r.Records[std::type_index(type)];
  if (!slot) {
    slot = std::make_unique<ClassRecord>();
    slot->Name = DemangledClassName(type);
    slot->Info.Name = slot->Name.c_str();
    slot->Info.Kind = TypeKind::Class;
  }
  return &slot->Info;
}

}  // namespace zelqo
