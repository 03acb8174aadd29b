/*
 * Checks the drawing context by its results: the tests draw into small bitmaps, mostly cleared to
 * white first, and compare the changed pixels or single ARGB values with coordinates worked out by
 * hand. The fixture pairs a bitmap with a graphics on it, and the graphics has to be destroyed
 * before the pixels are read, which Painted does itself and other tests do with a reset or an
 * inner block. Text tests compare two drawings or use loose bounds, because glyph shapes depend on
 * the default font. The remaining tests cover measuring and the contexts of widgets and borrowed
 * painters.
 */
#include "drawing/CGraphics.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <set>
#include <utility>

#include "drawing/DrawingCache.h"
#include "drawing/SystemFonts.h"
#include "framework/system/CException.h"
#include "framework/testing/ExceptionText.h"

namespace zelqo {
namespace {

using testing_exceptions::MessageOf;
using Pixels = std::set<std::pair<int, int>>;

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kRed = 0xFFFF0000u;

// A 20 x 20 bitmap cleared to white, with a graphics drawing into its own pixels.
class DrawingOnABitmap : public ::testing::Test {
 protected:
  DrawingOnABitmap() : Bitmap_(MakeRef<CBitmap>(20, 20)), Graphics_(CGraphics::FromImage(*Bitmap_)) {
    // Painted recognises drawing by its difference from white, so the bitmap needs this known
    // background before a test draws.
    Graphics_->Clear(CColor::White());
  }

  // Every pixel that is no longer white.
  Pixels Painted() {
    // Graphics_ is null from here on, so a test must finish its drawing and its checks through
    // Graphics_, such as ClipBounds, before it calls Painted.
    Graphics_.reset();  // the painter finishes its work
    Pixels painted;
    // The whole ARGB value is compared, so a pixel whose alpha alone changed counts as painted
    // too.
    for (int y = 0; y < Bitmap_->Height(); ++y)
      for (int x = 0; x < Bitmap_->Width(); ++x)
        if (static_cast<uint32_t>(Bitmap_->GetPixel(x, y).ToArgb()) != kWhite) painted.insert({x, y});
    return painted;
  }
  // Both corners are inclusive: Block(2, 2, 6, 4) holds columns 2 to 6 and rows 2 to 4, which is 5
  // × 3 = 15 pixels.
  static Pixels Block(int x0, int y0, int x1, int y1) {
    Pixels p;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) p.insert({x, y});
    return p;
  }

