#include "framework/resources/CResourceSet.h"

#include "framework/collections/CHashtable.h"
#include "framework/resources/ResourceLocator.h"
#include "framework/system/CException.h"
#include "framework/text/StringComparer.h"
#include "framework/threading/Lock.h"

namespace zelqo {

namespace {

[[noreturn]] void ThrowDisposed() { throw ObjectDisposedException(CString(), u"ObjectDisposed_ResourceSet"); }

CString AsString(const CObject& value) {
  try {
    return value.ToCString();
  } catch (const InvalidCastException&) {
    throw InvalidOperationException(u"InvalidOperation_ResourceNotString_Name");
  }
}

// The locator a cache entry holds, or null.
ResourceLocator* LocatorOf(const CObject& entry) {
  if (entry.GetKind() != System_Object) return nullptr;
  return dynamic_cast<ResourceLocator*>(entry.ToObject());
}

CObject OwnedLocator(int32_t dataPos, const CObject& value) {
  return CObject::Create(new ResourceLocator(dataPos, value), true);
}

Ref<Hashtable> CaseInsensitiveTable() {
  return MakeRef<CHashtable>(Ref<IEqualityComparer>(StringComparer::OrdinalIgnoreCase()));
}

}  // namespace

// --- CResourceSet -----------------------------------------------------------------------

CResourceSet::CResourceSet(const Ref<Stream>& stream) {
  Ref<ResourceReader> reader = MakeRef<ResourceReader>(stream);
  _Reader = reader;
  Table = MakeRef<CHashtable>();
  Ref<ResourceReader::ResourceEnumerator> e = reader->GetEnumeratorInternal();
  while (e->MoveNext()) {
    CObject value = e->Value();
    CObject key = e->Key();
    Table->Add(key, value);
  }
}

CObject CResourceSet::Lookup(const CString& name, bool ignoreCase, bool isString) {
  if (!Table) ThrowDisposed();
  if (name.IsNull()) throw ArgumentNullException(u"name", CString());
  CObject value = Table->get_Item(CObject(name));
  if (isString) AsString(value);
  if (!value.IsNull() || !ignoreCase) return value;
  if (!_caseInsensitiveTable) {
    Ref<Hashtable> table = CaseInsensitiveTable();
    for (Ref<IEnumerator> e = Table->GetEnumerator(); e->MoveNext();) {
      auto* entry = dynamic_cast<IDictionaryEnumerator*>(e.get());
      table->set_Item(entry->Key(), entry->Value());
    }
    _caseInsensitiveTable = table;
  }
  value = _caseInsensitiveTable->get_Item(CObject(name));
  if (isString) AsString(value);
  return value;
}

CString CResourceSet::GetString(const CString& name, bool ignoreCase) { return AsString(Lookup(name, ignoreCase, true)); }

CObject CResourceSet::GetObject(const CString& name, bool ignoreCase) { return Lookup(name, ignoreCase, false); }

CObject CResourceSet::GetObject(const CString&, bool, bool) { throw NotImplementedException(); }

// --- RuntimeResourceSet -----------------------------------------------------------------

RuntimeResourceSet::RuntimeResourceSet(const Ref<Stream>& stream) {
  _resCache = MakeRef<CHashtable>();
  Ref<ResourceReader> reader = MakeRef<ResourceReader>(stream, _resCache);
  _defaultReader = reader.get();
  _Reader = reader;
}

RuntimeResourceSet::RuntimeResourceSet(const CString& fileName)
    : RuntimeResourceSet(Ref<Stream>(MakeRef<CFileStream>(fileName, FileMode::Open, FileAccess::Read, FileShare::Read))) {}

CString RuntimeResourceSet::GetString(const CString& name, bool ignoreCase) {
  return GetObject(name, ignoreCase, true).ToCString();
}

CObject RuntimeResourceSet::GetObject(const CString& key, bool ignoreCase) { return GetObject(key, ignoreCase, false); }

CObject RuntimeResourceSet::GetObject(const CString& key, bool ignoreCase, bool isString) {
  if (key.IsNull()) throw ArgumentNullException(u"key", CString());
  if (!_Reader || !_resCache) ThrowDisposed();
  Ref<IInterface> guard = Lock();
  const CObject keyValue(key);

  CObject value;
  int32_t dataPos = -1;
  if (ResourceLocator* locator = LocatorOf(_resCache->get_Item(keyValue))) {
    value = locator->_value;
    dataPos = locator->_dataPos;
  }
  if (dataPos == -1 && value.IsNull()) dataPos = _defaultReader->FindDataPosition(key);

  if (dataPos != -1 && value.IsNull()) {
    ResourceTypeCode typeCode;
    if (isString) {
      value = CObject(_defaultReader->LoadString(dataPos));
      typeCode = ResourceTypeCode::String;
    } else {
      value = _defaultReader->LoadValue(dataPos, typeCode);
    }
    _resCache->set_Item(keyValue, OwnedLocator(dataPos, ResourceLocator::IsCacheable(typeCode) ? value : CObject()));
  }
  if (!value.IsNull() || !ignoreCase) return value;

  // A miss that may differ only in case: index every name of the blob once.
  if (!_haveReadFromReader) {
    Ref<Hashtable> table = CaseInsensitiveTable();
    for (auto e = _defaultReader->GetEnumeratorInternal(); e->MoveNext();) {
      CObject name = e->Key();
      table->set_Item(name, OwnedLocator(e->DataPosition(), CObject()));
    }
    _caseInsensitiveTable = table;
    _haveReadFromReader = true;
  }
  // Resolving an entry found this way is not supported.
  if (LocatorOf(_resCache->get_Item(keyValue)) || LocatorOf(_caseInsensitiveTable->get_Item(keyValue)))
    throw NotImplementedException();
  return CObject();
}

}  // namespace zelqo
