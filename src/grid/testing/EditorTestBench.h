// What the editor tests share: an active window holding the owner control (a recording
// control standing for the tree) and a second focusable widget, a data part over a fake
// cell, the test sink, and a plain-coloured picture of the cell. Test code only.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "css/CStyle.h"
#include "drawing/CGraphics.h"
#include "grid/cell/TCellData.h"
#include "grid/editors/TCellEditor.h"
#include "grid/testing/FakeTreeCell.h"
#include "grid/testing/RecordingEditorOwner.h"
#include "grid/testing/TestCellEditorSink.h"

namespace zelqo::testing {

// The cell picture's colour: the edit box shows it behind its text.
inline const CColor CellPictureColor = CColor::FromArgb(0xFFC8E6FFu);

inline Ref<CBitmap> CellPicture(int32_t width, int32_t height) {
  auto picture = MakeRef<CBitmap>(width, height);
  auto graphics = CGraphics::FromImage(*picture);
  graphics->FillRectangle(SolidBrush(CellPictureColor), CRectangle::Create(0, 0, width, height));
  return picture;
}

class EditorTestBench : public ::testing::Test {
 protected:
  // Where the edited cell lies in the owner's client area.
  const CRectangle CellRect = CRectangle::Create(10, 20, 120, 22);

  void SetUp() override {
    Window = std::make_unique<QWidget>();
    Window->resize(300, 200);
    Owner = new RecordingEditorOwner(Window.get());
    Owner->setGeometry(0, 0, 300, 150);
    Elsewhere = new QLineEdit(Window.get());
    Elsewhere->setGeometry(0, 160, 300, 30);
    Window->show();
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    Cell->Value = CObject::FromCString(CString(u"abc"));
    Sink->Holder = &Editor;
  }

  void TearDown() override {
    Editor = nullptr;
    // The panels and popups go with deleteLater.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Window.reset();
  }

  template <class T>
  Ref<T> Begin() {
    Ref<T> editor = TCellEditor::New<T>(Owner, Sink);
    Editor = editor;
    editor->BeginEdit(Part, CellRect, Style, CellPicture(CellRect.Width(), CellRect.Height()));
    return editor;
  }

  QLineEdit* Edit() const { return qobject_cast<QLineEdit*>(Editor->get_EditControl()); }

  std::unique_ptr<QWidget> Window;
  RecordingEditorOwner* Owner = nullptr;
  QLineEdit* Elsewhere = nullptr;
  Ref<FakeTreeCell> Cell = MakeRef<FakeTreeCell>();
  Ref<TCellData> Part = MakeRef<TCellData>(Cell.get(), nullptr);
  Ref<IStyle> Style = MakeRef<CStyle>(nullptr);
  Ref<TestCellEditorSink> Sink = MakeRef<TestCellEditorSink>();
  // The tree's reference to the editor, dropped by the sink at the end of the edit.
  Ref<ICellEditor> Editor;
};

}  // namespace zelqo::testing
