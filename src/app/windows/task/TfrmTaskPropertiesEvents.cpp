// TfrmTaskProperties: the module binding, the current task, the enabling and labels, the
// lists filled on demand, "clear", the date buttons, the priority spinner and the editors.
#include <QLabel>

#include "app/modules/DateTimeSelector.h"
#include "app/modules/DisplayNames.h"
#include "app/modules/TdmMaster.h"
#include "app/widgets/TDBComboBox.h"
#include "app/widgets/TDBEdit.h"
#include "app/widgets/TDBText.h"
#include "app/windows/WindowFocus.h"
#include "app/windows/project/TfrmTaskPredecessorEditor.h"
#include "app/windows/task/TfrmTaskProperties.h"
#include "app/windows/task/TfrmTaskResourceRequirementEditor.h"
#include "data/dataset/TDataSource.h"
#include "data/dataset/TField.h"
#include "data/TDataModelView.h"
#include "forms/services/Refusal.h"
#include "grid/TTreeControl.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {

namespace {

// The spinner's step and its range.
constexpr int32_t PriorityIncrement = 10;
constexpr int32_t PriorityMax = 1000;

bool Editing(TDataSet* dataSet) { return dataSet->State() == dsEdit || dataSet->State() == dsInsert; }

}  // namespace

void TfrmTaskProperties::set_DataModule(const Ref<TGanttDataModule>& value) {
  const EventHandlerProc projectChanged = EventHandlerProc::Of<&TfrmTaskProperties::ProjectChanged>(this);
  if (FDataModule) FDataModule->ProjectChanged()->Remove(projectChanged);
  FDataModule = value;
  if (FDataModule) FDataModule->ProjectChanged()->Add(projectChanged);
  TTreeControl* grids[] = {ResourceRequirements, TaskPredecessors, ScheduledIntervals};
  if (value) {
    FillListsOfModule();
    dsTasks->SetDataSet(value->DataModelViewDataset);
    Ref<IDataModelView> view = value->ProjectDataModel->DataModelView();
    const char16_t* lists[] = {u"ResourceRequirements", u"Predecessors", u"ScheduledIntervals"};
    for (int i = 0; i < 3; ++i) {
      grids[i]->set_DataModelView(view);
      grids[i]->set_DataPropertyName(CString(lists[i]));
    }
  } else {
    dsTasks->SetDataSet(nullptr);
    for (TTreeControl* grid : grids) grid->set_DataModelView(nullptr);
  }
  if (ResourceRequirementsEditor_) ResourceRequirementsEditor_->set_DataModule(value);
  UpdateActions();
}

void TfrmTaskProperties::ProjectChanged(TObject*, EventArgs*) { DBText1->ShowField(); }

void TfrmTaskProperties::FillListsOfModule() {
  // A module assigned again starts the lists anew rather than repeating them.
  cbTaskTypes->ClearItems();
  if (Ref<CSortedList> names = TaskTypeNames())
    for (int32_t i = 0; i < names->Count(); ++i) cbTaskTypes->AddItem(names->GetByIndex(i).ToString());
  cbTaskStatus->ClearItems();
  if (Ref<CSortedList> names = StatusNames()) {
    const bool scheduling = FDataModule->Project()->get_Status() == StatusCode(StatusCode::Scheduling);
    const int32_t shown[] = {StatusCode::Released, StatusCode::Started, StatusCode::Completed, StatusCode::Paused,
                             StatusCode::Aborted};
    if (scheduling) {
      cbTaskStatus->AddItem(names->get_Item(StatusCode(StatusCode::Scheduling).Box()).ToString());
    } else {
      for (int32_t code : shown) cbTaskStatus->AddItem(names->get_Item(StatusCode(code).Box()).ToString());
    }
  }
  cbTaskTypes->ShowField();
  cbTaskStatus->ShowField();
}

Ref<ITask> TfrmTaskProperties::get_Task() {
  if (!FDataModule) return nullptr;
  Ref<IDataModelView> view = FDataModule->ProjectDataModel->DataModelView();
  Ref<IDataModelCurrencyManager> currency = view->get_CurrencyManager();
  const int32_t position = currency ? currency->get_Current() : -1;
  if (position < 0 || position >= view->get_Rows()->Count()) return nullptr;
  return Query<ITask>(view->get_Rows()->get_RowView(position)->get_Row()->get_Data().ToInterface());
}

void TfrmTaskProperties::UpdateUserInterface() {
  const bool professional = FDataModule && FDataModule->IsProfessionalVersion();
  Ref<ITreeColumnList> columns = ResourceRequirements->get_Columns();
  for (int32_t i = 0; i < columns->Count(); ++i) {
    Ref<ITreeColumn> column = columns->get_Item_column(i);
    if (column->get_PropertyName() == CString(u"Duration")) column->set_Visible(professional);
  }
  ScheduledIntervals->get_Columns()->get_Item_column(2)->set_Visible(professional);
}

