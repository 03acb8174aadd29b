#include "data/TDataModelView.h"

#include <algorithm>

#include "data/DataModelCurrencyManager.h"
#include "data/TDataRow.h"
#include "data/internal/InterfaceOf.h"
#include "framework/system/Exception.h"
#include "framework/system/ObjectArray.h"

namespace zelqo {

namespace {

template <class I>
Ref<I> As(const CObject& value) {
  return internal::InterfaceOf<I>(value);
}

}  // namespace

bool TRowProperties::Equals(const CObject& other) {
  Ref<IRowProperties> properties = As<IRowProperties>(other);
  return Equals(properties.get());
}

bool TDataRowView::Equals(IDataRowView* other) { return other && DataRow_->Equals(other->get_Row().get()); }

bool TDataRowView::Equals(const CObject& other) {
  Ref<IDataRowView> rowView = As<IDataRowView>(other);
  return Equals(rowView.get());
}

void TDataRowView::BeginEdit() { DataView_->get_DataModel()->BeginEdit(DataRow_.get()); }
void TDataRowView::CancelEdit() { DataView_->get_DataModel()->CancelEdit(DataRow_.get()); }
void TDataRowView::EndEdit() { DataView_->get_DataModel()->EndEdit(DataRow_.get()); }

Ref<IDataRowView> TViewRowList::get_RowView(int32_t index) { return As<IDataRowView>(get_Item(index)); }

Ref<IRowProperties> RowPropertiesDictionary::get_Properties(IDataRow* row) {
  return As<IRowProperties>(get_Item(CObject(Ref<IDataRow>::Retain(row))));
}

void RowPropertiesDictionary::set_Properties(IDataRow* row, const Ref<IRowProperties>& value) {
  set_Item(CObject(Ref<IDataRow>::Retain(row)), CObject(value));
}

Ref<IDataRowView> TRowViewRowDictionary::get_RowView(IDataRow* row) {
  return As<IDataRowView>(get_Item(CObject(Ref<IDataRow>::Retain(row))));
}

void TRowViewRowDictionary::set_RowView(IDataRow* row, const Ref<IDataRowView>& value) {
  set_Item(CObject(Ref<IDataRow>::Retain(row)), CObject(value));
}

bool TRowViewRowDictionary::TryGetValue(IDataRow* key, Ref<IDataRowView>& value) {
  CObject found;
  if (!CHashtable::TryGetValue(CObject(Ref<IDataRow>::Retain(key)), found)) {
    value = nullptr;
    return false;
  }
  value = As<IDataRowView>(found);
  return true;
}

// --- comparer ---

DataRowViewComparer::DataRowViewComparer(IDataModel* dataModel, ListSortDescriptionCollection* sortDescriptor)
    : DataModel_(dataModel) {
  const int32_t count = sortDescriptor->Count();
  for (int32_t i = 0; i < count; ++i)
    DataModelColumns_.push_back(
        DataModel_->get_Columns()->FindColumn(sortDescriptor->get_Description(i)->get_PropertyName()));
}

CObject DataRowViewComparer::LoadKey(IDataRowView* rowView) {
  Ref<IDataRow> row = rowView->get_Row();
  auto value = [&](IDataModelColumn* column) {
    CObject v = DataModel_->GetFieldValue(column, row.get());
    return v.GetKind() == System_DBNull ? CObject() : v;
  };
  if (DataModelColumns_.size() == 1) return value(DataModelColumns_[0].get());
  ObjectArray values(static_cast<int32_t>(DataModelColumns_.size()));
  for (size_t i = 0; i < DataModelColumns_.size(); ++i)
    values[static_cast<int32_t>(i)] = value(DataModelColumns_[i].get());
  return CObject::FromArray(values);
}

const CObject& DataRowViewComparer::Key(const CObject& value) {
  Ref<IDataRowView> rowView = As<IDataRowView>(value);
  auto found = Keys_.find(rowView.get());
  if (found != Keys_.end()) return found->second;
  return Keys_.emplace(rowView.get(), LoadKey(rowView.get())).first->second;
}

int32_t DataRowViewComparer::Compare(const CObject& x, const CObject& y) {
  const CObject& a = Key(x);
  const CObject& b = Key(y);
  return CObject::CompareTo(a, b);
}

// --- view ---

TDataModelView::TDataModelView(IDataModel* dataModel) {
  set_DataModel(dataModel);
  RowProperties_ = MakeRef<RowPropertiesDictionary>();
  DefaultRowProperties_ = MakeRef<TRowProperties>(RowFlags());
  CurrencyManager_ = MakeRef<DataModelCurrencyManager>(this);
}

TDataModelView::~TDataModelView() {
  if (auto* manager = dynamic_cast<DataModelCurrencyManager*>(CurrencyManager_.get())) manager->DetachView(this);
  CurrencyManager_ = nullptr;
  if (DataModel_) Hook(false);
}

Ref<EventHandler> TDataModelView::get_ViewChanged() {
  if (!ViewChanged_) ViewChanged_ = MakeRef<EventHandlerDelegate>();
  return ViewChanged_;
}

Ref<RowPropertiesChangeEventHandler> TDataModelView::get_RowPropertiesChanging() {
  if (!RowPropertiesChanging_) RowPropertiesChanging_ = MakeRef<RowPropertiesChangedDelegate>();
  return RowPropertiesChanging_;
}

Ref<RowPropertiesChangeEventHandler> TDataModelView::get_RowPropertiesChanged() {
  if (!RowPropertiesChanged_) RowPropertiesChanged_ = MakeRef<RowPropertiesChangedDelegate>();
  return RowPropertiesChanged_;
}

Ref<FilterEventHandler> TDataModelView::get_FilterRecord() {
  if (!FilterRecord_) FilterRecord_ = MakeRef<FilterEventDelegate>();
  return FilterRecord_;
}

void TDataModelView::Hook(bool add) {
  auto changed = EventHandlerProc::Of<&TDataModelView::ModelChanged>(this);
  auto listChanged = ListChangedEventHandlerProc::Of<&TDataModelView::ModelListChanged>(this);
  if (add) {
    DataModel_->get_DataModelChanged()->Add(changed);
    DataModel_->get_ListChanged()->Add(listChanged);
  } else {
    DataModel_->get_DataModelChanged()->Remove(changed);
    DataModel_->get_ListChanged()->Remove(listChanged);
  }
}

void TDataModelView::set_DataModel(IDataModel* value) {
  if (value == DataModel_) return;
  if (DataModel_) Hook(false);
  DataModel_ = value;
  if (DataModel_) Hook(true);
  ClearRows();
  OnViewChanged();
}

void TDataModelView::ModelChanged(TObject*, EventArgs*) {
  ClearRows();
  OnViewChanged();
}

void TDataModelView::ModelListChanged(TObject*, ListChangedEventArgs* e) {
  ClearRows();
  const ListChangedType change = e ? e->GetListChangedType() : ListChangedType::Reset;
  if (change == ListChangedType::Reset || change == ListChangedType::ItemDeleted) DropPropertiesOfRemovedRows();
  OnViewChanged(e);
}

void TDataModelView::DropPropertiesOfRemovedRows() {
  if (RowProperties_->Count() == 0) return;
  ObjectArray keys(static_cast<size_t>(RowProperties_->Count()));
  RowProperties_->Keys()->CopyTo(keys, 0);
  for (const CObject& key : keys) {
    Ref<IDataRow> row = key.GetKind() == System_Interface ? Query<IDataRow>(key.ToInterface()) : nullptr;
    if (row && row->get_Index() < 0) RowProperties_->Remove(key);
  }
}

void TDataModelView::set_Filter(const CString& value) {
  if (Filter_ == value) return;
  ClearRows();
  Filter_ = CString::IsNullOrEmpty(value) ? CString() : value;
  OnViewChanged();
}

void TDataModelView::set_SortDescriptions(const Ref<ListSortDescriptionCollection>& value) {
  ClearRows();
  SortDescriptions_ = value;
  OnViewChanged();
}

void TDataModelView::ClearRows() {
  Rows_ = nullptr;
  ViewRowDictionary_ = nullptr;
  VisibleParent_.clear();
}

Ref<IViewRowList> TDataModelView::get_Rows() {
  if (!Rows_) Fill();
  return Rows_;
}

Ref<IRowProperties> TDataModelView::GetRowProperties(IDataRow* row) {
  if (RowProperties_->Count() == 0) return DefaultRowProperties_;
  CObject found;
  if (RowProperties_->TryGetValue(CObject(Ref<IDataRow>::Retain(row)), found)) return As<IRowProperties>(found);
  return DefaultRowProperties_;
}

void TDataModelView::OnViewChanged(EventArgs* cause) {
  if (ViewChanged_) ViewChanged_->Invoke(this, cause ? cause : EventArgs::Empty());
}

bool TDataModelView::OnFilterRecord(IDataRow* row) {
  if (!FilterRecord_) return false;
  FilterEventArgs args(Ref<IDataRow>::Retain(row));
  FilterRecord_->Invoke(this, &args);
  return !args.get_Accepted();
}

bool TDataModelView::OnRowPropertiesChanging(IDataRow* row, const Ref<IRowProperties>& oldProperties,
                                             const Ref<IRowProperties>& newProperties) {
  if (!RowPropertiesChanging_) return true;
  RowPropertiesChangingEventArgs args(Ref<IDataRow>::Retain(row), oldProperties, newProperties);
  RowPropertiesChanging_->Invoke(this, &args);
  return !args.get_Cancel();
}

void TDataModelView::OnRowPropertiesChanged(IDataRow* row, const Ref<IRowProperties>& oldProperties,
                                            const Ref<IRowProperties>& newProperties) {
  if (!RowPropertiesChanged_) return;
  RowPropertiesChangedEventArgs args(Ref<IDataRow>::Retain(row), oldProperties, newProperties);
  RowPropertiesChanged_->Invoke(this, &args);
}

void TDataModelView::Fill() {
  auto list = MakeRef<TViewRowList>();
  Rows_ = list;
  VisibleParent_.clear();
  Ref<IRowList> rows = DataModel_ ? DataModel_->get_Rows() : nullptr;
  const int32_t n = rows ? rows->Count() : 0;
  auto dictionary = n > 0 ? MakeRef<TRowViewRowDictionary>(n) : MakeRef<TRowViewRowDictionary>();
  ViewRowDictionary_ = dictionary;
  if (n == 0) return;

  std::vector<int32_t> counter(10, 0);
  counter[0] = -1;
  // Per level on the current path: the view index of the nearest visible row at or above it.
  std::vector<int32_t> visibleAt;
  int32_t i = 0;
  int32_t previousLevel = 0;
  Ref<IDataRow> current = rows->get_Row(0);
  int32_t currentLevel = current->get_Level();
  while (current) {
    Ref<IRowProperties> p = GetRowProperties(current.get());
    ZELQO_ASSERT(p);
    const int32_t level = currentLevel;
    const int32_t visibleParent =
        level == 0 || visibleAt.size() < static_cast<size_t>(level) ? -1 : visibleAt[static_cast<size_t>(level) - 1];
    if (visibleAt.size() < static_cast<size_t>(level) + 1) visibleAt.resize(static_cast<size_t>(level) + 1, -1);
    const bool rejected = OnFilterRecord(current.get());
    Ref<IDataRowView> rowView;
    if (rejected) {
      visibleAt[level] = visibleParent;
    } else {
      while (static_cast<size_t>(level) >= counter.size()) counter.resize(counter.size() + 10, 0);
      if (previousLevel < level)
        counter[level] = 0;
      else
        ++counter[level];
      rowView = MakeRef<TDataRowView>(this, current, list->Count(), counter[level]);
      visibleAt[level] = list->Count();
      list->Add(CObject(rowView));
      VisibleParent_.push_back(visibleParent);
      dictionary->set_RowView(current.get(), rowView);
    }

    // Advance, skipping a collapsed subtree in one step.
    if (p->get_Flags().Contains(RowFlag_Expanded))
      ++i;
    else
      i += DataModel_->ChildCount(current.get()) + 1;
    Ref<IDataRow> next;
    if (i < n) {
      next = rows->get_Row(i);
      previousLevel = currentLevel;
      currentLevel = next->get_Level();
    }
    if (rowView && Injector_) {
      const int32_t before = list->Count();
      Injector_->InjectRows(this, list, rowView, p, next);
      for (int32_t k = before; k < list->Count(); ++k) {
        // An injected row hangs under the nearest of its predecessors that is shallower.
        const int32_t injectedLevel = list->get_RowView(k)->get_Row()->get_Level();
        int32_t parent = rowView->get_ViewIndex();
        while (parent >= 0 && list->get_RowView(parent)->get_Row()->get_Level() >= injectedLevel)
          parent = VisibleParent_[static_cast<size_t>(parent)];
        VisibleParent_.push_back(parent);
      }
    }
    current = next;
  }
  if (SortDescriptions_) Rows_ = SortView(list);
}

namespace {

void ReindexView(TViewRowList& list) {
  std::vector<int32_t> counter(1, -1);
  int32_t previousLevel = 0;
  const int32_t count = list.Count();
  for (int32_t i = 0; i < count; ++i) {
    Ref<IDataRowView> rowView = list.get_RowView(i);
    rowView->set_ViewIndex(i);
    const int32_t level = rowView->get_Row()->get_Level();
    if (counter.size() <= static_cast<size_t>(level)) counter.resize(static_cast<size_t>(level) + 1, 0);
    if (previousLevel < level)
      counter[level] = 0;
    else
      ++counter[level];
    rowView->set_ChildIndex(counter[level]);
    previousLevel = level;
  }
}

}  // namespace

Ref<IViewRowList> TDataModelView::SortView(const Ref<TViewRowList>& rows) {
  const int32_t count = rows->Count();
  // Roots: level-0 rows and rows none of whose ancestors is visible, so a filter that hides
  // a level-0 row does not drop its visible descendants.
  std::vector<std::vector<int32_t>> children(static_cast<size_t>(count));
  auto roots = MakeRef<TViewRowList>();
  bool allRoots = true;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t parent = VisibleParent_[static_cast<size_t>(i)];
    if (parent < 0) {
      roots->Add(rows->get_Item(i));
    } else {
      children[static_cast<size_t>(parent)].push_back(i);
      allRoots = false;
    }
  }
  roots->Sort(MakeRef<DataRowViewComparer>(DataModel_, SortDescriptions_.get()));
  if (allRoots) {
    ReindexView(*roots);
    return roots;
  }
  auto result = MakeRef<TViewRowList>();
  // Depth-first with an explicit stack: deep trees do not exhaust the thread's stack.
  std::vector<std::pair<Ref<TViewRowList>, int32_t>> stack;
  stack.emplace_back(roots, 0);
  while (!stack.empty()) {
    auto& [list, next] = stack.back();
    if (next >= list->Count()) {
      stack.pop_back();
      continue;
    }
    CObject item = list->get_Item(next++);
    result->Add(item);
    const int32_t at = As<IDataRowView>(item)->get_ViewIndex();
    const auto& kids = children[static_cast<size_t>(at)];
    if (kids.empty()) continue;
    auto sorted = MakeRef<TViewRowList>();
    for (int32_t k : kids) sorted->Add(rows->get_Item(k));
    if (sorted->Count() >= 2) sorted->Sort(MakeRef<DataRowViewComparer>(DataModel_, SortDescriptions_.get()));
    stack.emplace_back(sorted, 0);
  }
  ReindexView(*result);
  return result;
}

