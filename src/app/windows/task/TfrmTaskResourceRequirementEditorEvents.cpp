// TfrmTaskResourceRequirementEditor: the available list, adding and deleting requirements,
// the grids' events, the property conditions, the implementing resource and the load panel.
#include <algorithm>
#include <iterator>

#include <QLineEdit>
#include <QRadioButton>

#include "app/modules/TdmMaster.h"
#include "app/widgets/TDropDownComboBox.h"
#include "app/windows/internal/GridCells.h"
#include "app/windows/internal/PickListTexts.h"
#include "app/windows/internal/PropertyValueText.h"
#include "app/windows/task/RequirementConditionItem.h"
#include "app/windows/task/RequirementGridRules.h"
#include "app/windows/task/TfrmTaskResourceRequirementEditor.h"
#include "data/TDataModelView.h"
#include "data/TListDataset.h"
#include "data/dataset/TField.h"
#include "drawing/internal/QtText.h"
#include "forms/services/Refusal.h"
#include "framework/globalization/TypedText.h"
#include "grid/TTreeControl.h"
#include "projectmodel/Factory.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {

namespace {

using Item = TfrmTaskResourceRequirementEditor::TPropertyValueEditorItem;

using internal::ItemAs;
using internal::PropertyIs;

// Null while there is no master module. RefreshAvailableList and both implementing-resource
// handlers test for that before they use the application.
Ref<IS95Application> ApplicationOf() {
  Ref<TdmMaster> master = dmMaster();
  return master ? master->Application() : nullptr;
}

// The operators' texts, in the order of their values.
constexpr const char16_t* OperatorTexts[] = {u"= Equal", u"> Greater", u"< Smaller", u">= Greater or equal",
                                             u"<= Smaller or equal"};

}  // namespace

// Reads the list out of the grid's view instead of asking the task, so it is null while the grid
// is unbound even if the project has a current task.
Ref<IResourceRequirementList> TfrmTaskResourceRequirementEditor::get_ResourceRequirementList() {
  Ref<ITreeRowList> view = ResourceRequirementGrid->get_View();
  if (!view) return nullptr;
  return Query<IResourceRequirementList>(view->get_Data());
}

// Follows the currency manager of the project's view. Without a manager the position counts as -1,
// and the check against the row count also covers an empty view or a position past its end.
Ref<ITask> TfrmTaskResourceRequirementEditor::CurrentTask() {
  if (!DataModule_) return nullptr;
  Ref<IDataModelView> view = DataModule_->ProjectDataModel->DataModelView();
  Ref<IDataModelCurrencyManager> currency = view->get_CurrencyManager();
  const int32_t position = currency ? currency->get_Current() : -1;
  if (position < 0 || position >= view->get_Rows()->Count()) return nullptr;
  return Query<ITask>(view->get_Rows()->get_RowView(position)->get_Row()->get_Data().ToInterface());
}

// Uses the grid's current row number directly as the index in the requirement list, so it relies
// on the grid's rows standing in the list's order.
Ref<IS95ResourceRequirementByClass> TfrmTaskResourceRequirementEditor::CurrentRequirement() {
  Ref<IResourceRequirementList> list = get_ResourceRequirementList();
  const int32_t index = ResourceRequirementGrid->get_Current();
  if (!list || index < 0 || index >= list->Count()) return nullptr;
  return Query<IS95ResourceRequirementByClass>(list->get_Item_requirement(index));
}

// --- the available list ---

