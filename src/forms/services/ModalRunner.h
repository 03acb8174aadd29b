// How dialogs run modally: QDialog::exec by default; a test installs a runner that answers
// the dialog (fills it, presses its buttons) and returns without a modal loop.
//
//   int result = RunModal(editor);   // QDialog::Accepted or Rejected
//
// Thread rules: GUI thread only.
#pragma once

#include <QDialog>
#include <functional>

namespace zelqo {

using ModalRunner = std::function<int(QDialog&)>;

// Installs runner (empty: exec) and answers the previous one.
ModalRunner SetModalRunner(ModalRunner runner);
int RunModal(QDialog& dialog);

}  // namespace zelqo
