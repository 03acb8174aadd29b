// PMCellReferenceDictionary: cell references (a row and a column) kept by an interface key,
// for the application's use; the control creates one and hands it out without using it.
//
// Lifetime: reference-counted; holds its keys and references. Thread rules: GUI thread only.
#pragma once

#include "framework/collections/CHashtable.h"
#include "grid/TreeIntf.h"

namespace zelqo {

// A cell by its row and column.
class ICellReference : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{1A6D65DE-6BA0-46D0-A041-168291967000}");

  virtual Ref<ITreeRow> get_Row() = 0;
  virtual Ref<ITreeColumn> get_Column() = 0;

 protected:
  ~ICellReference() = default;
};

class ICellReferenceDictionary : public virtual IDictionary {
 public:
  static constexpr GUID IID = Guid("{06F3BED4-E5F4-4D40-A805-58FF60C41CFE}");

  // Nil when the key is absent.
  virtual Ref<ICellReference> get_Item_reference(const Ref<IBaseInterface>& key) = 0;
  virtual void set_Item_reference(const Ref<IBaseInterface>& key, const Ref<ICellReference>& value) = 0;

 protected:
  ~ICellReferenceDictionary() = default;
};

class PMCellReferenceDictionary : public Implements<CHashtable, ICellReferenceDictionary> {
 public:
  Ref<ICellReference> get_Item_reference(const Ref<IBaseInterface>& key) override;
  void set_Item_reference(const Ref<IBaseInterface>& key, const Ref<ICellReference>& value) override;
};

}  // namespace zelqo
