/*
 * Keeps one record per C++ class in a process-wide map, filled on first request under a mutex, so
 * that the record's address can serve as the class's identity.
 */
#include "framework/system/TypeInfo.h"

#include <map>
#include <memory>
#include <mutex>
#include <typeindex>

#include "platform/TPersistent.h"

namespace zelqo {

std::u16string DemangledClassName(const std::type_info& type) { return platform::TPersistent::ClassNameOf(type); }

namespace {
// Info.Name points into Name, so a record must not be moved or renamed once filled.
struct ClassRecord {
  std::u16string Name;
  TypeInfo Info;
};

struct ClassRegistry {
  std::mutex Lock;
  std::map<std::type_index, std::unique_ptr<ClassRecord>> Records;
};

ClassRegistry& Registry() {
  // Built on first call, so other static initialisers can already use it.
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
