/*
 * Drives image parts through a fixed walk of mouse steps and checks state, click count, active
 * content and repaint request after each step. The walk is a chain: a step starts in the state the
 * one before it left, so one wrong transition can make later rows fail too. The same walk serves
 * styles with and without Hover and Active looks and a three-state part; just the expected
 * repaints differ, passed in as a function. The remaining tests check sizes, or paint a part into
 * an image and compare the pixels between states.
 */
#include "grid/cell/TCellImage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyle>

#include "css/CStyle.h"
#include "css/testing/StyleParserDouble.h"
#include "drawing/CGraphics.h"
#include "grid/testing/FakeTreeCell.h"

namespace zelqo {
namespace {

using testing::FakeTreeCell;
using testing_css::StyleParserDouble;

enum class Step { Move, Down, Up, Leave };

// One mouse step at a point inside or outside the part, and what it must leave.
struct MouseStep {
  Step Action;
  // Chooses the middle of the part, or a point 5 pixels beyond its right and bottom edges.
  bool Inside;
  ContentStateFlag State;
  // Whether the step's event arguments must name the part as active content. The second press in a
  // row expects none, although the part stays Active and the click counts.
  bool ActiveContentSet;
  int Clicks;  // OnClick calls so far
};

// The walk from None through every transition of the state machine.
constexpr MouseStep kWalk[] = {
    {Step::Move, true, ContentStateFlag::ContentState_Hover, true, 0},
    {Step::Down, true, ContentStateFlag::ContentState_Active, true, 1},
    {Step::Down, true, ContentStateFlag::ContentState_Active, false, 2},
    {Step::Up, true, ContentStateFlag::ContentState_Hover, true, 2},
    {Step::Down, true, ContentStateFlag::ContentState_Active, true, 3},
    {Step::Up, false, ContentStateFlag::ContentState_None, false, 3},
    {Step::Move, true, ContentStateFlag::ContentState_Hover, true, 3},
    {Step::Leave, true, ContentStateFlag::ContentState_None, false, 3},
};

class ClickCounter : public TObject {
 public:
  int Clicks = 0;
  void Clicked(ICellContent*, CellMouseEventArgs*) { ++Clicks; }
};

// An image part in a 50 x 20 cell whose style names a 10 x 10 image.
class ImagePartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The style's image URL resolves to this 10 x 10 bitmap, so no picture file is needed.
    Parser_ = MakeRef<StyleParserDouble>(MakeRef<CBitmap>(10, 10));
    Style_ = MakeRef<CStyle>(Parser_.get());
    Style_->set_ImageUrl(CString(u"url(arrow.png)"));
  }
  // An empty style is enough, because the repaint rule asks whether a sub-style is set and not
  // what it holds.
  Ref<IStyle> SubStyle() { return MakeRef<CStyle>(Parser_.get()); }

  // Runs the walk on part; invalidate(step) is the InvalidateCell each step must give.
  template <class Invalidates>
  void Walk(TCellImage& part, Invalidates invalidates) {
    // Layout has to come first: the mouse points below are computed from the bounds it sets.
    part.Layout(CRectangle::Create(0, 0, 50, 20));
    const CRectangle bounds = part.get_Bounds();
    // With empty bounds no point would be inside. A failed ASSERT leaves only Walk, not the test
    // that called it.
    ASSERT_FALSE(bounds.IsEmpty());
    ClickCounter counter;
    part.set_OnClick(CellClickEvent::Of<&ClickCounter::Clicked>(&counter));
    for (const MouseStep& step : kWalk) {
      // Names the failing step by its index in kWalk. The loop variable must stay a reference,
      // since the index is a pointer difference within the array.
      SCOPED_TRACE(static_cast<int>(&step - kWalk));
      // For bounds at x 20 with width 10 this gives 25 inside and 35 outside.
      const int x = step.Inside ? bounds.X() + bounds.Width() / 2 : bounds.Right() + 5;
      const int y = step.Inside ? bounds.Y() + bounds.Height() / 2 : bounds.Bottom() + 5;
      // New arguments for each step, so active content and InvalidateCell show what this step set
      // and nothing left from an earlier one.
      CellMouseEventArgs e(MouseButtons::Left, 1, x, y);
      switch (step.Action) {
        case Step::Move:
          part.OnMouseMove(&e);
          break;
        case Step::Down:
          part.OnMouseDown(&e);
          break;
        case Step::Up:
          part.OnMouseUp(&e);
          break;
        case Step::Leave:
          part.OnMouseLeave(&e);
          break;
      }
      EXPECT_EQ(part.get_State(), step.State);
      EXPECT_EQ(counter.Clicks, step.Clicks);
      // The cast compares the same base-class pointer that the arguments hand out.
      EXPECT_EQ(e.get_ActiveContent().get(), step.ActiveContentSet ? static_cast<ICellContent*>(&part) : nullptr);
      if (step.ActiveContentSet) {
        EXPECT_FALSE(e.get_ActiveRectangle().IsEmpty());
      }
      EXPECT_EQ(e.get_InvalidateCell(), invalidates(step));
    }
  }

