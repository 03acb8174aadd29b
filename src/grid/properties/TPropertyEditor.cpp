/*
 * Shows the properties of one item as a tree of name and value rows and writes edits back through
 * reflection. set_Item leads to Reload, where BuildRows puts one IPropertyItem behind each data
 * row; the virtual dataset then asks RowValue for its fields and hands posted rows to WriteBack.
 * Reload and WriteBack both raise UpdateCount_, which keeps the item's own change notifications
 * from refreshing the dataset while they run. Keys name a row by its path of property names, and
 * get_Value and set_Value work on the dataset's current row.
 */
#include "grid/properties/TPropertyEditor.h"

#include <QVBoxLayout>
#include <algorithm>

#include "css/TCSSStyleParser.h"
#include "data/TDataModelView.h"
#include "data/TVirtualDatasetDataModel.h"
#include "data/dataset/TField.h"
#include "framework/collections/CArrayList.h"
#include "framework/collections/ICollection.h"
#include "framework/system/CEnum.h"
#include "framework/system/Interfaces.h"
#include "grid/TTreeControl.h"
#include "grid/column/TTreeColumn.h"

namespace zelqo {

namespace {

constexpr const char16_t* NameField = u"PropertyName";
constexpr const char16_t* ValueField = u"PropertyValue";

// Raises a counter for the length of a scope.
class CountedScope {
 public:
  explicit CountedScope(int32_t& count) : Count_(count) { ++Count_; }
  // Lowering the count here covers the early returns of WriteBack and an exception leaving Reload;
  // a count left raised would silence item notifications and write-back for good.
  ~CountedScope() { --Count_; }
  CountedScope(const CountedScope&) = delete;
  CountedScope& operator=(const CountedScope&) = delete;

