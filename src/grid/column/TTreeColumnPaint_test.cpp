// A column paints its cell's background and borders, over the cell or, for an expanded
// parent in a hierarchy column, along the outline the control gives, then the cell's parts
// inside padding and borders.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <memory>

#include "css/CStyle.h"
#include "css/IStyleParts.h"
#include "drawing/CGraphics.h"
#include "grid/cell/TCellContent.h"
#include "grid/column/TTreeColumn.h"
#include "grid/row/TTreeCell.h"
#include "grid/row/TTreeRow.h"
#include "grid/testing/FakeTreeControl.h"
#include "grid/testing/FakeTreeRowList.h"

namespace zelqo {
namespace {

using testing::FakeTreeControl;
using testing::FakeTreeRowList;

// Remembers where it was asked to paint.
class PaintedPart : public TCellContent {
 public:
  PaintedPart() : TCellContent(nullptr, nullptr) {}
  CSize Measure() override { return CSize(); }
  CRectangle Layout(const CRectangle& rect) override { return Bounds_ = rect; }
  void Paint(CGraphics&, const CRectangle& rect) override { PaintedIn = rect; }
  CRectangle PaintedIn;
};

class TreeColumnPaintTest : public ::testing::Test {
 protected:
  TreeColumnPaintTest() {
    Ref<IStyle> style = MakeRef<CStyle>(nullptr);
    style->get_Background()->set_CColor(CColor::FromArgb(0xFFFF0000u));
    Ref<IBox> padding = style->get_Padding();
    padding->set_Left(2);
    padding->set_Top(1);
    padding->set_Right(3);
    padding->set_Bottom(1);
    style->get_Border()->get_Left()->set_Width(1);
    Cell_->set_Style(style);
    Cell_->get_Content()->Add(CObject(Ref<ICellContent>(Part_)));
    Image_.fill(Qt::white);
  }

  // Paints the cell at (10, 10), 30 x 10.
  void PaintCell() {
    QPainter painter(&Image_);
    std::unique_ptr<CGraphics> graphics = CGraphics::FromHdc(&painter);
    Column_->PaintCell(Control_.get(), *graphics, Cell_, CRectangle::Create(10, 10, 30, 10), Borders::All, false);
  }
  bool Red(int x, int y) const { return Image_.pixel(x, y) == qRgb(255, 0, 0); }

  Ref<FakeTreeControl> Control_ = MakeRef<FakeTreeControl>();
  Ref<FakeTreeRowList> Owner_ = MakeRef<FakeTreeRowList>();  // every row has children
  Ref<TTreeRow> Row_ = MakeRef<TTreeRow>(Owner_.get(), CObject(CString(u"item")), 0);
  Ref<TTreeColumn> Column_ = MakeRef<TTreeColumn>();
  Ref<TTreeCell> Cell_ = MakeRef<TTreeCell>(Row_.get(), Column_.get(), 0);
  Ref<PaintedPart> Part_ = MakeRef<PaintedPart>();
  QImage Image_{60, 60, QImage::Format_ARGB32};
};

TEST_F(TreeColumnPaintTest, APlainCellIsPaintedOverItsRectangle) {
  Owner_->Expanded = true;  // no hierarchy layout: the outline is not asked for
  PaintCell();
  EXPECT_TRUE(Red(15, 15));
  EXPECT_FALSE(Red(15, 25));
  EXPECT_FALSE(Red(5, 15));
  EXPECT_EQ(Control_->PathsMade, 0);
}

TEST_F(TreeColumnPaintTest, AnExpandedParentInAHierarchyColumnIsPaintedAlongItsOutline) {
  Cell_->get_Style()->get_Hierarchy()->set_Layout(HierarchyLayout_Indented);
  Owner_->Expanded = true;
  PaintCell();
  EXPECT_EQ(Control_->PathsMade, 1);
  EXPECT_TRUE(Red(15, 15));
  EXPECT_TRUE(Red(15, 25));   // the strip down the children
  EXPECT_FALSE(Red(30, 25));  // beside the strip
}

TEST_F(TreeColumnPaintTest, ACollapsedParentIsPaintedOverItsRectangle) {
  Cell_->get_Style()->get_Hierarchy()->set_Layout(HierarchyLayout_Indented);
  Owner_->Expanded = false;
  PaintCell();
  EXPECT_EQ(Control_->PathsMade, 0);
  EXPECT_FALSE(Red(15, 25));
}

TEST_F(TreeColumnPaintTest, AHeaderCellHasNoRowAndIsPaintedOverItsRectangle) {
  Ref<THeaderCell> header = MakeRef<THeaderCell>(Column_.get(), 0);
  header->set_Style(Cell_->get_Style());
  header->get_Style()->get_Hierarchy()->set_Layout(HierarchyLayout_Indented);
  {
    QPainter painter(&Image_);
    std::unique_ptr<CGraphics> graphics = CGraphics::FromHdc(&painter);
    Column_->PaintCell(Control_.get(), *graphics, header, CRectangle::Create(10, 10, 30, 10), Borders::All, false);
  }
  EXPECT_EQ(Control_->PathsMade, 0);
  EXPECT_TRUE(Red(15, 15));
}

TEST_F(TreeColumnPaintTest, PartsArePaintedInsidePaddingAndBorders) {
  PaintCell();
  // Left: border 1 + padding 2; right: padding 3; top and bottom: padding 1.
  EXPECT_EQ(Part_->PaintedIn, CRectangle::Create(13, 11, 24, 8));
  EXPECT_TRUE(Cell_->get_LayoutComplete());
}

}  // namespace
}  // namespace zelqo
