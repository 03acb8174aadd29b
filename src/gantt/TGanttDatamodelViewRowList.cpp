/*
 * Keeps the chart rows made so far for a data-model view and answers the chart's questions about
 * them. A request for a row makes the missing rows above it first, in view order, so an item's
 * index is also its view index. Questions about a view row are turned into its data row and passed
 * to the view, the data model or the shared heights. Events from those sources come back as state
 * flags on the chart. Two counts must be kept apart: Size_ is the number of rows made, Count() the
 * number of rows in the view.
 */
#include "gantt/TGanttDatamodelViewRowList.h"

#include <utility>

#include "data/TDataModelView.h"
#include "framework/collections/CArray.h"
#include "framework/system/CException.h"
#include "gantt/TGanttRow.h"

namespace zelqo {

namespace {

// The view row a chart row carries; ArgumentException for anything else.
Ref<IDataRowView> ViewRowOf(const Ref<IBaseInterface>& viewRow) {
  Ref<IDataRowView> row = Query<IDataRowView>(viewRow);
  if (!row) throw ArgumentException();
  return row;
}

// The result is not counted. Callers use it within the call, or wrap it with Retain where a
// counted reference is needed, as the height methods do.
IDataRow* DataRowOf(const Ref<IBaseInterface>& viewRow) { return ViewRowOf(viewRow)->get_Row().get(); }

// Adds handler to, or removes it from, an event.
template <class Event, class Proc>
void Subscribe(const Ref<Event>& event, Proc handler, bool add) {
  if (add) event->Add(handler);
  else event->Remove(handler);
}

}  // namespace

// The view is used at once and must not be null; its data model and currency manager may be.
// Listen comes last because it subscribes to the sources fetched just before it.
TGanttDatamodelViewRowList::TGanttDatamodelViewRowList(IGanttChartSite* ganttControl,
                                                       const Ref<IDataModelView>& data,
                                                       const Ref<IRowHeightCollection>& rowHeights)
    : GanttControl_(ganttControl),
      DataModelView_(data),
      RowHeights_(rowHeights ? rowHeights : Ref<IRowHeightCollection>(MakeRef<TRowHeightCollection>())) {
  HeightsSource_ = Query<INotifyCollectionChanged>(RowHeights_);
  DataModel_ = Ref<IDataModel>::Retain(DataModelView_->get_DataModel());
  CurrencyManager_ = DataModelView_->get_CurrencyManager();
  Listen(true);
}

// The handlers point at this object, so they have to be gone before it is, or a later event would
// call into a destroyed list.
TGanttDatamodelViewRowList::~TGanttDatamodelViewRowList() { Listen(false); }

// One body serves both directions, so each handler is built from the same method and the same
// object when it is added and when it is removed. A new event source belongs in one of these
// lambdas and, if it gets its own, in both call orders below.
void TGanttDatamodelViewRowList::Listen(bool add) {
  using Self = TGanttDatamodelViewRowList;
  // Removed in the opposite order of adding.
  auto heights = [&] {
    // Null when the height collection does not offer change notification; its changes then go
    // unreported.
    if (HeightsSource_)
      Subscribe(HeightsSource_->get_CollectionChanged(),
                NotifyCollectionChangedEventHandlerProc::Of<&Self::HeightsChanged>(this), add);
  };
  auto model = [&] {
    if (DataModel_) Subscribe(DataModel_->get_ListChanged(), ListChangedEventHandlerProc::Of<&Self::DataChanged>(this), add);
  };
  auto view = [&] {
    Subscribe(DataModelView_->get_ViewChanged(), EventHandlerProc::Of<&Self::ViewChanged>(this), add);
    Subscribe(DataModelView_->get_RowPropertiesChanged(),
              RowPropertiesChangeEventHandlerProc::Of<&Self::RowPropertiesChanged>(this), add);
  };
  auto currency = [&] {
    if (CurrencyManager_)
      Subscribe(CurrencyManager_->get_TopRowChanged(), RowChangedEventHandlerProc::Of<&Self::TopRowChanged>(this),
                add);
  };
  if (add) {
    heights();
    model();
    view();
    currency();
  } else {
    currency();
    view();
    model();
    heights();
  }
}

// A list can be built on a view without a data model. Calls that need the model come through here
// and throw, while rows, heights and expansion go to other objects and do not need it.
IDataModel* TGanttDatamodelViewRowList::Model() const {
  if (!DataModel_) throw InvalidOperationException(CString(u"The view has no data model"));
  return DataModel_.get();
}

int32_t TGanttDatamodelViewRowList::Count() { return DataModelView_->get_Rows()->Count(); }

bool TGanttDatamodelViewRowList::Contains(const CObject& value) { return IndexOf(value) != -1; }

int32_t TGanttDatamodelViewRowList::IndexOf(const CObject& value) {
  // The bound has to be Size_ and not Count(): with 100 rows in the view and 6 made, only 6 slots
  // hold rows.
  return CArray::IndexOf(Items_.get(), value, 0, Size_);
}

int32_t TGanttDatamodelViewRowList::get_Current() {
  // Without a currency manager there is no current row and no top row: both getters answer -1 and
  // both setters do nothing.
  return CurrencyManager_ ? CurrencyManager_->get_Current() : -1;
}

void TGanttDatamodelViewRowList::set_Current(int32_t value) {
  if (CurrencyManager_) CurrencyManager_->set_Current(value);
}

int32_t TGanttDatamodelViewRowList::get_TopRow() { return CurrencyManager_ ? CurrencyManager_->get_TopRow() : -1; }

void TGanttDatamodelViewRowList::set_TopRow(int32_t value) {
  if (CurrencyManager_) CurrencyManager_->set_TopRow(value);
}

bool TGanttDatamodelViewRowList::IsRowExpanded(const Ref<IBaseInterface>& viewRow) {
  // A row without stored properties counts as collapsed.
  Ref<IRowProperties> properties = DataModelView_->GetRowProperties(DataRowOf(viewRow));
  return properties && properties->get_Flags().Contains(RowFlag_Expanded);
}

// Changes the expanded bit alone and carries the row's other flags over. The view gets a new
// properties object, so the one it handed out is not altered.
void TGanttDatamodelViewRowList::SetRowExpanded(const Ref<IBaseInterface>& viewRow, bool value) {
  IDataRow* row = DataRowOf(viewRow);
  Ref<IRowProperties> properties = DataModelView_->GetRowProperties(row);
  RowFlags flags = properties ? properties->get_Flags() : RowFlags();
  constexpr uint8_t expanded = 1u << RowFlag_Expanded;
  // The bit operators work on int, hence the cast back to the width of Bits.
  flags.Bits = static_cast<uint8_t>(value ? flags.Bits | expanded : flags.Bits & ~expanded);
  DataModelView_->SetRowProperties(row, MakeRef<TRowProperties>(flags));
}

// Fills the list up to index and returns that row. With 3 rows made and index 5, rows 3, 4 and 5
// are created under one held height update; with index 3 a single row is created and no update is
// held. A row already made is returned as it is.
Ref<IGanttRow> TGanttDatamodelViewRowList::MadeRow(int32_t index) {
  if (Size_ < index + 1) {
    Ref<IViewRowList> rows = DataModelView_->get_Rows();
    // Rows made on the way write their heights: the tree beside the chart follows them once.
    auto* heights = index > Size_ ? dynamic_cast<TRowHeightCollection*>(RowHeights_.get()) : nullptr;
    if (heights) heights->BeginUpdate();
    try {
      while (Size_ < index + 1) {
        // Insert raises Size_, so the position is taken first. The row is inserted only once
        // CreateRow has returned, so a failure leaves the rows before it in the list, complete and
        // without a gap.
        const int32_t next = Size_;
        Ref<IGanttRow> row = GanttControl_->CreateRow(rows->get_RowView(next), next);
        CArrayList::Insert(next, CObject(row));
      }
    } catch (...) {
      // The held update has to end on failure too, or the shared collection would go on holding
      // back its changes from the tree.
      EndHeightsUpdate(heights);
      throw;
    }
    EndHeightsUpdate(heights);
  }
  return GanttRowOf(get_Item(index));
}

void TGanttDatamodelViewRowList::EndHeightsUpdate(TRowHeightCollection* heights) {
  if (!heights) return;
  // What the chart wrote is no news to it; the rows it placed lie right already.
  const bool writing = std::exchange(WritingHeights_, true);
  try {
    heights->EndUpdate();
  } catch (...) {
    WritingHeights_ = writing;
    throw;
  }
  WritingHeights_ = writing;
}

Ref<IGanttRow> TGanttDatamodelViewRowList::GetRow(int32_t index) {
  Ref<IGanttRow> row = MadeRow(index);
  // Runs on each hand-out, also for rows made long ago; this is how rows stripped by ForgetBars
  // get their bars back.
  GanttControl_->PrepareRow(row);
  return row;
}

void TGanttDatamodelViewRowList::MoveRowsBelow(int32_t index, int32_t shift) {
  // The row at index keeps its top. The size of the shift is not used beyond the test for zero,
  // since the tops are worked out afresh: with 6 rows made and index 2, rows 3 to 5 are placed
  // again, and with index 5 nothing is left to move.
  if (shift != 0 && index + 1 < Size_) Tops_.Unplace(index + 1);
}

void TGanttDatamodelViewRowList::PlaceRowsThrough(int32_t index) {
  // The callback looks up rows already made and makes none; MakeRowsThrough does that.
  Tops_.PlaceThrough(index, Size_, [this](int32_t k) { return GanttRowOf(get_Item(k)); });
}

void TGanttDatamodelViewRowList::Clear() {
  CArrayList::Clear();
  // The tops belong to the items just dropped, so the two must go together.
  Tops_.Forget();
}

void TGanttDatamodelViewRowList::ForgetBars() {
  for (int32_t i = 0; i < Size_; ++i) {
    auto* row = dynamic_cast<TGanttRow*>(GanttRowOf(get_Item(i)).get());
    if (!row || !row->get_BarsMade()) continue;
    row->get_Bars()->Clear();
    // Without this reset the row would still count as having its bars, though they were just
    // cleared.
    row->set_BarsMade(false);
  }
}

void TGanttDatamodelViewRowList::SetRow(int32_t index, const Ref<IGanttRow>& row) { set_Item(index, CObject(row)); }

int32_t TGanttDatamodelViewRowList::GetRowHeight(const Ref<IBaseInterface>& viewRow) {
  // Heights are keyed by the data row and not by index, so a height stays with its row when the
  // view's order changes. Getter and setter must build the key in the same way.
  return RowHeights_->get_RowHeight(CObject(Ref<IDataRow>::Retain(DataRowOf(viewRow))));
}

void TGanttDatamodelViewRowList::SetRowHeight(const Ref<IBaseInterface>& viewRow, int32_t height) {
  RowHeights_->set_RowHeight(CObject(Ref<IDataRow>::Retain(DataRowOf(viewRow))), height);
}

void TGanttDatamodelViewRowList::Reserved(const Ref<IBaseInterface>&, const CObject&) {
  throw NotImplementedException();
}

void TGanttDatamodelViewRowList::BeginEdit(const Ref<IBaseInterface>& viewRow) {
  Model()->BeginEdit(DataRowOf(viewRow));
}

bool TGanttDatamodelViewRowList::CanEdit(const Ref<IBaseInterface>& viewRow, const CString& propertyName) {
  return Model()->CanEdit(propertyName, DataRowOf(viewRow));
}

void TGanttDatamodelViewRowList::EndEdit(const Ref<IBaseInterface>& viewRow) { Model()->EndEdit(DataRowOf(viewRow)); }

// Counts the rows that directly follow in the view and lie deeper, which relies on descendants
// standing right below their ancestor. For levels 0, 1, 2, 1, 0 and the first row, next stops at
// 4, giving 4 - 0 - 1 = 3. The last row of the view gives 0.
int32_t TGanttDatamodelViewRowList::DescendantCount(const Ref<IBaseInterface>& viewRow) {
  Ref<IDataRowView> row = ViewRowOf(viewRow);
  const int32_t level = row->get_Row()->get_Level();
  Ref<IViewRowList> rows = DataModelView_->get_Rows();
  const int32_t count = rows->Count();
  int32_t next = row->get_ViewIndex() + 1;
  while (next < count && rows->get_RowView(next)->get_Row()->get_Level() > level) ++next;
  return next - row->get_ViewIndex() - 1;
}

int32_t TGanttDatamodelViewRowList::ChildIndex(const Ref<IBaseInterface>& viewRow) {
  return ViewRowOf(viewRow)->get_ChildIndex();
}

Ref<IRowList> TGanttDatamodelViewRowList::Children(const Ref<IBaseInterface>& viewRow) {
  return Model()->Children(DataRowOf(viewRow));
}

CObject TGanttDatamodelViewRowList::GetPropertyValue(const Ref<IBaseInterface>& viewRow,
                                                     const CString& propertyName) {
  // Answered before the model or the view row is looked at, so an empty name throws neither for a
  // missing model nor for a wrong row.
  if (CString::IsNullOrEmpty(propertyName)) return CObject::DBNullValue();
  return Model()->GetPropertyValue(propertyName, DataRowOf(viewRow));
}

bool TGanttDatamodelViewRowList::HasChildren(const Ref<IBaseInterface>& viewRow) {
  return Model()->HasChildren(DataRowOf(viewRow));
}

bool TGanttDatamodelViewRowList::DataRowHasChildren(const Ref<IDataRow>& dataRow) {
  return Model()->HasChildren(dataRow.get());
}

int32_t TGanttDatamodelViewRowList::ViewIndex(const Ref<IBaseInterface>& viewRow) {
  return ViewRowOf(viewRow)->get_ViewIndex();
}

bool TGanttDatamodelViewRowList::IsSelfReferencing() { return Model()->get_IsSelfReferencing(); }

int32_t TGanttDatamodelViewRowList::Level(const Ref<IBaseInterface>& viewRow) { return DataRowOf(viewRow)->get_Level(); }

void TGanttDatamodelViewRowList::MoveRow(const Ref<IDataRow>& dataRow, const Ref<IBaseInterface>& viewRow,
                                         InsertPosition position) {
  Model()->MoveRow(dataRow.get(), DataRowOf(viewRow), position);
}

// The parent is the nearest row above with a smaller level. For levels 0, 1, 2, 2 and row 3, row 2
// is passed over and row 1 returned. Null for a row at level 0, or when no row above lies higher
// in the tree.
Ref<IGanttRow> TGanttDatamodelViewRowList::Parent(const Ref<IGanttRow>& row) {
  const int32_t level = row->Level();
  if (level < 1) return nullptr;
  // The rows passed on the way up are asked for their level only.
  for (int32_t i = row->get_Index() - 1; i >= 0; --i) {
    Ref<IGanttRow> above = MadeRow(i);
    if (above->Level() < level) {
      // Only the row handed out is prepared, as in GetRow; the ones passed on the way stay without
      // bars.
      GanttControl_->PrepareRow(above);
      return above;
    }
  }
  return nullptr;
}

bool TGanttDatamodelViewRowList::IsSelfOrAncestor(const Ref<IGanttRow>& row, const Ref<IGanttRow>& candidate) {
  if (!candidate) return false;
  // Starts at the row itself, so a row counts as its own match; a null row gives false.
  for (Ref<IGanttRow> r = row; r; r = Parent(r))
    if (r->Equals(CObject(candidate))) return true;
  return false;
}

void TGanttDatamodelViewRowList::SetPropertyValue(const Ref<IBaseInterface>& viewRow, const CString& propertyName,
                                                  const CObject& value) {
  Model()->SetPropertyValue(propertyName, DataRowOf(viewRow), value);
}

}  // namespace zelqo
