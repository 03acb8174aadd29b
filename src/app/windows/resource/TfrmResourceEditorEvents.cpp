// TfrmResourceEditor: the resource grid, the enabling, the pages and what they write into
// the current resource (calendar, user and invitation, classes, property values).
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "app/modules/EmailAddress.h"
#include "app/modules/TdmMaster.h"
#include "app/widgets/TDBEdit.h"
#include "app/windows/calendar/CalendarReferences.h"
#include "app/windows/calendar/TfrmAddCalendar.h"
#include "app/windows/internal/PickListTexts.h"
#include "app/windows/internal/PropertyValueText.h"
#include "app/windows/resource/ResourcePropertyValueItem.h"
#include "app/windows/resource/TfrmResourceEditor.h"
#include "data/TListDataset.h"
#include "drawing/internal/QtText.h"
#include "forms/services/MessageBox.h"
#include "forms/services/ModalRunner.h"
#include "framework/collections/ICloneable.h"
#include "grid/TTreeControl.h"
#include "projectmodel/DBRInterfaces.h"
#include "projectmodel/Factory.h"
#include "remote/DataAccess.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo {

namespace {

using Item = TfrmResourceEditor::TPropertyValueEditorItem;
using internal::FromQString;
using internal::ToQString;

// The values double as tab indexes, counted from 0: RefreshPage switches on currentIndex() and
// acAddNewExecute passes PropertiesPage to setCurrentIndex. Reordering the tabs means reordering
// these.
enum Page { PropertiesPage, UserPage, ClassesPage, PropertyValuesPage };

// A new resource goes after the current row.
constexpr InsertPosition InsertAfter{2};

// Needs a data module with an application; FillCalendars tests for both before it calls this.
Ref<ICalendarList> Calendars() { return dmMaster()->Application()->get_Calendars(); }

// The calendar's place in the application's list, by ID (a copied resource may hold a copy).
int IndexOfCalendar(const Ref<ICalendar>& calendar) {
  // A result of -1, for no calendar or one not in the list, makes the combo box show no selection
  // when passed to setCurrentIndex.
  if (!calendar) return -1;
  Ref<ICalendarList> calendars = Calendars();
  for (int32_t i = 0; i < calendars->Count(); ++i)
    if (calendars->get_Item_calendar(i)->get_ID() == calendar->get_ID()) return i;
  return -1;
}

// The kind is tested before the conversion, so cells holding text or numbers give null, as do
// interfaces of another class. Callers must test the result.
Item* ItemOf(const CObject& data) {
  return data.GetKind() == System_Interface && !data.IsNull() ? dynamic_cast<Item*>(data.ToInterface().get()) : nullptr;
}

// The index alone is not enough: the grid may have no list, or an index outside the one it has.
bool HasCurrentRow(TTreeControl* list) {
  Ref<IList> data = list->get_DataList();
  return data && list->get_Current() >= 0 && list->get_Current() < data->Count();
}

}  // namespace

// Runs at the end of RefreshPage and after each action that moves a row. An action that changes
// what these conditions read has to call it, or its buttons keep their old state.
void TfrmResourceEditor::UpdateActions() {
  acDelete->setEnabled(Resources->get_Current() >= 0);
  acAddCalendar->setEnabled(Resource_ != nullptr);
  acEditCalendar->setEnabled(Resource_ != nullptr);
  acInviteNewUser->setEnabled(IsValidEmailAddress(FromQString(edEmail->text())));
  acAddClass->setEnabled(HasCurrentRow(ResourceClasses));
  acRemoveClass->setEnabled(HasCurrentRow(AssignedResourceClasses));
}

// --- the resource grid ---

void TfrmResourceEditor::ResourcesAddingNew(TObject*, AddingNewEventArgs* e) {
  // Created with a null ID; ResourcesEditRowEnd fills it in when the row is committed.
  Ref<IResource> resource = Query<IResource>(Factory::Instance()->CreateDBRResource(CObject()));
  // No user is linked yet.
  if (Ref<IExtendedResource> extended = Query<IExtendedResource>(resource)) extended->set_UserID(-1);
  e->SetNewObject(CObject(resource));
}

