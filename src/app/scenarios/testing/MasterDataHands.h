// What a planner does in the master-data editors (resources, resource classes, calendars,
// units of measure), as clicks and keys: makes an object's row current, types over a field or
// into a cell, presses the editor's OK. For scenario tests, whose DesktopProgram hands each
// modal editor to a function that calls these.
//
//   planner::ChooseObject(editor.Resources, 51);
//   planner::TypeOver(editor.edResourceDescription, QStringLiteral("Bob B"));
//   planner::PressOK(editor.btnOK);
#pragma once

#include <QPushButton>
#include <QTest>

#include <cstdint>

#include "app/scenarios/testing/PlannerHands.h"
#include "projectmodel/IInterfaceWithID.h"

namespace zelqo::testing::planner {

// The row of an editor's list that shows the object of that ID; -1 when none does.
inline int32_t RowOfObject(TTreeControl* tree, int64_t id) {
  return RowShowing(tree, [id](const Ref<IBaseInterface>& shown) {
    Ref<IInterfaceWithID> object = Query<IInterfaceWithID>(shown);
    return object && !object->get_ID().IsNull() && object->get_ID().ToInt64() == id;
  });
}

// Clicks the cell of property in the object's row, which makes the object current.
inline bool ChooseObject(TTreeControl* tree, int64_t id, const char16_t* property = u"Description") {
  return ClickCell(tree, RowOfObject(tree, id), property);
}

// Clicks into the field, selects its whole text and types text over it.
inline void TypeOver(QWidget* field, const QString& text) {
  QTest::mouseClick(field, Qt::LeftButton);
  Settle();
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  Keys(text);
}

// Clicks the object's cell of property and types text, which opens the cell's editor with it;
// the editor stays open (Return ends it).
inline bool TypeIntoCell(TTreeControl* tree, int64_t id, const char16_t* property, const QString& text) {
  if (!ChooseObject(tree, id, property)) return false;
  Keys(text);
  return true;
}

inline void PressOK(QPushButton* ok) {
  QTest::mouseClick(ok, Qt::LeftButton);
  Settle();
}

}  // namespace zelqo::testing::planner