  Ref<StyleParserDouble> Parser_;
  Ref<IStyle> Style_;
  Ref<FakeTreeCell> Cell_ = MakeRef<FakeTreeCell>();
};

// Which steps repaint the cell: a move into the image when there is a Hover look; a press,
// a release and a leave when there is a Hover or an Active look (a second press changes
// nothing, so it asks for nothing).
bool RepaintsFor(const MouseStep& step, bool hover, bool active) {
  // step must refer to an element of kWalk itself; a copy would make this difference meaningless.
  // Index 2 is the second press, from Active to Active.
  const int index = static_cast<int>(&step - kWalk);
  if (step.Action == Step::Move) return hover;
  if (step.Action == Step::Down && index == 2) return false;
  // With only an Active look the eight steps give no, yes, no, yes, yes, yes, no, yes: both moves
  // ask for nothing, and neither does the second press.
  return hover || active;
}

TEST_F(ImagePartTest, WalksTheStatesAndRepaintsOnlyWhatHasALookOfItsOwn) {
  const struct {
    bool Hover, Active;
  } looks[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const auto& look : looks) {
    SCOPED_TRACE(::testing::Message() << "hover " << look.Hover << ", active " << look.Active);
    // Style_ is shared by the four rounds, so null has to clear the sub-style an earlier round
    // set.
    Style_->set_Hover(look.Hover ? SubStyle() : nullptr);
    Style_->set_Active(look.Active ? SubStyle() : nullptr);
    // A new part per round, because the walk must begin in state None.
    Ref<TCellImage> part = MakeRef<TCellImage>(Cell_.get(), Style_);
    Walk(*part, [&](const MouseStep& step) { return RepaintsFor(step, look.Hover, look.Active); });
  }
}

TEST_F(ImagePartTest, AThreeStateImageAlwaysRepaintsTheCell) {
  Ref<TDropDownImage> part = MakeRef<TDropDownImage>(Cell_.get(), Style_);
  // The style has neither a Hover nor an Active sub-style here, and the second press must repaint
  // too, unlike in a plain image part.
  Walk(*part, [](const MouseStep&) { return true; });
}

TEST_F(ImagePartTest, WithoutStyleAnImageIsEmpty) {
  // A null style is accepted input: layout and measuring both answer empty.
  Ref<TCellImage> part = MakeRef<TCellImage>(Cell_.get(), nullptr);
  EXPECT_TRUE(part->Layout(CRectangle::Create(0, 0, 50, 20)).IsEmpty());
  EXPECT_EQ(part->Measure(), CSize::Empty());
}

TEST_F(ImagePartTest, AStyleImageMeasuresItsSize) {
  Ref<TCellImage> part = MakeRef<TCellImage>(Cell_.get(), Style_);
  // Measured without a layout before it, so the size comes from the style's image alone.
  EXPECT_EQ(part->Measure(), CSize::Create(10, 10));
}

