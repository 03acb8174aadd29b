// Typing into a grid's cell as the user does: the grid's window shown and active, the grid
// focused, the cell made current, F2 opening its in-place editor, the text typed over the
// cell's value and Return ending the edit; TypeAndCommit then commits the row as leaving the
// grid does. TypeOverCell types as a planner's keyboard gives it (emoji, long texts, an
// empty text), ClickCell leaves an editor with the mouse and ShownText reads what the cell
// shows.
//
//   ASSERT_TRUE(testing::TypeIntoCell(grid, 0, 2, QStringLiteral("Finish -> Finish")));
//   EXPECT_EQ(testing::ShownText(grid, 0, 2), "Finish -> Finish");
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <string>

#include "app/windows/testing/PlannerKeys.h"
#include "grid/TTreeControl.h"
#include "grid/TreeIntf.h"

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

// False when the cell opened no editor.
inline bool TypeOverCell(TTreeControl* grid, int32_t row, int32_t column, const QString& text) {
  QLineEdit* edit = OpenCellEditor(grid, row, column);
  if (edit == nullptr) return false;
  edit->selectAll();
  if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Delete);
  TypeText(text);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QApplication::processEvents();
  return true;
}

// A mouse click at the middle of a cell, as a planner leaves another cell's editor for it.
inline void ClickCell(TTreeControl* grid, int32_t row, int32_t column) {
  const CRectangle r = grid->GetCellRectangle(grid->get_View()->get_Row(row)->get_Cells()->get_Item_cell(column));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(r.X() + r.Width() / 2, r.Y() + r.Height() / 2));
  QApplication::processEvents();
}

// The text the cell's data part shows.
inline std::string ShownText(TTreeControl* grid, int32_t row, int32_t column) {
  grid->Initialize();
  Ref<ICellContentList> parts = grid->get_View()->get_Row(row)->get_Cells()->get_Item_cell(column)->get_Content();
  for (int32_t i = 0; i < parts->Count(); ++i)
    if (Ref<ICellData> data = Query<ICellData>(parts->get_Item_content(i))) return data->get_DisplayText().ToUtf8();
  return "<no data part>";
}

}  // namespace zelqo::testing
