// TfrmResourceEditor: the modal "Resource editor" in which the user maintains the resources
// of the active space on a copy of the resource list: description, calendar, multitasking,
// the linked user (an existing user of the space or a newly invited one), the resource
// classes and the values of their property classes. Every collection change of the copy is
// recorded in Updates; after OK the master data module has MergeResourceUpdates replay them
// into the master list and saves. Inviting a user and creating a calendar reach the service
// at once, outside the copy.
//
//   TfrmResourceEditor editor(mainWindow);
//   editor.set_ResourceClassList(application->get_ResourceClasses());
//   editor.set_ResourceList(copyOfResources);
//   if (RunModal(editor) == QDialog::Accepted && editor.get_Updates()->Count() > 0)
//     editor.MergeResourceUpdates(application->get_Resources());
//
// Made for one modal run (ResourceMasterDataEditor.h) and freed afterwards. GUI thread only.
#pragma once

#include <memory>
#include <vector>

#include "app/windows/TAppForm.h"
#include "framework/collections/CArrayList.h"
#include "framework/componentmodel/NotifyCollectionChangedEventArgs.h"
#include "framework/componentmodel/PropertyChangedEventArgs.h"
#include "grid/TreeEventArgs.h"
#include "platform/TComponent.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/S95Interfaces.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolBar;

namespace zelqo {

class ITreeControl;
class TDBCheckBox;
class TDBEdit;
class TDataSource;
class TListDataset;
class TTreeControl;

class TfrmResourceEditor : public TAppForm {
 public:
  // One row of the property-value grid (ResourcePropertyValueItem.h).
  class TPropertyValueEditorItem;

  explicit TfrmResourceEditor(QWidget* owner = nullptr);
  ~TfrmResourceEditor() override;

  // The list the resource grid shows and the dialog records.
  Ref<IResourceList> get_ResourceList();
  void set_ResourceList(const Ref<IResourceList>& value);
  // Every resource class: the application's list itself.
  const Ref<IS95ResourceClassList>& get_ResourceClassList() const noexcept { return ResourceClassList_; }
  void set_ResourceClassList(const Ref<IS95ResourceClassList>& value) { ResourceClassList_ = value; }
  // The resource of the grid's current row; null without one.
  Ref<IResource> get_Selected();
  // The recorded change events (clones), in the order they came.
  const Ref<CArrayList>& get_Updates() const noexcept { return Updates_; }
  // Replays the recorded events into destination (ResourceUpdateMerge.h); nothing is recorded
  // meanwhile.
  void MergeResourceUpdates(const Ref<IResourceList>& destination);

  // The resource the pages show (the list's item of the current row); null without one.
  const Ref<IS95Resource>& CurrentResource() const noexcept { return Resource_; }
  // The property-value rows of the current resource.
  const Ref<CArrayList>& PropertyValueItems() const noexcept { return PropertyItems_; }

  void acAddNewExecute();
  void acDeleteExecute();
  void acAddCalendarExecute();
  void acEditCalendarExecute();
  void acInviteNewUserExecute();
  void acAddClassExecute();
  void acRemoveClassExecute();
  void UpdateActions();
  // A value with a pick list is edited by choosing from it.
  void ResourcePropertyValuesEditStart(ITreeControl* sender, StartEditEventArgs* e);
  // A value the row's property class cannot hold (no number for a numeric unit, not one of
  // its pick list's choices) is refused with a message.
  void ResourcePropertyValuesCellParsing(ITreeControl* sender, CellParsingEventArgs* e);
  // Shows the visible page for the current resource.
  void RefreshPage();

