// TPropertyEditor: an object inspector. A borderless panel that shows the published
// properties of one object (Item) as a two-column grid (name, value) and writes edited
// values back through the framework's property reflection. Object-valued properties with
// published properties of their own become expandable sub-rows, a set-valued property gets
// one True/False row per member, a list stays one row.
//
//   auto* editor = new TPropertyEditor(parent);
//   editor->set_OnUpdateValueEvent([](TPropertyEditor*, const CString& key, CObject& value, bool& skip) {...});
//   editor->set_Item(CObject(Ref<IBaseInterface>(column)));
//   editor->set_Key(u"Css.CssClass");   // makes that row current
//
// The rows are the records of a virtual dataset over its own data model ("PropertyName",
// "PropertyValue"); the grid shows the model's view, and the editor is the grid's
// cell-properties provider (data types and pick lists of the value cells). A posted record
// is written back to its property. An item that announces property changes is listened to:
// the values are shown anew without rebuilding the rows.
//
// Lifetime: a Qt widget owned by its parent (and a form component without an owner, so that
// its style sheet can tell it when it goes); it owns the dataset and the grid and answers
// ICellPropertiesProvider without counting. It holds the item while it shows it. GUI thread.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "css/ICSSStyleParser.h"
#include "data/IDataModel.h"
#include "forms/services/ControlAlign.h"
#include "framework/componentmodel/PropertyChangedEventArgs.h"
#include "grid/TreeIntf.h"
#include "grid/TreeEventArgs.h"
#include "grid/properties/PropertyItem.h"
#include "platform/TComponent.h"

namespace zelqo {

class TTreeControl;
class TVirtualDatasetDataModel;
class TCustomVirtualDatasetDataModel;

class TPropertyEditor;
// Asked before a value is written: the handler may change value or set skip.
using TOnUpdateValueEvent =
    std::function<void(TPropertyEditor* sender, const CString& keyName, CObject& value, bool& skip)>;
// Asked before a value cell is edited; clearing args->AllowEditing refuses the edit.
using TPropertyEditorStartEditEvent =
    std::function<void(TPropertyEditor* sender, const CString& keyName, StartEditEventArgs* args)>;
// Asked for the pick list of a value cell; a list left nil keeps the editor's own.
using TPropertyEditorGetPickListEvent =
    std::function<void(TPropertyEditor* sender, const CString& keyName, Ref<IList>& pickList)>;

class TPropertyEditor : public QWidget, public platform::TComponent, public virtual ICellPropertiesProvider {
 public:
  explicit TPropertyEditor(QWidget* parent = nullptr);
  ~TPropertyEditor() override;

  // The inspected object (an object or an interface value); null for none.
  const CObject& get_Item() const noexcept { return Item_; }
  // Ends the dataset's edit, leaves the old item's PropertyChanged, rebuilds the rows and
  // listens to the new item.
  void set_Item(const CObject& value);
  // The property names from the top-level row down to the current row, joined with ".";
  // null without a current row.
  CString get_Key();
  // Ends the dataset's edit and makes the row FindRow finds current in the dataset and the
  // grid (nothing when none).
  void set_Key(const CString& value);
  // The row whose names match the parts of key (split at ".") in row order; nil when the
  // rows run out first. The parts need not be parent and child.
  Ref<IDataRow> FindRow(const CString& key);
  // The current row's value as text.
  CString get_Value();
  // Ends the dataset's edit, then edits the current row's value as text and posts it, which
  // writes it back.
  void set_Value(const CString& value);
  Ref<IDataModel> get_DataModel();
  void set_OnUpdateValueEvent(const TOnUpdateValueEvent& handler) { OnUpdateValueEvent_ = handler; }
  // The key name is the row's property (or set member) name.
  void set_OnStartEdit(const TPropertyEditorStartEditEvent& handler) { OnStartEdit_ = handler; }
  void set_OnGetPickList(const TPropertyEditorGetPickListEvent& handler) { OnGetPickList_ = handler; }
  // True once a value was written back to the item; a new item starts unmodified.
  bool get_Modified() const noexcept { return Modified_; }
  void set_Modified(bool value) noexcept { Modified_ = value; }
  // The grid's style sheet; nil gives it the editor's default sheet. Held with free
  // notification: freeing the sheet's component sets it to nil.
  const Ref<ICSSStyleParser>& get_StyleSheet() const noexcept { return StyleSheet_; }
  void set_StyleSheet(const Ref<ICSSStyleParser>& value);
  // The side of its parent the editor keeps to (ControlAlign.h).
  TAlign get_Align() const noexcept { return Align_->Get(); }
  void set_Align(TAlign value) { Align_->Set(value); }

  TTreeControl* get_PropertyGrid() const noexcept { return PropertyGrid_; }
  TCustomVirtualDatasetDataModel& get_DataSet() const noexcept;

  // Rebuilds every row from the item.
  virtual void Reload();

  // ICellPropertiesProvider.
  Type DataType(const Ref<ITreeCell>& cell) override;
  CString DisplayFormat(const Ref<ITreeCell>&) override { return CString(); }
  CString EditFormat(const Ref<ITreeCell>&) override { return CString(); }
  Ref<IList> PickList(const Ref<ITreeCell>& cell) override;

  // IInterface, not counted: the panel lives as long as its parent keeps it.
  Ref<IInterface> QueryInterface(const GUID& iid) override;
  int _AddRef() noexcept override { return -1; }
  int _Release() noexcept override { return -1; }

 protected:
  void Notification(platform::TComponent* component, platform::TOperation operation) override;

 private:
  // Adds the rows of target's properties at level, below parent; path holds the objects
  // from the item down to target, so that a cycle ends in a row without sub-rows.
  void BuildRows(const Ref<IPropertyItem>& parent, const CObject& target, int32_t level,
                 std::vector<TObject*>& path);
  void AddRow(const Ref<IPropertyItem>& item, int32_t level);
  CObject RowValue(IDataModelColumn* column, IDataRow* row);
  void WriteBack(IDataRow* row);
  void OnItemPropertyChanged(TObject* sender, PropertyChangedEventArgs* e);
  void GridEditStart(ITreeControl* sender, StartEditEventArgs* e);
  // The grid's sheet: StyleSheet, or the default text when there is none.
  void GiveGridItsStyleSheet();
  // Posts or cancels the dataset's current edit.
  void CheckBrowseMode();
  void Listen(bool add);
  static Ref<IPropertyItem> ItemOf(IDataRow* row);
  static Ref<IPropertyItem> ItemOfCell(const Ref<ITreeCell>& cell);
  static CString NameOf(const Ref<IPropertyItem>& item);

  std::unique_ptr<TVirtualDatasetDataModel> PropertyDataModel_;
  TTreeControl* PropertyGrid_ = nullptr;
  CObject Item_;
  TOnUpdateValueEvent OnUpdateValueEvent_;
  TPropertyEditorStartEditEvent OnStartEdit_;
  TPropertyEditorGetPickListEvent OnGetPickList_;
  bool Modified_ = false;
  int32_t UpdateCount_ = 0;
  Ref<ICSSStyleParser> StyleSheet_;
  platform::TComponent* StyleSheetComponent_ = nullptr;
  ControlAlign* Align_;
};

// The grid's style sheet when it has none of its own.
const char16_t* PropertyEditorDefaultStyleSheetText() noexcept;

}  // namespace zelqo