void TfrmResourceEditor::ResourcesEditRowStart(ITreeControl*, RowEditEventArgs* e) {
  // An existing row is edited on a copy; its commit stores the copy in the row's place.
  if (!e->get_IsEdit()) return;
  // An item that cannot be cloned is left in place and edited directly. While the copy is being
  // edited, Resource_ and the row's item are different objects, which is why the pages go through
  // EditableResource.
  if (Ref<ICloneable> cloneable = Query<ICloneable>(e->DataItem.ToInterface())) e->DataItem = cloneable->Clone();
}

void TfrmResourceEditor::ResourcesEditRowEnd(ITreeControl*, RowEditEventArgs* e) {
  // Only new rows get an ID, and only when they have none, so the copy of an existing resource
  // keeps the ID it is known by.
  if (!e->get_IsNew()) return;
  Ref<IResource> resource = Query<IResource>(e->DataItem.ToInterface());
  if (resource && resource->get_ID().IsNull()) resource->set_ID(CObject(TdmMaster::NextObjectID()));
}

// The event's cells are not compared, so the page is refreshed even if the row turns out to be the
// same.
void TfrmResourceEditor::ResourcesCellChanged(TObject*, CellChangedEventArgs*) { CurrentRowChanged(); }

// Writes a pending description into the current record. UpdateRecord has to come before Post,
// because the text in the edit box may not have reached the dataset yet. In other states there is
// nothing to post, so it can be called at any time.
void TfrmResourceEditor::PostResources() {
  const TDataSetState state = ResourcePropertyDataset->State();
  if (state == dsEdit || state == dsInsert) {
    edResourceDescription->UpdateRecord();
    ResourcePropertyDataset->Post();
  }
}

void TfrmResourceEditor::CurrentRowChanged() {
  // Posted first, while the dataset still stands on the record the text was typed for; RefreshPage
  // may then move it to another one.
  PostResources();
  const int32_t current = Resources->get_Current();
  // The index is checked against the list as well as against -1: with 3 resources, a current row
  // of 3 gives null and the pages are emptied.
  Resource_ = ResourceList_ && current >= 0 && current < ResourceList_->Count()
                  ? Query<IS95Resource>(ResourceList_->get_Item(current).ToInterface())
                  : nullptr;
  RefreshPage();
}

// EndEdit puts the edited copy in the row's place, so the object Resource_ held is no longer the
// one in the list and has to be read again. Callers must write to the returned object, not to one
// fetched before the call. Null without a current resource.
Ref<IS95Resource> TfrmResourceEditor::EditableResource() {
  if (Resources->IsEdit()) {
    Resources->EndEdit();
    const int32_t current = Resources->get_Current();
    if (ResourceList_ && current >= 0 && current < ResourceList_->Count())
      Resource_ = Query<IS95Resource>(ResourceList_->get_Item(current).ToInterface());
  }
  return Resource_;
}

void TfrmResourceEditor::ResourceChanged() {
  // A new row is reported when it is committed, so it is not stored here.
  if (!Resource_ || Resources->IsNew() || !ResourceList_) return;
  const int32_t index = ResourceList_->IndexOf(CObject(Resource_));
  // The same object is assigned to its own index. The setters used by the pages work on the
  // resource, and this assignment is what tells the list about it.
  if (index >= 0) ResourceList_->set_Item(index, CObject(Resource_));
}

void TfrmResourceEditor::acAddNewExecute() {
  // The order matters: the page with the description and calendar comes up first, the typed
  // description is posted, and only then does RowMayBeStored check the row being left. Only a row
  // that passes is committed before the next one is inserted.
  ResourcePages->setCurrentIndex(PropertiesPage);
  PostResources();
  if (!RowMayBeStored()) return;
  if (Resources->IsEdit() || Resources->IsNew()) Resources->EndEdit();
  if (!Resources->InsertRow(InsertAfter)) return;
  CurrentRowChanged();
  edResourceDescription->setFocus();
  UpdateActions();
}