void TfrmTaskResourceRequirementEditor::RefreshAvailableList() {
  // Taken before set_DataList replaces the rows, because the old row number is needed below to put
  // the selection back.
  const int32_t current = ResourceSelectionTree->get_Current();
  auto items = MakeRef<CArrayList>();
  Ref<IS95Application> application = ApplicationOf();
  Ref<IResourceRequirementList> requirements = get_ResourceRequirementList();
  // Runs a matcher over the requirements. The matcher may be handed null, when a requirement is
  // not of the queried interface, so it has to test its argument. Without a list nothing counts as
  // required and the full choice is offered.
  auto required = [&](auto matches) {
    if (!requirements) return false;
    for (int32_t i = 0; i < requirements->Count(); ++i)
      if (matches(Query<IS95ResourceRequirementByClass>(requirements->get_Item_requirement(i)))) return true;
    return false;
  };
  if (application && SelectResources->isChecked()) {
    Ref<IResourceList> resources = application->get_Resources();
    for (int32_t i = 0; i < resources->Count(); ++i) {
      Ref<IResource> resource = resources->get_Item_resource(i);
      // This also matches a class requirement that already has an implementing resource: with
      // "Ann" set on a "Welder" requirement, "Ann" is left out of the resources.
      if (!required([&](const Ref<IS95ResourceRequirementByClass>& r) {
            return r && r->get_Resource() && r->get_Resource()->Equals(CObject(resource));
          }))
        items->Add(CObject(resource));
    }
  } else if (application) {
    Ref<IS95ResourceClassList> classes = application->get_ResourceClasses();
    for (int32_t i = 0; i < classes->Count(); ++i) {
      Ref<IS95ResourceClass> resourceClass = classes->get_Item_class(i);
      // Compares the class alone, whatever resource implements it, so one "Welder" requirement
      // takes "Welder" off the list.
      if (!required([&](const Ref<IS95ResourceRequirementByClass>& r) {
            return r && r->get_ResourceClass() && r->get_ResourceClass()->Equals(CObject(resourceClass));
          }))
        items->Add(CObject(resourceClass));
    }
  }
  AvailableItems_ = items;
  ResourceSelectionTree->set_DataList(items);
  // Keeps the old row number, cut to the new last row: with row 2 current and two entries left,
  // min(1, 2) makes row 1 current. A tree that had no current row is left as it is.
  if (current >= 0 && items->Count() > 0) ResourceSelectionTree->set_Current(std::min(items->Count() - 1, current));
  // The new list may be empty or have no current row, so the buttons are set again here and do not
  // depend on a cell change being reported.
  UpdateActions();
}

void TfrmTaskResourceRequirementEditor::UpdateActions() {
  // Both tests are needed to keep ">>" off an empty list: a row number alone does not show that
  // there is an entry behind it.
  acAdd->setEnabled(ResourceSelectionTree->get_Current() >= 0 && !ResourceSelectionTree->get_DataItem().IsNull());
  acDelete->setEnabled(ResourceRequirementGrid->get_Current() >= 0);
}

void TfrmTaskResourceRequirementEditor::ResourceSelectionTreeCellFormatting(ITreeControl*, CellFormattingEventArgs* e) {
  const CObject item = e->get_DataItem();
  if (Ref<IResource> resource = ItemAs<IResource>(item)) {
    e->set_Value(CObject(resource->get_Description()));
  } else if (Ref<IS95ResourceClass> resourceClass = ItemAs<IS95ResourceClass>(item)) {
    e->set_Value(CObject(resourceClass->get_Description()));
  } else {
    return;
  }
  // Reached by the two branches that set a value; an item of another kind returns earlier and
  // keeps the tree's own formatting.
  e->set_FormattingApplied(true);
}

void TfrmTaskResourceRequirementEditor::ResourceSelectionTreeCellChanged(TObject*, CellChangedEventArgs*) {
  UpdateActions();
}

