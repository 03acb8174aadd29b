/*
 * Builds and runs a modal dialog that edits a copy of the resource class list and records what
 * changed, so that the changes can later be replayed into another list. A grid of classes drives
 * the rest: its current row positions the dataset behind the description field and picks the list
 * shown in the property grid, whose current row fills the memo. Row edits work on clones, and
 * committed changes reach Updates_ through the list's events. Set the list first, run the dialog,
 * then merge; the merge finds its targets by ID.
 */
#include "app/windows/resourceclass/TfrmResourceClassEditor.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <string>

#include "app/modules/TdmMaster.h"
#include "app/widgets/TDBEdit.h"
#include "app/windows/HeaderImages.h"
#include "app/windows/WaitCursor.h"
#include "app/windows/desktop/DialogHeader.h"
#include "app/windows/internal/DialogButtonRow.h"
#include "app/windows/internal/EditableGrid.h"
#include "app/windows/resourceclass/EditorGrid.h"
#include "app/windows/resourceclass/PickListText.h"
#include "app/windows/resourceclass/ResourceClassTypes.h"
#include "data/TListDataset.h"
#include "data/dataset/TDataSource.h"
#include "data/dataset/TField.h"
#include "forms/UnhandledException.h"
#include "forms/services/MessageBox.h"
#include "forms/services/ModalRunner.h"
#include "forms/services/Refusal.h"
#include "framework/componentmodel/NestedEventArgs.h"
#include "framework/globalization/TypedText.h"
#include "framework/system/CException.h"
#include "projectmodel/Factory.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo {

namespace {

constexpr InsertPosition InsertAfter{2};

// A value of another kind, such as a string typed into a cell, gives null without reaching
// ToInterface, so callers test the result instead of the kind.
template <class I>
Ref<I> ItemAs(const CObject& item) {
  return item.GetKind() == System_Interface ? Query<I>(item.ToInterface()) : nullptr;
}

// Compares the property the column is bound to, not its caption: the column headed "Unit of
// measure" matches u"UnitOfMeasure". A null cell matches no column.
bool IsColumn(const Ref<ITreeCell>& cell, const char16_t* property) {
  return cell && CString::Equals(cell->get_Column()->get_PropertyName(), CString(property));
}

// Null while there is no master data module, so callers check the result before counting or
// reading units.
Ref<IUnitOfMeasureList> ApplicationUnits() {
  Ref<TdmMaster> master = dmMaster();
  return master ? master->Application()->get_UnitOfMeasures() : nullptr;
}

// The items an event names: the new ones of Add and Replace, else the old ones.
Ref<IList> ItemsOf(const NotifyCollectionChangedEventArgs& e) {
  const NotifyCollectionChangedAction action = e.Action();
  return action == NotifyCollectionChangedAction::Add || action == NotifyCollectionChangedAction::Replace ? e.NewItems()
                                                                                                          : e.OldItems();
}

// A page under its header picture with a title and a line of explanation (labels named after
// the picture: "lblHeaderImage1Title", "lblHeaderImage1Subtitle"; a name that began with
// "HeaderImage" would get the picture).
QWidget* NewPage(QTabWidget* pages, const char* name, const char* caption, const char* image, const char* title,
                 const char* subtitle, QVBoxLayout*& layout) {
  auto* page = new QWidget(pages);
  page->setObjectName(QString::fromUtf8(name));
  layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 4);
  const std::string titleName = "lbl" + std::string(image) + "Title";
  const std::string subtitleName = "lbl" + std::string(image) + "Subtitle";
  layout->addWidget(NewDialogHeader(page, image, {titleName.c_str(), title, SegoeFontPoints(11)},
                                    {subtitleName.c_str(), subtitle, SegoeFontPoints(8)})
                        .Image);
  pages->addTab(page, QString::fromUtf8(caption));
  return page;
}

// The master data module's editor contract over the dialog, which goes with it.
class TResourceClassEditorContract : public Implements<TBaseInterfacedObject, IMasterDataEditor> {
 public:
  explicit TResourceClassEditorContract(TfrmResourceClassEditor* form) : Form_(form) {}
  // The dialog also has a Qt parent that may delete it first. The QPointer is null by then, and
  // deleting null does nothing.
  ~TResourceClassEditorContract() override { delete Form_.data(); }
  TResourceClassEditorContract(const TResourceClassEditorContract&) = delete;
  TResourceClassEditorContract& operator=(const TResourceClassEditorContract&) = delete;

  void set_List(const Ref<IList>& list) override { Form_->set_ResourceClassList(Query<IS95ResourceClassList>(list)); }
  // The class editor offers no other list and selects nothing on request.
  void set_ResourceClassList(const Ref<IS95ResourceClassList>&) override {}
  void set_Selected(const CObject&) override {}
  // Any result other than Accepted counts as cancelled; the recorded updates stay readable either
  // way, and the caller decides whether to merge them.
  bool ShowModal() override { return RunModal(*Form_) == QDialog::Accepted; }
  Ref<IList> get_Updates() override { return Form_->get_Updates(); }
  void MergeUpdates(const Ref<IList>& master) override {
    Form_->MergeResourceClassUpdates(Query<IS95ResourceClassList>(master));
  }

