// TCellEditor: the base of the in-place editors. It lays an edit panel over the edited cell,
// turns the edit box's keys into the end of the edit (Enter), its cancellation (Escape) and
// moves to the neighbouring row (Up, Down: posted to the owner as key messages), ends the
// edit when the focus leaves, and reports to its sink (the tree): EditorEnded,
// EditorCancelled, and ParseValue for every value it is about to take.
//
//   Ref<ICellEditor> editor = TCellEditor::New<TTextCellEditor>(tree, sink);
//   editor->BeginEdit(part, cellRectangle, style, cellPicture);
//
// The first editor made registers the window message "QX_OPEN_COLLECTIONEDITOR" (its
// number: OpenCollectionEditorMessage), which a list-valued cell's editor posts to its owner.
//
// Lifetime: counted; the tree holds the editor during one edit. Ending or cancelling from the
// edit box's own key or focus handler makes the tree drop it: the editor holds itself until
// that handler returns. Its panel (and popup) go with deleteLater, never inside their own
// event handlers. The owner is not owned and must outlive the editor's use of it.
// Thread rules: GUI thread only.
#pragma once

#include <QPointer>

#include "forms/ControlEventArgs.h"
#include "framework/system/EventHandler.h"
#include "grid/TreeIntf.h"
#include "grid/editors/TEditPanel.h"

namespace zelqo {

// The number of "QX_OPEN_COLLECTIONEDITOR", 0 until the first editor registers it.
uint32_t OpenCollectionEditorMessage() noexcept;

// Focuses widget (nil: nothing), activating its window first: an editor's popup may hold the
// activation.
void FocusWithActivation(QWidget* widget);

class TCellEditor : public Implements<TBaseInterfacedObject, ICellEditor> {
 public:
  // Makes an editor of class T over owner (the tree) reporting to sink, with its panel.
  template <class T>
  static Ref<T> New(QWidget* owner, const Ref<ICellEditorSink>& sink) {
    Ref<T> editor = MakeRef<T>(owner, sink);
    static_cast<TCellEditor*>(editor.get())->Construct();
    return editor;
  }

  TCellEditor(QWidget* owner, const Ref<ICellEditorSink>& sink);
  ~TCellEditor() override;

  // ICellEditor.
  Ref<ICellContentList> get_Controls() override;
  Ref<ICellContent> get_EditItem() override { return EditItem_; }
  bool get_ContainsFocus() override;
  Ref<IStyle> get_Style() override;
  void set_Style(const Ref<IStyle>& value) override;
  bool get_Modified() override;
  QWidget* get_Owner() override { return Owner_; }
  CObject get_Value() override;
  // Shows value as the edited part formats it; the edit counts as modified.
  void set_Value(const CObject& value) override;
  void CancelEdit() override;
  bool EndEdit() override;
  QWidget* get_EditControl() override;
  bool ParseValue(CObject& value) override;

  TEditPanel* get_EditPanel() const noexcept { return EditPanel_; }

 protected:
  // The second step of construction, where the virtual steps apply: makes the panel and
  // hooks its key and leave handlers.
  virtual void Construct();
  virtual TEditPanel* CreateEditPanel() = 0;
  virtual void EditLeave(TObject* sender, EventArgs* e);
  virtual void EditKeyDown(TObject* sender, KeyEventArgs* e);

  // The owner's client area, where the panel goes.
  QWidget* OwnerClientArea() const;
  // Posts a window message to the owner when it is one of our controls.
  void PostToOwner(uint32_t msg, uint64_t wParam, int64_t lParam);
  void FocusOwner();
  void FocusEditControl() { FocusWithActivation(get_EditControl()); }
  // The edited part's display text of value.
  CString FormatData(const CObject& value);

  // Counts running key and leave handlers and destruction: what they cause ends nothing again.
  class UpdateScope {
   public:
    explicit UpdateScope(int32_t& count) : Count_(count) { ++Count_; }
    ~UpdateScope() { --Count_; }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;

   private:
    int32_t& Count_;
  };

  Ref<ICellContent> EditItem_;
  QPointer<QWidget> Owner_;
  QPointer<TEditPanel> EditPanel_;
  Ref<ICellEditorSink> EditorSink_;
  int32_t UpdateCount_ = 0;
};

}  // namespace zelqo