// Turns the selected entry into a requirement of the current task. It returns without a change if
// no entry is selected, there is no current task or no list can be had.
void TfrmTaskResourceRequirementEditor::acAddExecute() {
  const CObject selected = ResourceSelectionTree->get_DataItem();
  Ref<IResourceRequirementList> list = get_ResourceRequirementList();
  Ref<ITask> task = CurrentTask();
  if (selected.IsNull() || !task) return;
  // The grid may show no list yet; then the requirement goes into the task's own list.
  if (!list) list = task->get_ResourceRequirements();
  if (!list) return;
  // The task's duration serves for the first requirement. Later ones take that of requirement 0:
  // if the first was made with 8 hours and the task has since grown to 10, the next still gets 8.
  CTimeSpan duration = task->get_Duration();
  if (list->Count() > 0)
    if (Ref<IS95ResourceRequirement> first = Query<IS95ResourceRequirement>(list->get_Item_requirement(0)))
      duration = first->get_Duration();
  // The entry is either a class or a resource, so one of the two ItemAs results is null. That
  // decides whether a class or a resource requirement is made.
  Ref<IS95ResourceRequirement> requirement = Factory::Instance()->CreateS95ResourceRequirement(
      CObject(TdmMaster::NextObjectID()), CObject(task), ItemAs<IS95ResourceClass>(selected),
      ItemAs<IS95Resource>(selected));
  // Set before the requirement enters the list, so that whoever hears of the addition sees the
  // final duration.
  requirement->set_Duration(duration);
  {
    // A background reader (the resource-load run) sees the project before or after the change.
    MasterDataWriteScope change;
    list->Add(CObject(requirement));
  }
  // Runs after the write scope has closed, so the scope covers the model change and not the
  // redrawing of the lists. The refresh takes the entry just added off the available list.
  RefreshAvailableList();
}

void TfrmTaskResourceRequirementEditor::acDeleteExecute() {
  // When the grid deletes nothing, the available list is still right and keeps its rows.
  if (!ResourceRequirementGrid->DeleteRow()) return;
  RefreshAvailableList();
}

// --- the requirement grid ---

void TfrmTaskResourceRequirementEditor::ResourceRequirementGridCellFormatting(ITreeControl*, CellFormattingEventArgs* e) {
  // The module is passed as a bare pointer and is null while the editor is unbound.
  requirementgrid::FormatCell(DataModule_.get(), e);
}

void TfrmTaskResourceRequirementEditor::ResourceRequirementGridCellParsing(ITreeControl*, CellParsingEventArgs* e) {
  requirementgrid::ParseCell(DataModule_.get(), e);
}

void TfrmTaskResourceRequirementEditor::ResourceRequirementGridRowEditStart(ITreeControl*, RowEditEventArgs* e) {
  requirementgrid::StartRowEdit(e);
}

// Dropping the old list here is what makes ResourceRequirementGridCellChanged load the new one: it
// fills the dataset when it finds it without a list.
void TfrmTaskResourceRequirementEditor::ResourceRequirementGridDataSourceChanged(TObject*, EventArgs*) {
  ResourceRequirementPropertiesDataset->Close();
  ResourceRequirementPropertiesDataset->SetDataList(nullptr);
}

// The neutral state the box returns to at the start of each cell change: disabled, with one
// placeholder entry. Clearing first keeps a former row's resources from staying in it.
void TfrmTaskResourceRequirementEditor::ResetImplementingResource() {
  cbImplementingResource->setEnabled(false);
  cbImplementingResource->clear();
  cbImplementingResource->addItem(QStringLiteral("Implementing resource"));
  cbImplementingResource->setCurrentIndex(0);
}

// Brings the rest of the window in line with the current row. The order matters: the box is reset
// first, so that the early returns leave it disabled, then the dataset gets its list, and the
// record, conditions and resource follow.
void TfrmTaskResourceRequirementEditor::ResourceRequirementGridCellChanged(TObject*, CellChangedEventArgs* e) {
  ResetImplementingResource();
  TListDataset* dataSet = ResourceRequirementPropertiesDataset;
  if (!dataSet->DataList()) {
    Ref<IResourceRequirementList> list = get_ResourceRequirementList();
    if (!list) {
      dataSet->Close();
      dataSet->SetDataList(nullptr);
      ShowConditions(nullptr);
      return;
    }
    dataSet->SetDataList(list);
    // An empty list is attached but not opened, hence the Active() test before the record is moved
    // below.
    if (list->Count() > 0) dataSet->Open();
  }
  RefreshAvailableList();
  // Without a new cell the grid has no current row to follow, so the conditions are emptied as if
  // no requirement were there.
  Ref<IS95ResourceRequirementByClass> requirement = e->get_NewCell() ? CurrentRequirement() : nullptr;
  // Records count from 1 and grid rows from 0: row 0 is record 1.
  if (requirement && dataSet->Active()) dataSet->SetRecNo(ResourceRequirementGrid->get_Current() + 1);
  // A requirement of a single resource has no class, so there are no conditions to show and no
  // resource to choose; the box stays disabled from the reset.
  if (!requirement || !requirement->get_ResourceClass()) {
    ShowConditions(nullptr);
    return;
  }
  ShowConditions(requirement);
  cbImplementingResource->setEnabled(true);
  // Shows the chosen resource before the box is ever dropped down, as its one entry. Without one
  // the placeholder stays, now enabled; cbImplementingResourceDropDown replaces either with the
  // full choice.
  if (Ref<IResource> resource = requirement->get_Resource()) {
    cbImplementingResource->clear();
    cbImplementingResource->addItem(internal::ToQString(resource->ToString()));
    cbImplementingResource->setCurrentIndex(0);
  }
}

