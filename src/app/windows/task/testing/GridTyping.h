// Typing into a grid's cell as the user does: the grid's window shown and active, the grid
// focused, the cell made current, F2 opening its in-place editor, the text typed over the
// cell's value and Return ending the edit; TypeAndCommit then commits the row as leaving the
// grid does.
//
//   ASSERT_TRUE(testing::TypeIntoCell(grid, 0, 2, QStringLiteral("Finish -> Finish")));
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "grid/TTreeControl.h"

namespace zelqo::testing {

// The editor's edit box; null when the cell opened no editor.
inline QLineEdit* OpenCellEditor(TTreeControl* grid, int32_t row, int32_t column) {
  QWidget* window = grid->QWidget::window();
  window->show();
  window->activateWindow();
  grid->setFocus();
  QApplication::processEvents();
  grid->set_Current(row);
  grid->set_Column(column);
  QTest::keyClick(grid, Qt::Key_F2);
  QApplication::processEvents();
  if (!grid->IsEditing()) return nullptr;
  return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

// False when the cell opened no editor.
inline bool TypeIntoCell(TTreeControl* grid, int32_t row, int32_t column, const QString& text) {
  QLineEdit* edit = OpenCellEditor(grid, row, column);
  if (edit == nullptr) return false;
  edit->selectAll();
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Return);
  QApplication::processEvents();
  return true;
}

// False when the cell opened no editor or refused the text (its editor still open).
inline bool TypeAndCommit(TTreeControl* grid, int32_t row, int32_t column, const QString& text) {
  if (!TypeIntoCell(grid, row, column, text) || grid->IsEditing()) return false;
  grid->EndEdit();
  return true;
}

}  // namespace zelqo::testing