 private:
  // Turns null by itself when the dialog is destroyed elsewhere. The methods above, apart from the
  // destructor, need the dialog to be still alive.
  QPointer<TfrmResourceClassEditor> Form_;
};

}  // namespace

TfrmResourceClassEditor::TfrmResourceClassEditor(QWidget* owner)
    : TAppForm(owner), Components_(std::make_unique<platform::TComponent>(nullptr)), Updates_(MakeRef<CArrayList>()) {
  RegisterResourceClassTypes();
  setObjectName(QStringLiteral("frmResourceClassEditor"));
  AnnounceActivation();
  setWindowTitle(QStringLiteral("Resources classes"));
  setFont(NamedFont(QStringLiteral("Segoe UI"), 8));
  resize(729 + 6, 339 + 6);
  UseApplicationBackground();
  // Has to run before CreateGeneralPage, which binds the description field to
  // ResourceClassesDataSource.
  CreateDataset();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(3, 3, 3, 3);
  auto* body = new QHBoxLayout();
  CreateClassList();
  auto* left = new QVBoxLayout();
  left->addWidget(Resources);
  left->addWidget(ResourceClasses, 1);
  body->addLayout(left, 2);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  CreateGeneralPage();
  CreateClassPropertiesPage();
  body->addWidget(PageControl1, 5);
  layout->addLayout(body, 1);

  const internal::DialogButtons buttons = internal::AddDialogButtonRow(this, layout);
  btnOK = buttons.OK;
  btnCancel = buttons.Cancel;

  PageControl1->setCurrentIndex(0);
  // Connected after the pages are added and the first one is chosen, so that building the dialog
  // does not run PageControl1Change and move the focus. Qt does not support exceptions leaving a
  // slot, which is why the slot bodies run inside GuardQtEntry.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { GuardQtEntry([this] { PageControl1Change(); }); });
  LoadHeaderImages(this);
  // No list is set yet; this first pass brings the property grid, the memo and the actions in line
  // with that.
  ShowPropertyClasses();
  UpdateActions();
}

TfrmResourceClassEditor::~TfrmResourceClassEditor() {
  // Takes the handler bound to this dialog off the list, which may live on after it, and leaves
  // the dataset closed.
  set_ResourceClassList(nullptr);
  // The controls let go of the dataset before it goes.
  edDescription->SetDataSource(nullptr);
}

void TfrmResourceClassEditor::CreateDataset() {
  ResourceClassesDataset = new TListDataset(Components_.get());
  // One field per published property of a class, so that an empty list opens too.
  struct FieldShape {
    const char16_t* Name;
    TFieldType Type;
    int32_t Size;
  };
  for (const FieldShape& shape : {FieldShape{u"Description", ftWideString, 2500}, FieldShape{u"ID", ftLargeint, 0},
                                  FieldShape{u"ScheduleAcrossShifts", ftWideString, 250}}) {
    auto* field = new TField(Components_.get(), shape.Type);
    field->SetFieldName(CString(shape.Name));
    field->SetSize(shape.Size);
    field->SetDataSet(ResourceClassesDataset);
  }
  ResourceClassesDataset->AfterPost = [this](TDataSet* dataSet) {
    // A class changed through the dataset is stored again, so that the list reports it; a
    // new class is reported when its row is committed.
    Ref<IS95ResourceClassList> list = get_ResourceClassList();
    // RecNo counts from 1 and the list from 0: record 3 is item 2. A RecNo of 0 gives -1 and is
    // turned away by the range check below.
    const int32_t index = dataSet->RecNo() - 1;
    if (!list || index < 0 || index >= list->Count()) return;
    if (ResourceClasses->IsNew() && ResourceClasses->get_Current() == index) return;
    // Writes the same object back to its own place; the point is the Replace event, which
    // ListChanged records and the merge later replays.
    list->set_Item(index, list->get_Item(index));
  };
  ResourceClassesDataSource = new TDataSource(Components_.get());
  ResourceClassesDataSource->SetDataSet(ResourceClassesDataset);
}

