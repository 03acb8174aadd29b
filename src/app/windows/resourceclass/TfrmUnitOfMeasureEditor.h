// TfrmUnitOfMeasureEditor: the modal dialog over the application's own list of units of
// measure: ID, description, data type and a pick list of allowed values per unit. Every
// committed row changes the list at once; the master data module sends each change.
//
//   TfrmUnitOfMeasureEditor editor(owner);
//   editor.set_UnitOfMeasureList(dmMaster()->Application()->get_UnitOfMeasures());
//   RunModal(editor);
//
// InstallUnitOfMeasureEditor() plugs the dialog into the desktop's "Unit of measure" action.
// GUI thread only.
#pragma once

#include "app/windows/TAppForm.h"
#include "grid/TreeEventArgs.h"
#include "projectmodel/S95Interfaces.h"

class QAction;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolBar;

namespace zelqo {

class IExtendedUnitOfMeasure;
class ITreeControl;
class TTreeControl;
class AddingNewEventArgs;

class TfrmUnitOfMeasureEditor : public TAppForm {
 public:
  explicit TfrmUnitOfMeasureEditor(QWidget* owner = nullptr);
  ~TfrmUnitOfMeasureEditor() override;

  Ref<IUnitOfMeasureList> get_UnitOfMeasureList();
  void set_UnitOfMeasureList(const Ref<IUnitOfMeasureList>& value);

  void acAddNewExecute();
  void acDeleteExecute();
  void acDeleteUpdate();
  void UnitOfMeasureItemsAddingNew(TObject* sender, AddingNewEventArgs* e);
  void UnitOfMeasureItemsCellChanging(TObject* sender, CellChangingEventArgs* e);
  void UnitOfMeasureItemsCellChanged(TObject* sender, CellChangedEventArgs* e);
  void UnitOfMeasureItemsEditStart(ITreeControl* sender, StartEditEventArgs* e);
  void UnitOfMeasureItemsCellParsing(ITreeControl* sender, CellParsingEventArgs* e);
  void UnitOfMeasureItemsCellFormatting(ITreeControl* sender, CellFormattingEventArgs* e);
  void UnitOfMeasureItemsEditRowStart(ITreeControl* sender, RowEditEventArgs* e);
  void UnitOfMeasureItemsEditRowEnd(ITreeControl* sender, RowEditEventArgs* e);
  // Stores the memo's pick list; false keeps the dialog open on a choice the unit's type
  // cannot hold (told), which closing with any other result drops.
  bool FormCloseQuery(int result);
  // Commits what is typed into the grid and the memo to the unit (the row's copy in its place).
  void PostOpenEdits();

  QLabel* HeaderImage1 = nullptr;
  QToolBar* ToolBar1 = nullptr;
  QAction* acAddNew = nullptr;
  QAction* acDelete = nullptr;
  TTreeControl* UnitOfMeasureItems = nullptr;
  QPlainTextEdit* mmPickList = nullptr;
  QPushButton* btnOK = nullptr;

  void done(int result) override;

 private:
  // Writes a modified memo into the current row's unit, inside a row edit; false (nothing
  // written, the memo as typed) when a choice is no value of the unit's type, told when
  // tellRefusal.
  bool StorePickList(bool tellRefusal);
  // The current row's unit (the row's copy while it is edited); none without a row.
  Ref<IExtendedUnitOfMeasure> CurrentUnit();
  // The pick list the memo shows for the current row, typed or stored.
  CString ShownPickList();
  // The pick list of the current row's unit; empty without a row (index -1).
  void ShowPickList(int32_t index);

  bool MemoFilling_ = false;
  bool MemoModified_ = false;
  // The ID of the unit whose pick list the memo shows.
  CObject MemoUnitID_;
};

void InstallUnitOfMeasureEditor();

}  // namespace zelqo
