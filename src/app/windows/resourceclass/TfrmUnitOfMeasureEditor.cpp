#include "app/windows/resourceclass/TfrmUnitOfMeasureEditor.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/modules/TdmMaster.h"
#include "app/windows/HeaderImages.h"
#include "app/windows/desktop/DesktopOpeners.h"
#include "app/windows/desktop/DialogHeader.h"
#include "app/windows/internal/DialogButtonRow.h"
#include "app/windows/internal/EditableGrid.h"
#include "app/windows/internal/PropertyValueText.h"
#include "app/windows/resourceclass/EditorGrid.h"
#include "app/windows/resourceclass/PickListText.h"
#include "forms/UnhandledException.h"
#include "forms/services/ModalRunner.h"
#include "forms/services/Refusal.h"
#include "framework/collections/CArrayList.h"
#include "framework/globalization/TypedText.h"
#include "projectmodel/Factory.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo {

namespace {

constexpr const char16_t* DataTypeNames[] = {u"String", u"Boolean", u"Char",   u"Int32",
                                             u"Int64",  u"Timespan", u"Double", u"DateTime"};
constexpr int32_t DescriptionColumn = 1;

bool IsDataTypeCell(const Ref<ITreeCell>& cell) {
  return cell && CString::Equals(cell->get_Column()->get_PropertyName(), CString(u"DataType"));
}

// The unit's copy for a row edit; the copy carries the pick list too.
CObject EditCopyOfUnit(const CObject& item) {
  Ref<ICloneable> original = item.IsNull() ? nullptr : Query<ICloneable>(item.ToInterface());
  if (!original) return item;
  const CObject copy = original->Clone();
  Ref<IExtendedUnitOfMeasure> from = Query<IExtendedUnitOfMeasure>(item.ToInterface());
  Ref<IExtendedUnitOfMeasure> to = Query<IExtendedUnitOfMeasure>(copy.ToInterface());
  if (from && to) to->set_PickList(from->get_PickList());
  return copy;
}

}  // namespace

TfrmUnitOfMeasureEditor::TfrmUnitOfMeasureEditor(QWidget* owner) : TAppForm(owner) {
  setObjectName(QStringLiteral("frmUnitOfMeasureEditor"));
  AnnounceActivation();
  setWindowTitle(QStringLiteral("Unit of measure"));
  setFont(NamedFont(QStringLiteral("Segoe UI"), 8));
  resize(640, 380);
  UseApplicationBackground();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(3, 3, 3, 3);
  const DialogHeader header =
      NewDialogHeader(this, "HeaderImage1", {"Label1", "Add, edit or remove 'unit of measure' items", SegoeFontPoints(11)},
                      {"Label2", "Use 'unit of measure' items when defining properties in your resource classes",
                       SegoeFontPoints(8)});
  HeaderImage1 = header.Image;
  layout->addWidget(HeaderImage1);

  acAddNew = NewEditorAction(this, "acAddNew", "Add new resource class", EditorImage::Add);
  acDelete = NewEditorAction(this, "acDelete", "Delete resource class", EditorImage::Delete);
  acDelete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  ToolBar1 = NewEditorToolBar(this, "ToolBar1", {acAddNew, acDelete});
  layout->addWidget(ToolBar1);

  auto* body = new QHBoxLayout();
  UnitOfMeasureItems = NewEditorGrid(this, "UnitOfMeasureItems", true);
  UnitOfMeasureItems->set_AllowUserToDeleteRows(true);
  internal::AddColumn(UnitOfMeasureItems, u"ID", u"ID")->set_ReadOnly(true);
  internal::AddColumn(UnitOfMeasureItems, u"Description", u"Description");
  internal::AddColumn(UnitOfMeasureItems, u"Data type", u"DataType");
  using Self = TfrmUnitOfMeasureEditor;
  UnitOfMeasureItems->set_AddingNew(AddingNewEventHandler::Of<&Self::UnitOfMeasureItemsAddingNew>(this));
  UnitOfMeasureItems->set_CellChanging(CellChangingEvent::Of<&Self::UnitOfMeasureItemsCellChanging>(this));
  UnitOfMeasureItems->set_CellChanged(CellChangedEvent::Of<&Self::UnitOfMeasureItemsCellChanged>(this));
  UnitOfMeasureItems->set_EditStart(StartEditEvent::Of<&Self::UnitOfMeasureItemsEditStart>(this));
  UnitOfMeasureItems->set_CellParsing(CellParsingEvent::Of<&Self::UnitOfMeasureItemsCellParsing>(this));
  UnitOfMeasureItems->set_CellFormatting(CellFormattingEvent::Of<&Self::UnitOfMeasureItemsCellFormatting>(this));
  UnitOfMeasureItems->set_EditRowStart(RowEditEvent::Of<&Self::UnitOfMeasureItemsEditRowStart>(this));
  UnitOfMeasureItems->set_EditRowEnd(RowEditEvent::Of<&Self::UnitOfMeasureItemsEditRowEnd>(this));
  body->addWidget(UnitOfMeasureItems, 3);

  auto* pickList = new QVBoxLayout();
  auto* label = new QLabel(QStringLiteral("Pick list"), this);
  label->setObjectName(QStringLiteral("Label3"));
  pickList->addWidget(label);
  mmPickList = new QPlainTextEdit(this);
  mmPickList->setObjectName(QStringLiteral("mmPickList"));
  mmPickList->setLineWrapMode(QPlainTextEdit::NoWrap);
  pickList->addWidget(mmPickList, 1);
  body->addLayout(pickList, 2);
  layout->addLayout(body, 1);

  btnOK = internal::AddDialogButtonRow(this, layout, internal::CancelButton::None).OK;

  connect(acAddNew, &QAction::triggered, this, [this] { GuardQtEntry([this] { acAddNewExecute(); }); });
  connect(acDelete, &QAction::triggered, this, [this] { GuardQtEntry([this] { acDeleteExecute(); }); });
  connect(mmPickList, &QPlainTextEdit::textChanged, this, [this] {
    if (!MemoFilling_) MemoModified_ = true;
  });
  LoadHeaderImages(this);
  ShowPickList(-1);
  acDeleteUpdate();
}

