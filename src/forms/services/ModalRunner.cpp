/*
 * Runs a dialog through the installed runner, or through QDialog::exec while the one shared static
 * runner is empty.
 */
#include "forms/services/ModalRunner.h"

#include <utility>

namespace zelqo {

namespace {
ModalRunner& Runner() {
  static ModalRunner runner;
  return runner;
}
}  // namespace

ModalRunner SetModalRunner(ModalRunner runner) { return std::exchange(Runner(), std::move(runner)); }

int RunModal(QDialog& dialog) {
  if (const ModalRunner& runner = Runner()) return runner(dialog);
  return dialog.exec();
}

}  // namespace zelqo
