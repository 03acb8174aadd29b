// Resource sets: the resources of one ".resources" blob, as the resource manager keeps them
// per culture.
//
//   Ref<RuntimeResourceSet> set = MakeRef<RuntimeResourceSet>(stream);
//   CString text = set->GetString(u"SyntaxError");   // null when absent
//
// CResourceSet reads every entry into a table when it is made. RuntimeResourceSet, the one
// the manager uses, reads entries on demand and remembers each name it looked up (the
// value itself for strings, numbers and dates; only the position for bitmaps, so every
// lookup of a bitmap gives a new CBitmap).
//
// Lifetime: reference-counted; Dispose does nothing. Thread rules: RuntimeResourceSet
// serialises its lookups under the process-wide lock; CResourceSet takes no lock.
#pragma once

#include "framework/collections/IDictionary.h"
#include "framework/io/CStream.h"
#include "framework/resources/ResourceReader.h"
#include "framework/system/CObject.h"
#include "framework/system/EventArgs.h"

namespace zelqo {

class ResourceSet : public virtual IDisposable {
 public:
  static constexpr GUID IID = Guid("{30EF4DD8-1F43-42E3-85C4-1C7433FFE20B}");

  virtual CObject GetObject(const CString& name, bool ignoreCase) = 0;
  virtual CString GetString(const CString& name, bool ignoreCase) = 0;

 protected:
  ~ResourceSet() = default;
};

class CResourceSet : public Implements<TBaseInterfacedObject, ResourceSet, IDisposable> {
 public:
  // Reads every entry of the blob into the table.
  explicit CResourceSet(const Ref<Stream>& stream);

  void Dispose() override {}
  virtual CString GetString(const CString& name) { return GetString(name, false); }
  // Null when absent; InvalidOperationException "InvalidOperation_ResourceNotString_Name"
  // for an entry that is not a string. With ignoreCase a miss is tried again without regard
  // to case.
  CString GetString(const CString& name, bool ignoreCase) override;
  virtual CObject GetObject(const CString& name) { return GetObject(name, false); }
  CObject GetObject(const CString& name, bool ignoreCase) override;
  // Not supported here: NotImplementedException.
  virtual CObject GetObject(const CString& key, bool ignoreCase, bool isString);

 protected:
  CResourceSet() = default;
  // The value of name, converted for GetString; null when absent.
  CObject Lookup(const CString& name, bool ignoreCase, bool isString);

  Ref<Hashtable> _caseInsensitiveTable;
  Ref<IResourceReader> _Reader;
  Ref<Hashtable> Table;
};

class RuntimeResourceSet final : public Implements<CResourceSet, IEnumerable> {
 public:
  explicit RuntimeResourceSet(const Ref<Stream>& stream);
  // Opens the file for reading (shared with other readers).
  explicit RuntimeResourceSet(const CString& fileName);

  CString GetString(const CString& name) override { return GetString(name, false); }
  CString GetString(const CString& name, bool ignoreCase) override;
  CObject GetObject(const CString& key) override { return GetObject(key, false); }
  CObject GetObject(const CString& key, bool ignoreCase) override;
  // ArgumentNullException for a null key. A name found only by ignoring case raises
  // NotImplementedException (such entries cannot be resolved); a missing name gives null.
  CObject GetObject(const CString& key, bool ignoreCase, bool isString) override;
  // No enumerator: null.
  Ref<IEnumerator> GetEnumerator() override { return nullptr; }

 private:
  Ref<Hashtable> _resCache;
  ResourceReader* _defaultReader = nullptr;  // not counted: _Reader keeps it alive
  bool _haveReadFromReader = false;
};

}  // namespace zelqo
