// TROTypeRegistry: the process-wide table of what the remoting layer can create by name:
// struct and array classes (a reader creates the value a message names), exception classes
// (an exception answer is raised as its registered class), and the service layer's proxies
// by interface GUID, event writers by GUID and event invokers by sink name.
//
//   TROTypeRegistry::Instance().RegisterClass(Task::StaticClass());
//   const TROClass* cls = TROTypeRegistry::Instance().FindClass(TROClassKind::Struct, "Task");
//
// Registration happens at start-up and is withdrawn at shut-down; look-ups may come from
// any thread (reads share a lock). Registering a name twice raises EROException.
#pragma once

#include <map>
#include <shared_mutex>
#include <string>
#include <string_view>

#include "framework/system/CString.h"
#include "framework/system/Guid.h"
#include "framework/system/Ref.h"
#include "remote/contract/remoting/TROClass.h"

namespace zelqo {

class TROTypeRegistry {
 public:
  // Raises the registered exception with the service's message.
  using ExceptionRaiser = void (*)(const CString& message);
  // Creates an instance of a registered proxy, event writer or invoker class.
  using ObjectFactory = Ref<IInterface> (*)();

  static TROTypeRegistry& Instance();

  void RegisterClass(const TROClass& cls);
  void UnregisterClass(const TROClass& cls);
  // Null when no class of that kind is registered under the name.
  const TROClass* FindClass(TROClassKind kind, std::string_view name) const;

  void RegisterException(const std::string& name, ExceptionRaiser raise);
  void UnregisterException(const std::string& name);
  ExceptionRaiser FindException(std::string_view name) const;

  void RegisterProxy(const GUID& iid, ObjectFactory create);
  void UnregisterProxy(const GUID& iid);
  ObjectFactory FindProxy(const GUID& iid) const;

  void RegisterEventWriter(const GUID& iid, ObjectFactory create);
  void UnregisterEventWriter(const GUID& iid);
  ObjectFactory FindEventWriter(const GUID& iid) const;

  void RegisterEventInvoker(const std::string& sinkName, ObjectFactory create);
  void UnregisterEventInvoker(const std::string& sinkName);
  ObjectFactory FindEventInvoker(std::string_view sinkName) const;

 private:
  struct GuidLess {
    bool operator()(const GUID& a, const GUID& b) const noexcept;
  };
  template <class Map, class Key, class Value>
  void Add(Map& map, const Key& key, Value value, const std::string& what);
  template <class Map, class Key>
  auto Find(const Map& map, const Key& key) const -> typename Map::mapped_type;

  mutable std::shared_mutex Lock_;
  std::map<std::string, const TROClass*, std::less<>> Structs_;
  std::map<std::string, const TROClass*, std::less<>> Arrays_;
  std::map<std::string, ExceptionRaiser, std::less<>> Exceptions_;
  std::map<GUID, ObjectFactory, GuidLess> Proxies_;
  std::map<GUID, ObjectFactory, GuidLess> EventWriters_;
  std::map<std::string, ObjectFactory, std::less<>> EventInvokers_;
};

}  // namespace zelqo
