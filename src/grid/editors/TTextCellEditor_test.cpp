#include "grid/editors/TTextCellEditor.h"

#include <gtest/gtest.h>

#include <QTest>

#include "forms/KeyCodes.h"
#include "grid/testing/EditorTestBench.h"

namespace zelqo {
namespace {

using TextEditor = testing::EditorTestBench;

TEST_F(TextEditor, BeginEditLaysThePanelOverTheCellWithTheTextSelected) {
  Ref<TTextCellEditor> editor = Begin<TTextCellEditor>();
  TEditPanel* panel = editor->get_EditPanel();
  EXPECT_EQ(panel->objectName(), QStringLiteral("__TextEditPanel__"));
  EXPECT_EQ(Edit()->objectName(), QStringLiteral("__NestedEditControl__"));
  EXPECT_EQ(panel->parentWidget(), Owner->viewport());
  EXPECT_EQ(panel->geometry(), QRect(CellRect.X(), CellRect.Y(), CellRect.Width(), CellRect.Height()));
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(Edit()->text(), QStringLiteral("abc"));
  EXPECT_EQ(Edit()->selectedText(), QStringLiteral("abc"));
  EXPECT_FALSE(editor->get_Modified());
  EXPECT_EQ(Part->get_State(), ContentStateFlag::ContentState_Editing);
  EXPECT_TRUE(editor->get_ContainsFocus());
  EXPECT_NE(OpenCollectionEditorMessage(), 0u);
}

TEST_F(TextEditor, EscapeCancelsWithoutWritingAndFocusesTheOwner) {
  Begin<TTextCellEditor>();
  QTest::keyClicks(Edit(), "zz");
  QTest::keyClick(Edit(), Qt::Key_Escape);
  EXPECT_EQ(Sink->Log, (std::vector<std::string>{"Cancelled"}));
  EXPECT_EQ(Cell->Writes, 0);
  EXPECT_EQ(Part->get_State(), ContentStateFlag::ContentState_None);
  EXPECT_TRUE(Owner->hasFocus());
  // The sink dropped the editor inside the key handler; its panel goes with deleteLater.
  EXPECT_FALSE(Editor);
}

TEST_F(TextEditor, EnterWithARefusedValueKeepsTheEditorOpenAndFocused) {
  Ref<TTextCellEditor> editor = Begin<TTextCellEditor>();
  Sink->Parse = [](CObject&) { return false; };
  QTest::keyClicks(Edit(), "zz");
  QTest::keyClick(Edit(), Qt::Key_Enter);
  EXPECT_EQ(Sink->Count("Ended"), 0);
  EXPECT_FALSE(editor->EndEdit());
  EXPECT_TRUE(Edit()->hasFocus());
  EXPECT_EQ(Part->get_State(), ContentStateFlag::ContentState_Editing);
}

// Nothing typed, nothing is read back from the text that shows the value.
TEST_F(TextEditor, EnterWithNothingTypedParsesNothing) {
  Begin<TTextCellEditor>();
  Sink->Parse = [](CObject&) { return false; };
  QTest::keyClick(Edit(), Qt::Key_Enter);
  EXPECT_EQ(Sink->Log, (std::vector<std::string>{"Ended"}));
  EXPECT_EQ(Cell->Writes, 0);
}

TEST_F(TextEditor, ShowsTheParsedValueBeforeTheEndIsReported) {
  Begin<TTextCellEditor>();
  Sink->Parse = [](CObject& value) {
    value = CObject::FromCString(value.ToString().Trim());
    return true;
  };
  Edit()->selectAll();
  QTest::keyClicks(Edit(), " x ");
  QTest::keyClick(Edit(), Qt::Key_Return);
  ASSERT_EQ(Sink->Log, (std::vector<std::string>{"Parse", "Ended"}));
  EXPECT_EQ(Sink->TextsAtEnd, (std::vector<QString>{QStringLiteral("x")}));
  EXPECT_TRUE(Owner->hasFocus());
}

TEST_F(TextEditor, UpAndDownEndNothingAndReachTheOwnerAsKeyPresses) {
  Begin<TTextCellEditor>();
  QTest::keyClick(Edit(), Qt::Key_Up);
  QTest::keyClick(Edit(), Qt::Key_Down);
  QCoreApplication::processEvents();
  EXPECT_TRUE(Sink->Log.empty());
  ASSERT_EQ(Owner->Count(WM_KEYDOWN), 2);
  EXPECT_EQ(Owner->Messages[0].WParam, static_cast<uint64_t>(VK_UP));
  EXPECT_EQ(Owner->Messages[1].WParam, static_cast<uint64_t>(VK_DOWN));
  EXPECT_EQ(Owner->Messages[1].LParam, 0);
}

TEST_F(TextEditor, LosingTheFocusEndsTheEditOnce) {
  Begin<TTextCellEditor>();
  Elsewhere->setFocus();
  QCoreApplication::processEvents();
  Owner->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(Sink->Count("Ended"), 1);
  EXPECT_FALSE(Editor);
}

TEST_F(TextEditor, FocusLossWhileTheEditorIsHeldEndsItOnce) {
  Ref<TTextCellEditor> editor = Begin<TTextCellEditor>();
  Sink->Holder = nullptr;
  Elsewhere->setFocus();
  QCoreApplication::processEvents();
  Owner->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(Sink->Count("Ended"), 1);
  EXPECT_EQ(Part->get_State(), ContentStateFlag::ContentState_None);
}

TEST_F(TextEditor, WritingTheShownValueTouchesNothing) {
  Ref<TTextCellEditor> editor = Begin<TTextCellEditor>();
  Edit()->setSelection(1, 1);
  editor->set_Value(CObject::FromCString(CString(u"abc")));
  EXPECT_EQ(Edit()->text(), QStringLiteral("abc"));
  EXPECT_EQ(Edit()->selectedText(), QStringLiteral("b"));
  EXPECT_FALSE(editor->get_Modified());
}

TEST_F(TextEditor, WritingAnotherValueShowsItFormattedAndModified) {
  Ref<TTextCellEditor> editor = Begin<TTextCellEditor>();
  editor->set_Value(CObject::FromInteger(42));
  EXPECT_EQ(Edit()->text(), QStringLiteral("42"));
  EXPECT_EQ(Edit()->selectedText(), QStringLiteral("42"));
  EXPECT_TRUE(editor->get_Modified());
  EXPECT_EQ(editor->get_Value(), CObject::FromInteger(42));
}

TEST_F(TextEditor, TypingMakesTheTextTheValue) {
  Ref<TTextCellEditor> editor = Begin<TTextCellEditor>();
  QTest::keyClicks(Edit(), "xy");
  EXPECT_EQ(editor->get_Value(), CObject::FromCString(CString(u"xy")));
  EXPECT_TRUE(editor->get_Modified());
}

TEST_F(TextEditor, TheEditBoxShowsTheCellPictureBehindItsText) {
  Ref<TTextCellEditor> editor = Begin<TTextCellEditor>();
  Edit()->clear();
  const QImage image = editor->get_EditPanel()->grab().toImage();
  const QRect box = Edit()->geometry();
  ASSERT_FALSE(box.isEmpty());
  EXPECT_EQ(image.pixelColor(box.center()).rgba(), static_cast<QRgb>(testing::CellPictureColor.ToArgb()));
  EXPECT_EQ(image.pixelColor(1, 1).rgba(), static_cast<QRgb>(testing::CellPictureColor.ToArgb()));
}

using CollectionEditor = testing::EditorTestBench;

TEST_F(CollectionEditor, TheEllipsisSitsAtTheRightEndAndPostsTheMessageOnce) {
  Ref<TCollectionCellEditor> editor = Begin<TCollectionCellEditor>();
  TEditPanel* panel = editor->get_EditPanel();
  panel->Layout();
  ASSERT_EQ(editor->get_Controls()->Count(), 1);
  const CRectangle button = editor->get_Controls()->get_Item_content(0)->get_Bounds();
  EXPECT_EQ(button.Right(), CellRect.Width());
  EXPECT_EQ(Edit()->geometry().right() + 1, button.X());
  QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(button.X() + button.Width() / 2, button.Y() + button.Height() / 2));
  QCoreApplication::processEvents();
  ASSERT_EQ(Owner->Count(OpenCollectionEditorMessage()), 1);
  EXPECT_EQ(Owner->Messages.back().WParam, 0u);
  EXPECT_EQ(Owner->Messages.back().LParam, 0);
  // The click leaves the focus in the edit box: the edit goes on.
  EXPECT_TRUE(Edit()->hasFocus());
  EXPECT_TRUE(Sink->Log.empty());
}

TEST_F(CollectionEditor, TheMouseOverTheEllipsisHoversAndLeaving) {
  Ref<TCollectionCellEditor> editor = Begin<TCollectionCellEditor>();
  TEditPanel* panel = editor->get_EditPanel();
  panel->Layout();
  const Ref<ICellContent> ellipsis = editor->get_Controls()->get_Item_content(0);
  const CRectangle button = ellipsis->get_Bounds();
  QTest::mouseMove(panel, QPoint(button.X() + 2, button.Y() + 2));
  EXPECT_EQ(ellipsis->get_State(), ContentStateFlag::ContentState_Hover);
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(panel, &leave);
  EXPECT_EQ(ellipsis->get_State(), ContentStateFlag::ContentState_None);
}

}  // namespace
}  // namespace zelqo
