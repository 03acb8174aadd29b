// A grid's focus, between two fields of its window: Tab and Shift+Tab on the grid go on to the
// window's next or previous field wherever the current cell is (one that takes no typing held
// the focus for good), so that Tab goes round the window; a cell's editor is left with Tab to
// the next cell, and the grid with the next Tab, its row edit ended. While the grid has the
// focus its current cell shows a frame, rendered and read back pixel by pixel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QPalette>
#include <QLineEdit>
#include <QTest>

#include <memory>

#include "css/TStylesheet.h"
#include "grid/TTreeControl.h"
#include "grid/column/TTreeColumn.h"
#include "grid/testing/EditingGridTest.h"

namespace zelqo {
namespace {

using testing::EditItemOf;
using testing::EditItems;

// Column indexes: Text takes typing, Number cannot be selected, Other has no editor.
constexpr int32_t TextColumn = 0;
constexpr int32_t OtherColumn = 2;

class GridFocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Sheet_ = std::make_unique<TStylesheet>(nullptr);
    Sheet_->set_CssString(CString(u"th { height: 20px; width: 60px; } td { height: 18px; width: 60px; }"));
    Window_ = std::make_unique<QWidget>();
    auto* layout = new QHBoxLayout(Window_.get());
    Before = new QLineEdit(Window_.get());
    Before->setObjectName(QStringLiteral("Before"));
    Tree = new TTreeControl(Window_.get());
    After = new QLineEdit(Window_.get());
    After->setObjectName(QStringLiteral("After"));
    layout->addWidget(Before);
    layout->addWidget(Tree);
    layout->addWidget(After);
    Tree->set_StyleSheet(Sheet_->get_CssParser());
    Tree->set_Options(TreeOptions{TreeOption_ShowHeaders});
    for (const char16_t* property : {u"Text", u"Number", u"Other"}) {
      Ref<TTreeColumn> column = MakeRef<TTreeColumn>();
      column->set_PropertyName(CString(property));
      column->set_Caption(CString(property));
      if (CString(property) == CString(u"Number")) column->set_Selectable(false);
      Tree->get_Columns()->Add(CObject(Ref<ITreeColumn>(column)));
    }
    Items = EditItems({u"one", u"two"});
    Tree->set_Data(Items);
    Tree->Initialize();
    Window_->resize(500, 200);
    Window_->show();
    Window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window_.get()));
  }

  // The grid focused on a cell of row 1.
  void FocusCell(int32_t column) {
    Tree->setFocus(Qt::OtherFocusReason);
    Tree->set_Current(1);
    Tree->set_Column(column);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), Tree);
  }
  // A key pressed where the focus is, as the planner presses it.
  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    QApplication::processEvents();
  }
  static void Tab() { Press(Qt::Key_Tab); }
  static void ShiftTab() { Press(Qt::Key_Backtab, Qt::ShiftModifier); }
  // The open editor's edit box (it has the focus), or null.
  QLineEdit* EditBox() {
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return box && Tree->isAncestorOf(box) ? box : nullptr;
  }
  std::u16string TextOfRow(int32_t index) {
    return EditItemOf(Items->get_Item(index))->Text.ToNativeString();
  }

  testing::GridItemRegistration Registration_;
  testing::EditItemRegistration EditRegistration_;
  std::unique_ptr<TStylesheet> Sheet_;
  std::unique_ptr<QWidget> Window_;
  Ref<ObservableCollection> Items;
  QLineEdit* Before = nullptr;
  TTreeControl* Tree = nullptr;
  QLineEdit* After = nullptr;
};

TEST_F(GridFocusTest, TabLeavesTheGridFromEveryCell) {
  const struct {
    const char* Name;
    int32_t From;
    bool Backwards;
    const char* Focus;  // where the focus is afterwards
  } cases[] = {
      {"Tab from a cell that takes typing", TextColumn, false, "After"},
      {"Tab from a cell without an editor", OtherColumn, false, "After"},
      {"Shift+Tab from a cell that takes typing", TextColumn, true, "Before"},
      {"Shift+Tab from a cell without an editor", OtherColumn, true, "Before"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_NO_FATAL_FAILURE(FocusCell(c.From));
    c.Backwards ? ShiftTab() : Tab();
    QWidget* focus = QApplication::focusWidget();
    EXPECT_EQ(focus ? focus->objectName().toStdString() : "", c.Focus);
    EXPECT_EQ(Tree->get_Current(), 1);
    EXPECT_EQ(Tree->get_Column(), c.From) << "the current cell stays where it was";
  }
}

TEST_F(GridFocusTest, TabFromACellsEditorKeepsWhatWasTypedAndTheNextTabLeavesTheGrid) {
  ASSERT_NO_FATAL_FAILURE(FocusCell(TextColumn));
  Press(Qt::Key_F2);
  ASSERT_TRUE(EditBox());
  QTest::keyClicks(EditBox(), QStringLiteral("new"));
  Tab();
  EXPECT_EQ(QApplication::focusWidget(), Tree);
  EXPECT_EQ(Tree->get_Column(), OtherColumn) << "the cell that cannot be selected is passed";
  EXPECT_EQ(TextOfRow(1), u"new");
  Tab();
  EXPECT_EQ(QApplication::focusWidget(), After);
  EXPECT_EQ(TextOfRow(1), u"new");
  EXPECT_TRUE(Tree->get_View()->get_EditItem().IsNull()) << "the row is left in edit";
}

TEST_F(GridFocusTest, TheCurrentCellShowsAFrameWhileTheGridHasTheFocus) {
  ASSERT_NO_FATAL_FAILURE(FocusCell(OtherColumn));  // a cell without text
  const QRgb frame = Tree->palette().color(QPalette::Active, QPalette::Highlight).rgb();
  const CRectangle cell = Tree->GetCellRectangle(Tree->get_Cell());
  const int midX = cell.X() + cell.Width() / 2;
  const int midY = cell.Y() + cell.Height() / 2;
  const struct {
    const char* Edge;
    int X, Y;
  } edges[] = {
      {"left", cell.X(), midY},
      {"left, inner pixel", cell.X() + 1, midY},
      {"right", cell.Right() - 1, midY},
      {"top", midX, cell.Y()},
      {"bottom", midX, cell.Bottom() - 1},
  };
  const QImage focused = Tree->viewport()->grab().toImage();
  After->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  const QImage unfocused = Tree->viewport()->grab().toImage();
  for (const auto& edge : edges) {
    SCOPED_TRACE(edge.Edge);
    EXPECT_EQ(focused.pixel(edge.X, edge.Y) & 0xFFFFFF, frame & 0xFFFFFF);
    EXPECT_NE(unfocused.pixel(edge.X, edge.Y) & 0xFFFFFF, frame & 0xFFFFFF);
  }
  // The frame lies on the edges: the cell's inside keeps the highlight either way.
  EXPECT_EQ(focused.pixel(midX, midY), unfocused.pixel(midX, midY));
  EXPECT_NE(focused.pixel(midX, midY) & 0xFFFFFF, frame & 0xFFFFFF);
}

}  // namespace
}  // namespace zelqo
