// TCollectionEditor: edits a list (IList) of objects in place. The item list on the left,
// with a tool bar to add, delete and move items, and a property editor on the right that
// shows and edits the selected item.
//
//   auto* editor = new TCollectionEditor(parent);
//   editor->set_List(columns);              // edited in place, no undo
//   editor->set_BeforeDeleteColumn([](TObject*, const CObject& item, bool& allow) {...});
//   ... editor->get_Modified() ...
//
// The actions' enabled states are evaluated again after every change of the list and of
// the current row (UpdateActions). An action reads the current row once and uses that index
// throughout, so a row list that moves its current row while the list changes cannot make
// it act on another item.
//
// Lifetime: a Qt widget owned by its parent; it owns its controls and actions and holds the
// list while it shows it. GUI thread only.
#pragma once

#include <QWidget>
#include <functional>

#include "framework/collections/IList.h"
#include "framework/componentmodel/NotifyCollectionChangedEventArgs.h"

class QAction;
class QLabel;
class QToolBar;

namespace zelqo {

class CellChangedEventArgs;
class TPropertyEditor;
class TTreeControl;

// Asked before the current item is deleted; clearing allowDelete keeps it.
class TCollectionEditor;
using TBeforeDeleteColumnEvent = std::function<void(TCollectionEditor* sender, const CObject& item, bool& allowDelete)>;

class TCollectionEditor : public QWidget {
 public:
  explicit TCollectionEditor(QWidget* parent = nullptr);
  ~TCollectionEditor() override;

  Ref<IList> get_List() const { return List_; }
  // Shows value in the item list (nil: none).
  void set_List(const Ref<IList>& value);
  bool get_Modified() const noexcept { return Modified_; }
  void set_Modified(bool value) noexcept { Modified_ = value; }
  void set_BeforeDeleteColumn(const TBeforeDeleteColumnEvent& handler) { BeforeDeleteColumn_ = handler; }

  // The property editor shows the first item, or nothing for an empty list.
  void Refresh();
  void EnterPage() { Refresh(); }
  bool ExitPage() { return true; }
  void BeginUpdate() noexcept { ++UpdateCount_; }
  void EndUpdate() noexcept {
    if (UpdateCount_ > 0) --UpdateCount_;
  }

  // Evaluates the actions' enabled states again.
  void UpdateActions();

  TTreeControl* get_ListItemsControl() const noexcept { return ListItemsControl_; }
  TPropertyEditor* get_ColumnPropertyEditor() const noexcept { return ColumnPropertyEditor_; }
  QAction* get_acAddNew() const noexcept { return acAddNew_; }
  QAction* get_acDelete() const noexcept { return acDelete_; }
  QAction* get_acMoveUp() const noexcept { return acMoveUp_; }
  QAction* get_acMoveDown() const noexcept { return acMoveDown_; }
  QToolBar* get_ToolBar() const noexcept { return ToolBar1_; }

 private:
  void BuildActions();
  void AddNew();
  void Delete();
  // Moves the current item by step (-1 up, +1 down).
  void Move(int32_t step);
  // The selection step: shows the new current item in the property editor.
  void OnCellChanged(TObject* sender, CellChangedEventArgs* e);
  void OnListChanged(TObject* sender, NotifyCollectionChangedEventArgs* e);
  // After this editor changed a list that does not announce its changes: the item list
  // shows it, with the current row at current (clamped to the items).
  void ListChangedUnannounced(int32_t current);
  void Listen(bool add);
  bool HasData();
  int32_t Current();

  QWidget* pnlDataModelColumns_ = nullptr;
  QToolBar* ToolBar1_ = nullptr;
  QWidget* pnlProperties_ = nullptr;
  QWidget* pnlColumnProperties_ = nullptr;
  QLabel* Panel1_ = nullptr;
  QAction* acAddNew_ = nullptr;
  QAction* acDelete_ = nullptr;
  QAction* acMoveUp_ = nullptr;
  QAction* acMoveDown_ = nullptr;

  TPropertyEditor* ColumnPropertyEditor_ = nullptr;
  TTreeControl* ListItemsControl_ = nullptr;
  TBeforeDeleteColumnEvent BeforeDeleteColumn_;
  Ref<IList> List_;
  // The list's change events, while it announces them.
  Ref<INotifyCollectionChanged> ListEvents_;
  bool Modified_ = false;
  int32_t UpdateCount_ = 0;
};

}  // namespace zelqo