TfrmUnitOfMeasureEditor::~TfrmUnitOfMeasureEditor() = default;

Ref<IUnitOfMeasureList> TfrmUnitOfMeasureEditor::get_UnitOfMeasureList() {
  return Query<IUnitOfMeasureList>(UnitOfMeasureItems->get_DataList());
}

void TfrmUnitOfMeasureEditor::set_UnitOfMeasureList(const Ref<IUnitOfMeasureList>& value) {
  UnitOfMeasureItems->set_DataList(value);
  UnitOfMeasureItems->Initialize();
  ShowPickList(UnitOfMeasureItems->get_Current());
  acDeleteUpdate();
}

void TfrmUnitOfMeasureEditor::acAddNewExecute() {
  if (!StorePickList(true)) return;
  UnitOfMeasureItems->setFocus();
  if (UnitOfMeasureItems->IsNew() || UnitOfMeasureItems->IsEdit()) UnitOfMeasureItems->EndEdit();
  if (!UnitOfMeasureItems->InsertRow(InsertPosition{2})) return;
  UnitOfMeasureItems->SelectCell(UnitOfMeasureItems->get_Current(), DescriptionColumn, false);
  UnitOfMeasureItems->EditActiveCell();
  ShowPickList(UnitOfMeasureItems->get_Current());
  acDeleteUpdate();
}

void TfrmUnitOfMeasureEditor::acDeleteExecute() {
  if (UnitOfMeasureItems->get_Current() < 0) return;
  DeleteCurrentRow(UnitOfMeasureItems);
  ShowPickList(UnitOfMeasureItems->get_Current());
  acDeleteUpdate();
}

void TfrmUnitOfMeasureEditor::acDeleteUpdate() { acDelete->setEnabled(UnitOfMeasureItems->get_Current() >= 0); }

void TfrmUnitOfMeasureEditor::UnitOfMeasureItemsAddingNew(TObject*, AddingNewEventArgs* e) {
  e->SetNewObject(CObject(Factory::Instance()->CreateUnitOfMeasure(CObject())));
}

void TfrmUnitOfMeasureEditor::UnitOfMeasureItemsCellChanging(TObject*, CellChangingEventArgs* e) {
  const Ref<ITreeCell>& old = e->get_OldCell();
  const Ref<ITreeCell>& now = e->get_NewCell();
  if (old && (!now || now->get_Row() != old->get_Row()) && !StorePickList(true)) e->SetCancel(true);
}

void TfrmUnitOfMeasureEditor::UnitOfMeasureItemsCellChanged(TObject*, CellChangedEventArgs* e) {
  const Ref<ITreeCell>& old = e->get_OldCell();
  const Ref<ITreeCell>& now = e->get_NewCell();
  if (!now || !old || now->get_Row() != old->get_Row()) ShowPickList(now ? UnitOfMeasureItems->get_Current() : -1);
  acDeleteUpdate();
}

void TfrmUnitOfMeasureEditor::UnitOfMeasureItemsEditStart(ITreeControl*, StartEditEventArgs* e) {
  if (!IsDataTypeCell(e->get_Cell())) return;
  auto names = MakeRef<CArrayList>();
  for (const char16_t* name : DataTypeNames) names->Add(CObject(CString(name)));
  names->Sort();
  e->PickList = names;
}

void TfrmUnitOfMeasureEditor::UnitOfMeasureItemsCellParsing(ITreeControl*, CellParsingEventArgs* e) {
  // The pick list and the planner give a type's name; only the offered names are types.
  if (!IsDataTypeCell(e->get_Cell()) || e->get_Value().GetKind() != System_String) return;
  const CString name = e->get_Value().ToCString();
  for (const char16_t* offered : DataTypeNames) {
    if (!CString::Equals(name, CString(offered))) continue;
    const Type type = Type::GetTypeByName(name, false);
    // The unit's pick list holds values of its type.
    CString refused;
    if (internal::RefusedChoice(ShownPickList(), type.GetInternalType(), refused)) {
      e->set_DataIsValid(false);
      ShowRefusal(internal::ValueRefusal(refused, type.GetInternalType()));
      return;
    }
    e->set_Value(CObject(type));
    return;
  }
  e->set_DataIsValid(false);
  ShowRefusal(TypedText::Refusal(name, CString(u"a data type")));
}

