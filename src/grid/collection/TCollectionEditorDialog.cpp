/*
 * Builds a fixed-title dialog around one collection editor, which fills it because the margins are
 * zero and is freed with it as its child.
 */
#include "grid/collection/TCollectionEditorDialog.h"

#include <QVBoxLayout>

#include "drawing/SystemFonts.h"

namespace zelqo {

TCollectionEditorDialog::TCollectionEditorDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Collection editor"));
  setFont(SystemFonts::DefaultFont()->GetNativeFont());
  resize(480, 247);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  editor_ = new TCollectionEditor(this);
  layout->addWidget(editor_);
}

}  // namespace zelqo
