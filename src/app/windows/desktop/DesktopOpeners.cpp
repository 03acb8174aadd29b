#include "app/windows/desktop/DesktopOpeners.h"

#include <utility>

namespace zelqo {

namespace {

UnitOfMeasureEditorOpener& UnitOfMeasureSlot() {
  static UnitOfMeasureEditorOpener opener;
  return opener;
}

}  // namespace

void SetUnitOfMeasureEditorOpener(UnitOfMeasureEditorOpener opener) { UnitOfMeasureSlot() = std::move(opener); }
const UnitOfMeasureEditorOpener& UnitOfMeasureEditorOpenerOf() { return UnitOfMeasureSlot(); }

}  // namespace zelqo