void TfrmResourceClassEditor::CreateClassList() {
  acAddNew = NewEditorAction(this, "acAddNew", "Add new resource class", EditorImage::Add);
  acDelete = NewEditorAction(this, "acDelete", "Delete resource class", EditorImage::Delete);
  acDelete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  Resources = NewEditorToolBar(this, "Resources", {acAddNew, acDelete});
  ResourceClasses = NewEditorGrid(this, "ResourceClasses", false);
  ResourceClasses->setToolTip(QStringLiteral("Displays a list of resource classes"));
  // IDs are given out in ResourceClassesEditRowEnd, not typed, so the cursor is kept out of this
  // column.
  internal::AddColumn(ResourceClasses, u"ID", u"ID")->set_Selectable(false);
  internal::AddColumn(ResourceClasses, u"Description", u"Description");
  for (int32_t i = 0; i < ResourceClasses->get_Columns()->Count(); ++i)
    ResourceClasses->get_Columns()->get_Item_column(i)->get_Header()->set_CssClass(CString(u"low_header"));
  using Self = TfrmResourceClassEditor;
  ResourceClasses->set_CellChanged(CellChangedEvent::Of<&Self::ResourceClassesCellChanged>(this));
  // These two handlers frame a row edit: the start swaps in a clone to work on, and the end gives
  // a new class its ID.
  ResourceClasses->set_EditRowStart(RowEditEvent::Of<&Self::ResourceClassesEditRowStart>(this));
  ResourceClasses->set_EditRowEnd(RowEditEvent::Of<&Self::ResourceClassesEditRowEnd>(this));
  ResourceClasses->set_CellFormatting(CellFormattingEvent::Of<&Self::ResourceClassesCellFormatting>(this));
  connect(acAddNew, &QAction::triggered, this, [this] { GuardQtEntry([this] { acAddNewExecute(); }); });
  connect(acDelete, &QAction::triggered, this, [this] { GuardQtEntry([this] { acDeleteExecute(); }); });
}

void TfrmResourceClassEditor::CreateGeneralPage() {
  QVBoxLayout* page = nullptr;
  TabSheet1 = NewPage(PageControl1, "TabSheet1", "General", "HeaderImage1", "General information about your resource class",
                      "Use resource classes to assign resources to tasks by type", page);
  auto* row = new QHBoxLayout();
  row->setContentsMargins(8, 8, 8, 0);
  row->addWidget(new QLabel(QStringLiteral("Description"), TabSheet1));
  edDescription = new TDBEdit(TabSheet1);
  edDescription->setObjectName(QStringLiteral("edDescription"));
  edDescription->SetDataSource(ResourceClassesDataSource);
  edDescription->SetDataField(CString(u"Description"));
  // The filter sees the field's focus changes: gaining focus commits a pending class row, losing
  // it posts the text.
  edDescription->installEventFilter(this);
  row->addWidget(edDescription, 1);
  page->addLayout(row);
  // Made as the design has it, never shown.
  rgScheduleAcrossShifts = new QGroupBox(QStringLiteral("Schedule across shifts"), TabSheet1);
  rgScheduleAcrossShifts->setObjectName(QStringLiteral("rgScheduleAcrossShifts"));
  auto* shifts = new QVBoxLayout(rgScheduleAcrossShifts);
  shifts->addWidget(new QRadioButton(QStringLiteral("Allow"), rgScheduleAcrossShifts));
  shifts->addWidget(new QRadioButton(QStringLiteral("Deny"), rgScheduleAcrossShifts));
  rgScheduleAcrossShifts->setVisible(false);
  page->addWidget(rgScheduleAcrossShifts);
  page->addStretch(1);
}

void TfrmResourceClassEditor::CreateClassPropertiesPage() {
  QVBoxLayout* page = nullptr;
  TabSheet2 = NewPage(PageControl1, "TabSheet2", "Class properties", "HeaderImage2", "Add, edit or remove class properties",
                      "Class properties define the requirements resources have to meet to be selected for a task", page);
  acAddPropertyClass = NewEditorAction(this, "acAddPropertyClass", "Add new resource class property", EditorImage::Add);
  acDeletePropertyClass =
      NewEditorAction(this, "acDeletePropertyClass", "Delete resource class property", EditorImage::Delete);
  ToolBar2 = NewEditorToolBar(TabSheet2, "ToolBar2", {acAddPropertyClass, acDeletePropertyClass});
  page->addWidget(ToolBar2);
  auto* body = new QHBoxLayout();
  body->setContentsMargins(4, 0, 4, 0);
  PropertyClasses = NewEditorGrid(TabSheet2, "PropertyClasses", true);
  PropertyClasses->setToolTip(QStringLiteral("Displays a list of properties associated with a resource class"));
  internal::AddColumn(PropertyClasses, u"Description", u"Description");
  internal::AddColumn(PropertyClasses, u"Unit of measure", u"UnitOfMeasure");
  using Self = TfrmResourceClassEditor;
  PropertyClasses->set_AddingNew(AddingNewEventHandler::Of<&Self::PropertyClassesAddingNew>(this));
  PropertyClasses->set_CellChanged(CellChangedEvent::Of<&Self::PropertyClassesCellChanged>(this));
  // A change of unit passes through three handlers: EditStart offers the units, CellParsing turns
  // typed text into a unit, and EditEnd stores it together with the unit's pick list.
  PropertyClasses->set_EditStart(StartEditEvent::Of<&Self::PropertyClassesEditStart>(this));
  PropertyClasses->set_EditEnd(EndEditEvent::Of<&Self::PropertyClassesEditEnd>(this));
  PropertyClasses->set_CellParsing(CellParsingEvent::Of<&Self::PropertyClassesCellParsing>(this));
  PropertyClasses->set_EditRowStart(RowEditEvent::Of<&Self::PropertyClassesEditRowStart>(this));
  PropertyClasses->set_EditRowEnd(RowEditEvent::Of<&Self::PropertyClassesEditRowEnd>(this));
  body->addWidget(PropertyClasses, 3);
  pnlValuePickList = new QGroupBox(QStringLiteral("Value pick list"), TabSheet2);
  pnlValuePickList->setObjectName(QStringLiteral("pnlValuePickList"));
  auto* memo = new QVBoxLayout(pnlValuePickList);
  ValuePickList = new QPlainTextEdit(pnlValuePickList);
  ValuePickList->setObjectName(QStringLiteral("ValuePickList"));
  // Stays disabled until PropertyClassesCellChanged finds a current property class, since the text
  // would have no object to go to.
  ValuePickList->setEnabled(false);
  ValuePickList->installEventFilter(this);
  memo->addWidget(ValuePickList);
  body->addWidget(pnlValuePickList, 2);
  page->addLayout(body, 1);
  // textChanged also fires when code fills the memo, so such calls to setPlainText are wrapped in
  // UpdateCount_, which the handler tests first.
  connect(ValuePickList, &QPlainTextEdit::textChanged, this, [this] { GuardQtEntry([this] { ValuePickListChange(); }); });
  connect(acAddPropertyClass, &QAction::triggered, this,
          [this] { GuardQtEntry([this] { acAddPropertyClassExecute(); }); });
  connect(acDeletePropertyClass, &QAction::triggered, this,
          [this] { GuardQtEntry([this] { acDeletePropertyClassExecute(); }); });
}

