// TfrmResourceEditor: the controls, the list it edits, the recording of its changes, the
// close query and the merge.
#include "app/windows/resource/TfrmResourceEditor.h"

#include <mutex>

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/modules/TdmMaster.h"
#include "app/widgets/TDBCheckBox.h"
#include "app/widgets/TDBEdit.h"
#include "app/windows/ApplicationLook.h"
#include "app/windows/WaitCursor.h"
#include "app/windows/desktop/DialogHeader.h"
#include "app/windows/internal/DialogButtonRow.h"
#include "app/windows/internal/EditableGrid.h"
#include "app/windows/internal/FormControls.h"
#include "app/windows/resource/ResourcePropertyValueItem.h"
#include "app/windows/resource/ResourceUpdateMerge.h"
#include "data/TListDataset.h"
#include "data/dataset/TDataSource.h"
#include "data/dataset/TField.h"
#include "forms/UnhandledException.h"
#include "forms/services/MessageBox.h"
#include "forms/services/Refusal.h"
#include "framework/collections/ICloneable.h"
#include "framework/system/CException.h"
#include "grid/TTreeControl.h"
#include "grid/column/TTreeColumn.h"
#include "projectmodel/Factory.h"

namespace zelqo {

namespace {

// The design's client area.
constexpr int DesignWidth = 766;
constexpr int DesignHeight = 412;
constexpr int ResourcePanelWidth = 230;

constexpr const char16_t* DescriptionRequired = u"A description is required";

// Null, empty and all-blank text count alike: three spaces trim to length 0 and are blank.
bool IsBlank(const CString& text) { return text.IsNull() || text.Trim().GetLength() == 0; }

// Made in this dialog and not stored yet: no ID, or a local (negative) one.
bool IsMadeHere(const Ref<IResource>& resource) {
  // An ID of -3 or none at all gives true, 0 or 17 gives false. RowMayBeStored uses this to insist
  // on a calendar only for new resources.
  const CObject id = resource->get_ID();
  return id.IsNull() || id.ToInt64() < 0;
}

using internal::AddColumn;

// The options are replaced as a whole, so a caller that sets them again, as CreateClassesPage
// does, drops what was chosen here.
TTreeControl* NewGrid(QWidget* parent, const char* name, bool headers) {
  TTreeControl* grid = internal::NewEditableGrid(parent, name);
  grid->set_Options(headers ? TreeOptions{TreeOption_ShowHeaders} : TreeOptions{});
  return grid;
}

// A page: the header strip along the top, then a body for its controls.
QWidget* NewPage(QTabWidget* pages, const char* name, const char* caption, const char* imageName,
                 const char* title, const char* subtitle, QGridLayout*& body) {
  // The body layout is handed back through the reference for the caller to fill. The page's layout
  // owns it and the tab widget owns the page, so neither is deleted by hand.
  auto* page = new QWidget(pages);
  page->setObjectName(QString::fromUtf8(name));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  DialogHeader header = NewDialogHeader(page, imageName, {"lblHeaderTitle", title, SegoeFontPoints(11)},
                                        {"lblHeaderText", subtitle, SegoeFontPoints(8)});
  layout->addWidget(header.Image);
  body = new QGridLayout();
  body->setContentsMargins(10, 4, 10, 8);
  body->setHorizontalSpacing(8);
  body->setVerticalSpacing(6);
  layout->addLayout(body, 1);
  pages->addTab(page, QString::fromUtf8(caption));
  return page;
}

// A push button that shows and runs an action.
QPushButton* ActionButton(QWidget* parent, const char* name, QAction* action) {
  // Text and tool tip are copied once, while the enabled state follows the action through its
  // changed signal. Both start enabled, so they agree before the first signal. With the button as
  // the connection's context, the link ends when the button is destroyed.
  auto* button = new QPushButton(action->text(), parent);
  button->setObjectName(QString::fromUtf8(name));
  button->setToolTip(action->toolTip());
  // In a dialog a push button is auto-default unless told otherwise, and Return could then press
  // it.
  button->setAutoDefault(false);
  QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
  QObject::connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
  return button;
}

}  // namespace

TfrmResourceEditor::TfrmResourceEditor(QWidget* owner)
    : TAppForm(owner),
      Components_(std::make_unique<platform::TComponent>(nullptr)),
      Updates_(MakeRef<CArrayList>()),
      PropertyItems_(MakeRef<CArrayList>()) {
  // The property-value grid reads its rows' published properties.
  static std::once_flag registered;
  // The flag is shared by all editors, so a second dialog skips the registration. It is done here,
  // before the grid has rows to read.
  std::call_once(registered, RegisterResourcePropertyValueItemClass);
  setObjectName(QStringLiteral("frmResourceEditor"));
  AnnounceActivation();
  setWindowTitle(QStringLiteral("Resource editor"));
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  setFont(NamedFont(QStringLiteral("Segoe UI"), 8));
  resize(DesignWidth, DesignHeight);
  UseApplicationBackground();

  // Made before the pages, whose bound controls take the data source as they are built.
  // Components_ is passed as the owner of both.
  ResourcePropertyDataset = new TListDataset(Components_.get());
  ResourcePropertyDataSource = new TDataSource(Components_.get());
  ResourcePropertyDataSource->SetDataSet(ResourcePropertyDataset);
  // What the pages write reaches the list as a change of the resource.
  ResourcePropertyDataset->BeforeEdit = [this](TDataSet*) { EditableResource(); };
  ResourcePropertyDataset->AfterPost = [this](TDataSet*) { ResourceChanged(); };

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(8, 8, 8, 8);
  auto* panes = new QHBoxLayout();
  panes->addWidget(CreateResourcePanel());
  ResourcePages = new QTabWidget(this);
  ResourcePages->setObjectName(QStringLiteral("ResourcePages"));
  CreatePropertiesPage();
  CreateUserPage();
  CreateClassesPage();
  CreatePropertyValuesPage();
  panes->addWidget(ResourcePages, 1);
  outer->addLayout(panes, 1);
  const internal::DialogButtons buttons = internal::AddDialogButtonRow(this, outer);
  btnOK = buttons.OK;
  btnCancel = buttons.Cancel;
  // Return belongs to the grids' and the edits' own editing, never to OK.
  btnOK->setDefault(false);
  btnOK->setAutoDefault(false);
  btnCancel->setAutoDefault(false);
  // Connected after the pages are in place: QTabWidget emits currentChanged when its first tab is
  // added, and RefreshPage would then run with the other pages still unbuilt.
  connect(ResourcePages, &QTabWidget::currentChanged, this, [this] { GuardQtEntry([this] { RefreshPage(); }); });

  ResourcePages->setCurrentIndex(0);
  FillCalendars();
  UpdateActions();
}

// Runs while the child widgets and members still exist. The handler must come off the list because
// the list can outlive the dialog, and a handler left on it would call into a destroyed object.
TfrmResourceEditor::~TfrmResourceEditor() {
  DropPropertyItems();
  ResourcePropertyDataset->Close();
  Subscribe(ResourceList_, false);
}

QWidget* TfrmResourceEditor::CreateResourcePanel() {
  auto* panel = new QWidget(this);
  panel->setFixedWidth(ResourcePanelWidth);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  tbResources = new QToolBar(QStringLiteral("Resources"), panel);
  tbResources->setObjectName(QStringLiteral("tbResources"));
  acAddNew = tbResources->addAction(QStringLiteral("Add"));
  acAddNew->setObjectName(QStringLiteral("acAddNew"));
  acAddNew->setToolTip(QStringLiteral("Add new resource"));
  acDelete = tbResources->addAction(QStringLiteral("Delete"));
  acDelete->setObjectName(QStringLiteral("acDelete"));
  acDelete->setToolTip(QStringLiteral("Delete resource"));
  acDelete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  acDelete->setShortcutContext(Qt::WindowShortcut);
  addAction(acDelete);
  // Slots run inside GuardQtEntry because Qt does not support exceptions leaving a slot. The other
  // connections to this form's methods are wrapped the same way.
  connect(acAddNew, &QAction::triggered, this, [this] { GuardQtEntry([this] { acAddNewExecute(); }); });
  connect(acDelete, &QAction::triggered, this, [this] { GuardQtEntry([this] { acDeleteExecute(); }); });
  layout->addWidget(tbResources);

  Resources = NewGrid(panel, "Resources", true);
  AddColumn(Resources, u"ID", u"ID")->set_Selectable(false);
  AddColumn(Resources, u"Description", u"Description");
  for (int32_t i = 0; i < Resources->get_Columns()->Count(); ++i)
    Resources->get_Columns()->get_Item_column(i)->get_Header()->set_CssClass(CString(u"low_header"));
  using Self = TfrmResourceEditor;
  // These handlers carry the row rules: ResourcesCellChanging holds back a move off an unfinished
  // row, and ResourcesCellParsing turns down a blank description.
  Resources->set_AddingNew(AddingNewEventHandler::Of<&Self::ResourcesAddingNew>(this));
  Resources->set_EditRowStart(RowEditEvent::Of<&Self::ResourcesEditRowStart>(this));
  Resources->set_EditRowEnd(RowEditEvent::Of<&Self::ResourcesEditRowEnd>(this));
  Resources->set_CellChanged(CellChangedEvent::Of<&Self::ResourcesCellChanged>(this));
  Resources->set_CellChanging(CellChangingEvent::Of<&Self::ResourcesCellChanging>(this));
  Resources->set_CellParsing(CellParsingEvent::Of<&Self::ResourcesCellParsing>(this));
  layout->addWidget(Resources, 1);
  return panel;
}

// Description and multitasking are bound to the dataset, so their edits pass through its
// BeforeEdit and AfterPost hooks. The calendar is not bound: its box and two actions call the
// form's own methods.
void TfrmResourceEditor::CreatePropertiesPage() {
  QGridLayout* body = nullptr;
  tsResourceProperties = NewPage(ResourcePages, "tsResourceProperties", "Properties", "HeaderImage1",
                                 "Set general properties for this resource",
                                 "A calendar controls the availability for this resource", body);
  QWidget* page = tsResourceProperties;
  body->addWidget(new QLabel(QStringLiteral("Description"), page), 0, 0);
  edResourceDescription = new TDBEdit(page);
  edResourceDescription->setObjectName(QStringLiteral("edResourceDescription"));
  edResourceDescription->SetDataSource(ResourcePropertyDataSource);
  edResourceDescription->SetDataField(CString(u"Description"));
  body->addWidget(edResourceDescription, 0, 1, 1, 3);
  DBCheckBox1 = new TDBCheckBox(page);
  DBCheckBox1->setObjectName(QStringLiteral("DBCheckBox1"));
  DBCheckBox1->setText(QStringLiteral("Resource allows multitasking"));
  DBCheckBox1->setToolTip(QStringLiteral(
      "Multitasking means that a resource may work on multiple tasks simultaneously, switching between tasks at will."));
  DBCheckBox1->SetValueChecked(CString(u"True"));
  DBCheckBox1->SetValueUnchecked(CString(u"False"));
  DBCheckBox1->SetDataSource(ResourcePropertyDataSource);
  DBCheckBox1->SetDataField(CString(u"AllowMultiTasking"));
  body->addWidget(DBCheckBox1, 1, 1, 1, 3);

  body->addWidget(new QLabel(QStringLiteral("Calendar"), page), 2, 0);
  cbCalendars = new QComboBox(page);
  cbCalendars->setObjectName(QStringLiteral("cbCalendars"));
  // The activated signal fires only for a choice by the user, so filling the box or selecting an
  // entry from code does not come back as a calendar change.
  connect(cbCalendars, &QComboBox::activated, this,
          [this](int index) { GuardQtEntry([this, index] { cbCalendarsChange(index); }); });
  body->addWidget(cbCalendars, 2, 1);
  acAddCalendar = new QAction(QStringLiteral("New"), this);
  acAddCalendar->setObjectName(QStringLiteral("acAddCalendar"));
  acAddCalendar->setToolTip(QStringLiteral("Assign a new calendar to this resource"));
  acEditCalendar = new QAction(QStringLiteral("Edit"), this);
  acEditCalendar->setObjectName(QStringLiteral("acEditCalendar"));
  acEditCalendar->setToolTip(QStringLiteral("Edit selected calendar"));
  connect(acAddCalendar, &QAction::triggered, this, [this] { GuardQtEntry([this] { acAddCalendarExecute(); }); });
  connect(acEditCalendar, &QAction::triggered, this, [this] { GuardQtEntry([this] { acEditCalendarExecute(); }); });
  btnNewCalendar = ActionButton(page, "btnNewCalendar", acAddCalendar);
  btnEditCalendar = ActionButton(page, "btnEditCalendar", acEditCalendar);
  body->addWidget(btnNewCalendar, 2, 2);
  body->addWidget(btnEditCalendar, 2, 3);

  DBRadioGroup2 = new QGroupBox(QStringLiteral("Capacity constraint resource?"), page);
  DBRadioGroup2->setObjectName(QStringLiteral("DBRadioGroup2"));
  auto* radios = new QVBoxLayout(DBRadioGroup2);
  auto* group = new QButtonGroup(DBRadioGroup2);
  for (const char* text : {"Resource is never a CCR", "Resource can be a CCR", "Resource is a CCR"}) {
    auto* radio = new QRadioButton(QString::fromUtf8(text), DBRadioGroup2);
    group->addButton(radio);
    radios->addWidget(radio);
  }
  DBRadioGroup2->setVisible(false);
  body->setColumnStretch(1, 1);
  body->setRowStretch(3, 1);
}

// Two ways to a user share this page: picking one in cbSelectUser, or typing an address and
// running acInviteNewUser. The pick is reported for user choices only, as with the calendar box.
void TfrmResourceEditor::CreateUserPage() {
  QGridLayout* body = nullptr;
  tsUser = NewPage(ResourcePages, "tsUser", "User", "HeaderImage2", "Link a user to this resource",
                   "Select a user for this resource or invite new users into your space", body);
  QWidget* page = tsUser;
  lblNoUser = new QLabel(QStringLiteral("This resource is not linked to a user. Press 'invite' to invite new users "
                                        "into your space per email, or select an existing user from the drop down."),
                         page);
  lblNoUser->setObjectName(QStringLiteral("lblNoUser"));
  lblNoUser->setWordWrap(true);
  body->addWidget(lblNoUser, 0, 0, 1, 3);
  body->addWidget(new QLabel(QStringLiteral("Existing user"), page), 1, 0);
  cbSelectUser = new QComboBox(page);
  cbSelectUser->setObjectName(QStringLiteral("cbSelectUser"));
  connect(cbSelectUser, &QComboBox::activated, this,
          [this](int index) { GuardQtEntry([this, index] { cbSelectUserChange(index); }); });
  body->addWidget(cbSelectUser, 1, 1, 1, 2);
  body->addWidget(new QLabel(QStringLiteral("or"), page), 2, 1);
  body->addWidget(new QLabel(QStringLiteral("Invite new user"), page), 3, 0);
  edEmail = internal::NewEdit(page, "edEmail", "Enter a valid email address", QRect());
  // The textChanged signal also fires when code sets the text, so the actions are updated after a
  // clear as well as after typing.
  connect(edEmail, &QLineEdit::textChanged, this, [this] { GuardQtEntry([this] { UpdateActions(); }); });
  body->addWidget(edEmail, 3, 1);
  acInviteNewUser = new QAction(QStringLiteral("Invite"), this);
  acInviteNewUser->setObjectName(QStringLiteral("acInviteNewUser"));
  connect(acInviteNewUser, &QAction::triggered, this, [this] { GuardQtEntry([this] { acInviteNewUserExecute(); }); });
  btnInvite = ActionButton(page, "btnInvite", acInviteNewUser);
  body->addWidget(btnInvite, 3, 2);
  body->setColumnStretch(1, 1);
  body->setRowStretch(4, 1);
}

// Assigned classes stand beside the available ones, and the two arrow actions between them do the
// moving. Neither grid is edited in place.
void TfrmResourceEditor::CreateClassesPage() {
  QGridLayout* body = nullptr;
  tsClasses = NewPage(ResourcePages, "tsClasses", "Classes", "HeaderImage3",
                      "Add, edit or remove classes assigned to this resource",
                      "Each selected class indicates a capability of this resource", body);
  QWidget* page = tsClasses;
  body->addWidget(new QLabel(QStringLiteral("Available resource classes"), page), 0, 0);
  body->addWidget(new QLabel(QStringLiteral("Assigned resource classes"), page), 0, 2);
  ResourceClasses = NewGrid(page, "ResourceClasses", false);
  AddColumn(ResourceClasses, u"[object]", u"[object]");
  AssignedResourceClasses = NewGrid(page, "AssignedResourceClasses", false);
  AddColumn(AssignedResourceClasses, u"[object]", u"[object]");
  for (TTreeControl* list : {ResourceClasses, AssignedResourceClasses}) {
    // Replaces the empty options from NewGrid, so the lists are read-only and still have no
    // headers.
    list->set_Options(TreeOptions{TreeOption_ReadOnly});
    list->set_CellChanged(CellChangedEvent::Of<&TfrmResourceEditor::ClassListCellChanged>(this));
  }
  body->addWidget(ResourceClasses, 1, 0);
  body->addWidget(AssignedResourceClasses, 1, 2);
  acAddClass = new QAction(QStringLiteral(">>"), this);
  acAddClass->setObjectName(QStringLiteral("acAddClass"));
  acRemoveClass = new QAction(QStringLiteral("<<"), this);
  acRemoveClass->setObjectName(QStringLiteral("acRemoveClass"));
  connect(acAddClass, &QAction::triggered, this, [this] { GuardQtEntry([this] { acAddClassExecute(); }); });
  connect(acRemoveClass, &QAction::triggered, this, [this] { GuardQtEntry([this] { acRemoveClassExecute(); }); });
  auto* moves = new QVBoxLayout();
  moves->addStretch(1);
  btnAddClass = ActionButton(page, "btnAddClass", acAddClass);
  btnRemoveClass = ActionButton(page, "btnRemoveClass", acRemoveClass);
  btnAddClass->setFixedWidth(40);
  btnRemoveClass->setFixedWidth(40);
  moves->addWidget(btnAddClass);
  moves->addWidget(btnRemoveClass);
  moves->addStretch(1);
  body->addLayout(moves, 1, 1);
  body->setColumnStretch(0, 1);
  body->setColumnStretch(2, 1);
}

void TfrmResourceEditor::CreatePropertyValuesPage() {
  QGridLayout* body = nullptr;
  tsClassProperties = NewPage(ResourcePages, "tsClassProperties", "Property values", "HeaderImage4",
                              "Add, edit or remove class properties",
                              "Class properties define the requirements resources have to meet to be selected for a task",
                              body);
  ResourcePropertyValues = NewGrid(tsClassProperties, "ResourcePropertyValues", true);
  // The property names must match those published by RegisterResourcePropertyValueItemClass. These
  // three columns describe the property and are neither selectable nor writable, which leaves
  // Value as the only column to edit.
  for (auto [caption, property] : {std::pair{u"Resource class", u"ResourceClass"},
                                   std::pair{u"Property class", u"PropertyClass"},
                                   std::pair{u"Unit of measure", u"UnitOfMeasure"}}) {
    Ref<TTreeColumn> column = AddColumn(ResourcePropertyValues, caption, property);
    column->set_Selectable(false);
    column->set_ReadOnly(true);
    column->get_Css()->set_CssClass(CString(u"read_only_data"));
  }
  AddColumn(ResourcePropertyValues, u"Value", u"Value")->get_Css()->set_CssStyle(CString(u"min-width: 150px"));
  ResourcePropertyValues->set_EditStart(
      StartEditEvent::Of<&TfrmResourceEditor::ResourcePropertyValuesEditStart>(this));
  ResourcePropertyValues->set_CellParsing(
      CellParsingEvent::Of<&TfrmResourceEditor::ResourcePropertyValuesCellParsing>(this));
  body->addWidget(ResourcePropertyValues, 0, 0);
}

// --- the list ---

Ref<IResourceList> TfrmResourceEditor::get_ResourceList() { return Query<IResourceList>(Resources->get_DataList()); }

// Adding and removing each build the handler afresh, so removal relies on handlers made from the
// same method and object being equal. A list that offers no change notices is passed over.
void TfrmResourceEditor::Subscribe(const Ref<IResourceList>& list, bool add) {
  Ref<INotifyCollectionChanged> notify = Query<INotifyCollectionChanged>(list);
  if (!notify) return;
  const auto handler = NotifyCollectionChangedEventHandlerProc::Of<&TfrmResourceEditor::ResourceListChanged>(this);
  if (add)
    notify->get_CollectionChanged()->Add(handler);
  else
    notify->get_CollectionChanged()->Remove(handler);
}

// Swaps the list in a fixed order: the old list loses its handler and the dataset is closed before
// ResourceList_ changes, and the dataset reopens only once it has its fields and the new list.
// Null is accepted and leaves the dataset closed.
void TfrmResourceEditor::set_ResourceList(const Ref<IResourceList>& value) {
  // Calendars made for the previous list are forgotten, so a later Cancel no longer removes them.
  CalendarsMade_.clear();
  Subscribe(ResourceList_, false);
  ResourcePropertyDataset->Close();
  ResourceList_ = value;
  Resources->set_DataList(value);
  Subscribe(value, true);
  // A resource made only as a pattern supplies the fields, so they do not depend on the list
  // having a first item.
  ResourcePropertyDataset->TakeFieldsFrom(CObject(Factory::Instance()->CreateResource(CObject())));
  ResourcePropertyDataset->SetDataList(value);
  if (value) ResourcePropertyDataset->Open();
  // The description box refuses a description of nothing or blanks, as the grid does.
  if (TField* description = value ? ResourcePropertyDataset->FindField(CString(u"Description")) : nullptr)
    description->OnValidate = [](TField* sender) {
      // Throwing is how the validation turns the text down; the message is the one the grid uses.
      if (IsBlank(sender->AsString())) throw FormatException(CString(DescriptionRequired));
    };
  CurrentRowChanged();
}

// The grid's row number is used directly as an index into ResourceList_. No list, a negative row,
// or an index at the end, such as 3 in a list of three, gives null.
Ref<IResource> TfrmResourceEditor::get_Selected() {
  const int32_t current = Resources->get_Current();
  if (!ResourceList_ || current < 0 || current >= ResourceList_->Count()) return nullptr;
  return ResourceList_->get_Item_resource(current);
}

void TfrmResourceEditor::ResourceListChanged(TObject*, NotifyCollectionChangedEventArgs* e) {
  // The event args are cloned because the record must outlive this call. During a merge nothing is
  // recorded, so Updates_ does not grow while it is being replayed.
  if (!IsMerging_) Updates_->Add(e->Clone());
}

void TfrmResourceEditor::MergeResourceUpdates(const Ref<IResourceList>& destination) {
  // The flag is reset on both ways out, since leaving it set after a failure would stop later
  // changes from being recorded. The exception still reaches the caller.
  IsMerging_ = true;
  try {
    WaitCursor wait;
    // The qualifier picks the free function; unqualified, the name would find this method.
    zelqo::MergeResourceUpdates(Updates_, ResourceList_, destination);
  } catch (...) {
    IsMerging_ = false;
    throw;
  }
  IsMerging_ = false;
}

// --- storing a row ---

bool TfrmResourceEditor::RowMayBeStored() {
  // Posts first, so that text still pending in the page controls is in the resource before it is
  // checked.
  PostResources();
  // A new row is committed as soon as the focus leaves the grid for the description box: the
  // rule is the current resource's, in edit or not.
  const Ref<IResource> resource = Resources->IsEdit() || Resources->IsNew()
                                      ? Query<IResource>(Resources->get_DataItem().ToInterface())
                                      : get_Selected();
  if (!resource) return true;
  const bool named = !IsBlank(resource->get_Description());
  // A named resource with ID 17 and no calendar passes, a named one with ID -2 and no calendar is
  // refused, and a blank description is refused whatever the ID or calendar.
  if (named && (resource->get_Calendar() || !IsMadeHere(resource))) return true;
  // Both controls live on this page, so it is shown before either gets the focus. The focus is set
  // after the message box, which takes it while open. With both values missing, the description is
  // asked for first.
  ResourcePages->setCurrentWidget(tsResourceProperties);
  MessageBox::Show(CString(named ? u"A calendar is required" : DescriptionRequired));
  if (named)
    cbCalendars->setFocus();
  else
    edResourceDescription->setFocus();
  return false;
}

void TfrmResourceEditor::ResourcesCellChanging(TObject*, CellChangingEventArgs* e) {
  const Ref<ITreeCell>& old = e->get_OldCell();
  const Ref<ITreeCell>& now = e->get_NewCell();
  // Moving between cells of one row leaves the row open and needs no check. When either cell is
  // null, the row is checked as on a change of row.
  if (old && now && now->get_Row() == old->get_Row()) return;
  if (!RowMayBeStored()) e->SetCancel(true);
}

void TfrmResourceEditor::ResourcesCellParsing(ITreeControl*, CellParsingEventArgs* e) {
  const Ref<ITreeCell>& cell = e->get_Cell();
  if (!cell || !CString::Equals(cell->get_Column()->get_PropertyName(), CString(u"Description"))) return;
  // A null or non-string value is refused along with blanks, so only a string with visible content
  // gets through.
  if (e->get_Value().GetKind() == System_String && !IsBlank(e->get_Value().ToCString())) return;
  e->set_DataIsValid(false);
  ShowRefusal(CString(DescriptionRequired));
}

// --- the close query ---

bool TfrmResourceEditor::FormCloseQuery(int result) {
  PostResources();
  // Cancel is not held up by the row rules: an open row edit is dropped unchecked and the dialog
  // may close.
  if (result != QDialog::Accepted) {
    if (Resources->IsEdit() || Resources->IsNew()) Resources->CancelEdit();
    return true;
  }
  // The check comes before EndEdit, so an incomplete row stays in edit for the user to finish
  // instead of being stored.
  if (!RowMayBeStored()) return false;
  if (Resources->IsEdit() || Resources->IsNew()) Resources->EndEdit();
  return true;
}

// In QDialog, accept, reject and the window's close button all end here, so one query covers them.
void TfrmResourceEditor::done(int result) {
  // A failing close query keeps the dialog open on OK, never on Cancel.
  bool close = result != QDialog::Accepted;
  // If FormCloseQuery throws, the assignment never happens and close keeps its starting value:
  // false for OK, true for Cancel.
  GuardQtEntry([&] { close = FormCloseQuery(result); });
  if (!close) return;
  // OK keeps the new calendars by forgetting that they were made here; any other result removes
  // them. The removal has its own guard, so a failure there still lets the dialog close.
  if (result == QDialog::Accepted)
    CalendarsMade_.clear();
  else
    GuardQtEntry([&] { RemoveCalendarsMade(); });
  TAppForm::done(result);
}

}  // namespace zelqo