void TfrmResourceEditor::acDeleteExecute() {
  if (Resources->get_Current() < 0) return;
  PostResources();
  if (Resources->IsNew()) {
    // A row not yet committed goes with its edit.
    Resources->CancelEdit();
  } else {
    // The edit is dropped first, so that DeleteRow acts on the stored row and not on one with an
    // open edit.
    if (Resources->IsEdit()) Resources->CancelEdit();
    Resources->get_View()->DeleteRow();
  }
  // The same index may now belong to another resource or to none, so Resource_ must be read again.
  CurrentRowChanged();
  UpdateActions();
}

// --- the pages ---

void TfrmResourceEditor::RefreshPage() {
  // A counter rather than a flag, because FillUsers raises it again inside this call: 1, 2, 1, 0.
  // While it is above 0, cbSelectUserChange ignores the combo box, so filling a page does not
  // write to the resource.
  ++Filling_;
  try {
    if (!Resource_) {
      AssignedResourceClasses->set_DataList(nullptr);
      ResourceClasses->set_DataList(nullptr);
      DropPropertyItems();
      ResourcePropertyValues->set_DataList(nullptr);
    } else {
      // Only the visible page is filled; the others keep what they showed until this runs again
      // with them in front.
      switch (ResourcePages->currentIndex()) {
        case PropertiesPage: {
          // Record numbers start at 1 and grid rows at 0, so row 0 is record 1.
          if (ResourcePropertyDataset->Active()) ResourcePropertyDataset->SetRecNo(Resources->get_Current() + 1);
          cbCalendars->setCurrentIndex(IndexOfCalendar(Resource_->get_Calendar()));
          break;
        }
        case UserPage: {
          edEmail->clear();
          Ref<IExtendedResource> resource = Query<IExtendedResource>(Resource_);
          // A resource without the extended interface is treated like one with no user linked, -1.
          const int64_t userID = resource ? resource->get_UserID() : -1;
          lblNoUser->setVisible(userID == -1);
          FillUsers(userID);
          break;
        }
        case ClassesPage:
          ShowClasses();
          break;
        case PropertyValuesPage:
          ShowPropertyValues();
          break;
      }
    }
  } catch (...) {
    // Without this a failed fetch would leave the counter raised, and later user choices would be
    // ignored.
    --Filling_;
    throw;
  }
  --Filling_;
  UpdateActions();
}

// --- calendars ---

void TfrmResourceEditor::FillCalendars() {
  // Entries are added in list order, because IndexOfCalendar and cbCalendarsChange use the same
  // number for the entry and the calendar. Qt selects the first entry added to an empty combo box,
  // so callers that refill it must set the selection afterwards.
  cbCalendars->clear();
  Ref<TdmMaster> master = dmMaster();
  if (!master || !master->Application()) return;
  Ref<ICalendarList> calendars = Calendars();
  for (int32_t i = 0; i < calendars->Count(); ++i) cbCalendars->addItem(ToQString(calendars->get_Item_calendar(i)->ToString()));
}

void TfrmResourceEditor::cbCalendarsChange(int index) {
  Ref<IS95Resource> resource = EditableResource();
  // An index of -1, no selection, leaves the resource's calendar as it is.
  if (!resource || index < 0 || index >= Calendars()->Count()) return;
  PostResources();
  resource->set_Calendar(Calendars()->get_Item_calendar(index));
  ResourceChanged();
}

void TfrmResourceEditor::acAddCalendarExecute() {
  if (!EditableResource()) return;
  TfrmAddCalendar dialog(this);
  dialog.set_Calendars(Calendars());
  if (RunModal(dialog) != QDialog::Accepted || !dialog.get_Calendar()) return;
  // Noted before the save, so that RemoveCalendarsMade knows of the calendar even if sending it
  // fails.
  CalendarsMade_.push_back(dialog.get_Calendar());
  dmMaster()->SaveCalendarUpdates();
  FillCalendars();
  // The index is looked up only after the refill, when entries and calendars agree again. The
  // direct call then stores the calendar in the resource.
  const int index = IndexOfCalendar(dialog.get_Calendar());
  cbCalendars->setCurrentIndex(index);
  cbCalendarsChange(index);
}

