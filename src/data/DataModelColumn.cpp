/*
 * Keeps a column's name, data type and list of maps indexed by level, and moves them to and from a
 * serialization store. The list may hold empty slots, which readers get as null. Setting a name or
 * a map compares first and notifies only when something is stored. Each name set also raises a
 * counter shared by all columns, which name indexes compare to learn that they are stale.
 */
#include "data/DataModelColumn.h"

#include "data/internal/DataTypeNames.h"
#include "data/internal/InterfaceOf.h"
#include "platform/TFiler.h"

namespace zelqo {

namespace {

CString MapKey(int32_t i) { return CString(u"Map") + CObject::FromInteger(i).ToString(); }

// Compares by content: another map object with the same two texts counts as unchanged, and two
// absent maps are equal.
bool SameMap(IColumnMap* a, IColumnMap* b) {
  if (!a || !b) return !a && !b;
  return a->get_Expression() == b->get_Expression() && a->get_PropertyName() == b->get_PropertyName();
}

Ref<IColumnMap> AsColumnMap(const CObject& value) { return internal::InterfaceOf<IColumnMap>(value); }

}  // namespace

CObject TColumnMap::Clone() { return CObject(Ref<IColumnMap>(MakeRef<TColumnMap>(PropertyName_, Expression_))); }

void TColumnMap::GetObjectData(SerializationInfo& info, StreamingContext*) {
  if (!CString::IsNullOrEmpty(PropertyName_))
    info.AddValue(CString(u"PropertyName"), PropertyName_);
  else if (!CString::IsNullOrEmpty(Expression_))
    info.AddValue(CString(u"Expression"), Expression_);
}

void TColumnMap::SetObjectData(SerializationInfo&, StreamingContext*) {}

DataModelColumn::DataModelColumn() : DataType_(System_Unknown), ColumnMap_(MakeRef<CArrayList>()) {}

void DataModelColumn::set_Name(const CString& value) {
  // A null name never counts as equal, so the first name set is stored and notified even when it
  // is empty.
  if (!Name_.IsNull() && Name_ == value) return;
  Name_ = value;
  // Counted before the notification, so that a listener looking a column up by name already finds
  // the index stale.
  NamesSet_.fetch_add(1, std::memory_order_relaxed);
  OnPropertyChanged(CString(u"Name"));
}

Ref<IColumnMap> DataModelColumn::get_ColumnMap(int32_t level) {
  if (level >= ColumnMap_->Count()) return nullptr;
  return AsColumnMap(ColumnMap_->get_Item(level));
}

void DataModelColumn::set_ColumnMap(int32_t level, const Ref<IColumnMap>& map) {
  if (level < ColumnMap_->Count()) {
    Ref<IColumnMap> current = AsColumnMap(ColumnMap_->get_Item(level));
    if (SameMap(current.get(), map.get())) return;
  } else if (!map) {
    // Clearing a slot past the end would only add empty slots.
    return;
  }
  while (ColumnMap_->Count() <= level) ColumnMap_->Add(CObject());
  // The slot must exist by now: with two slots in the list, setting level 4 has added empty slots
  // 2, 3 and 4.
  ColumnMap_->set_Item(level, map ? CObject(map) : CObject());
  OnPropertyChanged(CString(u"ColumnMap"));
}

CObject DataModelColumn::Clone() {
  auto copy = MakeRef<DataModelColumn>();
  // The index and the data model are left out, since they belong to the place in a collection and
  // not to the column.
  copy->set_DataType(DataType_);
  copy->set_Name(Name_);
  for (int32_t i = 0; i < ColumnMap_->Count(); ++i) {
    Ref<IColumnMap> map = AsColumnMap(ColumnMap_->get_Item(i));
    // Empty slots are skipped, so empty ones at the end are missing from the copy and its map
    // count can be smaller.
    if (!map) continue;
    Ref<ICloneable> cloneable = Query<ICloneable>(map);
    copy->set_ColumnMap(i, cloneable ? AsColumnMap(cloneable->Clone())
                                     : Ref<IColumnMap>(MakeRef<TColumnMap>(map->get_PropertyName(),
                                                                           map->get_Expression())));
  }
  return CObject(Ref<IDataModelColumn>(copy));
}

void DataModelColumn::GetObjectData(SerializationInfo& info, StreamingContext*) {
  info.AddValue(CString(u"Name"), Name_);
  info.AddValue(CString(u"DataType"), DataType_.GetName());
  const int32_t count = ColumnMap_->Count();
  if (count == 0) return;
  info.AddValue(CString(u"MapCount"), count);
  for (int32_t i = 0; i < count; ++i) {
    Ref<IColumnMap> map = AsColumnMap(ColumnMap_->get_Item(i));
    if (!map) continue;
    CString propertyName = map->get_PropertyName();
    CString expression = map->get_Expression();
    // The property name wins when both texts are set. An expression gets a leading equals sign, so
    // 1 + 1 is stored as =1 + 1, which is how the reader tells the two apart.
    if (!CString::IsNullOrEmpty(propertyName))
      info.AddValue(MapKey(i), propertyName);
    else if (!CString::IsNullOrEmpty(expression))
      info.AddValue(MapKey(i), CString(u"=") + expression);
  }
}

void DataModelColumn::SetObjectData(SerializationInfo& info, StreamingContext*) {
  Name_ = info.GetString(CString(u"Name"));
  // The name field is written directly, without set_Name, so the counter has to be raised here for
  // name indexes to notice.
  NamesSet_.fetch_add(1, std::memory_order_relaxed);
  DataType_ = internal::DataTypeByName(info.GetString(CString(u"DataType")));
  const int32_t count = info.GetInt32(CString(u"MapCount"));
  // The writer stops its maps at the last one it stores, so a count beyond the values the
  // stream holds is damage: refused before looping over it.
  if (count < 0 || count > info.Count()) throw platform::EReadError("Stream read error");
  for (int32_t i = 0; i < count; ++i) {
    CString text = info.GetString(MapKey(i));
    if (CString::IsNullOrEmpty(text)) continue;
    auto map = MakeRef<TColumnMap>();
    if (text[0] == u'=')
      map->set_Expression(text.Substring(1));
    else
      map->set_PropertyName(text);
    // Pads as it goes: with values for maps 0 and 2 only, slot 1 is added empty. Each map stored
    // raises a change notification.
    set_ColumnMap(i, map);
  }
}

}  // namespace zelqo