// ---------------------------------------------------------------- the list and its records

Ref<IS95ResourceClassList> TfrmResourceClassEditor::get_ResourceClassList() {
  return Query<IS95ResourceClassList>(ResourceClasses->get_DataList());
}

void TfrmResourceClassEditor::set_ResourceClassList(const Ref<IS95ResourceClassList>& value) {
  // The same handler is removed from the old list and added to the new one, so that a list no
  // longer shown stops adding to Updates_.
  const auto handler = NotifyCollectionChangedEventHandlerProc::Of<&TfrmResourceClassEditor::ListChanged>(this);
  if (Ref<INotifyCollectionChanged> watched = Query<INotifyCollectionChanged>(Watched_))
    watched->get_CollectionChanged()->Remove(handler);
  ResourceClasses->set_DataList(value);
  Watched_ = value;
  if (Ref<INotifyCollectionChanged> watched = Query<INotifyCollectionChanged>(Watched_))
    watched->get_CollectionChanged()->Add(handler);
  // Closed before the list is exchanged and opened again afterwards, so that the dataset never
  // stays open across two lists.
  ResourceClassesDataset->Close();
  ResourceClassesDataset->SetDataList(value);
  if (!value) return;
  ResourceClassesDataset->Open();
  // The grid is initialized before the two calls below, which read its current row to choose the
  // record, the property list and the enabled actions.
  ResourceClasses->Initialize();
  ShowPropertyClasses();
  UpdateActions();
}

Ref<IS95ResourceClass> TfrmResourceClassEditor::get_Selected() {
  // While the row is in edit, the item is the clone put in by ResourceClassesEditRowStart, not the
  // object stored in the list.
  if (ResourceClasses->get_Current() < 0) return nullptr;
  return ItemAs<IS95ResourceClass>(ResourceClasses->get_DataItem());
}

void TfrmResourceClassEditor::ListChanged(TObject*, NotifyCollectionChangedEventArgs* e) {
  // The merge loop reads the count of Updates_ again on each pass, so an event recorded during the
  // merge would itself be replayed.
  if (IsMerging_) return;
  // Changes inside a class arrive here too, as nested events that carry the class as parent; the
  // merge tells them apart by type.
  Updates_->Add(e->Clone());
}

// ---------------------------------------------------------------- classes

void TfrmResourceClassEditor::acAddNewExecute() {
  // The page and the focus come first: moving the focus off the memo lets ValuePickListExit write
  // its text while the old row is still current.
  PageControl1->setCurrentIndex(0);
  edDescription->setFocus();
  PostPendingEdits();
  // A row still pending is closed before another is inserted. CommitClassEdit would not do,
  // because it leaves alone a row for which IsEdit is false, even if the row is new.
  if (ResourceClasses->IsNew() || ResourceClasses->IsEdit()) ResourceClasses->EndEdit();
  if (!ResourceClasses->InsertRow(InsertAfter)) return;
  ShowPropertyClasses();
  UpdateActions();
}

void TfrmResourceClassEditor::acDeleteExecute() {
  if (ResourceClasses->get_Current() < 0) return;
  DeleteCurrentRow(ResourceClasses);
  ShowPropertyClasses();
  UpdateActions();
}