void TfrmResourceEditor::RemoveCalendarsMade() {
  // Taken out of the member at once, so a second call finds nothing to undo.
  const std::vector<Ref<ICalendar>> made = std::move(CalendarsMade_);
  CalendarsMade_.clear();
  Ref<TdmMaster> master = dmMaster();
  if (made.empty() || !master) return;
  Ref<IS95Application> application = master->Application();
  Ref<ICalendarList> calendars = application->get_Calendars();
  bool removed = false;
  // The last made first: one made under another made here goes before it.
  for (auto calendar = made.rbegin(); calendar != made.rend(); ++calendar) {
    const int index = IndexOfCalendar(*calendar);
    // The calendar may have been deleted since, for example through acEditCalendarExecute.
    if (index < 0) continue;
    // References are searched afresh for each calendar, after the earlier removals. If B was made
    // under A, B goes first and no longer counts as a use of A.
    if (!FindCalendarReferences((*calendar)->get_ID(), calendars, Ref<IList>(master->Projects()),
                                application->get_Resources())
             .IsEmpty())
      continue;
    calendars->RemoveAt(index);
    removed = true;
  }
  // One save covers all removals; with none, nothing is sent.
  if (removed) master->SaveCalendarUpdates();
}

void TfrmResourceEditor::acEditCalendarExecute() {
  if (!Resource_) return;
  dmMaster()->EditCalendars(Resource_->get_Calendar());
  // The calendars may have been added to, renamed or deleted, so both texts and indexes are
  // rebuilt. If the resource's calendar is gone, the combo box shows no selection; the resource
  // itself is not changed here.
  FillCalendars();
  cbCalendars->setCurrentIndex(IndexOfCalendar(Resource_->get_Calendar()));
}

// --- users ---

void TfrmResourceEditor::FillUsers(int64_t selectedID) {
  ++Filling_;
  cbSelectUser->clear();
  // Fetched before anything changes: a failing service leaves the list as it was.
  Users_ = nullptr;
  Ref<IList> users = RemoteData()->GetUsers();
  Users_ = users;
  int selected = -1;
  // Fetched users come first and invited ones after them, an order cbSelectUserChange depends on
  // to turn an index back into a user. If an ID occurs in both lists, the later entry is selected;
  // if in neither, no entry is.
  auto add = [&](const Ref<IList>& list) {
    for (int32_t i = 0; list && i < list->Count(); ++i) {
      Ref<IUser> user = Query<IUser>(list->get_Item(i).ToInterface());
      cbSelectUser->addItem(ToQString(user->ToString()));
      if (user->get_ID().ToInt64() == selectedID) selected = cbSelectUser->count() - 1;
    }
  };
  add(Users_);
  add(InvitedUsers_);
  cbSelectUser->setCurrentIndex(selected);
  --Filling_;
}

void TfrmResourceEditor::cbSelectUserChange(int index) {
  if (Filling_ > 0 || index < 0) return;
  edEmail->clear();
  const int32_t users = Users_ ? Users_->Count() : 0;
  Ref<IList> list = index < users ? Users_ : InvitedUsers_;
  // With 5 fetched users, index 6 is place 1 among the invited ones.
  const int32_t at = index < users ? index : index - users;
  if (!list || at >= list->Count()) return;
  Ref<IUser> user = Query<IUser>(list->get_Item(at).ToInterface());
  Ref<IExtendedResource> resource = Query<IExtendedResource>(EditableResource());
  if (!user || !resource) return;
  // A description still being typed is posted before ResourceChanged stores the resource, so the
  // list reports both together.
  PostResources();
  resource->set_UserID(user->get_ID().ToInt64());
  lblNoUser->setVisible(false);
  ResourceChanged();
}

