// TListDataset: a virtual dataset over a list of objects. Each item of the IList is a record
// and each field a published property of the items, read and written through the property
// information of the framework. Without persistent fields the fields are made from the
// properties of the first item (kinds with no field type, and events, make none). The list is
// set directly or taken from an interface field of a master dataset; an observable list's
// changes re-read the dataset while it browses.
//
//   auto* ds = new TListDataset(form);
//   ds->SetDataList(resources);
//   ds->AddingNew = AddingNewEventHandler::Of<&TEditor::NewResource>(editor);
//   ds->Open();                       // fields from the first resource's properties
//   ds->Locate(u"Name;Kind", values, 0);
//
// Errors: opening without a list and without a master raises "DataList property not set,
// cannot open Dataset."; an item type without properties ArgumentException "Type does not
// contain any properties"; a persistent field without a property PropertyNotFoundException;
// a locate key without a property FieldNotFoundException. Insert and Append without an
// AddingNew handler end in the silent abort (EAbort).
// Thread rules: the GUI thread only.
#pragma once

#include <cstdint>

#include "data/TVirtualDataset.h"
#include "framework/collections/IList.h"
#include "framework/componentmodel/CancelEventArgs.h"
#include "framework/componentmodel/NotifyCollectionChangedEventArgs.h"
#include "framework/reflection/PropertyInfo.h"
#include "framework/system/CException.h"

namespace zelqo {

class PropertyNotFoundException : public CException {
 public:
  explicit PropertyNotFoundException(const CString& propertyName) : CException(Verbatim{}, propertyName) {}
};

class FieldNotFoundException : public CException {
 public:
  explicit FieldNotFoundException(const CString& fieldName) : CException(Verbatim{}, fieldName) {}
};

class TListDataset : public TCustomVirtualDataset {
 public:
  explicit TListDataset(platform::TComponent* owner);
  ~TListDataset() override;

  // Supplies the object of a new record.
  AddingNewEventHandler AddingNew;

  const Ref<IList>& DataList() const noexcept { return DataList_; }
  // Moves the change subscription from the old list to the new one.
  void SetDataList(const Ref<IList>& value);
  // The name of the master dataset's interface field that holds the list.
  const CString& DataPropertyName() const noexcept { return DataPropertyName_; }
  // Only while the dataset is closed.
  void SetDataPropertyName(const CString& value);
  // The property for each field position; built once, from the first item met.
  const PropertyInfoArray& Properties() const noexcept { return Properties_; }
  // Takes the fields from the properties of item's type while none were taken yet, so that
  // a dataset over a list that is still empty has its fields.
  void TakeFieldsFrom(const CObject& item);

  // While raised, the list's own change notifications do not re-read the dataset.
  void BeginUpdate() { ++UpdateCount_; }
  void EndUpdate() {
    if (UpdateCount_ > 0) --UpdateCount_;
  }

  // Without an OnLocate handler: the first item whose properties named in keyFields (';'
  // between names) equal keyValues (an array for several names) becomes current.
  bool Locate(const CString& keyFields, const CObject& keyValues, TLocateOptions options) override;

 protected:
  virtual void DataListChanged(TObject* sender, NotifyCollectionChangedEventArgs* e);

  int32_t GetRecordCount() override;
  void InternalOpen() override;
  void InternalInitFieldDefs() override;
  void VerifyFields() override;
  void DoBeforeInsert() override;
  void DoDeleteRecord(int32_t index) override;
  void DoGetFieldValue(TField* field, int32_t index, CObject& value) override;
  void DoPostData(int32_t index) override;
  void MasterChanged(TMasterDataLink* sender) override;

 private:
  // One property per field position, by the field's name; non-data fields get none.
  void BuildPropertiesFromFields(const CObject& item);
  // The properties of the item's type that make a field.
  void BuildPropertiesFromType(const CObject& item);
  void TakeListFromMaster();
  void Subscribe(bool add);

  bool ColumnsHaveBeenLoaded_ = false;
  Ref<IList> DataList_;
  CString DataPropertyName_;
  PropertyInfoArray Properties_;
  bool PropertiesBuilt_ = false;
  int32_t UpdateCount_ = 0;
};

// Lets go of the shared empty list that stands in for a master record without a list; part
// of the data unit's shut-down.
void ReleaseListDatasetEmptyList();

// Publishes TListDataset's properties and events; part of the data unit's start-up.
void RegisterListDatasetClasses();
void UnregisterListDatasetClasses();

}  // namespace zelqo