  // Declared before Graphics_ because members are built in this order and the graphics is made
  // from the bitmap; destruction runs the other way, so the graphics goes first.
  Ref<CBitmap> Bitmap_;
  std::unique_ptr<CGraphics> Graphics_;
  SolidBrush Red_{CColor::Red()};
};

// The last column is 2 + 5 - 1 = 6 and the last row 2 + 3 - 1 = 4. Comparing whole sets also
// catches a stray pixel outside the rectangle.
TEST_F(DrawingOnABitmap, FillRectangleColoursExactlyWidthTimesHeightPixels) {
  Graphics_->FillRectangle(Red_, CRectangle::Create(2, 2, 5, 3));
  EXPECT_EQ(Painted(), Block(2, 2, 6, 4));
  EXPECT_EQ(static_cast<uint32_t>(Bitmap_->GetPixel(2, 2).ToArgb()), kRed);
}

TEST_F(DrawingOnABitmap, AOnePixelLineCoversBothEndPoints) {
  Graphics_->DrawLine(Pen(CColor::Red(), 1.0f), CPoint::Create(0, 0), CPoint::Create(9, 0));
  EXPECT_EQ(Painted(), Block(0, 0, 9, 0));
}

// Centred on y = 1, a width of 2 reaches from 0 to 2, which gives rows 0 and 1. The flat end at x
// = 10 leaves column 10 white, unlike a 1-pixel line, which includes its end point.
TEST_F(DrawingOnABitmap, AWiderLineCoversItsWidthCentredAndItsLengthFromStartToEnd) {
  Graphics_->DrawLine(Pen(CColor::Red(), 2.0f), CPoint::Create(0, 1), CPoint::Create(10, 1));
  EXPECT_EQ(Painted(), Block(0, 0, 9, 1));
}

// An odd width has a middle row: 5 with one row on either side gives rows 4 to 6, while the
// columns run from 2 up to but not including 6.
TEST_F(DrawingOnABitmap, AThreePixelLineIsCentredOnItsRow) {
  Graphics_->DrawLine(Pen(CColor::Red(), 3.0f), CPoint::Create(2, 5), CPoint::Create(6, 5));
  EXPECT_EQ(Painted(), Block(2, 4, 5, 6));
}

// The far edges lie at 0 + 10 and 0 + 5, so the outline spans 11 × 6 pixels. Set equality also
// demands that the interior stays white.
TEST_F(DrawingOnABitmap, DrawRectangleWithAOnePixelPenOutlinesOneMorePixelEachWay) {
  Graphics_->DrawRectangle(Pen(CColor::Red(), 1.0f), 0, 0, 10, 5);
  Pixels outline;
  // The corners are inserted by both loops; the set keeps one copy of each.
  for (int x = 0; x <= 10; ++x) outline.insert({x, 0}), outline.insert({x, 5});
  for (int y = 0; y <= 5; ++y) outline.insert({0, y}), outline.insert({10, y});
  EXPECT_EQ(Painted(), outline);
}

// The filled square from 1 to 4 leaves out its right and bottom edges and so covers 3 × 3 pixels,
// whereas the 1-pixel lines include their end points and share the corner pixel (12, 10).
TEST_F(DrawingOnABitmap, FillPolygonAndDrawLines) {
  const CPoint square[] = {{1, 1}, {4, 1}, {4, 4}, {1, 4}};
  Graphics_->FillPolygon(Red_, square);
  const CPoint corner[] = {{10, 10}, {12, 10}, {12, 12}};
  Graphics_->DrawLines(Pen(CColor::Red(), 1.0f), corner);
  Pixels expected = Block(1, 1, 3, 3);
  for (const auto& p : Block(10, 10, 12, 10)) expected.insert(p);
  for (const auto& p : Block(12, 10, 12, 12)) expected.insert(p);
  EXPECT_EQ(Painted(), expected);
}

TEST_F(DrawingOnABitmap, DrawStringWithNoWrapStaysInsideItsRectangle) {
  const CRectangle layout = CRectangle::Create(2, 3, 30, 12);
  StringFormat format(StringFormat::FlagsNoWrap);
  SolidBrush black(CColor::Black());
  Graphics_->DrawString(u"A long text that never fits", SystemFonts::DefaultFont(), black, layout, &format);
  const Pixels painted = Painted();
  // Without this check the loop below would pass on an empty set, so text that was not drawn at
  // all would go unnoticed.
  EXPECT_FALSE(painted.empty());
  for (const auto& [x, y] : painted) EXPECT_TRUE(layout.Contains(x, y)) << x << "," << y;
}

// The ellipsis of a line too long for its rectangle: each line of a text of several lines is
// measured on its own, so lines that fit are drawn whole and only a longer one is shortened.
TEST(DrawStringTrimming, EachLineIsShortenedOnItsOwn) {
  // Draws the text on a fresh bitmap for each call, so that two results differ by text or trimming
  // mode alone. The layout is 120 wide on a bitmap of 160, which leaves room for ink past the
  // layout to show up.
  const auto draw = [](const char16_t* text, int32_t trimming) {
    Ref<CBitmap> bitmap = MakeRef<CBitmap>(160, 60);
    {
      // The enclosing block destroys the graphics before the pixels are read.
      std::unique_ptr<CGraphics> graphics = CGraphics::FromImage(*bitmap);
      graphics->Clear(CColor::White());
      StringFormat format(StringFormat::FlagsNoWrap);
      format.SetTrimming(trimming);
      graphics->DrawString(text, SystemFonts::DefaultFont(), SolidBrush(CColor::Black()),
                           CRectangle::Create(0, 0, 120, 60), &format);
    }
    Pixels painted;
    for (int y = 0; y < bitmap->Height(); ++y)
      for (int x = 0; x < bitmap->Width(); ++x)
        if (static_cast<uint32_t>(bitmap->GetPixel(x, y).ToArgb()) != kWhite) painted.insert({x, y});
    return painted;
  };
  const char16_t* fitting = u"Office move\n Release date:\n Estimated finish:";
  // No line here is meant to exceed the 120-pixel layout, so asking for an ellipsis must not
  // change a single pixel.
  EXPECT_EQ(draw(fitting, StringFormat::TrimmingEllipsisCharacter), draw(fitting, StringFormat::TrimmingNone));
  const char16_t* oneTooLong = u"Office move\n Release date: a date far too long for the cell";
  EXPECT_NE(draw(oneTooLong, StringFormat::TrimmingEllipsisCharacter), draw(oneTooLong, StringFormat::TrimmingNone));
  // The first line is still drawn whole.
  const Pixels trimmed = draw(oneTooLong, StringFormat::TrimmingEllipsisCharacter);
  // A subset test rather than equality, because the trimmed drawing also holds the pixels of the
  // second line.
  for (const auto& pixel : draw(u"Office move", StringFormat::TrimmingNone))
    EXPECT_TRUE(trimmed.count(pixel)) << pixel.first << "," << pixel.second;
}

// The bounds are loose because the glyph's size depends on the font. The row limit is the lower
// one: it is the line's bottom that meets the rectangle's edge, and an x stands above the space
// kept for descenders.
TEST_F(DrawingOnABitmap, DrawStringAlignsByTheFormat) {
  StringFormat format;
  format.SetAlignment(StringAlignment_Far);
  format.SetLineAlignment(StringAlignment_Far);
  SolidBrush black(CColor::Black());
  Graphics_->DrawString(u"x", SystemFonts::DefaultFont(), black, CRectangle::Create(0, 0, 20, 20), &format);
  const Pixels painted = Painted();
  ASSERT_FALSE(painted.empty());
  // Far and far: the glyph lies in the bottom-right part.
  for (const auto& [x, y] : painted) {
    EXPECT_GE(x, 10);
    EXPECT_GE(y, 8);
  }
}

TEST_F(DrawingOnABitmap, ClipBoundsAreInfiniteWithoutAClipAndFollowTheClip) {
  EXPECT_EQ(Graphics_->ClipBounds(), CRectangle::Create(-4194304, -4194304, 8388608, 8388608));
  Graphics_->SetClip(CRectangle::Create(2, 2, 4, 4));
  EXPECT_EQ(Graphics_->ClipBounds(), CRectangle::Create(2, 2, 4, 4));
  // The clip so far spans 2 to 6 on both axes. Intersecting it with x 4 to 14 and y 0 to 10 leaves
  // x 4 to 6 and y 2 to 6, hence (4, 2, 2, 4).
  Graphics_->SetClip(CRectangle::Create(4, 0, 10, 10), CombineMode::Intersect);
  EXPECT_EQ(Graphics_->ClipBounds(), CRectangle::Create(4, 2, 2, 4));
  Graphics_->FillRectangle(Red_, CRectangle::Create(0, 0, 20, 20));
  // Removing the clip after the fill affects later drawing only; the pixels already painted stay
  // limited to the clipped block.
  Graphics_->ResetClip();
  EXPECT_EQ(Graphics_->ClipBounds(), CRectangle::Create(-4194304, -4194304, 8388608, 8388608));
  EXPECT_EQ(Painted(), Block(4, 2, 5, 5));
}

// A point is 1/72 inch, so at 96 dpi 6 points become 6 × 96 / 72 = 8 pixels and 3 points become 4.
TEST_F(DrawingOnABitmap, PageUnitPointScalesByFourThirds) {
  Graphics_->SetPageUnit(GraphicsUnit::Point);
  Graphics_->FillRectangle(Red_, CRectangle::Create(0, 0, 6, 3));  // 8 x 4 pixels at 96 dpi
  EXPECT_EQ(Painted(), Block(0, 0, 7, 3));
}

TEST_F(DrawingOnABitmap, TransformMovesTheDrawing) {
  Matrix shift;
  shift.Translate(5, 6);
  Graphics_->SetTransform(shift);
  Graphics_->FillRectangle(Red_, CRectangle::Create(0, 0, 2, 2));
  EXPECT_EQ(Graphics_->Transform()->OffsetX(), 5.0f);
  EXPECT_EQ(Painted(), Block(5, 6, 6, 7));
}

TEST_F(DrawingOnABitmap, DrawImageCopiesPixelsUnscaledAndThroughAColourKey) {
  CBitmap source(2, 2, CPixelFormat::Format32bppARGB);
  // The pixels are stored row by row: red, green, then green, red. The differing neighbours would
  // reveal a shifted or mirrored copy.
  source.MutablePixels().Pixels = {kRed, 0xFF00FF00u, 0xFF00FF00u, kRed};
  Graphics_->DrawImage(source, 3, 4);
  ImageAttributes keyRed;
  // The low and high ends of the key are the same colour, so exact red is dropped and green is
  // still drawn.
  keyRed.SetColorKey(CColor::Red(), CColor::Red());
  Graphics_->DrawImage(source, CRectangle::Create(10, 10, 2, 2), 0, 0, 2, 2, GraphicsUnit::Pixel, &keyRed);
  Graphics_.reset();
  EXPECT_EQ(static_cast<uint32_t>(Bitmap_->GetPixel(3, 4).ToArgb()), kRed);
  EXPECT_EQ(static_cast<uint32_t>(Bitmap_->GetPixel(4, 4).ToArgb()), 0xFF00FF00u);
  EXPECT_EQ(static_cast<uint32_t>(Bitmap_->GetPixel(10, 10).ToArgb()), kWhite);  // keyed out
  EXPECT_EQ(static_cast<uint32_t>(Bitmap_->GetPixel(11, 10).ToArgb()), 0xFF00FF00u);
}

// The plain brush repeats every 2 pixels. The flipped one mirrors every second copy, so its
// pattern repeats after 4: red, blue, blue, red.
TEST_F(DrawingOnABitmap, ATextureBrushTilesItsImageAndAFlipModeMirrorsIt) {
  CBitmap tile(2, 1, CPixelFormat::Format32bppARGB);
  tile.MutablePixels().Pixels = {kRed, 0xFF0000FFu};
  TextureBrush tiled(tile, WrapMode::Tile);
  TextureBrush flipped(tile, WrapMode::TileFlipX);
  Graphics_->FillRectangle(tiled, CRectangle::Create(0, 0, 4, 1));
  Graphics_->FillRectangle(flipped, CRectangle::Create(0, 2, 4, 1));
  Graphics_.reset();
  const uint32_t row0[] = {kRed, 0xFF0000FFu, kRed, 0xFF0000FFu};
  const uint32_t row2[] = {kRed, 0xFF0000FFu, 0xFF0000FFu, kRed};
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(static_cast<uint32_t>(Bitmap_->GetPixel(x, 0).ToArgb()), row0[x]) << x;
    EXPECT_EQ(static_cast<uint32_t>(Bitmap_->GetPixel(x, 2).ToArgb()), row2[x]) << x;
  }
}