void TfrmResourceEditor::acInviteNewUserExecute() {
  const CString email = FromQString(edEmail->text());
  // Checked again here, so the method does not depend on the action having been disabled in time.
  if (!IsValidEmailAddress(email)) return;
  // The invitation is for a resource not stored yet: no object of its own (-1).
  Ref<IUser> user =
      RemoteData()->InviteNewUser(email, ObjectType(contract::ObjectType_Resource), -1, AccessRight(contract::AccessRight_Read));
  if (!user) return;
  if (!InvitedUsers_) InvitedUsers_ = MakeRef<CArrayList>();
  // Kept apart from Users_, which every FillUsers replaces, so people invited in this dialog stay
  // selectable after a new fetch.
  InvitedUsers_->Add(CObject(user));
  Users_ = nullptr;
  const int64_t id = user->get_ID().ToInt64();
  // FillUsers selects the new user with Filling_ raised, so cbSelectUserChange does nothing; the
  // ID is therefore written to the resource below.
  FillUsers(id);
  if (Ref<IExtendedResource> resource = Query<IExtendedResource>(EditableResource())) {
    PostResources();
    resource->set_UserID(id);
    lblNoUser->setVisible(false);
    ResourceChanged();
  }
  MessageBox::Show(CString(u"Invitation successfully sent to the user"));
}

// --- classes ---

void TfrmResourceEditor::ShowClasses() {
  Ref<IS95ResourceClassList> assigned = Resource_->get_ResourceClasses();
  AssignedResourceClasses->set_DataList(assigned);
  // A temporary list, rebuilt each time, so acAddClassExecute can delete rows from it without
  // touching the application's classes. The assigned grid, in contrast, shows the resource's own
  // list. With 4 classes and 1 assigned, 3 are offered.
  Ref<IS95ResourceClassList> available = Factory::Instance()->CreateS95ResourceClassList(nullptr);
  for (int32_t i = 0; ResourceClassList_ && i < ResourceClassList_->Count(); ++i) {
    const CObject resourceClass = ResourceClassList_->get_Item(i);
    if (!assigned->Contains(resourceClass)) available->Add(resourceClass);
  }
  ResourceClasses->set_DataList(available);
}

void TfrmResourceEditor::ClassListCellChanged(TObject*, CellChangedEventArgs*) { UpdateActions(); }

void TfrmResourceEditor::acAddClassExecute() {
  if (!HasCurrentRow(ResourceClasses)) return;
  const int32_t current = ResourceClasses->get_Current();
  // Read before the row is deleted, since afterwards the index no longer leads to this class.
  const CObject resourceClass = ResourceClasses->get_DataList()->get_Item(current);
  Ref<IS95Resource> resource = EditableResource();
  if (!resource) return;
  resource->get_ResourceClasses()->Add(resourceClass);
  ResourceClasses->get_View()->DeleteRow();
  UpdateActions();
}

void TfrmResourceEditor::acRemoveClassExecute() {
  if (!HasCurrentRow(AssignedResourceClasses)) return;
  // Deleting the row removes the class from the resource's own list, which the grid shows.
  EditableResource();
  AssignedResourceClasses->get_View()->DeleteRow();
  UpdateActions();
}

// --- property values ---

void TfrmResourceEditor::DropPropertyItems() {
  // The handler is made anew from the same method and object, which is how Remove finds the one
  // ShowPropertyValues added. Items still held elsewhere then no longer call into this dialog.
  const auto handler = PropertyChangedEventHandlerProc::Of<&TfrmResourceEditor::ItemPropertyChanged>(this);
  for (int32_t i = 0; i < PropertyItems_->Count(); ++i)
    Query<INotifyPropertyChanged>(PropertyItems_->get_Item(i).ToInterface())->get_PropertyChanged()->Remove(handler);
  // A new list rather than a cleared one: the grid may still hold the old list until the caller
  // gives it another.
  PropertyItems_ = MakeRef<CArrayList>();
}

