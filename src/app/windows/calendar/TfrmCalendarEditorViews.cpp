// The calendar editor's views: the calendar tree, the rules tree and the month grid's cells.
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <functional>

#include "app/widgets/TCalendarGridControl.h"
#include "app/windows/calendar/CalendarRuleEdits.h"
#include "app/windows/calendar/TfrmCalendarEditor.h"
#include "app/windows/internal/EditableGrid.h"
#include "app/windows/internal/GridCells.h"
#include "app/windows/resourceclass/EditorGrid.h"
#include "data/TDataModelView.h"
#include "data/TVirtualDatasetDataModel.h"
#include "data/dataset/TField.h"
#include "drawing/CGraphics.h"
#include "drawing/SystemFonts.h"
#include "forms/services/MessageBox.h"
#include "forms/UnhandledException.h"
#include "framework/collections/generic/CList.h"
#include "framework/system/CException.h"
#include "framework/system/CInteger.h"
#include "projectmodel/AvailabilityProfile.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo {

namespace {

using internal::ItemAs;

constexpr InsertPosition InsertAfter{2};
// The month grid's cells: the day number in the leftmost pixels, the working time further in.
constexpr int32_t kDayNumberWidth = 25;
// Starts 5 pixels after the day number's 25, so the two texts stay apart.
constexpr int32_t kWorkingTimeIndent = 30;

// The field belongs to owner and joins the data set last, once its name and size are set. Size
// matters for text fields; the others keep 0.
void AddField(TDataSet* dataSet, platform::TComponent* owner, const char16_t* name, TFieldType type, int32_t size = 0) {
  auto* field = new TField(owner, type);
  field->SetFieldName(CString(name));
  field->SetSize(size);
  field->SetDataSet(dataSet);
}

// The row carries the object itself as its data, and its place in the tree comes from the order of
// adding plus level: a row of level 1 belongs to the level 0 row added before it. Callers must
// therefore add a parent before its children.
void AddDataRow(const Ref<IDataModel>& model, const CObject& data, int32_t level) {
  model->Add(model->get_Factory()->CreateRow(model.get(), data, level));
}

// Null counts as no match, so handlers can pass the column on unchecked.
bool IsField(IDataModelColumn* column, const char16_t* name) {
  return column && CString::Equals(column->get_Name(), CString(name));
}

// Every kind of rule: working hours, the five recurrences and fixed periods.
const CalendarRuleType AllRuleTypes(CalendarRuleTypeFlags::FromBits(127));

}  // namespace

// Neither data set stores values: a row holds a calendar or a rule, and the GetFieldValue handlers
// read the fields from it on demand. The names given here must match those the handlers compare
// with, since a name they don't know leaves the value untouched.
void TfrmCalendarEditor::CreateDatasets() {
  CalendarDataset = new TVirtualDatasetDataModel(Components_.get());
  CalendarDataset->SetName(u"CalendarDataset");
  AddField(CalendarDataset, Components_.get(), u"ID", ftInteger);
  AddField(CalendarDataset, Components_.get(), u"Description", ftWideString, 50);
  AddField(CalendarDataset, Components_.get(), u"Parent", ftInterface);
  AddField(CalendarDataset, Components_.get(), u"Imported", ftBoolean);
  CalendarDataset->GetFieldValue = [this](TCustomVirtualDatasetDataModel* dataSet, IDataModelColumn* column,
                                          IDataRow* row, CObject& value) {
    CalendarDatasetGetFieldValue(dataSet, column, row, value);
  };
  // Only the calendar data set writes back. The rules tree has a single, read-only column, and
  // rules change through the dialogs.
  CalendarDataset->OnPostData = [this](TCustomVirtualDatasetDataModel* dataSet, IDataRow* row) {
    CalendarDatasetPostData(dataSet, row);
  };
  // Rows start expanded, so a reload shows the whole hierarchy again.
  CalendarDataset->DataModelView()->set_DefaultRowProperties(MakeRef<TRowProperties>(RowFlags{RowFlag_Expanded}));

  RulesDataset = new TVirtualDatasetDataModel(Components_.get());
  RulesDataset->SetName(u"RulesDataset");
  AddField(RulesDataset, Components_.get(), u"ID", ftInteger);
  AddField(RulesDataset, Components_.get(), u"Description", ftWideString, 50);
  RulesDataset->GetFieldValue = [this](TCustomVirtualDatasetDataModel* dataSet, IDataModelColumn* column,
                                       IDataRow* row, CObject& value) {
    RulesDatasetGetFieldValue(dataSet, column, row, value);
  };
  RulesDataset->DataModelView()->set_DefaultRowProperties(MakeRef<TRowProperties>(RowFlags{RowFlag_Expanded}));
}

