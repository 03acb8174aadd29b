/*
 * Keeps one process-wide object with two maps, classes by name and enumerations by kind and
 * TypeInfo, and creates objects through the factories in class records. Registration creates that
 * object on demand, while removal and lookup only use one that already exists. Shutdown therefore
 * ends both maps together, and a later removal does not bring them back.
 */
#include "framework/reflection/Assembly.h"

#include <memory>

#include "framework/system/CException.h"
#include "framework/system/Exception.h"
#include "framework/threading/Lock.h"

namespace zelqo {

namespace {
// Owned here rather than by a guard object: Shutdown frees it.
std::unique_ptr<Assembly> TheAssembly;
}  // namespace

Assembly* Assembly::Existing() { return TheAssembly.get(); }

Assembly& Assembly::Instance() {
  // The second test under the lock keeps two first callers from each creating an object.
  // RegisterClass and RegisterEnum arrive here already holding the lock, so it must allow the same
  // thread to take it again.
  if (!TheAssembly) {
    auto guard = Lock();
    if (!TheAssembly) TheAssembly = std::make_unique<Assembly>();
  }
  return *TheAssembly;
}

Assembly* Assembly::GetExecutingAssembly() { return &Instance(); }

void Assembly::Shutdown() { TheAssembly.reset(); }

void Assembly::ThrowNotSerializable() { throw ArgumentException(CString(u"Class must be of type SerializableClass")); }

void Assembly::ThrowDuplicate() { throw ArgumentException(CString(u"Argument_AddingDuplicate__")); }

void Assembly::RegisterClass(const TypeInfo* cls) {
  // A class is created from its record's factory: register the record first.
  ZELQO_ASSERT(cls->Properties && cls->Properties->Create);
  auto guard = Lock();
  // emplace leaves an existing entry untouched, so a duplicate name raises the exception and the
  // first class stays registered.
  auto [it, added] = Instance().Classes_.emplace(CString(cls->Name), cls);
  if (!added) ThrowDuplicate();
}

void Assembly::UnRegisterClass(const TypeInfo* cls) {
  auto guard = Lock();
  // Erasing an absent name does nothing, so removal may be repeated.
  if (Assembly* a = Existing()) a->Classes_.erase(CString(cls->Name));
}

Ref<TBaseInterfacedObject> Assembly::CreateInstance(const CString& className) {
  Assembly* a = Existing();
  if (!a || className.IsNull()) return nullptr;
  auto it = a->Classes_.find(className);
  if (it == a->Classes_.end()) return nullptr;
  const PropertyTable* table = it->second->Properties;
  return table && table->Create ? table->Create() : nullptr;
}

CObject Assembly::CreateInstanceFromObject(const CObject& source) {
  TObject* obj = nullptr;
  if (source.GetKind() == System_Object)
    obj = source.ToObject();
  else if (source.GetKind() == System_Interface && source.ToInterface())
    obj = source.ToInterface()->GetObject();
  if (!obj) return CObject();
  // typeid on the dereferenced object gives its runtime class, so a derived object yields a
  // derived one. The factory comes from the class record; the name map is not consulted.
  const PropertyTable* table = ClassTypeInfo(typeid(*obj))->Properties;
  if (!table || !table->Create) return CObject();
  return CObject(Ref<IBaseInterface>(table->Create()));
}

void Assembly::RegisterEnum(const Type& type, bool flags, int32_t size, const CString& names,
                            std::span<const int32_t> values) {
  auto guard = Lock();
  // Built before the map is touched: if the names and values do not match, the constructor throws
  // and no entry is left behind.
  Ref<EnumInformation> info = MakeRef<CEnumInformation>(type, flags, size, names, values);
  auto [it, added] = Instance().Enums_.emplace(KeyOf(type), info);
  if (!added) ThrowDuplicate();
}

void Assembly::UnRegisterEnum(const Type& type) {
  auto guard = Lock();
  if (Assembly* a = Existing()) a->Enums_.erase(KeyOf(type));
}

bool Assembly::IsRegisteredEnum(const Type& type) { return static_cast<bool>(GetRegisteredEnum(type)); }

Ref<EnumInformation> Assembly::GetRegisteredEnum(const Type& type) {
  // Before the first registration there is nothing to look up, and no lock is needed.
  if (!Existing()) return nullptr;
  auto guard = Lock();
  Assembly* a = Existing();
  if (!a) return nullptr;
  auto it = a->Enums_.find(KeyOf(type));
  // The caller gets a counted reference, so the information stays alive even if the type is
  // unregistered meanwhile.
  return it == a->Enums_.end() ? nullptr : it->second;
}

}  // namespace zelqo