void TfrmResourceEditor::ShowPropertyValues() {
  // Remembered before the grid gets its new list, so the position can be restored at the end.
  const int32_t current = ResourcePropertyValues->get_Current();
  DropPropertyItems();
  const auto handler = PropertyChangedEventHandlerProc::Of<&TfrmResourceEditor::ItemPropertyChanged>(this);
  Ref<IS95ResourceClassList> classes = Resource_->get_ResourceClasses();
  Ref<IS95PropertyValueList> values = Resource_->get_Properties();
  // Each property class of each assigned class gets a row, with or without a stored value; a row
  // without one stays empty until something is entered.
  for (int32_t i = 0; i < classes->Count(); ++i) {
    Ref<IS95PropertyClassList> propertyClasses = classes->get_Item_class(i)->get_PropertyClasses();
    for (int32_t k = 0; propertyClasses && k < propertyClasses->Count(); ++k) {
      Ref<IS95PropertyClass> propertyClass = propertyClasses->get_Item_class(k);
      auto item = MakeRef<Item>(propertyClass);
      // Set before the handler is attached; otherwise filling the grid would run
      // ItemPropertyChanged and write the values back to the resource.
      if (Ref<IS95PropertyValue> value = values->FindByPropertyClass(propertyClass)) item->set_Value(value->get_Value());
      item->get_PropertyChanged()->Add(handler);
      PropertyItems_->Add(CObject(Ref<IBaseInterface>(item)));
    }
  }
  if (PropertyItems_->Count() == 0) {
    ResourcePropertyValues->set_DataList(nullptr);
    return;
  }
  ResourcePropertyValues->set_DataList(PropertyItems_);
  ResourcePropertyValues->Initialize();
  // Kept within the new rows: if row 5 was current and 3 rows remain, row 2 becomes current.
  if (current != -1) ResourcePropertyValues->set_Current(std::min(PropertyItems_->Count() - 1, current));
}

// Carries a row's value over to the resource. A null or empty value removes the stored one, so
// clearing a cell leaves no empty entry behind; otherwise the existing entry is updated or a new
// one added.
void TfrmResourceEditor::ItemPropertyChanged(TObject* sender, PropertyChangedEventArgs*) {
  auto* item = dynamic_cast<Item*>(sender);
  // Committing a row edit may replace the resource object, so its value list is fetched only after
  // this call.
  Ref<IS95Resource> resource = item != nullptr ? EditableResource() : nullptr;
  if (!resource) return;
  Ref<IS95PropertyValueList> values = resource->get_Properties();
  Ref<IS95PropertyClass> propertyClass = item->get_PropertyClass();
  Ref<IS95PropertyValue> stored = values->FindByPropertyClass(propertyClass);
  const CObject value = item->get_Value();
  if (!value.IsNull() && !CString::IsNullOrEmpty(value.ToString())) {
    if (stored) {
      stored->set_Value(value);
      // Stored again at its place, so that the list reports the change.
      values->set_Item_value(values->IndexOf(CObject(stored)), stored);
    } else {
      stored = Factory::Instance()->CreateS95PropertyValue(CObject(), propertyClass);
      stored->set_Value(value);
      values->Add(CObject(stored));
    }
  } else if (stored) {
    values->Remove(CObject(stored));
  }
}

void TfrmResourceEditor::ResourcePropertyValuesCellParsing(ITreeControl*, CellParsingEventArgs* e) {
  const Ref<ITreeCell>& cell = e->get_Cell();
  Item* item = cell ? ItemOf(cell->get_Row()->get_DataItem()) : nullptr;
  // Only text is checked; a value of another kind, or a row that is not an Item, passes through
  // unchanged.
  if (item == nullptr || e->get_Value().GetKind() != System_String) return;
  if (!internal::TakesPropertyValue(item->get_PropertyClass(), e->get_Value().ToCString())) e->set_DataIsValid(false);
}

void TfrmResourceEditor::ResourcePropertyValuesEditStart(ITreeControl*, StartEditEventArgs* e) {
  Item* item = ItemOf(e->get_DataItem());
  // Without an item or a pick list the text is empty and the event is left alone, so the cell
  // keeps its ordinary editor.
  const CString pickList = item != nullptr ? item->get_ValuePickList() : CString();
  if (!CString::IsNullOrEmpty(pickList)) e->PickList = internal::PickListTexts(pickList);
}

}  // namespace zelqo