void TfrmCalendarEditor::CreateTrees() {
  // Rows are added through the add-calendar dialog only: a row the tree added itself would
  // never join the calendar list, and a row it deleted would skip the reference check.
  Calendars = NewEditorGrid(this, "Calendars", false);
  // Room for the three columns.
  Calendars->setMinimumWidth(300);
  Calendars->set_DataModelView(CalendarDataset->DataModelView());
  Ref<TTreeColumn> id = internal::AddColumn(Calendars, u"ID", u"ID");
  // ID and "Import?" are read-only, which leaves the description as the one cell the user can type
  // in.
  id->set_ReadOnly(true);
  id->get_Css()->set_CssStyle(CString(u"text-align: center; min-width: 48px"));
  Ref<TTreeColumn> description = internal::AddColumn(Calendars, u"Description", u"Description");
  description->get_Css()->set_CssStyle(CString(u"min-width: 170px"));
  description->get_Css()->set_CssClass(CString(u"hierarchy"));
  description->get_ExpandImage()->set_CssClass(CString(u"expandimage"));
  internal::AddColumn(Calendars, u"Import?", u"Imported")->set_ReadOnly(true);
  for (int32_t i = 0; i < Calendars->get_Columns()->Count(); ++i)
    Calendars->get_Columns()->get_Item_column(i)->get_Header()->set_CssClass(CString(u"low_header"));
  Calendars->set_CellChanged(CellChangedEvent::Of<&TfrmCalendarEditor::CalendarsCellChanged>(this));
  Calendars->set_CellValueChanged(EventHandlerProc::Of<&TfrmCalendarEditor::CalendarsCellValueChanged>(this));
  Calendars->set_CellFormatting(CellFormattingEvent::Of<&TfrmCalendarEditor::CalendarsCellFormatting>(this));
  Calendars->set_CellParsing(CellParsingEvent::Of<&TfrmCalendarEditor::CalendarsCellParsing>(this));
  Calendars->Initialize();

  RulesTreeView = NewEditorGrid(this, "RulesTreeView", false);
  RulesTreeView->set_DataModelView(RulesDataset->DataModelView());
  Ref<TTreeColumn> rule = internal::AddColumn(RulesTreeView, u"Rule description", u"Description");
  rule->set_ReadOnly(true);
  rule->get_Css()->set_CssStyle(CString(u"min-width: 480px"));
  rule->get_Css()->set_CssClass(CString(u"hierarchy"));
  rule->get_ExpandImage()->set_CssClass(CString(u"expandimage"));
  rule->get_Header()->set_CssClass(CString(u"low_header"));
  RulesTreeView->set_CellChanged(CellChangedEvent::Of<&TfrmCalendarEditor::RulesTreeViewCellChanged>(this));
  RulesTreeView->Initialize();
}

// ---------------------------------------------------------------- the calendar tree