// --- the property conditions ---

void TfrmTaskResourceRequirementEditor::ShowConditions(const Ref<IS95ResourceRequirementByClass>& requirement) {
  // The same handler is taken off the old items and put on the new ones. An old item that kept it
  // would write its value into whatever requirement is current by then, since ItemPropertyChanged
  // asks the grid for it.
  const auto handler = PropertyChangedEventHandlerProc::Of<&TfrmTaskResourceRequirementEditor::ItemPropertyChanged>(this);
  for (int32_t i = 0; i < ConditionItems_->Count(); ++i)
    Query<INotifyPropertyChanged>(ConditionItems_->get_Item(i).ToInterface())->get_PropertyChanged()->Remove(handler);
  auto items = MakeRef<CArrayList>();
  if (requirement && requirement->get_ResourceClass()) {
    Ref<IS95PropertyClassList> classes = requirement->get_ResourceClass()->get_PropertyClasses();
    Ref<IS95ResourceRequirementPropertyList> conditions = requirement->get_RequirementProperties();
    // Makes one item per property class, with or without a condition, so the planner sees an empty
    // row to fill in for a condition not set yet.
    for (int32_t i = 0; classes && i < classes->Count(); ++i) {
      Ref<IS95PropertyClass> propertyClass = classes->get_Item_class(i);
      auto item = MakeRef<Item>(propertyClass);
      if (Ref<IS95ResourceRequirementProperty> condition =
              conditions ? conditions->FindByPropertyClass(propertyClass) : nullptr) {
        item->set_Value(condition->get_Value());
        item->set_PropertyOperator(condition->get_PropertyOperator());
      }
      // Attached after the value and operator are loaded. Earlier, loading them would call
      // ItemPropertyChanged and write to the requirement while it is merely being shown.
      item->get_PropertyChanged()->Add(handler);
      items->Add(CObject(Ref<IBaseInterface>(item)));
    }
  }
  // A condition typed in changes the requirement, whose row shows its conditions anew: the
  // planner's row stays current (Return on "Max thickness" jumped to "Certificate").
  const int32_t row = RequirementProperties->get_Current(), column = RequirementProperties->get_Column();
  Ref<IS95PropertyClass> stayOn;
  // Holds when the same requirement is shown again; another one starts without a row to return to.
  // ConditionItems_ must still be the old list here, so this stands before the assignments below.
  if (requirement && requirement == ConditionsShownFor_ && row >= 0 && row < ConditionItems_->Count())
    if (auto* item = dynamic_cast<Item*>(ConditionItems_->get_Item(row).ToInterface().get()))
      stayOn = item->get_PropertyClass();
  ConditionsShownFor_ = requirement;
  ConditionItems_ = items;
  RequirementProperties->set_DataList(items->Count() > 0 ? Ref<IList>(items) : nullptr);
  // Looks the row up by its property class and not by its old number, so the selection follows the
  // class if the new list has it elsewhere.
  for (int32_t i = 0; stayOn && i < items->Count(); ++i)
    if (dynamic_cast<Item*>(items->get_Item(i).ToInterface().get())->get_PropertyClass() == stayOn) {
      RequirementProperties->Initialize();
      RequirementProperties->SelectCell(i, column, true);
      break;
    }
}