void TDataModelView::SetRowProperties(IDataRow* row, const Ref<IRowProperties>& properties) {
  Ref<IRowProperties> old = GetRowProperties(row);
  if (old && old->Equals(properties.get())) return;
  if (!OnRowPropertiesChanging(row, old, properties)) return;
  const bool stayExpanded = old && properties && old->get_Flags().Contains(RowFlag_Expanded) &&
                            properties->get_Flags().Contains(RowFlag_Expanded);
  if (!stayExpanded) ClearRows();
  const CObject key(Ref<IDataRow>::Retain(row));
  if (DefaultRowProperties_ && DefaultRowProperties_->Equals(properties.get()))
    RowProperties_->Remove(key);
  else
    RowProperties_->set_Item(key, properties ? CObject(properties) : CObject());
  OnRowPropertiesChanged(row, old, properties);
}

int32_t TDataModelView::ChildCount(IDataRowView* rowView) {
  Ref<IViewRowList> rows = get_Rows();
  const int32_t level = rowView->get_Row()->get_Level();
  const int32_t count = rows->Count();
  int32_t i = rowView->get_ViewIndex() + 1;
  while (i < count && rows->get_RowView(i)->get_Row()->get_Level() > level) ++i;
  return i - rowView->get_ViewIndex() - 1;
}

