/*
 * Keeps the process-wide map from a class's TypeInfo to its property record. AddTable creates the
 * record and links it into the TypeInfo, and RemoveTable undoes both. The queries at the end never
 * touch the map: they follow the Properties and Parent pointers in the TypeInfo objects. They take
 * no lock, so they rely on registration having finished.
 */
#include "framework/reflection/ClassRegistration.h"

#include <algorithm>
#include <map>

#include "framework/system/CException.h"
#include "framework/system/Exception.h"
#include "framework/threading/Lock.h"

namespace zelqo {

namespace {
constexpr const char16_t* BooleanNames[] = {u"False", u"True"};

// The registered class records, by class. Written only during start-up and shutdown.
std::map<const TypeInfo*, std::unique_ptr<PropertyTable>>& Tables() {
  static std::map<const TypeInfo*, std::unique_ptr<PropertyTable>> tables;
  return tables;
}
}  // namespace

const TypeInfo BooleanTypeInfo{u"Boolean", TypeKind::Enumeration, nullptr, BooleanNames};

namespace internal {

void ThrowWrongPropertyClass() { throw InvalidCastException(CString(u"Invalid class typecast")); }

PropertyTable& AddTable(TypeInfo* cls, const TypeInfo* parent, Ref<TBaseInterfacedObject> (*create)()) {
  auto guard = Lock();
  ZELQO_ASSERT(cls->Properties == nullptr);
  auto table = std::make_unique<PropertyTable>();
  table->Class = cls;
  table->Create = create;
  cls->Parent = parent;
  cls->Properties = table.get();
  // Taken before the move, which leaves table empty. The reference stays valid because the map's
  // unique_ptr takes over the same heap object.
  PropertyTable& result = *table;
  Tables()[cls] = std::move(table);
  return result;
}

void RemoveTable(TypeInfo* cls) {
  auto guard = Lock();
  auto it = Tables().find(cls);
  if (it == Tables().end()) return;
  // The TypeInfo outlives the record, so its pointers are cleared before erase destroys what
  // Properties points at.
  cls->Properties = nullptr;
  cls->Parent = nullptr;
  Tables().erase(it);
}

}  // namespace internal

// The pointers lead into the Properties vectors, so they hold only until a property is added to
// that class or the class is unregistered.
std::vector<const PropInfo*> GetPropList(const TypeInfo* cls) {
  std::vector<const PropInfo*> list;
  // The class's own properties first, so that they hide a parent's of the same name.
  for (const TypeInfo* c = cls; c; c = c->Parent) {
    if (!c->Properties) continue;
    for (const PropInfo& p : c->Properties->Properties) {
      bool hidden = std::any_of(list.begin(), list.end(), [&](const PropInfo* q) { return q->Name == p.Name; });
      if (!hidden) list.push_back(&p);
    }
  }
  std::stable_sort(list.begin(), list.end(),
                   [](const PropInfo* a, const PropInfo* b) { return CString::Compare(a->Name, b->Name) < 0; });
  return list;
}

bool InheritsFrom(const TypeInfo* cls, const TypeInfo* base) {
  for (const TypeInfo* c = cls; c; c = c->Parent)
    if (c == base) return true;
  return false;
}

}  // namespace zelqo