// Paints part into a 100 x 20 image over white.
QImage Painted(TCellImage& part) {
  QImage image(100, 20, QImage::Format_ARGB32);
  // A new QImage has undefined pixels; without the fill two paintings could differ where the part
  // draws nothing.
  image.fill(Qt::white);
  QPainter painter(&image);
  // Declared after the painter it draws through, so it is destroyed first.
  std::unique_ptr<CGraphics> graphics = CGraphics::FromHdc(&painter);
  part.Paint(*graphics, CRectangle::Create(0, 0, 100, 20));
  return image;
}

TEST(DropDownImage, WithoutStyleImageDrawsThreeButtonsOfTheScrollBarWidthAndTheCellHeight) {
  // Without an image in the style the part has to draw its own pictures.
  Ref<IStyle> style = MakeRef<CStyle>(nullptr);
  style->get_Margin()->set_Left(2);
  style->get_Margin()->set_Right(3);
  Ref<FakeTreeCell> cell = MakeRef<FakeTreeCell>();
  Ref<TDropDownImage> part = MakeRef<TDropDownImage>(cell.get(), style);
  // Read from the running widget style, because the width differs between platforms.
  const int extent = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);

  const CRectangle bounds = part->Layout(CRectangle::Create(0, 0, 100, 20));
  // The bounds include the margins, 2 + 3 = 5: an extent of 16 gives 21. The picture checked below
  // is the extent alone.
  EXPECT_EQ(bounds.Width(), extent + 5);
  ASSERT_TRUE(part->get_DefaultImage());
  EXPECT_EQ(part->get_DefaultImage()->Width(), extent);
  EXPECT_EQ(part->get_DefaultImage()->Height(), 20);

  const QImage normal = Painted(*part);
  // Still over the picture despite the uneven margins: with extent 16 the offset is 21 / 2 = 10,
  // and the picture covers offsets 2 to 17.
  const int x = bounds.X() + bounds.Width() / 2;
  CellMouseEventArgs down(MouseButtons::Left, 1, x, 10);
  part->OnMouseDown(&down);
  const QImage pressed = Painted(*part);
  CellMouseEventArgs up(MouseButtons::Left, 1, x, 10);
  // A release over the image leaves the part in Hover, so the hot picture needs no separate move.
  part->OnMouseUp(&up);
  ASSERT_EQ(part->get_State(), ContentStateFlag::ContentState_Hover);
  const QImage hot = Painted(*part);

  // All three pairs are compared, so two states sharing one picture would fail.
  EXPECT_NE(normal, pressed);
  EXPECT_NE(normal, hot);
  EXPECT_NE(pressed, hot);
}

TEST(EllipsisImage, DrawsAButtonWithDotsAtItsOwnBoundsInEachState) {
  Ref<IStyle> style = MakeRef<CStyle>(nullptr);
  style->set_CColor(CColor::Black());
  Ref<FakeTreeCell> cell = MakeRef<FakeTreeCell>();
  Ref<TEllipsisImage> part = MakeRef<TEllipsisImage>(cell.get(), style);
  const CRectangle bounds = part->Layout(CRectangle::Create(0, 0, 100, 20));
  ASSERT_FALSE(bounds.IsEmpty());
  // No pressed bitmap exists; the states below differ because Paint draws the button from the
  // current state.
  EXPECT_FALSE(part->get_ActiveImage());

  const QImage normal = Painted(*part);
  // The dots sit at the bottom of the button, around its middle.
  bool dark = false;
  // Looks for one pixel with a gray value below 80, where black is 0 and white 255, so smoothed
  // text edges need not be fully black.
  for (int y = bounds.Y(); y < bounds.Bottom(); ++y)
    for (int x = bounds.X(); x < bounds.Right(); ++x) dark |= qGray(normal.pixel(x, y)) < 80;
  EXPECT_TRUE(dark);
  // Nothing outside the bounds, whatever rectangle the panel was painted into.
  EXPECT_EQ(normal.pixel(bounds.Right() + 2, 10), qRgb(255, 255, 255));

  CellMouseEventArgs move(MouseButtons::None, 0, bounds.X() + 2, 10);
  part->OnMouseMove(&move);
  // Painting again is enough to see the hover look, since no layout is needed after a state
  // change.
  EXPECT_NE(Painted(*part), normal);
}

}  // namespace
}  // namespace zelqo