 private:
  int32_t& Count_;
};

// BuildRows asks this to stop at collections, which get a row of their own but no sub-rows. Null
// is not a collection.
bool IsCollection(const CObject& value) {
  if (value.IsNull()) return false;
  Ref<ICollection> collection;
  if (value.GetKind() == System_Interface) return Interfaces::Supports<ICollection>(value.ToInterface().get(), collection);
  if (value.GetKind() == System_Object) return Interfaces::Supports<ICollection>(value.ToObject(), collection);
  return false;
}

void AddField(TDataSet* dataSet, const char16_t* name, TFieldType type) {
  auto* field = new TField(nullptr, type);
  field->SetFieldName(CString(name));
  field->SetDataSet(dataSet);
}

Ref<TTreeColumn> AddColumn(TTreeControl& grid, const char16_t* propertyName, const char16_t* caption) {
  Ref<TTreeColumn> column = MakeRef<TTreeColumn>();
  column->set_PropertyName(CString(propertyName));
  column->set_Caption(CString(caption));
  grid.get_Columns()->Add(CObject(Ref<ITreeColumn>(column)));
  return column;
}

}  // namespace

// The HasChildren rule gives the name cell a span of 2, so on a row with sub-rows the name covers
// the value column and reads as a heading.
const char16_t* PropertyEditorDefaultStyleSheetText() noexcept {
  return u"table { background-color: White;  border-collapse: collapse; } td {   border: thin solid #F1EFE2;   "
         u"min-width: 80px; } .hierarchycolumn{   hierarchy-layout: indented;   hierarchy-indent: 15px; }"
         u".hierarchycolumn[HasChildren=True]{   background-color: lightGray;   colspan: 2;   font-weight: bold; }";
}

TPropertyEditor::TPropertyEditor(QWidget* parent) : QWidget(parent), platform::TComponent(nullptr) {
  Align_ = new ControlAlign(this);
  PropertyDataModel_ = std::make_unique<TVirtualDatasetDataModel>(nullptr);
  PropertyDataModel_->SetName(u"_PropertyDataModel__");
  AddField(PropertyDataModel_.get(), NameField, ftWideString);
  AddField(PropertyDataModel_.get(), ValueField, ftVariant);
  PropertyDataModel_->GetFieldValue = [this](TCustomVirtualDatasetDataModel*, IDataModelColumn* column,
                                             IDataRow* row, CObject& value) { value = RowValue(column, row); };
  PropertyDataModel_->OnPostData = [this](TCustomVirtualDatasetDataModel*, IDataRow* row) { WriteBack(row); };
  // Rows start expanded, so the nested properties are visible as soon as an item is set.
  PropertyDataModel_->DataModelView()->set_DefaultRowProperties(MakeRef<TRowProperties>(RowFlags{RowFlag_Expanded}));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  PropertyGrid_ = new TTreeControl(this);
  PropertyGrid_->SetName(u"__PropertyGrid__");
  layout->addWidget(PropertyGrid_);
  PropertyGrid_->set_DataModelView(PropertyDataModel_->DataModelView());
  TreeOptions options = PropertyGrid_->get_Options();
  options.Exclude(TreeOption_ShowHeaders);
  PropertyGrid_->set_Options(options);
  // The order of the two AddColumn calls matters: DataType and PickList tell the columns apart by
  // cell index, 0 for the name and 1 for the value.
  Ref<TTreeColumn> name = AddColumn(*PropertyGrid_, NameField, u"Property name");
  name->get_Css()->set_CssClass(CString(u"hierarchycolumn"));
  name->set_Selectable(false);
  name->set_Frozen(true);
  AddColumn(*PropertyGrid_, ValueField, u"Value");
  PropertyGrid_->set_EditStart(StartEditEvent::Of<&TPropertyEditor::GridEditStart>(this));
  // The row list exists from here on, so the provider set by Reload is not replaced by it.
  PropertyGrid_->Initialize();
}

// Setting a null item first detaches the change handler, so the old item cannot call into a
// destroyed editor. The grid is deleted by hand because QWidget would delete its children only
// after the members, PropertyDataModel_ among them, were gone.
TPropertyEditor::~TPropertyEditor() {
  set_Item(CObject());
  // The grid's row list watches the dataset's model: the grid goes first.
  delete PropertyGrid_;
  PropertyGrid_ = nullptr;
}

TCustomVirtualDatasetDataModel& TPropertyEditor::get_DataSet() const noexcept { return *PropertyDataModel_; }

Ref<IDataModel> TPropertyEditor::get_DataModel() { return PropertyDataModel_->DataModel(); }

Ref<IInterface> TPropertyEditor::QueryInterface(const GUID& iid) {
  if (iid == ICellPropertiesProvider::IID || iid == IInterface::IID)
    return Ref<IInterface>::Retain(static_cast<ICellPropertiesProvider*>(this));
  return nullptr;
}

// Item, rows ------------------------------------------------------------------------------

void TPropertyEditor::set_Item(const CObject& value) {
  // The order matters: a pending edit is settled while the rows still belong to the old item, and
  // Listen(false) reads Item_, so it must run before the assignment. Listening resumes once the
  // new rows stand.
  CheckBrowseMode();
  Listen(false);
  Item_ = value;
  Modified_ = false;
  Reload();
  Listen(true);
}

void TPropertyEditor::Listen(bool add) {
  // Only an item held as an interface can be observed; one held as a plain object is shown without
  // following its changes.
  if (Item_.IsNull() || Item_.GetKind() != System_Interface) return;
  Ref<INotifyPropertyChanged> notify = Query<INotifyPropertyChanged>(Item_.ToInterface());
  if (!notify) return;
  // Adding and removing each build their own handler, so Remove depends on handlers for the same
  // method and object comparing equal.
  const auto handler = PropertyChangedEventHandlerProc::Of<&TPropertyEditor::OnItemPropertyChanged>(this);
  if (add)
    notify->get_PropertyChanged()->Add(handler);
  else
    notify->get_PropertyChanged()->Remove(handler);
}

void TPropertyEditor::OnItemPropertyChanged(TObject*, PropertyChangedEventArgs*) {
  // A setter called by WriteBack may raise this event; refreshing then would disturb the dataset
  // in the middle of its post.
  if (UpdateCount_ > 0 || !PropertyDataModel_->Active()) return;
  PropertyDataModel_->Refresh();
}

void TPropertyEditor::Reload() {
  CountedScope updating(UpdateCount_);
  // The first load gives the grid a sheet if it has none yet; later loads keep the one in place.
  if (!PropertyGrid_->get_StyleSheet()) GiveGridItsStyleSheet();
  PropertyDataModel_->Close();
  Ref<IDataModel> model = get_DataModel();
  model->BeginUpdate();
  try {
    if (!Item_.IsNull()) {
      // The path begins with the item itself, so a property that refers back to it gets a row but
      // is not expanded again.
      std::vector<TObject*> path{ObjectBehind(Item_)};
      BuildRows(nullptr, Item_, 0, path);
      PropertyGrid_->set_CellPropertiesProvider(Ref<ICellPropertiesProvider>::Retain(this));
    }
  } catch (...) {
    // EndUpdate must match BeginUpdate even when a property getter throws, or the model would stay
    // in its update state.
    model->EndUpdate();
    throw;
  }
  model->EndUpdate();
  // With a null item the dataset stays closed, which is why get_Key, get_Value and CheckBrowseMode
  // test Active first.
  if (!Item_.IsNull()) PropertyDataModel_->Open();
}

void TPropertyEditor::GiveGridItsStyleSheet() {
  if (StyleSheet_) {
    PropertyGrid_->set_StyleSheet(StyleSheet_);
    return;
  }
  Ref<TCSSStyleParser> sheet = MakeRef<TCSSStyleParser>();
  sheet->Initialize(CString(PropertyEditorDefaultStyleSheetText()));
  PropertyGrid_->set_StyleSheet(sheet);
}

void TPropertyEditor::set_StyleSheet(const Ref<ICSSStyleParser>& value) {
  // The old component is released before its pointer is overwritten; otherwise it would keep this
  // editor on its notification list. A null value is allowed and brings back the default sheet.
  if (StyleSheetComponent_) StyleSheetComponent_->RemoveFreeNotification(this);
  StyleSheet_ = value;
  StyleSheetComponent_ = TCssControl::ComponentOf(value);
  if (StyleSheetComponent_) StyleSheetComponent_->FreeNotification(this);
  GiveGridItsStyleSheet();
}

void TPropertyEditor::Notification(platform::TComponent* component, platform::TOperation operation) {
  platform::TComponent::Notification(component, operation);
  if (operation != platform::TOperation::opRemove || component != StyleSheetComponent_) return;
  // The component is going: nothing of it may be called any more.
  StyleSheetComponent_ = nullptr;
  // Going through the setter drops the reference and gives the grid the default sheet in place of
  // the departing one.
  set_StyleSheet(nullptr);
}

// Adds rows depth first, each parent just before its sub-rows, and the level passed along gives
// the nesting. An item with Text and a Font that has a Size yields Text at level 0, Font at level
// 0, Size at level 1.
void TPropertyEditor::BuildRows(const Ref<IPropertyItem>& parent, const CObject& target, int32_t level,
                                std::vector<TObject*>& path) {
  TObject* object = ObjectBehind(target);
  if (!object) return;
  for (const Ref<PropertyInfo_>& property : Type::FromObject(object).GetProperties()) {
    if (!property) continue;  // events and other listed-only members carry no value
    const CObject value = property->GetValue(target);
    const Type type = property->GetType();
    const TTypes kind = type.GetInternalType();
    Ref<TPropertyItem> item = MakeRef<TPropertyItem>(parent, target, property);
    AddRow(item, level);
    if ((kind == System_Object || kind == System_Interface) && IsCollection(value)) continue;
    if (kind == System_Set) {
      const StringArray names = CEnum::GetNames(type);
      // Bit i of the ordinal stands for the i-th name: bits of 5 mark members 0 and 2 as selected.
      // WriteBack turns a member row's child index back into its bit, so the member rows must be
      // added in this order with none left out.
      const int64_t bits = value.IsNull() ? 0 : value.GetOrdValue();
      for (size_t i = 0; i < names.size(); ++i)
        AddRow(MakeRef<TSetItem>(item, names[i], ((bits >> i) & 1) != 0), level + 1);
      continue;
    }
    if (type.GetProperties().empty()) continue;
    // A null value, or one already on the path from the item (a cycle), has no sub-rows.
    TObject* child = ObjectBehind(value);
    if (!child || std::find(path.begin(), path.end(), child) != path.end()) continue;
    path.push_back(child);
    BuildRows(item, value, level + 1, path);
    // The path holds just the ancestors of the current row, so an object reached through two
    // sibling properties is expanded under both.
    path.pop_back();
  }
}

void TPropertyEditor::AddRow(const Ref<IPropertyItem>& item, int32_t level) {
  Ref<IDataModel> model = get_DataModel();
  // The item is stored as an interface value because ItemOf accepts no other kind.
  model->Add(model->get_Factory()->CreateRow(model.get(), CObject(Ref<IBaseInterface>(item)), level));
}

Ref<IPropertyItem> TPropertyEditor::ItemOf(IDataRow* row) {
  if (!row) return nullptr;
  const CObject data = row->get_Data();
  if (data.IsNull() || data.GetKind() != System_Interface) return nullptr;
  return Query<IPropertyItem>(data.ToInterface());
}

// Goes from the cell to its tree row, from there to the data row view and the data row, and so to
// the item; a gap on the way gives null.
Ref<IPropertyItem> TPropertyEditor::ItemOfCell(const Ref<ITreeCell>& cell) {
  Ref<ITreeRow> row = cell ? cell->get_Row() : nullptr;
  if (!row) return nullptr;
  const CObject dataItem = row->get_DataItem();
  if (dataItem.IsNull() || dataItem.GetKind() != System_Interface) return nullptr;
  Ref<IDataRowView> view = Query<IDataRowView>(dataItem.ToInterface());
  return view ? ItemOf(view->get_Row().get()) : nullptr;
}

CString TPropertyEditor::NameOf(const Ref<IPropertyItem>& item) {
  if (!item) return CString();
  // Set members must be recognised first: a TSetItem has a null PropInfo, so the line below would
  // fail on it.
  if (Ref<ISetItem> member = Query<ISetItem>(item)) return member->get_Name();
  return item->get_PropInfo()->Name();
}

CObject TPropertyEditor::RowValue(IDataModelColumn* column, IDataRow* row) {
  Ref<IPropertyItem> item = ItemOf(row);
  if (!item) return CObject();
  const bool wantsValue = column->get_Name() == CString(ValueField);
  // A member's value comes from the flag in its item, not from the target, so WriteBack has to
  // update that flag along with the property.
  if (Ref<ISetItem> member = Query<ISetItem>(item))
    return wantsValue ? CObject(member->get_Selected()) : CObject(member->get_Name());
  if (!wantsValue) return CObject(item->get_PropInfo()->Name());
  const CObject target = item->get_Target();
  return target.IsNull() ? CObject() : item->get_PropInfo()->GetValue(target);
}

// Write-back -------------------------------------------------------------------------------

void TPropertyEditor::WriteBack(IDataRow* row) {
  // A post that arrives during a reload or another write-back is ignored.
  if (UpdateCount_ > 0) return;
  CountedScope updating(UpdateCount_);
  Ref<IPropertyItem> item = ItemOf(row);
  if (!item) return;
  TField* field = PropertyDataModel_->FieldByName(CString(ValueField));
  bool skip = false;
  if (Ref<ISetItem> member = Query<ISetItem>(item)) {
    const bool selected = field->AsString() == CString(u"True");
    Ref<IPropertyItem> set = item->get_Parent();
    Ref<PropertyInfo_> property = set->get_PropInfo();
    // The set is read afresh from the target, so changes made to its other members since the rows
    // were built are kept.
    const CObject current = property->GetValue(set->get_Target());
    int32_t bits = current.IsNull() ? 0 : static_cast<int32_t>(current.GetOrdValue());
    const int32_t bit = int32_t{1} << get_DataModel()->ChildIndex(row);
    // With bits of 5, selecting the member at child index 1 gives 5 | 2 = 7, and clearing the one
    // at index 0 gives 5 & ~1 = 4.
    bits = selected ? (bits | bit) : (bits & ~bit);
    CObject value(bits);
    // The handler is told the set property's name, not the member's. When it sets skip, the
    // target, the member's flag and Modified_ all stay as they were.
    if (OnUpdateValueEvent_) OnUpdateValueEvent_(this, property->Name(), value, skip);
    if (skip) return;
    property->SetValue(set->get_Target(), value);
    // The flag follows the property, so a setter that throws leaves it unchanged.
    member->set_Selected(selected);
    Modified_ = true;
    return;
  }
  const CObject target = item->get_Target();
  if (target.IsNull()) return;
  CObject value = field->Value();
  if (OnUpdateValueEvent_) OnUpdateValueEvent_(this, item->get_PropInfo()->Name(), value, skip);
  if (skip) return;
  item->get_PropInfo()->SetValue(target, value);
  Modified_ = true;
}

void TPropertyEditor::GridEditStart(ITreeControl*, StartEditEventArgs* e) {
  if (OnStartEdit_) OnStartEdit_(this, NameOf(ItemOfCell(e->get_Cell())), e);
}

// Key and value ----------------------------------------------------------------------------

void TPropertyEditor::CheckBrowseMode() {
  if (PropertyDataModel_->Active()) PropertyDataModel_->CheckBrowseMode();
}

CString TPropertyEditor::get_Key() {
  if (!PropertyDataModel_->Active()) return CString();
  Ref<IDataRow> row = PropertyDataModel_->Row();
  if (!row) return CString();
  Ref<IDataModel> model = get_DataModel();
  std::u16string key;
  // Climbs from the current row to its top-level ancestor and puts each name in front: Bold, then
  // Style.Bold, then Font.Style.Bold.
  for (; row; row = model->Parent(row.get())) {
    const std::u16string name = NameOf(ItemOf(row.get())).ToNativeString();
    key = key.empty() ? name : name + u"." + key;
  }
  return CString(key.c_str());
}

void TPropertyEditor::set_Key(const CString& value) {
  CheckBrowseMode();
  Ref<IDataRow> row = FindRow(value);
  // An unknown key leaves the current row where it is.
  if (!row) return;
  PropertyDataModel_->SetRow(row);
  // The grid follows the view's currency manager, which the dataset follows in turn.
  PropertyDataModel_->DataModelView()->get_CurrencyManager()->set_Current(PropertyDataModel_->RecNo() - 1);
}

Ref<IDataRow> TPropertyEditor::FindRow(const CString& key) {
  if (key.IsNull()) return nullptr;
  const StringArray parts = key.Split({u'.'});
  size_t next = 0;
  Ref<IRowList> rows = get_DataModel()->get_Rows();
  // One forward pass is enough because a parent's row precedes its sub-rows: for "Font.Size" the
  // scan stops at Font, then looks for Size among the rows after it. The row that matches the last
  // part is the result.
  for (int32_t i = 0; i < rows->Count() && next < parts.size(); ++i) {
    Ref<IDataRow> row = rows->get_Row(i);
    if (!CString::Equals(NameOf(ItemOf(row.get())), parts[next])) continue;
    if (++next == parts.size()) return row;
  }
  return nullptr;
}

CString TPropertyEditor::get_Value() {
  if (!PropertyDataModel_->Active() || PropertyDataModel_->IsEmpty()) return CString();
  return PropertyDataModel_->FieldByName(CString(ValueField))->AsString();
}

void TPropertyEditor::set_Value(const CString& value) {
  CheckBrowseMode();
  PropertyDataModel_->Edit();
  PropertyDataModel_->FieldByName(CString(ValueField))->SetAsString(value);
  // Post fires OnPostData, so a value set from code takes the same way through WriteBack, and past
  // the same update handler, as one typed into the grid.
  PropertyDataModel_->Post();
}

// Cell properties --------------------------------------------------------------------------

Type TPropertyEditor::DataType(const Ref<ITreeCell>& cell) {
  if (cell->get_Index() == 0) return Type(System_String);
  Ref<IPropertyItem> item = ItemOfCell(cell);
  // Set members have a null target and so report the unknown type; this test also keeps their null
  // PropInfo from being used below.
  if (!item || item->get_Target().IsNull()) return Type(System_Unknown);
  return item->get_PropInfo()->GetType();
}

Ref<IList> TPropertyEditor::PickList(const Ref<ITreeCell>& cell) {
  if (cell->get_Index() != 1) return nullptr;
  Ref<IPropertyItem> item = ItemOfCell(cell);
  if (!item) return nullptr;
  // A list supplied by the handler wins; when it leaves the list null, the built-in choices apply.
  if (OnGetPickList_) {
    Ref<IList> asked;
    OnGetPickList_(this, NameOf(item), asked);
    if (asked) return asked;
  }
  Ref<CArrayList> list = MakeRef<CArrayList>();
  // Members are handled before the property type is read, since they have no PropInfo; their
  // choices are the two boolean values.
  if (Query<ISetItem>(item)) {
    list->Add(CObject(false));
    list->Add(CObject(true));
    return list;
  }
  const Type type = item->get_PropInfo()->GetType();
  switch (type.GetInternalType()) {
    case System_Enum:
      for (const CString& name : CEnum::GetNames(type)) list->Add(CObject(name));
      return list;
    case System_Type:
      // Steps through the kinds by number, so it relies on the values from System_Object to
      // System_Unknown having no gaps.
      for (int kind = System_Object; kind <= System_Unknown; ++kind) list->Add(CObject(Type(static_cast<TTypes>(kind))));
      return list;
    default:
      // Null, rather than the still empty list, tells the caller that this type has no fixed
      // choices.
      return nullptr;
  }
}

}  // namespace zelqo