void TfrmCalendarEditor::LoadCalendarTree() {
  // A change posted from the tree's own edit reloads the tree once that edit is over.
  if (CalendarDataset->State() == dsEdit || CalendarDataset->State() == dsInsert) {
    // The retry checks the state again and posts itself once more if the edit is still open. With
    // the editor as the timer's context object, a pending call is dropped when the editor is
    // destroyed.
    QTimer::singleShot(0, this, [this] { GuardQtEntry([this] { LoadCalendarTree(); }); });
    return;
  }
  // The row current before the reload takes precedence; the stored calendar is used when the tree
  // has given none yet. It must be read here because the field is cleared further down.
  Ref<ICalendar> keep = SelectedCalendarInCalendarList_ ? SelectedCalendarInCalendarList_ : Selected_;
  // Selecting cells and refilling the tree raise change events. While the counter is above 0 the
  // handlers return at once, so the rules view isn't loaded from a half-built tree. It is a
  // counter, not a flag, so that nested loads and the editor's own construction can overlap.
  ++Loading_;
  try {
    CalendarDataset->Close();
    Ref<IDataModel> model = CalendarDataset->DataModel();
    model->BeginUpdate();
    // Without a list the count is 0, so the loops below never reach Calendars_, which
    // hasParentInList uses unchecked.
    const int32_t count = Calendars_ ? Calendars_->Count() : 0;
    // Calendars that already have a row; an entry the list holds twice gets one row only.
    std::vector<Ref<ICalendar>> placed;
    // Each calendar under its parent's row, in list order; a calendar whose parent is not in
    // the list stands at the top.
    auto hasParentInList = [this](const Ref<ICalendar>& calendar) {
      Ref<ICalendar> parent = calendar->get_Parent();
      return parent && Calendars_->IndexOf(CObject(parent)) >= 0;
    };
    // Adds the rows depth first, scanning the whole list once for each parent. The list A, B
    // (parent A), C, D (parent B) gives A at level 0, B at 1, D at 2, then C at 0.
    std::function<void(const Ref<ICalendar>&, int32_t)> addChildren = [&](const Ref<ICalendar>& parent, int32_t level) {
      for (int32_t i = 0; i < count; ++i) {
        Ref<ICalendar> calendar = Calendars_->get_Item_calendar(i);
        // A null parent stands for the top level, where calendars without a listed parent belong.
        // Below it, parents are compared by identity, not by ID or name.
        const bool child = parent ? calendar->get_Parent().get() == parent.get() : !hasParentInList(calendar);
        if (!child || std::find(placed.begin(), placed.end(), calendar) != placed.end()) continue;
        placed.push_back(calendar);
        AddDataRow(model, CObject(calendar), level);
        addChildren(calendar, level + 1);
      }
    };
    addChildren(nullptr, 0);
    model->EndUpdate();
    // With no list the data set stays closed; the row lookups test Active() and then answer null
    // or empty.
    if (Calendars_) CalendarDataset->Open();
    Calendars->Initialize();
  } catch (...) {
    // The counter has to come down on failure too, or the change handlers would stay silent for
    // the rest of the editor's life.
    --Loading_;
    throw;
  }
  --Loading_;
  // Dropped so that a calendar no longer in the list can't stay selected. Selecting a row below
  // sets it again through CalendarsCellChanged.
  SelectedCalendarInCalendarList_ = nullptr;
  // The kept calendar may have been deleted by the very change that caused this reload; then the
  // first row is taken, if there is one.
  if (keep && Calendars_ && Calendars_->IndexOf(CObject(keep)) >= 0) {
    SelectCalendarRow(keep);
  } else if (CalendarDataset->Active() && CalendarDataset->DataModelView()->get_Rows()->Count() > 0) {
    Calendars->SelectCell(0, 1, false);
  }
  // Called directly because the events raised during the load were ignored, and because a tree
  // without rows selects nothing: the rules view must then be emptied as well.
  CalendarsCellChanged(nullptr, nullptr);
}

