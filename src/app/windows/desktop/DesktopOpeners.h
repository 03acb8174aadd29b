// The editors the desktop opens but other windows bring, plugged in by their code: the
// unit-of-measure editor. Until an opener is set its menu action stays disabled.
//
//   SetUnitOfMeasureEditorOpener([](QWidget* owner, const Ref<IUnitOfMeasureList>& units) { ... });
//
// GUI thread only.
#pragma once

#include <functional>

#include "framework/system/Ref.h"

class QWidget;

namespace zelqo {

class IUnitOfMeasureList;

// Shows the editor over units modally, owned by owner.
using UnitOfMeasureEditorOpener = std::function<void(QWidget* owner, const Ref<IUnitOfMeasureList>& units)>;

// An empty opener takes it away.
void SetUnitOfMeasureEditorOpener(UnitOfMeasureEditorOpener opener);
const UnitOfMeasureEditorOpener& UnitOfMeasureEditorOpenerOf();

}  // namespace zelqo
