/*
 * Keeps six maps from a name or GUID to a class descriptor or function pointer, guarded by one
 * lock. Two templates do the shared work: Add inserts under the exclusive lock and raises when the
 * key is taken, and Find looks up under the shared lock and turns a miss into null. The public
 * methods choose the map and the wording of the error, while the withdrawals lock and erase for
 * themselves. A result is used after the lock is released, so a class descriptor must outlive its
 * use by callers, not just its registration.
 */
#include "remote/contract/remoting/TROTypeRegistry.h"

#include <cstring>
#include <mutex>

#include "remote/contract/remoting/EROException.h"

namespace zelqo {

namespace {

std::string GuidText(const GUID& g) {
  // The text has 32 hex digits, four hyphens and two braces, 38 characters in all, so 40 bytes
  // hold it with its terminator.
  char text[40];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2, g.Data3,
                g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  return text;
}

// The two overloads let Add name the key in its error whether the map is keyed by string or by
// GUID.
std::string KeyText(const std::string& key) { return key; }
std::string KeyText(const GUID& key) { return GuidText(key); }

}  // namespace

TROTypeRegistry& TROTypeRegistry::Instance() {
  // Holds only names and function pointers, so it may outlive every other object.
  static TROTypeRegistry registry;
  return registry;
}

bool TROTypeRegistry::GuidLess::operator()(const GUID& a, const GUID& b) const noexcept {
  // Compares raw bytes, which need not match the numeric order of Data1; the map only needs a
  // consistent order in which identical GUIDs alone count as equal.
  return std::memcmp(&a, &b, sizeof(GUID)) < 0;
}

template <class Map, class Key, class Value>
void TROTypeRegistry::Add(Map& map, const Key& key, Value value, const std::string& what) {
  std::unique_lock lock(Lock_);
  // emplace leaves an existing entry alone, so the first registration stays in force when a second
  // one raises.
  if (!map.emplace(key, value).second) throw EROException(CString(what + " " + KeyText(key) + " is already registered"));
}

template <class Map, class Key>
auto TROTypeRegistry::Find(const Map& map, const Key& key) const -> typename Map::mapped_type {
  std::shared_lock lock(Lock_);
  auto it = map.find(key);
  return it == map.end() ? nullptr : it->second;
}

void TROTypeRegistry::RegisterClass(const TROClass& cls) {
  Add(cls.Kind() == TROClassKind::Struct ? Structs_ : Arrays_, cls.Name(), &cls, "Class");
}

void TROTypeRegistry::UnregisterClass(const TROClass& cls) {
  std::unique_lock lock(Lock_);
  auto& map = cls.Kind() == TROClassKind::Struct ? Structs_ : Arrays_;
  auto it = map.find(cls.Name());
  // The name may belong to another descriptor, for instance after RegisterClass raised for this
  // one; comparing addresses keeps that entry in place.
  if (it != map.end() && it->second == &cls) map.erase(it);
}

const TROClass* TROTypeRegistry::FindClass(TROClassKind kind, std::string_view name) const {
  return Find(kind == TROClassKind::Struct ? Structs_ : Arrays_, name);
}

void TROTypeRegistry::RegisterException(const std::string& name, ExceptionRaiser raise) {
  Add(Exceptions_, name, raise, "Exception class");
}
void TROTypeRegistry::UnregisterException(const std::string& name) {
  std::unique_lock lock(Lock_);
  Exceptions_.erase(name);
}
TROTypeRegistry::ExceptionRaiser TROTypeRegistry::FindException(std::string_view name) const {
  return Find(Exceptions_, name);
}

void TROTypeRegistry::RegisterProxy(const GUID& iid, ObjectFactory create) { Add(Proxies_, iid, create, "Proxy for"); }
void TROTypeRegistry::UnregisterProxy(const GUID& iid) {
  std::unique_lock lock(Lock_);
  Proxies_.erase(iid);
}
TROTypeRegistry::ObjectFactory TROTypeRegistry::FindProxy(const GUID& iid) const { return Find(Proxies_, iid); }

void TROTypeRegistry::RegisterEventWriter(const GUID& iid, ObjectFactory create) {
  Add(EventWriters_, iid, create, "Event writer for");
}
void TROTypeRegistry::UnregisterEventWriter(const GUID& iid) {
  std::unique_lock lock(Lock_);
  EventWriters_.erase(iid);
}
TROTypeRegistry::ObjectFactory TROTypeRegistry::FindEventWriter(const GUID& iid) const {
  return Find(EventWriters_, iid);
}

void TROTypeRegistry::RegisterEventInvoker(const std::string& sinkName, ObjectFactory create) {
  Add(EventInvokers_, sinkName, create, "Event invoker for");
}
void TROTypeRegistry::UnregisterEventInvoker(const std::string& sinkName) {
  std::unique_lock lock(Lock_);
  EventInvokers_.erase(sinkName);
}
TROTypeRegistry::ObjectFactory TROTypeRegistry::FindEventInvoker(std::string_view sinkName) const {
  return Find(EventInvokers_, sinkName);
}

}  // namespace zelqo