void TfrmResourceClassEditor::ResourceClassesCellChanged(TObject*, CellChangedEventArgs*) {
  ShowPropertyClasses();
  UpdateActions();
}

void TfrmResourceClassEditor::ShowPropertyClasses() {
  const int32_t row = ResourceClasses->get_Current();
  // Moves the dataset to the grid's row, so that the description field shows the same class. With
  // three records, grid row 2 becomes record 3, while row 3 has no record and is left alone.
  if (row >= 0 && ResourceClassesDataset->Active() && ResourceClassesDataset->RecNo() != row + 1 &&
      row < ResourceClassesDataset->RecordCount())
    ResourceClassesDataset->SetRecNo(row + 1);
  Ref<IS95ResourceClass> selected = get_Selected();
  Ref<IList> list = selected ? Ref<IList>(selected->get_PropertyClasses()) : nullptr;
  // Compared by list, not by class, so that showing the same class again does not bind the grid
  // anew.
  if (PropertyClasses->get_DataList() != list) PropertyClasses->set_DataList(list);
  PropertyClasses->Initialize();
  // The handler is called directly with an event made here, so that the memo and the actions
  // follow even when the grid reports no cell change. A null cell stands for no current row.
  CellChangedEventArgs shown(nullptr, PropertyClasses->get_Current() >= 0 ? PropertyClasses->get_Cell() : nullptr);
  PropertyClassesCellChanged(nullptr, &shown);
}

void TfrmResourceClassEditor::ResourceClassesEditRowStart(ITreeControl*, RowEditEventArgs* e) {
  if (!e->get_IsEdit()) return;
  // The edit works on a clone, so cancelling leaves the listed class as it was. A new row has no
  // original to protect and is passed over above.
  if (Ref<ICloneable> original = ItemAs<ICloneable>(e->DataItem)) e->DataItem = original->Clone();
}

void TfrmResourceClassEditor::ResourceClassesEditRowEnd(ITreeControl*, RowEditEventArgs* e) {
  if (!e->get_IsNew()) return;
  // The ID is set as the row ends because the merge creates its own class with it and looks up the
  // parent of later property-class events by it. Existing classes keep theirs.
  if (Ref<IS95ResourceClass> added = ItemAs<IS95ResourceClass>(e->DataItem))
    added->set_ID(CObject(TdmMaster::NextObjectID()));
}

void TfrmResourceClassEditor::ResourceClassesCellFormatting(ITreeControl*, CellFormattingEventArgs* e) {
  FormatIdCell(*e);
}

void TfrmResourceClassEditor::CommitClassEdit() {
  // Leaves a new row pending; callers that must close one as well end the edit themselves.
  if (!ResourceClasses->IsEdit()) return;
  ResourceClasses->EndEdit();
  // The stored class may now be another object than the one shown before, so the property grid is
  // bound to the property list of the current one.
  ShowPropertyClasses();
}

void TfrmResourceClassEditor::UpdateActions() {
  acDelete->setEnabled(ResourceClasses->get_Current() >= 0);
  // Adding needs a bound list, which may be empty, whereas deleting needs a current row.
  acAddPropertyClass->setEnabled(static_cast<bool>(PropertyClasses->get_DataList()));
  acDeletePropertyClass->setEnabled(PropertyClasses->get_Current() >= 0);
}

void TfrmResourceClassEditor::PageControl1Change() {
  if (PageControl1->currentIndex() == 0) {
    edDescription->setFocus();
  } else {
    // Ended before the user can reach the property grid, so that changes there go to the list of
    // the stored class, which is watched, and not to that of a copy.
    CommitClassEdit();
    PropertyClasses->setFocus();
  }
}

// Posting runs the dataset's AfterPost handler, which makes the list report the new description.
void TfrmResourceClassEditor::edDescriptionExit() { PostPendingEdits(); }

// ---------------------------------------------------------------- property classes

void TfrmResourceClassEditor::acAddPropertyClassExecute() {
  // Comes before the test for a list, because the commit may bind the property grid to a different
  // one.
  CommitClassEdit();
  if (!PropertyClasses->get_DataList()) return;
  // If the memo has the focus, this takes it away and runs ValuePickListExit, so the typed text is
  // in the row before EndEdit commits it.
  PropertyClasses->setFocus();
  if (PropertyClasses->IsNew() || PropertyClasses->IsEdit()) PropertyClasses->EndEdit();
  if (!PropertyClasses->InsertRow(InsertAfter)) return;
  // Opens the first column, Description, of the new row for typing at once.
  PropertyClasses->SelectCell(PropertyClasses->get_Current(), 0, false);
  PropertyClasses->EditActiveCell();
  UpdateActions();
}

