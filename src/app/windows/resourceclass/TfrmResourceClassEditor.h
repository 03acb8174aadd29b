// TfrmResourceClassEditor: the modal dialog in which the user maintains the resource classes
// of the active space on a copy of the class list: each class's description and its property
// classes (description, unit of measure and pick list of allowed values). It records every
// change of the copy, nested changes of the property-class lists included, and on request
// replays them into the master list (MergeResourceClassUpdates).
//
//   TfrmResourceClassEditor editor(owner);
//   editor.set_ResourceClassList(copy);
//   if (RunModal(editor) == QDialog::Accepted && editor.get_Updates()->Count() > 0)
//     editor.MergeResourceClassUpdates(master);
//
// NewResourceClassEditor answers the master data module's editor contract over a new dialog.
// GUI thread only.
#pragma once

#include <memory>

#include "app/modules/MasterDataEditor.h"
#include "app/windows/TAppForm.h"
#include "framework/collections/CArrayList.h"
#include "grid/TreeEventArgs.h"
#include "platform/TComponent.h"
#include "projectmodel/S95Interfaces.h"

class QAction;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolBar;

namespace zelqo {

class AddingNewEventArgs;
class ITreeControl;
class NotifyCollectionChangedEventArgs;
class TDBEdit;
class TDataSource;
class TListDataset;
class TTreeControl;

class TfrmResourceClassEditor : public TAppForm {
 public:
  explicit TfrmResourceClassEditor(QWidget* owner = nullptr);
  ~TfrmResourceClassEditor() override;

  Ref<IS95ResourceClassList> get_ResourceClassList();
  void set_ResourceClassList(const Ref<IS95ResourceClassList>& value);
  // The class of the grid's current row; null without one.
  Ref<IS95ResourceClass> get_Selected();
  // The recorded changes, each a copy of the event's arguments, in recording order.
  const Ref<CArrayList>& get_Updates() const noexcept { return Updates_; }
  void MergeResourceClassUpdates(const Ref<IS95ResourceClassList>& destination);

  void acAddNewExecute();
  void acDeleteExecute();
  void acAddPropertyClassExecute();
  void acDeletePropertyClassExecute();
  void UpdateActions();
  void PageControl1Change();
  void edDescriptionExit();
  void ValuePickListChange();
  void ValuePickListExit();
  void ResourceClassesCellChanged(TObject* sender, CellChangedEventArgs* e);
  void ResourceClassesEditRowStart(ITreeControl* sender, RowEditEventArgs* e);
  void ResourceClassesEditRowEnd(ITreeControl* sender, RowEditEventArgs* e);
  void ResourceClassesCellFormatting(ITreeControl* sender, CellFormattingEventArgs* e);
  void PropertyClassesAddingNew(TObject* sender, AddingNewEventArgs* e);
  void PropertyClassesCellChanged(TObject* sender, CellChangedEventArgs* e);
  void PropertyClassesEditStart(ITreeControl* sender, StartEditEventArgs* e);
  // A unit typed by its description; a text that names none is refused with a message.
  void PropertyClassesCellParsing(ITreeControl* sender, CellParsingEventArgs* e);
  void PropertyClassesEditEnd(ITreeControl* sender, EndEditEventArgs* e);
  void PropertyClassesEditRowStart(ITreeControl* sender, RowEditEventArgs* e);
  void PropertyClassesEditRowEnd(ITreeControl* sender, RowEditEventArgs* e);
  // Posts pending edits; OK refuses a current class without description (the message box
  // "A description is required"), any other result cancels the class row's edit. False
  // keeps the dialog open.
  bool FormCloseQuery(int result);

  void done(int result) override;

  QToolBar* Resources = nullptr;
  QAction* acAddNew = nullptr;
  QAction* acDelete = nullptr;
  TTreeControl* ResourceClasses = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet1 = nullptr;
  QWidget* TabSheet2 = nullptr;
  TDBEdit* edDescription = nullptr;
  QGroupBox* rgScheduleAcrossShifts = nullptr;
  QToolBar* ToolBar2 = nullptr;
  QAction* acAddPropertyClass = nullptr;
  QAction* acDeletePropertyClass = nullptr;
  TTreeControl* PropertyClasses = nullptr;
  QGroupBox* pnlValuePickList = nullptr;
  QPlainTextEdit* ValuePickList = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;
  TListDataset* ResourceClassesDataset = nullptr;
  TDataSource* ResourceClassesDataSource = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void CreateClassList();
  void CreateGeneralPage();
  void CreateClassPropertiesPage();
  void CreateDataset();
  void ListChanged(TObject* sender, NotifyCollectionChangedEventArgs* e);
  void PostPendingEdits();
  // A class row in edit holds a copy whose property classes the list does not watch: its
  // edit is committed before its property classes change.
  void CommitClassEdit();
  void ShowPropertyClasses();
  void MergeClassEvent(const NotifyCollectionChangedEventArgs& e, const Ref<IS95ResourceClassList>& destination);
  void MergePropertyClassEvent(const NotifyCollectionChangedEventArgs& e, const CObject& parent,
                               const Ref<IS95ResourceClassList>& destination);

  std::unique_ptr<platform::TComponent> Components_;
  Ref<CArrayList> Updates_;
  Ref<IS95ResourceClassList> Watched_;
  bool IsMerging_ = false;
  int32_t UpdateCount_ = 0;
  // The property class whose pick list the memo shows, and whether the memo holds text typed
  // for it that is not written yet.
  Ref<IS95PropertyClass> MemoShows_;
  bool MemoTyped_ = false;
};

// The editor contract over a new dialog owned by owner; the dialog goes with the answer.
Ref<IMasterDataEditor> NewResourceClassEditor(QWidget* owner);

}  // namespace zelqo