  QToolBar* tbResources = nullptr;
  QAction* acAddNew = nullptr;
  QAction* acDelete = nullptr;
  TTreeControl* Resources = nullptr;
  QTabWidget* ResourcePages = nullptr;
  // "Properties"
  QWidget* tsResourceProperties = nullptr;
  TDBEdit* edResourceDescription = nullptr;
  TDBCheckBox* DBCheckBox1 = nullptr;
  QComboBox* cbCalendars = nullptr;
  QAction* acAddCalendar = nullptr;
  QAction* acEditCalendar = nullptr;
  QPushButton* btnNewCalendar = nullptr;
  QPushButton* btnEditCalendar = nullptr;
  // Made hidden and never shown.
  QGroupBox* DBRadioGroup2 = nullptr;
  // "User"
  QWidget* tsUser = nullptr;
  QLabel* lblNoUser = nullptr;
  QComboBox* cbSelectUser = nullptr;
  QLineEdit* edEmail = nullptr;
  QAction* acInviteNewUser = nullptr;
  QPushButton* btnInvite = nullptr;
  // "Classes"
  QWidget* tsClasses = nullptr;
  TTreeControl* ResourceClasses = nullptr;
  TTreeControl* AssignedResourceClasses = nullptr;
  QAction* acAddClass = nullptr;
  QAction* acRemoveClass = nullptr;
  QPushButton* btnAddClass = nullptr;
  QPushButton* btnRemoveClass = nullptr;
  // "Property values"
  QWidget* tsClassProperties = nullptr;
  TTreeControl* ResourcePropertyValues = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;
  TListDataset* ResourcePropertyDataset = nullptr;
  TDataSource* ResourcePropertyDataSource = nullptr;

 protected:
  void done(int result) override;

 private:
  QWidget* CreateResourcePanel();
  void CreatePropertiesPage();
  void CreateUserPage();
  void CreateClassesPage();
  void CreatePropertyValuesPage();
  void Subscribe(const Ref<IResourceList>& list, bool add);

  // The close query; false keeps the dialog open.
  bool FormCloseQuery(int result);
  void ResourceListChanged(TObject* sender, NotifyCollectionChangedEventArgs* e);
  void ResourcesAddingNew(TObject* sender, AddingNewEventArgs* e);
  void ResourcesEditRowStart(ITreeControl* sender, RowEditEventArgs* e);
  void ResourcesEditRowEnd(ITreeControl* sender, RowEditEventArgs* e);
  void ResourcesCellChanged(TObject* sender, CellChangedEventArgs* e);
  // The grid's row is left only when it may be stored.
  void ResourcesCellChanging(TObject* sender, CellChangingEventArgs* e);
  // A description of nothing or blanks typed into the grid is refused.
  void ResourcesCellParsing(ITreeControl* sender, CellParsingEventArgs* e);
  // The current resource (the row's copy while the row is edited) may be left or stored: it
  // has a description and, when made here, a calendar (without one it never works); false
  // after saying what is missing.
  bool RowMayBeStored();
  void ClassListCellChanged(TObject* sender, CellChangedEventArgs* e);
  void ItemPropertyChanged(TObject* sender, PropertyChangedEventArgs* e);
  void CurrentRowChanged();
  void PostResources();
  // The current resource, ready to be changed by the pages: a row edit of the grid on a copy
  // of it is committed first, so that what the pages write is not overwritten by the copy.
  Ref<IS95Resource> EditableResource();
  // Stores the current (not new) resource again at its place, so that the list reports it.
  void ResourceChanged();

  void FillCalendars();
  void cbCalendarsChange(int index);
  // Cancel's undoing of the calendars made with "New" (sent at once): each goes again, and the
  // removal is sent, unless something uses it by now.
  void RemoveCalendarsMade();
  void FillUsers(int64_t selectedID);
  void cbSelectUserChange(int index);
  void ShowClasses();
  void ShowPropertyValues();
  void DropPropertyItems();

  std::unique_ptr<platform::TComponent> Components_;
  Ref<IResourceList> ResourceList_;
  Ref<IS95ResourceClassList> ResourceClassList_;
  Ref<IS95Resource> Resource_;
  Ref<CArrayList> Updates_;
  Ref<CArrayList> PropertyItems_;
  // Users of the space as last fetched, then those invited here.
  Ref<IList> Users_;
  Ref<IList> InvitedUsers_;
  bool IsMerging_ = false;
  int32_t Filling_ = 0;
  // Made with "New" since the list was given, in the order made.
  std::vector<Ref<ICalendar>> CalendarsMade_;
};

}  // namespace zelqo