bool TDataModelView::FindRow(IDataRow* row, Ref<IDataRowView>& rowView) {
  if (!Rows_) Fill();
  return ViewRowDictionary_->TryGetValue(row, rowView);
}

void TDataModelView::FindVisibleRow(IDataRow* row, Ref<IDataRowView>& rowView) {
  Ref<IDataRow> at = Ref<IDataRow>::Retain(row);
  while (!FindRow(at.get(), rowView)) {
    at = DataModel_->Parent(at.get());
    ZELQO_ASSERT(at);
  }
}

bool TDataModelView::MakeRowVisible(IDataRow* row) {
  if (row->get_Level() == 0) return false;
  std::vector<Ref<IDataRow>> ancestors(static_cast<size_t>(row->get_Level()));
  for (Ref<IDataRow> parent = DataModel_->Parent(row); parent; parent = DataModel_->Parent(parent.get())) {
    ZELQO_ASSERT(parent->get_Level() < static_cast<int32_t>(ancestors.size()));
    ancestors[static_cast<size_t>(parent->get_Level())] = parent;
  }
  bool result = false;
  for (const Ref<IDataRow>& ancestor : ancestors) {
    ZELQO_ASSERT(ancestor);
    RowFlags flags = GetRowProperties(ancestor.get())->get_Flags();
    if (flags.Contains(RowFlag_Expanded)) continue;
    result = true;
    SetRowProperties(ancestor.get(), MakeRef<TRowProperties>(flags.With(RowFlag_Expanded)));
  }
  return result;
}

}  // namespace zelqo
