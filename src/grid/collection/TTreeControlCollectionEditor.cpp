// The tree/grid's answer to "QX_OPEN_COLLECTIONEDITOR": the modal collection editor over the
// list in the current cell.
#include <memory>

#include "forms/AtomTable.h"
#include "forms/services/ModalRunner.h"
#include "grid/TTreeControl.h"
#include "grid/collection/TCollectionEditorDialog.h"

namespace zelqo {

namespace {

// The same number the cell editors register the name under.
uint32_t OpenCollectionEditor() {
  static const uint32_t message = RegisterWindowMessage(u"QX_OPEN_COLLECTIONEDITOR");
  return message;
}

Ref<IList> ListOf(const Ref<ITreeCell>& cell) {
  if (!cell) return nullptr;
  const CObject value = cell->get_Data();
  if (value.IsNull() || value.GetKind() != System_Interface) return nullptr;
  return Query<IList>(value.ToInterface());
}

}  // namespace

void TTreeControl::WndProc(TMessage& message) {
  if (message.Msg != OpenCollectionEditor()) {
    TCssControl::WndProc(message);
    return;
  }
  Ref<IList> list = ListOf(get_Cell());
  if (!list) return;
  auto dialog = std::make_unique<TCollectionEditorDialog>(this);
  dialog->set_DataList(list);
  RunModal(*dialog);
}

}  // namespace zelqo