void TfrmResourceClassEditor::acDeletePropertyClassExecute() {
  if (PropertyClasses->get_Current() < 0) return;
  CommitClassEdit();
  DeleteCurrentRow(PropertyClasses);
  PropertyClasses->Initialize();
  CellChangedEventArgs shown(nullptr, PropertyClasses->get_Current() >= 0 ? PropertyClasses->get_Cell() : nullptr);
  // Refreshes the memo for the row that is current after the deletion, or empties and disables it
  // when none is left. The handler updates the actions too.
  PropertyClassesCellChanged(nullptr, &shown);
}

void TfrmResourceClassEditor::PropertyClassesAddingNew(TObject*, AddingNewEventArgs* e) {
  // Created without an ID; PropertyClassesEditRowEnd gives it one when the row is committed, so a
  // row abandoned before that uses none up.
  Ref<IS95PropertyClass> added = Factory::Instance()->CreateS95PropertyClass(get_Selected(), CObject());
  Ref<IUnitOfMeasureList> units = ApplicationUnits();
  // The first unit of the application is the default; without units the property class starts with
  // none set here.
  if (units && units->Count() > 0) added->set_UnitOfMeasure(units->get_Item_unit(0));
  e->SetNewObject(CObject(added));
}

void TfrmResourceClassEditor::PropertyClassesCellChanged(TObject*, CellChangedEventArgs* e) {
  Ref<IS95PropertyClass> current =
      e->get_NewCell() && PropertyClasses->get_Current() >= 0 ? ItemAs<IS95PropertyClass>(PropertyClasses->get_DataItem())
                                                               : nullptr;
  ValuePickList->setEnabled(static_cast<bool>(current));
  // The same property class shown again (its row's copy in edit) keeps the text typed for it.
  const bool same = current && MemoShows_ && (current == MemoShows_ || (!current->get_ID().IsNull() &&
                                                                        current->get_ID() == MemoShows_->get_ID()));
  if (!(same && MemoTyped_)) {
    // Raised around setPlainText so that ValuePickListChange does not take the loaded text for
    // typing and start a row edit.
    ++UpdateCount_;
    ValuePickList->setPlainText(current ? PickListToMemo(current->get_ValuePickList()) : QString());
    --UpdateCount_;
    MemoTyped_ = false;
  }
  // Updated even when the text is kept, so that the memo now refers to the row's copy instead of
  // the object it replaced.
  MemoShows_ = current;
  UpdateActions();
}

void TfrmResourceClassEditor::PropertyClassesEditStart(ITreeControl*, StartEditEventArgs* e) {
  if (IsColumn(e->get_Cell(), u"UnitOfMeasure")) e->PickList = ApplicationUnits();
}

void TfrmResourceClassEditor::PropertyClassesCellParsing(ITreeControl*, CellParsingEventArgs* e) {
  // A unit chosen from the list arrives as an object rather than a string and passes through
  // unchanged.
  if (!IsColumn(e->get_Cell(), u"UnitOfMeasure") || e->get_Value().GetKind() != System_String) return;
  // A typed description names the unit; an empty text chooses none; any other text is refused
  // and the property keeps its unit.
  const CString text = e->get_Value().ToCString();
  if (text.GetLength() == 0) {
    // The null value becomes no unit in PropertyClassesEditEnd, which then also empties the pick
    // list.
    e->set_Value(CObject());
    return;
  }
  Ref<IUnitOfMeasureList> units = ApplicationUnits();
  // With no units the loop does not run and the text is refused below. If two units share a
  // description, the first one is taken.
  for (int32_t i = 0; units && i < units->Count(); ++i) {
    if (!CString::Equals(units->get_Item_unit(i)->get_Description(), text)) continue;
    e->set_Value(CObject(units->get_Item_unit(i)));
    return;
  }
  e->set_DataIsValid(false);
  ShowRefusal(TypedText::Refusal(text, CString(u"a unit of measure")));
}

void TfrmResourceClassEditor::PropertyClassesEditEnd(ITreeControl*, EndEditEventArgs* e) {
  if (!IsColumn(e->get_Cell(), u"UnitOfMeasure")) return;
  // The unit overwrites the pick list; the grid stores nothing itself.
  e->Accept = false;
  Ref<IS95PropertyClass> current = ItemAs<IS95PropertyClass>(PropertyClasses->get_DataItem());
  if (!current) return;
  Ref<IUnitOfMeasure> unit = ItemAs<IUnitOfMeasure>(e->Value);
  current->set_UnitOfMeasure(unit);
  Ref<IExtendedUnitOfMeasure> extended = Query<IExtendedUnitOfMeasure>(unit);
  // A unit without a pick list of its own, or no unit at all, clears the property's list,
  // including what was typed for the former unit.
  current->set_ValuePickList(extended ? extended->get_PickList() : CString(u""));
  ++UpdateCount_;
  ValuePickList->setPlainText(PickListToMemo(current->get_ValuePickList()));
  --UpdateCount_;
  // Text typed earlier has just been replaced, so the memo may be loaded afresh the next time a
  // cell change shows this property.
  MemoTyped_ = false;
}

