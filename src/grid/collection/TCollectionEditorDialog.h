// TCollectionEditorDialog: the modal "Collection editor" over one list: a collection editor
// filling the dialog. The tree/grid opens one over a list-valued cell.
//
//   TCollectionEditorDialog dialog(window);
//   dialog.set_DataList(list);
//   RunModal(dialog);
//   if (dialog.get_Modified()) ...
//
// Lifetime: a Qt dialog; it owns its editor. GUI thread only.
#pragma once

#include <QDialog>

#include "grid/collection/TCollectionEditor.h"

namespace zelqo {

class TCollectionEditorDialog : public QDialog {
 public:
  explicit TCollectionEditorDialog(QWidget* parent = nullptr);

  Ref<IList> get_DataList() const { return editor_->get_List(); }
  void set_DataList(const Ref<IList>& value) { editor_->set_List(value); }
  bool get_Modified() const noexcept { return editor_->get_Modified(); }
  TCollectionEditor* get_Editor() const noexcept { return editor_; }

 private:
  TCollectionEditor* editor_ = nullptr;
};

}  // namespace zelqo