// Searches the model, not the view, so that a calendar under a collapsed parent is found too. Rows
// are matched by object identity: an equal calendar from another list, such as the master list,
// has no row here and raises the exception.
void TfrmCalendarEditor::SelectCalendarRow(const Ref<ICalendar>& calendar) {
  Ref<IDataModel> model = CalendarDataset->DataModel();
  Ref<IRowList> rows = model->get_Rows();
  Ref<IDataRow> found;
  for (int32_t i = 0; i < rows->Count() && !found; ++i)
    if (Ref<IDataRow> row = rows->get_Row(i); ItemAs<ICalendar>(row->get_Data()).get() == calendar.get()) found = row;
  if (!found) throw ArgumentException(CString(u"Calendar not found in current view"));
  Ref<IDataModelView> view = CalendarDataset->DataModelView();
  // Must come before FindRow: a row hidden under a collapsed parent has no index in the view until
  // it is made visible.
  view->MakeRowVisible(found.get());
  Ref<IDataRowView> rowView;
  if (!view->FindRow(found.get(), rowView) || !rowView) return;
  Calendars->SelectCell(rowView->get_ViewIndex(), 1, false);
  // Brings the selected calendar, rules view and actions up to date even if the cell was already
  // current and the tree reports no change. During a load the call does nothing.
  CalendarsCellChanged(nullptr, nullptr);
}

// Takes an index into the visible rows, not into the calendar list; the two differ as soon as
// children are sorted under their parents or a branch is collapsed. A closed data set or an index
// out of range gives null.
Ref<ICalendar> TfrmCalendarEditor::CalendarOfRow(int32_t viewIndex) {
  if (!CalendarDataset->Active()) return nullptr;
  Ref<IViewRowList> rows = CalendarDataset->DataModelView()->get_Rows();
  if (viewIndex < 0 || viewIndex >= rows->Count()) return nullptr;
  return ItemAs<ICalendar>(rows->get_RowView(viewIndex)->get_Row()->get_Data());
}

// One level for each visible row, from top to bottom, with 0 for a top-level calendar. In the
// example of A, B, D, C above this is 0, 1, 2, 0.
std::vector<int32_t> TfrmCalendarEditor::CalendarRowLevels() {
  std::vector<int32_t> levels;
  if (!CalendarDataset->Active()) return levels;
  Ref<IViewRowList> rows = CalendarDataset->DataModelView()->get_Rows();
  for (int32_t i = 0; i < rows->Count(); ++i) levels.push_back(rows->get_RowView(i)->get_Row()->get_Level());
  return levels;
}

void TfrmCalendarEditor::CalendarDatasetGetFieldValue(TCustomVirtualDatasetDataModel*, IDataModelColumn* column,
                                                      IDataRow* row, CObject& value) {
  Ref<ICalendar> calendar = row ? ItemAs<ICalendar>(row->get_Data()) : nullptr;
  if (!calendar) return;
  if (IsField(column, u"ID")) {
    value = calendar->get_ID();
  } else if (IsField(column, u"Description")) {
    value = CObject(calendar->get_Description());
  } else if (IsField(column, u"Imported")) {
    // A calendar that doesn't offer the extended interface counts as not imported.
    Ref<IExtendedCalendar> extended = Query<IExtendedCalendar>(calendar);
    value = CObject(extended && extended->get_Imported());
  } else if (IsField(column, u"Parent")) {
    // Null for a top-level calendar. Posting the row writes this field back, so renaming a
    // calendar leaves its parent as it was.
    value = calendar->get_Parent() ? CObject(calendar->get_Parent()) : CObject();
  }
}

void TfrmCalendarEditor::CalendarDatasetPostData(TCustomVirtualDatasetDataModel* dataSet, IDataRow* row) {
  Ref<ICalendar> calendar = row ? ItemAs<ICalendar>(row->get_Data()) : nullptr;
  if (!calendar) return;
  calendar->set_Description(dataSet->FieldByName(CString(u"Description"))->AsString());
  // Parent has no column in the tree but is part of the row's data. A null value makes the
  // calendar a top-level one.
  const CObject parent = dataSet->FieldByName(CString(u"Parent"))->Value();
  calendar->set_Parent(ItemAs<ICalendar>(parent));
  // The rules view heads each group with its calendar's name.
  LoadRulesView();
}