void TfrmResourceClassEditor::PropertyClassesEditRowStart(ITreeControl*, RowEditEventArgs* e) {
  if (!e->get_IsEdit()) return;
  // As with classes, an existing row is edited on a clone; it carries the ID by which the memo and
  // the merge recognize the property class.
  if (Ref<ICloneable> original = ItemAs<ICloneable>(e->DataItem)) e->DataItem = original->Clone();
}

void TfrmResourceClassEditor::PropertyClassesEditRowEnd(ITreeControl*, RowEditEventArgs* e) {
  if (!e->get_IsNew()) return;
  if (Ref<IS95PropertyClass> added = ItemAs<IS95PropertyClass>(e->DataItem))
    added->set_ID(CObject(TdmMaster::NextObjectID()));
}

void TfrmResourceClassEditor::ValuePickListChange() {
  // Positive while code fills the memo; beyond this line the change comes from the user.
  if (UpdateCount_ > 0) return;
  // What is typed stays in the memo until it is written: showing the row again (its copy, when
  // its edit starts) leaves it.
  MemoTyped_ = true;
  if (PropertyClasses->IsEdit() || PropertyClasses->IsNew()) return;
  // The change is made on the row's copy.
  CommitClassEdit();
  PropertyClasses->BeginEdit();
}

void TfrmResourceClassEditor::ValuePickListExit() {
  if (PropertyClasses->get_Current() < 0) return;
  // In a row edit this is the row's copy, so the new pick list reaches the property list when the
  // edit ends.
  if (Ref<IS95PropertyClass> current = ItemAs<IS95PropertyClass>(PropertyClasses->get_DataItem()))
    current->set_ValuePickList(MemoToPickList(ValuePickList->toPlainText()));
  MemoTyped_ = false;
}

// ---------------------------------------------------------------- closing

void TfrmResourceClassEditor::PostPendingEdits() {
  // The memo can still have the focus, for instance when Escape closes the dialog, and no FocusOut
  // has written its text yet. It must be written before the property row is committed below.
  if (ValuePickList->hasFocus()) ValuePickListExit();
  if (PropertyClasses->IsEdit() || PropertyClasses->IsNew()) PropertyClasses->EndEdit();
  // Moves the field's text into the dataset record first, so that the state read next tells
  // whether there is anything to post.
  edDescription->UpdateRecord();
  const TDataSetState state = ResourceClassesDataset->State();
  if (state == dsEdit || state == dsInsert) ResourceClassesDataset->Post();
}

bool TfrmResourceClassEditor::FormCloseQuery(int result) {
  // Runs for Cancel as well. What it posts goes to the edited copy and Updates_; another list is
  // touched when a merge is asked for.
  PostPendingEdits();
  if (!ResourceClasses->IsEdit() && !ResourceClasses->IsNew()) return true;
  if (result != QDialog::Accepted) {
    // Drops the pending class row, so the form can close without asking for a description.
    ResourceClasses->CancelEdit();
    return true;
  }
  Ref<IS95ResourceClass> current = get_Selected();
  if (current && CString::IsNullOrEmpty(current->get_Description())) {
    MessageBox::Show(CString(u"A description is required"));
    // The row stays in edit, so the user can type the description and press OK again.
    return false;
  }
  ResourceClasses->EndEdit();
  return true;
}

void TfrmResourceClassEditor::done(int result) {
  bool close = true;
  // QDialog sends accept and reject through done, so this one check covers both. A commit that
  // throws is shown as a message and keeps the dialog open with its input.
  try {
    close = FormCloseQuery(result);
  } catch (const Exception& e) {
    MessageBox::Show(e.GetMessage());
    close = false;
  }
  if (close) TAppForm::done(result);
}

bool TfrmResourceClassEditor::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::FocusOut) {
    // Qt also sends FocusOut when the window is deactivated, so switching to another window posts
    // the text too.
    if (watched == edDescription) GuardQtEntry([this] { edDescriptionExit(); });
    if (watched == ValuePickList) GuardQtEntry([this] { ValuePickListExit(); });
  } else if (e->type() == QEvent::FocusIn && watched == edDescription) {
    // The field shows the listed class, not a row's copy.
    GuardQtEntry([this] { CommitClassEdit(); });
  }
  // The event is passed on, so the controls still do their own focus handling.
  return TAppForm::eventFilter(watched, e);
}

// ---------------------------------------------------------------- the merge

void TfrmResourceClassEditor::MergeResourceClassUpdates(const Ref<IS95ResourceClassList>& destination) {
  IsMerging_ = true;
  WaitCursor wait;
  try {
    // Recording order matters: the Add of a class is replayed before the events of its property
    // classes, which look that class up in the destination.
    for (int32_t i = 0; i < Updates_->Count(); ++i) {
      auto* e = dynamic_cast<NotifyCollectionChangedEventArgs*>(Updates_->get_Item(i).ToObject());
      if (!e) continue;
      // Both kinds pass the first cast, as the nested type derives from the plain one, so the more
      // specific type is tested here.
      if (auto* nested = dynamic_cast<NestedNotifyCollectionChangedEventArgs*>(e))
        MergePropertyClassEvent(*nested, nested->ParentItem(), destination);
      else
        MergeClassEvent(*e, destination);
    }
  } catch (...) {
    // Cleared on failure too; otherwise ListChanged would ignore later edits.
    IsMerging_ = false;
    throw;
  }
  IsMerging_ = false;
}