// Carries one edited item over to the current requirement. A value updates the condition of its
// property class or makes one, an empty value removes it, and an empty value without a condition
// changes nothing. That is why an operator alone leaves no trace in the model.
void TfrmTaskResourceRequirementEditor::ItemPropertyChanged(TObject* sender, PropertyChangedEventArgs*) {
  auto* item = dynamic_cast<Item*>(sender);
  Ref<IS95ResourceRequirementByClass> requirement = CurrentRequirement();
  if (item == nullptr || !requirement) return;
  Ref<IS95PropertyClass> propertyClass = item->get_PropertyClass();
  Ref<IS95ResourceRequirementPropertyList> conditions = requirement->get_RequirementProperties();
  // Looking the condition up first keeps this handler from adding a second one for the same
  // property class.
  Ref<IS95ResourceRequirementProperty> condition = conditions->FindByPropertyClass(propertyClass);
  const CObject value = item->get_Value();
  MasterDataWriteScope change;
  // Null and empty text both mean "no condition": an untouched item holds null, while a cell that
  // was cleared may deliver "".
  if (!value.IsNull() && !CString::IsNullOrEmpty(value.ToString())) {
    if (condition) {
      condition->set_Value(value);
      condition->set_PropertyOperator(item->get_PropertyOperator());
      // Stored again at its place, so that the list reports the change.
      conditions->set_Item_property(conditions->IndexOf(CObject(condition)), condition);
    } else {
      condition = Factory::Instance()->CreateS95ResourceRequirementProperty(CObject(), propertyClass);
      // Value and operator are complete before Add, so the list reports one finished condition.
      condition->set_Value(value);
      condition->set_PropertyOperator(item->get_PropertyOperator());
      conditions->Add(CObject(condition));
    }
  } else if (condition) {
    conditions->Remove(CObject(condition));
  }
}

void TfrmTaskResourceRequirementEditor::RequirementPropertiesCellParsing(ITreeControl*, CellParsingEventArgs* e) {
  // A value the condition's property class cannot hold is refused.
  if (PropertyIs(e->get_Cell(), u"Value")) {
    const CObject data = e->get_Cell()->get_Row()->get_DataItem();
    auto* item = data.GetKind() == System_Interface ? dynamic_cast<Item*>(data.ToInterface().get()) : nullptr;
    // Text is what gets checked; a value of another kind, or a row that is no condition item,
    // passes unchanged.
    if (item != nullptr && e->get_Value().GetKind() == System_String &&
        !internal::TakesPropertyValue(item->get_PropertyClass(), e->get_Value().ToCString()))
      e->set_DataIsValid(false);
    return;
  }
  // An operator is one of the list's texts; the condition item takes it by its text.
  if (!PropertyIs(e->get_Cell(), u"PropertyOperator")) return;
  const CString text = e->get_Value().ToString();
  // The whole text has to match, sign included: "> Greater" is taken, "Greater" or "about" is not.
  e->set_DataIsValid(std::any_of(std::begin(OperatorTexts), std::end(OperatorTexts),
                                 [&](const char16_t* name) { return CString::Equals(CString(name), text); }));
  if (!e->get_DataIsValid()) ShowRefusal(TypedText::Refusal(text, CString(u"an operator")));
}

void TfrmTaskResourceRequirementEditor::RequirementPropertiesEditStart(ITreeControl*, StartEditEventArgs* e) {
  if (PropertyIs(e->get_Cell(), u"PropertyOperator")) {
    auto texts = MakeRef<CArrayList>();
    for (const char16_t* name : OperatorTexts) texts->Add(CObject(CString(name)));
    e->PickList = texts;
  } else if (PropertyIs(e->get_Cell(), u"Value")) {
    const CObject data = e->get_DataItem();
    auto* item = data.GetKind() == System_Interface ? dynamic_cast<Item*>(data.ToInterface().get()) : nullptr;
    const CString pickList = item != nullptr ? item->get_ValuePickList() : CString();
    // A property class without a pick list leaves the cell a plain text editor.
    if (CString::IsNullOrEmpty(pickList)) return;
    e->PickList = internal::PickListTexts(pickList);
  }
}