void TfrmCalendarEditor::CalendarsCellValueChanged(TObject*, EventArgs*) {
  // A name taken with Return is the calendar's at once: the rules view's head kept the old one
  // until another calendar was chosen, and Escape afterwards undid the rename. Once the
  // editor's own handling of the key is over.
  QTimer::singleShot(0, this, [this] {
    // The edit state is tested when the timer fires, not when the value changed: by then the user
    // may have left the row or begun typing again, and neither should be cut short.
    GuardQtEntry([this] {
      if (Calendars->IsEdit() && !Calendars->IsEditing()) Calendars->EndEdit();
    });
  });
}

// The sender and arguments are ignored, which lets the loaders call this with nulls. The order
// counts: LoadRulesView reads the selected calendar set here, and the actions are updated last,
// when both trees have their current rows.
void TfrmCalendarEditor::CalendarsCellChanged(TObject*, CellChangedEventArgs*) {
  if (Loading_ > 0) return;
  SelectedCalendarInCalendarList_ = Calendars->get_Current() >= 0 ? CalendarOfRow(Calendars->get_Current()) : nullptr;
  LoadRulesView();
  ActionList1Update();
}

void TfrmCalendarEditor::CalendarsCellFormatting(ITreeControl*, CellFormattingEventArgs* e) {
  if (!internal::PropertyIs(e->get_Cell(), u"Imported")) return;
  const CObject value = e->get_Value();
  // The kind is tested before ToBoolean, so a null or a value of another type shows as "no".
  const bool imported = !value.IsNull() && value.GetKind() == System_Boolean && value.ToBoolean();
  e->set_Value(CObject(CString(imported ? u"yes" : u"no")));
  e->set_FormattingApplied(true);
}

void TfrmCalendarEditor::CalendarsCellParsing(ITreeControl*, CellParsingEventArgs* e) {
  if (!internal::PropertyIs(e->get_Cell(), u"Description")) return;
  const CObject value = e->get_Value();
  // Blanks count as empty: three spaces trim to nothing and are refused. An accepted name passes
  // as typed, since the trimmed text is used for the test only.
  if (!value.IsNull() && !CString::IsNullOrEmpty(value.ToString().Trim())) return;
  e->set_DataIsValid(false);
  MessageBox::Show(CString(u"Name must be entered"));
}

// ---------------------------------------------------------------- the rules tree

