/*
 * Finds a named string or object by trying resource sets from the requested culture up through its
 * parents. GetString and GetObject run Lookup with a callback that queries one set; Lookup gets
 * each set from FindResourceSet, which reads the table ResourceSets and on a miss builds a set and
 * stores it through AddResourceSet. A set enters the table only once it is built, so a failed load
 * leaves no entry.
 */
#include "framework/resources/ResourceManager.h"

#include <memory>

#include "framework/collections/CHashtable.h"
#include "framework/io/TStream.h"
#include "framework/system/CException.h"
#include "framework/threading/Lock.h"

namespace zelqo {

namespace {

// Equality through the culture's own Equals; a null culture equals nothing.
bool SameCulture(const Ref<CultureInfo>& a, const Ref<CultureInfo>& b) {
  return a && b && a->Equals(CObject(Ref<IBaseInterface>(b)));
}

CObject CultureKey(const Ref<CultureInfo>& culture) { return CObject(Ref<IBaseInterface>(culture)); }

}  // namespace

ResourceManager::ResourceManager() { InitSets(); }

ResourceManager::ResourceManager(const CString& baseName, Assembly* mainAssembly)
    : BaseNameField(baseName), MainAssembly(mainAssembly), UseManifest(true), UseSatelliteAssem(true) {
  InitSets();
}

void ResourceManager::InitSets() { ResourceSets = MakeRef<CHashtable>(); }

// Result needs IsNull, the signal to try the parent; a value stored as null is passed over like a
// missing name.
template <class Result, class Get>
Result ResourceManager::Lookup(const CString& name, Ref<CultureInfo> culture, Get get) {
  if (name.IsNull()) throw ArgumentNullException(u"name", CString());
  if (!culture) culture = CCultureInfo::CurrentUICulture();
  if (Ref<ResourceSet> set = FindResourceSet(culture, true)) {
    Result value = get(*set);
    if (!value.IsNull()) return value;
  }
  Ref<CultureInfo> invariant = CCultureInfo::InvariantCulture();
  Ref<ResourceSet> last;
  // The starting culture was already searched, so the walk steps to the parent before it asks.
  // From nl-nl it tries nl, then the invariant culture, where the condition stops it. A null
  // _neutralResourcesCulture matches nothing and so stops nothing.
  while (!SameCulture(culture, invariant) && !SameCulture(culture, _neutralResourcesCulture)) {
    culture = culture->GetParent();
    // A culture without parent ends the chain (it must not become a table key).
    if (!culture) break;
    Ref<ResourceSet> set = FindResourceSet(culture, true);
    if (!set) break;
    // Asking the same set object again could only repeat the miss.
    if (set == last) continue;
    Result value = get(*set);
    if (!value.IsNull()) return value;
    last = set;
  }
  return Result();
}

CString ResourceManager::GetString(const CString& name) { return GetString(name, nullptr); }

CString ResourceManager::GetString(const CString& name, const Ref<CultureInfo>& culture) {
  return Lookup<CString>(name, culture, [&](ResourceSet& set) { return set.GetString(name, _ignoreCase); });
}

CObject ResourceManager::GetObject(const CString& name) { return GetObject(name, nullptr); }

CObject ResourceManager::GetObject(const CString& name, const Ref<CultureInfo>& culture) {
  return Lookup<CObject>(name, culture, [&](ResourceSet& set) { return set.GetObject(name, _ignoreCase); });
}

Ref<ResourceSet> ResourceManager::FindResourceSet(const Ref<CultureInfo>& culture, bool createIfNotExists) {
  CObject stored = ResourceSets->get_Item(CultureKey(culture));
  if (!stored.IsNull()) return Query<ResourceSet>(stored.ToInterface());
  if (!createIfNotExists) return nullptr;
  if (BaseNameField.View() == u"mscorlib") throw NotImplementedException();
  Ref<CResourceSet> set;
  if (MainAssembly) {
    set = MakeRef<RuntimeResourceSet>(ResourceFileName(culture));
  } else {
    set = MakeRef<RuntimeResourceSet>(Ref<Stream>(MakeRef<CStream>(std::make_unique<TResourceStream>(BaseNameField))));
  }
  return AddResourceSet(culture, std::move(set));
}

Ref<ResourceSet> ResourceManager::AddResourceSet(const Ref<CultureInfo>& culture, Ref<CResourceSet> set) {
  Ref<IInterface> guard = Lock();
  CObject key = CultureKey(culture);
  CObject stored = ResourceSets->get_Item(key);
  // FindResourceSet read the table without the lock, so another thread may have stored a set
  // since; the slot is read again under it.
  if (!stored.IsNull()) {
    Ref<ResourceSet> existing = Query<ResourceSet>(stored.ToInterface());
    if (existing != nullptr && existing.get() != static_cast<ResourceSet*>(set.get())) {
      set->Dispose();
      return existing;
    }
  }
  ResourceSets->set_Item(key, CObject(Ref<IBaseInterface>(set)));
  return set;
}

CString ResourceManager::ResourceFileName(const Ref<CultureInfo>& culture) {
  CString name = BaseNameField;
  if (!SameCulture(culture, CCultureInfo::InvariantCulture())) {
    // The culture's name becomes part of a file name, so it is checked before it is joined in.
    CCultureInfo::VerifyCultureName(culture, true);
    name = CString::Concat(name, CString(u"."), culture->GetName());
  }
  return CString::Concat(name, CString(u".resources"));
}

}  // namespace zelqo