// --- the implementing resource ---

void TfrmTaskResourceRequirementEditor::cbImplementingResourceDropDown() {
  cbImplementingResource->clear();
  Ref<IS95ResourceRequirementByClass> requirement = CurrentRequirement();
  Ref<IS95Application> application = ApplicationOf();
  if (!requirement || !application) return;
  // Kept in a member because cbImplementingResourceChange turns the chosen index back into a
  // resource of this very list.
  CapableResources_ = application->CapableResources(requirement);
  if (!CapableResources_ || CapableResources_->Count() == 0) {
    cbImplementingResource->addItem(QStringLiteral("<no match>"));
  } else {
    cbImplementingResource->addItem(QStringLiteral("Let scheduler decide"));
    Ref<IResource> current = requirement->get_Resource();
    for (int32_t i = 0; i < CapableResources_->Count(); ++i) {
      Ref<IResource> resource = CapableResources_->get_Item_resource(i);
      cbImplementingResource->addItem(internal::ToQString(resource->ToString()));
      // Entry 0 is "Let scheduler decide", so resource i stands at i + 1: the first capable
      // resource is entry 1.
      if (current && current->Equals(CObject(resource))) cbImplementingResource->setCurrentIndex(i + 1);
    }
  }
  if (cbImplementingResource->currentIndex() < 0) cbImplementingResource->setCurrentIndex(0);
}

// Index 0 or below clears the resource and leaves the choice to the scheduler; index n takes
// resource n - 1 of the capable list.
void TfrmTaskResourceRequirementEditor::cbImplementingResourceChange(int index) {
  Ref<IS95ResourceRequirementByClass> requirement = CurrentRequirement();
  if (!requirement) return;
  if (index <= 0) {
    MasterDataWriteScope change;
    requirement->set_Resource(nullptr);
    return;
  }
  // The list goes when the box loses the focus; a later keyboard change fetches it again.
  if (!CapableResources_)
    if (Ref<IS95Application> application = ApplicationOf()) CapableResources_ = application->CapableResources(requirement);
  // With one capable resource, index 1 gives 0 and is taken, while index 2 gives 1, which is past
  // the end, and is ignored.
  if (!CapableResources_ || index - 1 >= CapableResources_->Count()) return;
  MasterDataWriteScope change;
  requirement->set_Resource(CapableResources_->get_Item_resource(index - 1));
}

// Lets go of the list so that a later change works with resources fetched for the conditions of
// that moment.
void TfrmTaskResourceRequirementEditor::cbImplementingResourceExit() { CapableResources_ = nullptr; }

// --- the load panel ---

void TfrmTaskResourceRequirementEditor::ShowLoadOffset() {
  TField* offset = ResourceRequirementPropertiesDataset->FindField(u"LoadingOffset");
  if (offset == nullptr) return;
  // The counter is above 0 exactly while the text comes from the dataset and not from the
  // keyboard.
  ++UpdateCount_;
  edLoadOffset->setText(internal::ToQString(CTimeSpan(offset->AsLargeInt()).ToString()));
  --UpdateCount_;
}

void TfrmTaskResourceRequirementEditor::StoreLoadOffset() {
  TListDataset* dataSet = ResourceRequirementPropertiesDataset;
  // Outside an edit or insert there is no pending change to store, so leaving the field untouched
  // writes nothing.
  if (!dataSet->Active() || (dataSet->State() != dsEdit && dataSet->State() != dsInsert)) return;
  // Parsed before the write scope opens and before the record is touched. The field holds ticks,
  // so "01:30:00" is stored as the ticks of 90 minutes.
  const CTimeSpan offset = CTimeSpan::Parse(internal::FromQString(edLoadOffset->text()));
  MasterDataWriteScope change;
  dataSet->FieldByName(u"LoadingOffset")->SetValue(CObject(offset.Ticks()));
  // Posting ends the edit and returns the dataset to browsing; without it the offset would stay
  // pending in the record.
  dataSet->Post();
}

}  // namespace zelqo