// The clone is taken before the fill. All 20 × 20 = 400 pixels of the original change, and the
// clone must still read white, which shows that the two do not share drawn pixels.
TEST_F(DrawingOnABitmap, ACloneDoesNotChangeWhenTheOriginalIsDrawnOn) {
  Ref<CBitmap> clone = Bitmap_->Clone();
  Graphics_->FillRectangle(Red_, CRectangle::Create(0, 0, 20, 20));
  EXPECT_EQ(Painted().size(), 400u);
  EXPECT_EQ(static_cast<uint32_t>(clone->GetPixel(5, 5).ToArgb()), kWhite);
}

TEST(CGraphics, MeasureStringGrowsWithTheTextAndWrapsInANarrowArea) {
  // One pixel is enough, since the test measures text and draws none.
  CBitmap bitmap(1, 1);
  auto g = CGraphics::FromImage(bitmap);
  const Ref<Font> font = SystemFonts::DefaultFont();
  const CSizeF one = g->MeasureString(u"Plan", font);
  const CSizeF two = g->MeasureString(u"Plan Plan", font);
  EXPECT_GT(one.Width(), 0);
  EXPECT_GT(two.Width(), one.Width());
  // The area has room for one word plus 2 pixels, so the second word moves to a new line. The
  // height of 0 sets no limit, which lets the wrapped text grow taller.
  const CSizeF wrapped = g->MeasureString(u"Plan Plan", font, CSizeF::Create(one.Width() + 2, 0), nullptr);
  EXPECT_GT(wrapped.Height(), one.Height());
  StringFormat noWrap(StringFormat::FlagsNoWrap);
  // With NoWrap the same narrow area must not add a line, so the height equals that of the single
  // word.
  EXPECT_EQ(g->MeasureString(u"Plan Plan", font, CSizeF::Create(one.Width() + 2, 0), &noWrap).Height(), one.Height());
}