void TfrmCalendarEditor::LoadRulesView() {
  if (Loading_ > 0) return;
  // Cleared first, so that the month grid and "Graph" have no old availability left if the load
  // fails or no calendar is selected.
  AvailabilityProfile_ = nullptr;
  Ref<ICalendar> selected = CalendarDataset->Active() ? SelectedCalendarInCalendarList_ : nullptr;
  // The rule or group the user stood on stays current while the view shows the same calendar;
  // a calendar newly selected opens on its own group, so that the rule actions act on it.
  const CObject keep = selected == RulesViewOf_ ? CurrentRulesRowData() : CObject();
  ++Loading_;
  try {
    // Only after keep has been read, since CurrentRulesRowData gives null on a closed data set.
    RulesDataset->Close();
    // The selected calendar with its ancestors. For a calendar C under B under A, the groups
    // appear as A, B, C, so the selected one comes last.
    std::vector<Ref<ICalendar>> chain;
    // Root first; a parent chain that loops ends where it would repeat itself.
    for (Ref<ICalendar> calendar = selected;
         calendar && std::find(chain.begin(), chain.end(), calendar) == chain.end(); calendar = calendar->get_Parent())
      chain.insert(chain.begin(), calendar);
    Ref<IDataModel> model = RulesDataset->DataModel();
    model->BeginUpdate();
    // Numbers the placeholder rows across all groups so that each has its own data. With two empty
    // groups they hold 0 and 1, and a user standing on the second is put back there, not on the
    // first.
    int32_t placeholders = 0;
    const CDateTime day = CalendarGrid->get_Date();
    for (const Ref<ICalendar>& calendar : chain) {
      AddDataRow(model, CObject(calendar), 0);
      int32_t shown = 0;
      // Either every rule of the calendar, or those that GetRules reports for the one day from the
      // grid's date to the next. The second list may be null, which counts as no rules.
      if (rbAllRules->isChecked()) {
        Ref<ICalendarRuleList> rules = calendar->get_Rules();
        for (int32_t i = 0; i < rules->Count(); ++i, ++shown) AddDataRow(model, CObject(rules->get_Item_rule(i)), 1);
      } else {
        Ref<List<Ref<ICalendarRule>>> rules = calendar->GetRules(day, day.AddDays(1), AllRuleTypes, false);
        for (int32_t i = 0; rules && i < rules->Count(); ++i, ++shown)
          AddDataRow(model, CObject(rules->get_Item(i)), 1);
      }
      if (shown == 0) AddDataRow(model, CObject(placeholders++), 1);
    }
    model->EndUpdate();
    RulesDataset->Open();
    RulesTreeView->Initialize();
    Ref<IViewRowList> rows = RulesDataset->DataModelView()->get_Rows();
    // Looks for the row to make current: the kept one, or the selected calendar's group when
    // nothing was kept. If the kept row is gone, as after a rule was deleted, the first row is
    // taken, which is the group of the topmost ancestor.
    int32_t current = -1;
    for (int32_t i = 0; i < rows->Count(); ++i) {
      const CObject data = rows->get_RowView(i)->get_Row()->get_Data();
      if (!keep.IsNull() && CObject::Equals(data, keep)) current = i;
      if (keep.IsNull() && selected && CObject::Equals(data, CObject(selected))) current = i;
    }
    if (current < 0 && rows->Count() > 0) current = 0;
    // Done while Loading_ is still raised, so the actions are not updated from here;
    // CalendarsCellChanged does that after the load.
    if (current >= 0) RulesTreeView->SelectCell(current, 0, false);
  } catch (...) {
    --Loading_;
    throw;
  }
  --Loading_;
  // Set only after a complete load, so that the next call compares with what the view really
  // shows.
  RulesViewOf_ = selected;
  if (selected) {
    // A fresh profile for each load, tied to the selected calendar alone and not to the calendar
    // of the current rules row. The month grid's times and "Graph" both read it.
    Ref<IAvailabilityProfile> profile = MakeRef<AvailabilityProfile>(1.0);
    profile->set_Calendar(selected);
    AvailabilityProfile_ = profile;
  }
  // The cells draw from the profile, so they have to be repainted even when the date stays the
  // same.
  CalendarGrid->update();
}

// Gives the row's object, not its index: after a reload the same rule may stand on another row,
// but its object can still be compared.
CObject TfrmCalendarEditor::CurrentRulesRowData() {
  if (!RulesDataset->Active()) return CObject();
  Ref<IViewRowList> rows = RulesDataset->DataModelView()->get_Rows();
  const int32_t current = RulesTreeView->get_Current();
  if (current < 0 || current >= rows->Count()) return CObject();
  return rows->get_RowView(current)->get_Row()->get_Data();
}

Ref<ICalendar> TfrmCalendarEditor::RulesViewCalendar() {
  if (!RulesDataset->Active()) return nullptr;
  Ref<IViewRowList> rows = RulesDataset->DataModelView()->get_Rows();
  const int32_t current = RulesTreeView->get_Current();
  if (current < 0 || current >= rows->Count()) return nullptr;
  Ref<IDataRow> row = rows->get_RowView(current)->get_Row();
  // A rule or placeholder row leads to the group above it, so the rule actions reach the right
  // calendar from any row of the group, also that of an inherited parent.
  if (row->get_Level() > 0) row = RulesDataset->DataModel()->Parent(row.get());
  return row ? ItemAs<ICalendar>(row->get_Data()) : nullptr;
}

