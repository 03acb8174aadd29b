// TfrmTaskResourceRequirementEditor: the "Resource requirements" tool window that adds and
// removes the resource and class requirements of the current task of the active project
// window, edits their duration and units, picks the implementing resource of a class
// requirement and edits the property conditions a resource of the class has to meet. It
// stays on top, follows the active project window through the main window's broadcast
// (while shown) and changes the project model directly; the project's module records the
// changes for its next save.
//
//   auto* editor = new TfrmTaskResourceRequirementEditor(properties);   // one per dialog
//   editor->set_DataModule(module);
//   editor->show();
//
// GUI thread only.
#pragma once

#include <QPoint>
#include <QRect>

#include "app/modules/TGanttDataModule.h"
#include "app/windows/TAppForm.h"
#include "framework/collections/CArrayList.h"
#include "grid/TreeEventArgs.h"

class QAction;
class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QSplitter;
class QToolButton;

namespace zelqo {

class ITreeControl;
class TDropDownComboBox;
class TListDataset;
class TTreeControl;

class TfrmTaskResourceRequirementEditor : public TAppForm {
 public:
  // One row of the condition grid (its own class, apart from the resource editor's).
  class TPropertyValueEditorItem;

  explicit TfrmTaskResourceRequirementEditor(QWidget* owner = nullptr);
  ~TfrmTaskResourceRequirementEditor() override;

  // Where the editor goes: right of the main window, 50 pixels below its top; pulled left to
  // end at the monitor's right edge when it would pass it.
  static QPoint Placement(const QRect& mainWindow, int editorWidth, int monitorWidth);

  const Ref<TGanttDataModule>& get_DataModule() const noexcept { return DataModule_; }
  // Binds the requirement grid to the module's task view (unbinds it with null).
  void set_DataModule(const Ref<TGanttDataModule>& value);
  // The list the requirement grid shows; null while it shows none.
  Ref<IResourceRequirementList> get_ResourceRequirementList();
  // The task of the current row of the project's view; null without one.
  Ref<ITask> CurrentTask();
  // The requirement of the grid's current row; null without one.
  Ref<IS95ResourceRequirementByClass> CurrentRequirement();

  // The resources or classes the current task does not require yet.
  void RefreshAvailableList();
  void acAddExecute();
  void acDeleteExecute();
  void UpdateActions();

  void ResourceSelectionTreeCellFormatting(ITreeControl* sender, CellFormattingEventArgs* e);
  // The tree's current row, also the one it takes when it first shows its list, enables ">>".
  void ResourceSelectionTreeCellChanged(TObject* sender, CellChangedEventArgs* e);
  void ResourceRequirementGridCellFormatting(ITreeControl* sender, CellFormattingEventArgs* e);
  void ResourceRequirementGridCellParsing(ITreeControl* sender, CellParsingEventArgs* e);
  void ResourceRequirementGridRowEditStart(ITreeControl* sender, RowEditEventArgs* e);
  void ResourceRequirementGridDataSourceChanged(TObject* sender, EventArgs* e);
  void ResourceRequirementGridCellChanged(TObject* sender, CellChangedEventArgs* e);
  void RequirementPropertiesCellParsing(ITreeControl* sender, CellParsingEventArgs* e);
  void RequirementPropertiesEditStart(ITreeControl* sender, StartEditEventArgs* e);

  void cbImplementingResourceDropDown();
  void cbImplementingResourceChange(int index);
  void cbImplementingResourceExit();

  // The condition items of the current class requirement (empty for none).
  const Ref<CArrayList>& ConditionItems() const noexcept { return ConditionItems_; }
  bool IsHiding() const noexcept { return IsHiding_; }

  QWidget* pnlAvailableResources = nullptr;
  QRadioButton* SelectResources = nullptr;
  QRadioButton* SelectClasses = nullptr;
  TTreeControl* ResourceSelectionTree = nullptr;
  QToolButton* btnAdd = nullptr;
  QToolButton* btnDelete = nullptr;
  QAction* acAdd = nullptr;
  QAction* acDelete = nullptr;
  QWidget* pnlResourceRequirements = nullptr;
  TTreeControl* ResourceRequirementGrid = nullptr;
  TDropDownComboBox* cbImplementingResource = nullptr;
  QSplitter* Splitter1 = nullptr;
  TTreeControl* RequirementProperties = nullptr;

  // The load panel: made hidden and never shown.
  QWidget* Panel5 = nullptr;
  QLineEdit* edLoadOffset = nullptr;
  QGroupBox* rgScheduleAcrossShifts = nullptr;
  QGroupBox* rgLoading = nullptr;
  TListDataset* ResourceRequirementPropertiesDataset = nullptr;

 protected:
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  void CreateAvailableList();
  void CreateRequirementGrid(QWidget* parent);
  void CreateConditionGrid(QWidget* parent);
  void CreateLoadPanel();
  void ActiveWindowChanged(QWidget* window);
  // Builds the condition items of a class requirement.
  void ShowConditions(const Ref<IS95ResourceRequirementByClass>& requirement);
  void ItemPropertyChanged(TObject* sender, PropertyChangedEventArgs* e);
  void ResetImplementingResource();
  // The load panel's wiring over the list dataset.
  void ShowLoadOffset();
  void StoreLoadOffset();

  std::unique_ptr<platform::TComponent> Components_;
  Ref<TGanttDataModule> DataModule_;
  Ref<CArrayList> AvailableItems_;
  Ref<CArrayList> ConditionItems_;
  Ref<IS95ResourceRequirementByClass> ConditionsShownFor_;
  Ref<IResourceList> CapableResources_;
  int32_t UpdateCount_ = 0;
  bool IsHiding_ = false;
};

}  // namespace zelqo