TEST(CGraphics, FromHwndWorksOnlyWhileTheWidgetPaints) {
  QWidget idle;
  // The message is checked here and the exception type on the next line, each with its own call.
  EXPECT_EQ(MessageOf([&] { (void)CGraphics::FromHWND(&idle); }), "GdiplusWrongState");
  EXPECT_THROW((void)CGraphics::FromHWND(&idle), InvalidOperationException);

  class RedWidget : public QWidget {
   protected:
    void paintEvent(QPaintEvent*) override {
      SolidBrush red(CColor::Red());
      // The temporary graphics is destroyed at the end of this statement, while the paint event is
      // still running.
      CGraphics::FromHWND(this)->FillRectangle(red, CRectangle::Create(0, 0, 4, 4));
    }
  } widget;
  widget.resize(8, 8);
  QImage image(8, 8, QImage::Format_ARGB32);
  image.fill(Qt::white);
  // Rendering into an image makes Qt call paintEvent without showing the widget. The fill covers 0
  // to 3 on both axes, so (3, 3) is its last pixel and (4, 4) lies just outside.
  widget.render(&image);
  EXPECT_EQ(image.pixel(3, 3), kRed);
  EXPECT_NE(image.pixel(4, 4), kRed);
}

TEST(CGraphics, FromHdcLeavesThePaintersStateAsItFoundIt) {
  QImage image(10, 10, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  // A transform other than the identity, so the check below can tell a restored state from one
  // that was merely reset.
  painter.translate(2, 0);
  {
    // The block ends the life of the graphics, and the painter's state is examined only after
    // that.
    auto g = CGraphics::FromHdc(&painter);
    g->SetClip(CRectangle::Create(0, 0, 1, 1));
    g->FillRectangle(Brushes::White(), CRectangle::Create(0, 0, 1, 1));
  }
  EXPECT_FALSE(painter.hasClipping());
  EXPECT_EQ(painter.worldTransform(), QTransform::fromTranslate(2, 0));
  // Never begun on a device, so this painter is not active and is refused like an idle widget.
  QPainter idle;
  EXPECT_EQ(MessageOf([&] { (void)CGraphics::FromHdc(&idle); }), "GdiplusWrongState");
}

TEST_F(DrawingOnABitmap, RestoreBringsBackTheClipAndTransformOfItsSaveAndForgetsLaterSaves) {
  Graphics_->SetClip(CRectangle::Create(0, 0, 4, 4));
  const uint32_t outer = Graphics_->Save();
  Graphics_->SetClip(CRectangle::Create(10, 10, 4, 4));
  Graphics_->SetTransform(Matrix(1, 0, 0, 1, 10, 0));
  const uint32_t inner = Graphics_->Save();
  Graphics_->Restore(outer);
  // If this state still counted, its clip and shift would return and the fill would land on 10 to
  // 13 on both axes instead of 0 to 3.
  Graphics_->Restore(inner);  // forgotten with the restore of the earlier state: nothing changes
  Graphics_->FillRectangle(Red_, CRectangle::Create(0, 0, 20, 20));
  EXPECT_EQ(Painted(), Block(0, 0, 3, 3));
}

// The same single line drawn through the kept layout (no wrap) and through the general path
// (wrapping allowed, but the text fits) lands on the same pixels.
TEST(CGraphics, ASingleLineLooksTheSameWhetherItsLayoutIsKeptOrNot) {
  for (StringAlignmentFlag alignment : {StringAlignment_Near, StringAlignment_Center, StringAlignment_Far}) {
    QImage images[2];
    for (int wraps = 0; wraps < 2; ++wraps) {
      auto bitmap = MakeRef<CBitmap>(120, 30);
      {
        auto g = CGraphics::FromImage(*bitmap);
        g->Clear(CColor::White());
        StringFormat format(wraps ? 0 : StringFormat::FlagsNoWrap);
        format.SetAlignment(alignment);
        format.SetLineAlignment(alignment);
        g->DrawString(CString(u"Kept layout"), SystemFonts::DefaultFont(), SolidBrush(CColor::Black()),
                      CRectangle::Create(5, 2, 110, 26), &format);
      }
      // The QImage made here only refers to the bitmap's memory, which is released when the
      // iteration ends, so copy() gives the stored image pixels of its own.
      images[wraps] = QImage(reinterpret_cast<const uchar*>(bitmap->Pixels().Pixels.data()), 120, 30,
                             QImage::Format_ARGB32).copy();
    }
    EXPECT_EQ(images[0], images[1]) << alignment;
  }
}

TEST_F(DrawingOnABitmap, AStraightLineOrAFillAfterAWholePixelMoveKeepsItsPixels) {
  Graphics_->SetTransform(Matrix(1, 0, 0, 1, 3, 2));
  Graphics_->DrawLine(Pen(CColor::Red(), 2.0f), CPoint::Create(0, 1), CPoint::Create(5, 1));
  Graphics_->DrawLine(Pen(CColor::Red(), 1.0f), CPoint::Create(0, 8), CPoint::Create(0, 5));
  Graphics_->FillRectangle(Red_, CRectangle::Create(10, 10, 2, 3));
  Pixels expected = Block(3, 2, 7, 3);  // 2 px: rows 0-1, columns 0-4, moved by (3, 2)
  expected.merge(Block(3, 7, 3, 10));     // 1 px, drawn upwards: both ends
  // The fill starts at (10 + 3, 10 + 2) and keeps its size of 2 × 3, giving columns 13 to 14 and
  // rows 12 to 14.
  expected.merge(Block(13, 12, 14, 14));
  EXPECT_EQ(Painted(), expected);
}

TEST(CGraphics, TheHalftonePaletteIsNone) { EXPECT_EQ(CGraphics::GetHalftonePalette(), 0); }

}  // namespace
}  // namespace zelqo