Ref<ICalendarRule> TfrmCalendarEditor::SelectedRule() {
  if (!RulesDataset->Active()) return nullptr;
  Ref<IViewRowList> rows = RulesDataset->DataModelView()->get_Rows();
  const int32_t current = RulesTreeView->get_Current();
  if (current < 0 || current >= rows->Count()) return nullptr;
  Ref<IDataRow> row = rows->get_RowView(current)->get_Row();
  // A placeholder is at level 1 as well, but its data is a number, so the cast gives null.
  return row->get_Level() == 1 ? ItemAs<ICalendarRule>(row->get_Data()) : nullptr;
}

void TfrmCalendarEditor::RulesDatasetGetFieldValue(TCustomVirtualDatasetDataModel*, IDataModelColumn* column,
                                                   IDataRow* row, CObject& value) {
  if (!row) return;
  const CObject data = row->get_Data();
  // The level decides how the data is read: 0 is a group with a calendar, anything deeper a rule
  // or a placeholder. Only the description gets a value for a group; its ID stays unset.
  if (row->get_Level() == 0) {
    Ref<ICalendar> calendar = ItemAs<ICalendar>(data);
    if (calendar && IsField(column, u"Description"))
      value = CObject(CString::Format(CString(u"Rules for calendar '{0}'"), CObject(calendar->ToString())));
    return;
  }
  Ref<ICalendarRule> rule = ItemAs<ICalendarRule>(data);
  if (!rule) {
    if (IsField(column, u"Description")) value = CObject(CString(u"(no data to display)"));
    return;
  }
  if (IsField(column, u"ID")) value = rule->get_ID();
  if (IsField(column, u"Description")) value = CObject(rule->get_Text());
}

void TfrmCalendarEditor::RulesTreeViewCellChanged(TObject*, CellChangedEventArgs*) {
  if (Loading_ == 0) ActionList1Update();
}

// ---------------------------------------------------------------- the month grid

void TfrmCalendarEditor::CalendarGridDrawCell(TCalendarGridControl& sender, int32_t col, int32_t row,
                                              const QRect& rect, uint32_t, bool& defaultDrawing) {
  const int32_t day = sender.GetCellDay(col, row);
  // Row 0 and cells without a day keep defaultDrawing as it came in, so the grid paints them
  // itself.
  if (row < 1 || day < 1) return;
  defaultDrawing = false;
  std::unique_ptr<CGraphics> graphics = CGraphics::FromHdc(sender.Canvas());
  const Ref<Font> font = SystemFonts::DefaultFont();
  StringFormat centred;
  centred.SetAlignment(StringAlignment_Center);
  centred.SetLineAlignment(StringAlignment_Center);
  const SolidBrush blue(CColor::Blue());
  graphics->DrawString(CInteger(day).ToString(), font, blue,
                       CRectangle::Create(rect.left(), rect.top(), kDayNumberWidth, rect.height()), &centred);
  // With no calendar selected, the cell shows its day number only.
  if (!AvailabilityProfile_) return;
  const CDateTime date = sender.GetCellDate(col, row);
  // The working time from this date to the next, so one call for each day cell at every repaint.
  const CTimeSpan working = AvailabilityProfile_->CalcWorkingHours(date, date.AddDays(1));
  StringFormat left;
  left.SetLineAlignment(StringAlignment_Center);
  left.SetFormatFlags(StringFormat::FlagsNoWrap);
  // Days without any working time stand out in red; the others are grey.
  const SolidBrush brush(working.Ticks() == 0 ? CColor::IndianRed() : CColor::Gray());
  graphics->DrawString(WorkingTimeText(working), font, brush,
                       CRectangle::Create(rect.left() + kWorkingTimeIndent, rect.top(), rect.width() - kWorkingTimeIndent,
                                   rect.height()),
                       &left);
}

}  // namespace zelqo
