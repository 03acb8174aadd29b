/*
 * Presents a list of objects as a dataset: an item is a record and its reflected properties supply
 * the fields. The list is either assigned or taken from an interface field of the master's current
 * record. Properties_ pairs field positions with properties; it is built from an item's type when
 * default fields are made, or from the existing fields at first use. Changes to the list come back
 * through DataListChanged, which ignores them while the dataset itself is updating the list.
 */
#include "data/TListDataset.h"

#include <vector>

#include "data/dataset/TDataSource.h"
#include "framework/collections/CArrayList.h"
#include "framework/threading/Lock.h"

namespace zelqo {

namespace {

// Stands in for "no list" while a master record offers none; under the process-wide lock.
Ref<IList>& EmptyListSlot() {
  static Ref<IList> slot;
  return slot;
}

Ref<IList> SharedEmptyList() {
  // The guard stays in scope for the test and the creation, so two threads can't each create a
  // list.
  Ref<IInterface> guard = Lock();
  Ref<IList>& slot = EmptyListSlot();
  if (!slot) slot = MakeRef<CArrayList>();
  return slot;
}

bool IsSharedEmptyList(const Ref<IList>& list) {
  Ref<IInterface> guard = Lock();
  // Identity is compared, not the count, so a master's own list that happens to be empty is still
  // treated as a real one.
  return list && list.get() == EmptyListSlot().get();
}

// The field type of a property's type; ftUnknown for the kinds that make no field.
TFieldType FieldTypeOf(const Type& type, int32_t& size) {
  size = 0;
  switch (type.GetInternalType()) {
    case System_Object: case System_Array:
      return ftVariant;
    case System_Boolean:
      return ftBoolean;
    case System_Enum:
      // Boolean can also arrive as an enum type, so it is told apart by its type info before other
      // enums become text.
      if (type.GetTypeInfo() == &BooleanTypeInfo) return ftBoolean;
      size = 250;
      return ftWideString;
    case System_Set:
      size = 250;
      return ftWideString;
    case System_String:
      size = 2500;
      return ftWideString;
    case System_Int32: case System_UInt32:
      return ftInteger;
    case System_Interface:
      return ftInterface;
    case System_Int64: case System_TimeSpan:
      return ftLargeint;
    case System_DateTime:
      return ftDateTime;
    case System_Double:
      return ftFloat;
    default:
      return ftUnknown;
  }
}

bool MakesField(const Ref<PropertyInfo_>& property) {
  int32_t size = 0;
  return property && FieldTypeOf(property->GetType(), size) != ftUnknown;
}

}  // namespace

void ReleaseListDatasetEmptyList() {
  Ref<IInterface> guard = Lock();
  EmptyListSlot() = nullptr;
}

TListDataset::TListDataset(platform::TComponent* owner) : TCustomVirtualDataset(owner) {}

TListDataset::~TListDataset() {
  DestroyDataSet();
  // Setting nil unsubscribes from the list, which may outlive the dataset and would otherwise keep
  // a handler to a destroyed object.
  SetDataList(nullptr);
}

// ---------------------------------------------------------------- the list

void TListDataset::Subscribe(bool add) {
  // A list without change notification is still usable; its changes just don't refresh the dataset
  // by themselves.
  Ref<INotifyCollectionChanged> notify = Query<INotifyCollectionChanged>(DataList_);
  if (!notify) return;
  auto handler = NotifyCollectionChangedEventHandlerProc::Of<&TListDataset::DataListChanged>(this);
  if (add)
    notify->get_CollectionChanged()->Add(handler);
  else
    notify->get_CollectionChanged()->Remove(handler);
}

void TListDataset::SetDataList(const Ref<IList>& value) {
  if (value.get() == DataList_.get()) return;
  // Subscribe works on DataList_, so the old list must be released before the new one is stored.
  if (DataList_) Subscribe(false);
  DataList_ = value;
  if (DataList_) Subscribe(true);
}

void TListDataset::SetDataPropertyName(const CString& value) {
  if (Active()) DatabaseError(CString(u"Cannot perform this operation on an open dataset"), this);
  if (!(value == DataPropertyName_)) DataPropertyName_ = value;
}

void TListDataset::DataListChanged(TObject*, NotifyCollectionChangedEventArgs*) {
  // Only while browsing: a re-read would drop the values of a record being edited.
  if (UpdateCount_ > 0 || !Active() || State() != dsBrowse) return;
  UpdateCursorPos();
  Resync(false, false);
}

void TListDataset::TakeListFromMaster() {
  // The previous record's list is dropped first, so it can't remain visible when the new master
  // record offers none.
  SetDataList(nullptr);
  TDataSource* source = MasterSource();
  TDataSet* master = source ? source->DataSet() : nullptr;
  if (master && !CString::IsNullOrEmpty(DataPropertyName_)) {
    TField* field = master->FindField(DataPropertyName_);
    if (field && field->DataType() == ftInterface) {
      const CObject value = field->Value();
      if (value.GetKind() == System_Interface)
        if (Ref<IList> list = Query<IList>(value.ToInterface())) SetDataList(list);
    }
  }
  // Assigned directly rather than through SetDataList, so no handler is attached to a list that
  // datasets share.
  if (!DataList_) DataList_ = SharedEmptyList();
}

void TListDataset::MasterChanged(TMasterDataLink* sender) {
  TakeListFromMaster();
  if (Active() && DefaultFields() && !IsSharedEmptyList(DataList_) && !ColumnsHaveBeenLoaded_) {
    Close();
    Open();
  }
  TCustomVirtualDataset::MasterChanged(sender);
}

// No list gives -1, which differs from the 0 of an empty list.
int32_t TListDataset::GetRecordCount() { return DataList_ ? DataList_->Count() : -1; }

// ---------------------------------------------------------------- properties and fields

void TListDataset::BuildPropertiesFromType(const CObject& item) {
  const PropertyInfoArray all = item.GetType().GetProperties();
  if (all.empty()) throw ArgumentException(CString(u"Type does not contain any properties"));
  // Only the properties that make a field, so that field positions and properties agree.
  Properties_.clear();
  for (const Ref<PropertyInfo_>& property : all)
    if (MakesField(property)) Properties_.push_back(property);
  PropertiesBuilt_ = true;
}

void TListDataset::TakeFieldsFrom(const CObject& item) {
  if (!PropertiesBuilt_) BuildPropertiesFromType(item);
}

void TListDataset::BuildPropertiesFromFields(const CObject& item) {
  const Type type = item.GetType();
  // There is one slot per field, left null for fields that aren't data fields, so a field's Index
  // can be used directly. With a calculated field at 1, the data field at 2 still finds its
  // property in slot 2.
  PropertyInfoArray properties(static_cast<size_t>(FieldCount()));
  for (int32_t i = 0; i < FieldCount(); ++i) {
    TField* field = Fields(i);
    if (field->FieldKind() != fkData) continue;
    Ref<PropertyInfo_> property = type.GetProperty(field->FieldName());
    if (!property) throw PropertyNotFoundException(field->FieldName());
    properties[static_cast<size_t>(i)] = property;
  }
  Properties_ = std::move(properties);
  PropertiesBuilt_ = true;
}

void TListDataset::InternalOpen() {
  // With a master source and a property name set, the master's list replaces one assigned earlier.
  if (MasterSource() && !CString::IsNullOrEmpty(DataPropertyName_))
    TakeListFromMaster();
  else if (!DataList_)
    Error(CString(u"DataList property not set, cannot open Dataset."));
  ColumnsHaveBeenLoaded_ = false;
  TCustomVirtualDataset::InternalOpen();
}

void TListDataset::InternalInitFieldDefs() {
  if (FieldCount() > 0) {
    TCustomVirtualDataset::InternalInitFieldDefs();
    return;
  }
  std::vector<TFieldDef>& defs = FieldDefs();
  defs.clear();
  if (!PropertiesBuilt_) {
    // Without a first item there is no type to inspect, so the definitions stay empty and
    // ColumnsHaveBeenLoaded_ stays false.
    if (!DataList_ || DataList_->Count() == 0) return;
    BuildPropertiesFromType(DataList_->get_Item(0));
  }
  ColumnsHaveBeenLoaded_ = true;
  for (const Ref<PropertyInfo_>& property : Properties_) {
    if (!property) continue;
    TFieldDef def;
    def.Name = property->Name();
    def.DataType = FieldTypeOf(property->GetType(), def.Size);
    def.ReadOnly = !property->CanWrite();
    // Field numbers start at 1, so the first definition gets 1 while the vector is still empty.
    def.FieldNo = static_cast<int32_t>(defs.size()) + 1;
    defs.push_back(def);
  }
}

void TListDataset::VerifyFields() {
  // Unlike the other virtual datasets, default fields are welcome here.
  if (FieldCount() == 0) CreateDefaultFields();
}

// ---------------------------------------------------------------- records

void TListDataset::DoGetFieldValue(TField* field, int32_t index, CObject& value) {
  // An index outside the list leaves the caller's value as it was.
  if (!DataList_ || index < 0 || index >= DataList_->Count()) return;
  const CObject item = DataList_->get_Item(index);
  if (!PropertiesBuilt_) BuildPropertiesFromFields(item);
  const int32_t position = field->Index();
  if (position < 0 || position >= static_cast<int32_t>(Properties_.size())) return;
  const Ref<PropertyInfo_>& property = Properties_[static_cast<size_t>(position)];
  if (!property || !property->CanRead()) return;
  value = property->GetValue(item);
  // A span travels as its ticks, as the large-integer field holds it.
  if (value.GetKind() == System_TimeSpan) value = CObject(value.ToTicks(System_TimeSpan));
}

void TListDataset::DoBeforeInsert() {
  // Without an AddingNew handler nothing could create the object for a new record, so the insert
  // is aborted before it begins.
  if (!AddingNew) throw EAbort();
  TCustomVirtualDataset::DoBeforeInsert();
}

void TListDataset::DoDeleteRecord(int32_t index) {
  // The update count keeps DataListChanged from re-reading during the removal; both paths out call
  // EndUpdate so the count stays balanced.
  BeginUpdate();
  try {
    DataList_->RemoveAt(index);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TListDataset::DoPostData(int32_t index) {
  BeginUpdate();
  try {
    const bool inserting = State() == dsInsert;
    CObject item;
    if (inserting) {
      AddingNewEventArgs args;
      if (AddingNew) AddingNew(this, &args);
      item = args.GetNewObject();
      if (item.IsNull()) Error(CString(u"AddingNew supplied no object for the new record"));
    } else {
      item = DataList_->get_Item(index);
    }
    // Fields that existed before opening are paired with properties here if no read has done so
    // yet.
    if (!PropertiesBuilt_) BuildPropertiesFromFields(item);
    for (TField* field : ModifiedFields()) {
      const int32_t position = field->Index();
      if (position < 0 || position >= static_cast<int32_t>(Properties_.size())) continue;
      if (const Ref<PropertyInfo_>& property = Properties_[static_cast<size_t>(position)])
        property->SetValue(item, field->Value());
    }
    // A new item joins the list after its values are set, so listeners see it complete, and a
    // failing setter leaves the list without it.
    if (inserting) {
      // Index -1 means append; any other index inserts before the item now there.
      if (index == -1)
        DataList_->Add(item);
      else
        DataList_->Insert(index, item);
    }
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

bool TListDataset::Locate(const CString& keyFields, const CObject& keyValues, TLocateOptions options) {
  if (OnLocate) return TCustomVirtualDataset::Locate(keyFields, keyValues, options);
  CheckBrowseMode();
  if (!DataList_) return false;
  const int32_t count = DataList_->Count();
  if (!PropertiesBuilt_ && count > 0) {
    if (FieldCount() > 0)
      BuildPropertiesFromFields(DataList_->get_Item(0));
    else
      BuildPropertiesFromType(DataList_->get_Item(0));
  }
  std::vector<Ref<PropertyInfo_>> keys;
  for (const CString& piece : keyFields.Split({u';'})) {
    const CString name = piece.Trim();
    Ref<PropertyInfo_> found;
    for (const Ref<PropertyInfo_>& property : Properties_)
      if (property && CString::Compare(property->Name(), name) == 0) {
        found = property;
        break;
      }
    if (!found) throw FieldNotFoundException(name);
    keys.push_back(found);
  }
  if (keys.empty()) return false;
  // Several keys need an array of values. "Name;Start" with a single value or a one-element array
  // finds nothing and returns false.
  const ObjectArray values = keys.size() > 1 && keyValues.GetKind() == System_Array ? keyValues.ToArray() : ObjectArray{};
  if (keys.size() > 1 && values.size() < keys.size()) return false;
  for (int32_t i = 0; i < count; ++i) {
    const CObject item = DataList_->get_Item(i);
    bool match = true;
    // A lone key is compared with keyValues as a whole, while several keys are compared pairwise,
    // stopping at the first mismatch.
    for (size_t k = 0; k < keys.size() && match; ++k)
      match = keys[k]->GetValue(item) == (keys.size() == 1 ? keyValues : values[k]);
    if (match) {
      // The cursor moves only on a match, to the first matching item in list order.
      SetIndex(i);
      return true;
    }
  }
  return false;
}

}  // namespace zelqo