void TfrmResourceClassEditor::MergeClassEvent(const NotifyCollectionChangedEventArgs& e,
                                              const Ref<IS95ResourceClassList>& destination) {
  const Ref<IList> items = ItemsOf(e);
  const int32_t count = items ? items->Count() : 0;
  for (int32_t i = 0; i < count; ++i) {
    Ref<IS95ResourceClass> item = ItemAs<IS95ResourceClass>(items->get_Item(i));
    if (!item) continue;
    const CObject id = item->get_ID();
    if (e.Action() == NotifyCollectionChangedAction::Remove) {
      if (Ref<IS95ResourceClass> gone = destination->FindByID(id)) destination->Remove(CObject(gone));
      return;
    }
    if (e.Action() == NotifyCollectionChangedAction::Replace) {
      Ref<IS95ResourceClass> target = destination->FindByID(id);
      // A class the destination does not hold is skipped, not created again.
      if (!target) continue;
      // Property classes are not copied here, because their changes were recorded as nested events
      // of their own.
      target->set_Description(item->get_Description());
      // Stored again, so that the list reports the class as changed.
      const int32_t index = destination->IndexOf(CObject(target));
      if (index >= 0) destination->set_Item_class(index, target);
    } else if (e.Action() == NotifyCollectionChangedAction::Add) {
      // The destination gets an object of its own with the same ID instead of the copy's item, so
      // later edits of the copy do not reach it.
      Ref<IS95ResourceClass> target = Factory::Instance()->CreateS95ResourceClass(id);
      target->set_Description(item->get_Description());
      destination->Add(CObject(target));
    }
  }
}

void TfrmResourceClassEditor::MergePropertyClassEvent(const NotifyCollectionChangedEventArgs& e, const CObject& parent,
                                                      const Ref<IS95ResourceClassList>& destination) {
  Ref<IS95ResourceClass> parentClass = ItemAs<IS95ResourceClass>(parent);
  Ref<IS95ResourceClass> owner = parentClass ? destination->FindByID(parentClass->get_ID()) : nullptr;
  // If the parent class is not in the destination, its property-class events have nowhere to go
  // and are dropped.
  if (!owner) return;
  Ref<IS95PropertyClassList> list = owner->get_PropertyClasses();
  const Ref<IList> items = ItemsOf(e);
  const int32_t count = items ? items->Count() : 0;
  for (int32_t i = 0; i < count; ++i) {
    Ref<IS95PropertyClass> item = ItemAs<IS95PropertyClass>(items->get_Item(i));
    if (!item) continue;
    if (e.Action() == NotifyCollectionChangedAction::Remove) {
      list->Remove(CObject(item));
      continue;
    }
    Ref<IS95PropertyClass> target;
    int32_t index = -1;
    if (e.Action() == NotifyCollectionChangedAction::Replace) {
      // The item comes from the edited copy, so its place in the destination depends on the ID,
      // not on being the same object.
      index = list->IndexOf(CObject(item));
      if (index < 0) continue;
      // The destination's own object is updated and later stored at the same index, so that it
      // stays in place and the list reports the change.
      target = list->get_Item_class(index);
    } else if (e.Action() == NotifyCollectionChangedAction::Add) {
      // The ID its row took when committed: a later edit of the row worked on a copy with that
      // ID, and its replacement must find the target by it.
      const CObject id = item->get_ID();
      // An item with ID 12 gives a target with ID 12; an item whose ID is null gets the next free
      // one, which is written back to it below.
      target = Factory::Instance()->CreateS95PropertyClass(owner, id.IsNull() ? CObject(TdmMaster::NextObjectID()) : id);
    } else {
      // Other actions carry nothing to copy here, so their items are passed over.
      continue;
    }
    target->set_Description(item->get_Description());
    target->set_UnitOfMeasure(item->get_UnitOfMeasure());
    target->set_ValuePickList(item->get_ValuePickList());
    if (e.Action() == NotifyCollectionChangedAction::Replace) {
      list->set_Item_class(index, target);
    } else {
      list->Add(CObject(target));
      // Later events of the copy's property class find it by this ID.
      item->set_ID(target->get_ID());
    }
  }
}

Ref<IMasterDataEditor> NewResourceClassEditor(QWidget* owner) {
  // The returned contract deletes the dialog when it is destroyed, so it must be held for as long
  // as the dialog is in use.
  return MakeRef<TResourceClassEditorContract>(new TfrmResourceClassEditor(owner));
}

}  // namespace zelqo
