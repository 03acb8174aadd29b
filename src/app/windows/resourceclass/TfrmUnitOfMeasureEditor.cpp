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
  UnitOfMeasureItems->setFocus();
  StorePickList();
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
  if (old && (!now || now->get_Row() != old->get_Row())) StorePickList();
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
    e->set_Value(CObject(Type::GetTypeByName(name, false)));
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

void TfrmUnitOfMeasureEditor::StorePickList() {
  if (!MemoModified_) return;
  MemoModified_ = false;
  // Written into the row's copy, so that committing the row reports the unit as changed.
  if (!UnitOfMeasureItems->IsNew() && !UnitOfMeasureItems->IsEdit() && !UnitOfMeasureItems->BeginEdit()) return;
  const CObject item = UnitOfMeasureItems->get_DataItem();
  if (Ref<IExtendedUnitOfMeasure> unit = item.IsNull() ? nullptr : Query<IExtendedUnitOfMeasure>(item.ToInterface()))
    unit->set_PickList(MemoToPickList(mmPickList->toPlainText()));
}

void TfrmUnitOfMeasureEditor::ShowPickList(int32_t index) {
  CString text;
  if (index >= 0) {
    const CObject item = UnitOfMeasureItems->get_DataItem();
    if (Ref<IExtendedUnitOfMeasure> unit = item.IsNull() ? nullptr : Query<IExtendedUnitOfMeasure>(item.ToInterface()))
      text = unit->get_PickList();
  }
  MemoFilling_ = true;
  mmPickList->setPlainText(PickListToMemo(text));
  MemoFilling_ = false;
  MemoModified_ = false;
}

void TfrmUnitOfMeasureEditor::FormCloseQuery() { PostOpenEdits(); }

void TfrmUnitOfMeasureEditor::PostOpenEdits() {
  StorePickList();
  UnitOfMeasureItems->EndEdit();
}

void TfrmUnitOfMeasureEditor::done(int result) {
  GuardQtEntry([this] { FormCloseQuery(); });
  TAppForm::done(result);
}

void InstallUnitOfMeasureEditor() {
  SetUnitOfMeasureEditorOpener([](QWidget* owner, const Ref<IUnitOfMeasureList>& units) {
    TfrmUnitOfMeasureEditor editor(owner);
    editor.set_UnitOfMeasureList(units);
    RunModal(editor);
  });
}

}  // namespace zelqo
