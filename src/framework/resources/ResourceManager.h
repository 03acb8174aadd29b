// ResourceManager: the string or object of a name for a culture, from the embedded resource
// blob named after the manager's base name (matched without regard to case).
//
//   ResourceManager app(u"ApplicationResources", nullptr);
//   CString css = app.GetString(u"ApplicationStyle");        // null when absent
//   CObject img = app.GetObject(u"expand");                   // holds a CBitmap
//
// One resource set per culture, made on the first lookup that reaches the culture; every
// culture reads the same blob. A name missing from the culture's set is looked up along the
// culture's parents up to the invariant culture; the walk ends early at a culture without
// parent.
//
// Lifetime: a plain object with one owner; its sets live until it is destroyed.
// Thread rules: lookups may run on several threads; only the storing of a new set takes the
// process-wide lock, so two threads may make a set for one culture, and the later one
// drops its own for the stored one.
#pragma once

#include "framework/collections/IDictionary.h"
#include "framework/globalization/CultureInfo.h"
#include "framework/resources/CResourceSet.h"
#include "framework/system/BaseInterface.h"
#include "framework/system/CObject.h"

namespace zelqo {

class Assembly;

class ResourceManager : public TObject {
 public:
  ResourceManager();
  // mainAssembly is null throughout the program: the sets are then read from the
  // embedded blob of the base name. With an assembly they are read from files named by
  // ResourceFileName.
  ResourceManager(const CString& baseName, Assembly* mainAssembly);

  // The text of name, or the null string when no set of the culture chain has it (an empty
  // text counts as found). ArgumentNullException for a null name. A null culture means the
  // current UI culture.
  CString GetString(const CString& name);
  CString GetString(const CString& name, const Ref<CultureInfo>& culture);
  // The value of name (a CBitmap for an image), or the null value.
  CObject GetObject(const CString& name);
  CObject GetObject(const CString& name, const Ref<CultureInfo>& culture);

  // The set of exactly that culture; null when absent and not to be created.
  Ref<ResourceSet> FindResourceSet(const Ref<CultureInfo>& culture, bool createIfNotExists);
  // base name, then "." and the culture's name unless it is the invariant culture, then
  // ".resources".
  CString ResourceFileName(const Ref<CultureInfo>& culture);

  const CString& BaseName() const noexcept { return BaseNameField; }
  // The number of sets made so far.
  int32_t ResourceSetCount() { return ResourceSets->Count(); }

 private:
  template <class Result, class Get>
  Result Lookup(const CString& name, Ref<CultureInfo> culture, Get get);
  Ref<ResourceSet> AddResourceSet(const Ref<CultureInfo>& culture, Ref<CResourceSet> set);
  void InitSets();

  bool _ignoreCase = false;
  Ref<CultureInfo> _neutralResourcesCulture;
  CString BaseNameField;
  Assembly* MainAssembly = nullptr;  // not counted
  Ref<Hashtable> ResourceSets;
  bool UseManifest = false;
  bool UseSatelliteAssem = false;
};

}  // namespace zelqo