void TfrmTaskProperties::ApplyChanges() {
  TDataSet* dataSet = dsTasks->DataSet();
  if (dataSet != nullptr && Editing(dataSet)) dataSet->Post();
}

void TfrmTaskProperties::UpdateActions() {
  Ref<ITask> task = get_Task();
  cbTaskStatus->setEnabled(task && FDataModule->Project()->get_Status() == StatusCode(StatusCode::Released));
}

void TfrmTaskProperties::dsTasksDataChange() {
  Ref<ITask> task = get_Task();
  if (!task) return;
  struct Texts {
    const char* Start;
    const char* Stop;
    const char* Duration;
  };
  const Texts estimated{"Estimated start", "Estimated stop", "Estimated duration"};
  const Texts running{"Actual start", "Estimated stop", "Estimated duration"};
  const Texts done{"Actual start", "Actual stop", "Actual duration"};
  const Texts* texts = nullptr;
  switch (task->get_ScheduleStatus().ToInteger()) {
    case StatusCode::Scheduling: pnlActualDates->setEnabled(false); return;
    case StatusCode::Released: texts = &estimated; break;
    case StatusCode::Started:
    case StatusCode::Paused: texts = &running; break;
    case StatusCode::Completed:
    case StatusCode::Aborted: texts = &done; break;
    default: return;
  }
  pnlActualDates->setEnabled(true);
  lblActualStart->setText(QString::fromUtf8(texts->Start));
  lblActualStop->setText(QString::fromUtf8(texts->Stop));
  lblActualDuration->setText(QString::fromUtf8(texts->Duration));
}

bool TfrmTaskProperties::UpDown1Changing(bool up) {
  TDataSet* dataSet = dsTasks->DataSet();
  TField* priority = edPriority->Field();
  if (dataSet == nullptr || !dataSet->Active() || priority == nullptr || dataSet->Eof()) return false;
  // The spinner's position is a 16-bit signed value: a step past its range wraps.
  const auto value =
      static_cast<int16_t>(priority->AsInteger() + (up ? PriorityIncrement : -PriorityIncrement));
  if (value < 0 || value > PriorityMax) return false;
  if (!Editing(dataSet)) dataSet->Edit();
  priority->SetAsInteger(value);
  return true;
}

void TfrmTaskProperties::btnClearConstraintClick() {
  TDataSet* dataSet = dsTasks->DataSet();
  if (dataSet == nullptr || !dataSet->Active()) return;
  const bool editing = Editing(dataSet);
  if (!editing) dataSet->Edit();
  dataSet->FieldByName(u"Constraint")->SetAsInteger(Constraint_ASAP);
  dataSet->FieldByName(u"ConstraintDate")->Clear();
  if (!editing) dataSet->Post();
}

void TfrmTaskProperties::cbOwnerDropDown() {
  cbOwner->ClearItems();
  Ref<TdmMaster> master = dmMaster();
  if (!master || !master->vdResources->Active()) return;
  TDataSet* resources = master->vdResources;
  for (resources->First(); !resources->Eof(); resources->Next())
    cbOwner->AddItem(resources->FieldByName(u"Description")->AsString());
}

void TfrmTaskProperties::cbTaskConstraintDropDown() {
  if (cbTaskConstraint->count() > 0) return;
  Ref<CHashtable> names = ConstraintNames();
  if (!names) return;
  for (Ref<IEnumerator> v = names->Values()->GetEnumerator(); v->MoveNext();)
    cbTaskConstraint->AddItem(v->Current().ToString());
}

void TfrmTaskProperties::EditDate(const char16_t* fieldName) {
  TDataSet* dataSet = dsTasks->DataSet();
  if (dataSet == nullptr) return;
  RunRefusable([&] { EditDateField(*dataSet->FieldByName(CString(fieldName))); });
}

void TfrmTaskProperties::acEditResourcesExecute() {
  if (!ResourceRequirementsEditor_) ResourceRequirementsEditor_ = new TfrmTaskResourceRequirementEditor(this);
  ResourceRequirementsEditor_->set_DataModule(FDataModule);
  ShowToolWindow(*ResourceRequirementsEditor_, *ResourceRequirementsEditor_->ResourceRequirementGrid);
}

void TfrmTaskProperties::acEditPredecessorsExecute() {
  TfrmTaskPredecessorEditor* editor = TaskPredecessorEditor();
  editor->set_DataModule(FDataModule);
  ShowToolWindow(*editor, *editor->TaskPredecessors);
}

TfrmTaskResourceRequirementEditor* TfrmTaskProperties::ResourceRequirementsEditor() const {
  return ResourceRequirementsEditor_.data();
}

}  // namespace zelqo