void TfrmUnitOfMeasureEditor::UnitOfMeasureItemsCellFormatting(ITreeControl*, CellFormattingEventArgs* e) {
  if (FormatIdCell(*e)) return;
  if (!IsDataTypeCell(e->get_Cell()) || e->get_Value().GetKind() != System_Type) return;
  e->set_Value(CObject(e->get_Value().ToType().Name()));
  e->set_FormattingApplied(true);
}

void TfrmUnitOfMeasureEditor::UnitOfMeasureItemsEditRowStart(ITreeControl*, RowEditEventArgs* e) {
  if (!e->get_IsEdit()) return;
  e->DataItem = EditCopyOfUnit(e->DataItem);
}

void TfrmUnitOfMeasureEditor::UnitOfMeasureItemsEditRowEnd(ITreeControl*, RowEditEventArgs* e) {
  if (!e->get_IsNew()) return;
  if (Ref<IUnitOfMeasure> unit = Query<IUnitOfMeasure>(e->DataItem.ToInterface()))
    unit->set_ID(CObject(TdmMaster::NextObjectID()));
}

Ref<IExtendedUnitOfMeasure> TfrmUnitOfMeasureEditor::CurrentUnit() {
  if (UnitOfMeasureItems->get_Current() < 0) return nullptr;
  const CObject item = UnitOfMeasureItems->get_DataItem();
  return item.IsNull() ? nullptr : Query<IExtendedUnitOfMeasure>(item.ToInterface());
}

CString TfrmUnitOfMeasureEditor::ShownPickList() {
  if (MemoModified_) return MemoToPickList(mmPickList->toPlainText());
  const Ref<IExtendedUnitOfMeasure> unit = CurrentUnit();
  return unit ? unit->get_PickList() : CString();
}

bool TfrmUnitOfMeasureEditor::StorePickList(bool tellRefusal) {
  if (!MemoModified_) return true;
  const CString pickList = MemoToPickList(mmPickList->toPlainText());
  const TTypes kind = internal::KindOfUnit(CurrentUnit());
  CString refused;
  if (internal::RefusedChoice(pickList, kind, refused)) {
    if (tellRefusal) {
      ShowRefusal(internal::ValueRefusal(refused, kind));
      mmPickList->setFocus();
    }
    return false;
  }
  MemoModified_ = false;
  // Written into the row's copy, so that committing the row reports the unit as changed.
  if (!UnitOfMeasureItems->IsNew() && !UnitOfMeasureItems->IsEdit() && !UnitOfMeasureItems->BeginEdit()) return true;
  if (Ref<IExtendedUnitOfMeasure> unit = CurrentUnit()) unit->set_PickList(pickList);
  return true;
}

void TfrmUnitOfMeasureEditor::ShowPickList(int32_t index) {
  const Ref<IExtendedUnitOfMeasure> unit = index >= 0 ? CurrentUnit() : nullptr;
  const CObject id = unit ? unit->get_ID() : CObject();
  // The grid made again (after a commit) shows the same unit: what is typed for it stays.
  if (MemoModified_ && !id.IsNull() && id == MemoUnitID_) return;
  MemoUnitID_ = id;
  const CString text = unit ? unit->get_PickList() : CString();
  MemoFilling_ = true;
  mmPickList->setPlainText(PickListToMemo(text));
  MemoFilling_ = false;
  MemoModified_ = false;
}

bool TfrmUnitOfMeasureEditor::FormCloseQuery(int result) {
  // OK keeps the dialog open on a pick list the unit refuses; Escape leaves the unit's own.
  if (!StorePickList(result == QDialog::Accepted)) {
    if (result == QDialog::Accepted) return false;
    MemoModified_ = false;
  }
  UnitOfMeasureItems->EndEdit();
  return true;
}

void TfrmUnitOfMeasureEditor::PostOpenEdits() {
  // A pick list the unit refuses stays in the memo, to be mended.
  StorePickList(false);
  UnitOfMeasureItems->EndEdit();
}

void TfrmUnitOfMeasureEditor::done(int result) {
  bool close = true;
  GuardQtEntry([&] { close = FormCloseQuery(result); });
  if (close) TAppForm::done(result);
}

void InstallUnitOfMeasureEditor() {
  SetUnitOfMeasureEditorOpener([](QWidget* owner, const Ref<IUnitOfMeasureList>& units) {
    TfrmUnitOfMeasureEditor editor(owner);
    editor.set_UnitOfMeasureList(units);
    RunModal(editor);
  });
}

}  // namespace zelqo
