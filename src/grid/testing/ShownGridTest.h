// A test fixture with a tree control of the type Tree (ShownGridTest: an EditSeamTreeControl)
// shown in an active window of a given size, without a border, under a sheet that fixes the
// sizes: a 20-px header, 18-px rows and columns 60 px wide (the cells' fixed width). A press
// and a key first take the focus and stop when they cannot, so the window is active.
#pragma once

#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "css/TStylesheet.h"
#include "framework/collections/ICloneable.h"
#include "forms/Messages.h"
#include "grid/column/TTreeColumn.h"
#include "grid/testing/EditSeamTreeControl.h"

namespace zelqo::testing {

template <class Tree>
class ShownGridTestOf : public ::testing::Test {
 protected:
  static constexpr const char16_t* SizesCss = u"th { height: 20px; width: 60px; } td { height: 18px; width: 60px; }";

  // width × height is the client area: the control has no border.
  void Show(int width, int height, const char16_t* extraCss = u"") {
    Sheet_ = std::make_unique<TStylesheet>(nullptr);
    Sheet_->set_CssString(CString::Concat(CString(SizesCss), CString(extraCss)));
    Tree_ = std::make_unique<Tree>();
    Tree_->set_StyleSheet(Sheet_->get_CssParser());
    Tree_->set_BorderStyle(BorderStyleFlag::BorderStyle_None);
    Tree_->resize(width, height);
    Tree_->show();
    Tree_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Tree_.get()));
  }
  Ref<TTreeColumn> AddColumn(const char16_t* propertyName = u"A") {
    Ref<TTreeColumn> column = MakeRef<TTreeColumn>();
    column->set_PropertyName(CString(propertyName));
    column->set_Caption(CString(propertyName));
    Tree_->get_Columns()->Add(CObject(Ref<ITreeColumn>(column)));
    return column;
  }
  void AddColumns(int count) {
    for (int i = 0; i < count; ++i) AddColumn(i % 2 == 0 ? u"A" : u"B");
  }
  // The first cell of row spans the first two columns (a LoadStyle answer).
  void SpanFirstCellOfRow(int32_t row) {
    SpannedRow_ = row;
    Tree_->set_LoadStyle(LoadStyleEvent::Of<&ShownGridTestOf::SpanFirstCell>(this));
  }
  // Binds count items, builds the grid and clears what the build recorded.
  void Bind(int count) {
    Tree_->set_Data(GridItems(count));
    Tree_->Initialize();
    Tree_->Events.clear();
  }
  Ref<ITreeCell> CellAt(int32_t row, int32_t index) {
    return Tree_->get_View()->get_Row(row)->get_Cells()->get_Item_cell(index);
  }
  // The centre of a cell's rectangle, in the coordinates of the control's mouse events.
  QPoint CentreOf(const Ref<ITreeCell>& cell) {
    const CRectangle r = Tree_->GetCellRectangle(cell);
    return QPoint(r.X() + r.Width() / 2, r.Y() + r.Height() / 2);
  }
  std::pair<int32_t, int32_t> CurrentCell() { return {Tree_->get_Current(), Tree_->get_Column()}; }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(Tree_.get(), key, modifiers); }
  void Scroll(int32_t code) { Tree_->SendMessage(WM_VSCROLL, static_cast<uint64_t>(code), 0); }

  GridItemRegistration Registration_;
  int32_t SpannedRow_ = -1;
  std::unique_ptr<TStylesheet> Sheet_;
  std::unique_ptr<Tree> Tree_;

 private:
  void SpanFirstCell(TObject*, LoadStyleEventArgs* e) {
    const CObject source = e->get_Source();
    if (source.IsNull() || source.GetKind() != System_Interface) return;
    Ref<ITreeCell> cell = Query<ITreeCell>(source.ToInterface());
    if (!cell || !cell->get_Row() || cell->get_Row()->get_Index() != SpannedRow_ || cell->get_Index() != 0) return;
    Ref<ICloneable> style = Query<ICloneable>(Sheet_->get_CssParser()->GetStyle(e->get_Selectors()));
    Ref<IStyle> spanning = Query<IStyle>(style->Clone().ToInterface());
    spanning->set_ColSpan(2);
    e->set_Style(spanning);
  }
};

using ShownGridTest = ShownGridTestOf<EditSeamTreeControl>;

}  // namespace zelqo::testing
