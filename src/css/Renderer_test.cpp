/*
 * Draws with Renderer into small white bitmaps and compares the result with pixels worked out by
 * hand. A typical test builds a fresh style, sets the few properties it needs, draws through a
 * Canvas's graphics and then reads the bitmap back, either as the set of pixels that are no longer
 * white or one pixel at a time. The graphics must be released before the bitmap is read, which
 * Painted does itself and other tests do by resetting G. Measuring and placement tests compare
 * sizes and rectangles instead, and the reversible line is checked on a real window.
 */
#include "css/Renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>

#include "css/CStyle.h"
#include "css/TCSSStyleParser.h"
#include "css/TStyleSelector.h"
#include "css/TStyleSelectorList.h"
#include "css/testing/StyleParserDouble.h"
#include "drawing/SystemFonts.h"
#include "framework/system/CException.h"
#include "forms/testing/WhiteWindow.h"
#include "framework/testing/ExceptionText.h"

namespace zelqo {
namespace {

using testing_css::StyleParserDouble;
using testing_exceptions::MessageOf;
using Pixels = std::set<std::pair<int, int>>;

// Opaque white as a packed number with alpha in the top byte, the form Argb answers, so the two
// compare directly.
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;

// The parser is what a background image reference is loaded through, so tests without such
// references pass none. Tests that pass one hold it in a local declared before the style, so it
// outlives the style.
Ref<IStyle> NewStyle(ICSSStyleParser* parser = nullptr) { return MakeRef<CStyle>(parser); }

// Makes one side ready to draw. Because the width is written last, a side given LineStyle_None
// still ends up with the width asked for, which lets a test hide a side by its style alone.
void SetSide(const Ref<IBorderLineStyle>& side, int32_t width, const CColor& color = CColor::Black(),
             int32_t lineStyle = LineStyle_Solid) {
  side->set_Style(lineStyle);  // before the width: the styles none and hidden clear it
  side->set_CColor(color);
  side->set_Width(width);
}

// A white bitmap with a graphics over it.
class Canvas {
 public:
  // The clear makes every pixel opaque white, the state that Painted measures changes against.
  Canvas(int32_t width, int32_t height) : Bitmap(MakeRef<CBitmap>(width, height)), G(CGraphics::FromImage(*Bitmap)) {
    G->Clear(CColor::White());
  }
  // Every pixel that is no longer white (the graphics is finished first).
  Pixels Painted() {
    // G is null from here on, so a test must do all its drawing before it asks for the painted
    // pixels.
    G.reset();
    Pixels painted;
    for (int y = 0; y < Bitmap->Height(); ++y)
      for (int x = 0; x < Bitmap->Width(); ++x)
        if (Argb(x, y) != kWhite) painted.insert({x, y});
    return painted;
  }
  // Reads the bitmap directly, so outside Painted the caller resets G first. The cast to unsigned
  // lets the value compare with constants such as 0xFFFF0000u.
  uint32_t Argb(int x, int y) { return static_cast<uint32_t>(Bitmap->GetPixel(x, y).ToArgb()); }

  // Must stay declared before G: members are initialised in this order, and the graphics is made
  // from the finished bitmap. They are destroyed in reverse, so the graphics goes first.
  Ref<CBitmap> Bitmap;
  std::unique_ptr<CGraphics> G;
};

// Both corners are included: Block(0, 0, 9, 1) is 10 columns by 2 rows, 20 pixels.
Pixels Block(int x0, int y0, int x1, int y1) {
  Pixels p;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) p.insert({x, y});
  return p;
}

// --- borders ---

TEST(RendererBorders, EachSideLiesInsideTheRectangleByItsWidth) {
  // The order must match the entries of Widths, since these names serve as its indexes.
  enum Side { Top, Left, Right, Bottom };
  // The rectangle is 10 x 5, so its last column is 9 and its last row 4. A 2-pixel top must fill
  // rows 0 and 1, which shows that a thick line grows inward instead of straddling the edge. In
  // the hidden-top case the left side has to start at row 0, as an undrawn top takes no room from
  // it.
  const struct {
    const char* Name;
    int32_t Widths[4];  // top, left, right, bottom
    bool TopShowing;
    Borders Visible;
    Pixels Expected;
  } cases[] = {
      {"1-pixel top", {1, 0, 0, 0}, true, Borders::All, Block(0, 0, 9, 0)},
      {"2-pixel top", {2, 0, 0, 0}, true, Borders::All, Block(0, 0, 9, 1)},
      {"1-pixel bottom", {0, 0, 0, 1}, true, Borders::All, Block(0, 4, 9, 4)},
      {"1-pixel right", {0, 0, 1, 0}, true, Borders::All, Block(9, 0, 9, 4)},
      {"hidden top leaves the left from row 0", {1, 1, 0, 0}, false, Borders::All, Block(0, 0, 0, 4)},
      {"only the visible sides", {1, 1, 1, 1}, true, Borders::Top, Block(0, 0, 9, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Ref<IStyle> style = NewStyle();
    const Ref<IBorderStyle> border = style->get_Border();
    // The hidden top keeps its width of 1, so its style is the only thing that stops it from being
    // drawn.
    SetSide(border->get_Top(), c.Widths[Top], CColor::Black(), c.TopShowing ? LineStyle_Solid : LineStyle_None);
    SetSide(border->get_Left(), c.Widths[Left]);
    SetSide(border->get_Right(), c.Widths[Right]);
    SetSide(border->get_Bottom(), c.Widths[Bottom]);
    Canvas canvas(10, 5);
    Renderer::RenderBorders(*canvas.G, style.get(), CRectangle::Create(0, 0, 10, 5), c.Visible);
    // Comparing whole sets catches missing pixels as well as stray ones.
    EXPECT_EQ(canvas.Painted(), c.Expected);
  }
}

// A cell outline of the tree/grid, a step at its bottom right: top p0-p1, right p1-p2 and
// p3-p4, bottom p2-p3 and p4-p5, left p5-p6.
GraphicsPath CellPath(int points = 7) {
  // The seventh point repeats the first and so closes the outline with the left side from (0, 5)
  // to (0, 0). CellPath(6) stops at (0, 5) and lacks that side.
  const CPoint outline[] = {{0, 0}, {9, 0}, {9, 2}, {6, 2}, {6, 5}, {0, 5}, {0, 0}};
  GraphicsPath path;
  path.AddLines(std::span<const CPoint>(outline, static_cast<size_t>(points)));
  return path;
}

// The top side is given a visible width, so an empty canvas can only mean that the point count was
// refused before any side was drawn.
TEST(RendererBorders, AlongAPathOfAnotherPointCountNothingIsDrawn) {
  Ref<IStyle> style = NewStyle();
  SetSide(style->get_Border()->get_Top(), 1);
  Canvas canvas(10, 6);
  const GraphicsPath path = CellPath(6);
  // Searching backwards from position 0 can match only at the very start, so the result 0 means
  // that the message begins with these words.
  EXPECT_EQ(MessageOf([&] { Renderer::RenderBorders(*canvas.G, style.get(), path, Borders::All); })
                .rfind("Assertion failure", 0),
            0u);
  EXPECT_TRUE(canvas.Painted().empty());
}

TEST(RendererBorders, AlongAPathATransparentSideIsSkipped) {
  Ref<IStyle> style = NewStyle();
  // Width and style are those of a drawn side, which leaves the colour as the only reason to skip
  // it.
  SetSide(style->get_Border()->get_Top(), 1, CColor::Transparent());
  SetSide(style->get_Border()->get_Left(), 1);
  Canvas canvas(10, 6);
  const GraphicsPath path = CellPath();
  Renderer::RenderBorders(*canvas.G, style.get(), path, Borders::All);
  // The left side runs from (0, 5) to (0, 0) with both ends drawn, which gives column 0 in rows 0
  // to 5.
  EXPECT_EQ(canvas.Painted(), Block(0, 0, 0, 5));
}

// --- measuring and images ---

TEST(RendererMeasure, ANilStyleMeasuresInTheDefaultFontAndTheStyleAddsItsSpacing) {
  const CString text(u"Measure me");
  const CSizeF plain = Renderer::MeasureString(nullptr, text);
  EXPECT_GT(plain.Width(), 0.0f);
  // Serves only as a graphics to measure with; its one pixel does not limit the size of the text.
  Canvas canvas(1, 1);
  EXPECT_EQ(plain, canvas.G->MeasureString(text, SystemFonts::DefaultFont()));

  Ref<IStyle> style = NewStyle();
  // Using the same font as the nil style leaves the spacing as the only difference between the two
  // sizes.
  style->set_Font(SystemFonts::DefaultFont());
  for (const Ref<IBox>& box : {style->get_Margin(), style->get_Padding()}) {
    // Margin gets 1 and padding 2 on each side; the comparison relies on the style answering the
    // same margin object at each call.
    const int32_t w = box == style->get_Margin() ? 1 : 2;
    box->set_Left(w), box->set_Top(w), box->set_Right(w), box->set_Bottom(w);
  }
  const Ref<IBorderStyle> border = style->get_Border();
  for (const auto& side : {border->get_Top(), border->get_Left(), border->get_Right(), border->get_Bottom()})
    SetSide(side, 3, CColor::Transparent());  // counted whether shown or not
  CSizeF spaced = Renderer::MeasureString(style.get(), text);
  // Each edge adds margin 1, padding 2 and border 3, so the two opposite edges together add 2 x 6
  // = 12.
  EXPECT_FLOAT_EQ(spaced.Width(), plain.Width() + 12);
  EXPECT_FLOAT_EQ(spaced.Height(), plain.Height() + 12);
  style->set_Position(PositionFlag::Position_Relative);
  style->set_Left(5);
  style->set_Top(7);
  spaced = Renderer::MeasureString(style.get(), text);
  // The relative offset comes on top of the spacing: 12 + 5 = 17 in width and 12 + 7 = 19 in
  // height.
  EXPECT_FLOAT_EQ(spaced.Width(), plain.Width() + 17);
  EXPECT_FLOAT_EQ(spaced.Height(), plain.Height() + 19);
}

TEST(RendererImages, TheImageRectangleFollowsAlignmentAndPosition) {
  // For the 20 x 10 image in a 100 x 50 rectangle, centring gives (100 - 20) / 2 = 40 and (50 -
  // 10) / 2 = 20, and right with bottom gives 80 and 40. Relative then adds the offset, giving 85
  // and 47. Absolute answers (5, 7) even when the outer rectangle starts at (30, 30), so it
  // ignores both the alignment and that origin.
  const struct {
    int32_t Horizontal, Vertical;
    PositionFlag Position;
    CRectangle Outer;
    CPoint Expected;
  } cases[] = {
      {Alignment_Left, Alignment_Top, PositionFlag::Position_Static, CRectangle::Create(0, 0, 100, 50), {0, 0}},
      {Alignment_Center, Alignment_Middle, PositionFlag::Position_Static, CRectangle::Create(0, 0, 100, 50), {40, 20}},
      {Alignment_Right, Alignment_Bottom, PositionFlag::Position_Static, CRectangle::Create(0, 0, 100, 50), {80, 40}},
      {Alignment_Right, Alignment_Bottom, PositionFlag::Position_Absolute, CRectangle::Create(0, 0, 100, 50), {5, 7}},
      {Alignment_Center, Alignment_Middle, PositionFlag::Position_Absolute, CRectangle::Create(30, 30, 9, 9), {5, 7}},
      {Alignment_Right, Alignment_Bottom, PositionFlag::Position_Relative, CRectangle::Create(0, 0, 100, 50), {85, 47}},
      {Alignment_Left, Alignment_Top, PositionFlag::Position_Fixed, CRectangle::Create(3, 4, 100, 50), {3, 4}},
  };
  const CBitmap image(20, 10);
  for (const auto& c : cases) {
    Ref<IStyle> style = NewStyle();
    style->set_HorizontalAlign(c.Horizontal);
    style->set_VerticalAlign(c.Vertical);
    style->set_Position(c.Position);
    // Left and Top are set in every case, so the static and fixed rows also prove that these
    // positions ignore them.
    style->set_Left(5);
    style->set_Top(7);
    // The size expected is the image's own, even where the outer rectangle of 9 x 9 is smaller
    // than the image.
    EXPECT_EQ(Renderer::GetImageRectangle(style.get(), c.Outer, image), CRectangle::Create(c.Expected, image.Size()))
        << c.Horizontal << " " << c.Vertical << " " << static_cast<int>(c.Position);
  }
}

TEST(RendererImages, AShadowAddsItsOffsetAndAPixelToTheMeasure) {
  Ref<IStyle> style = NewStyle();
  const CBitmap image(20, 10);
  // A new style has no shadow and no spacing, so the measure is the bare image.
  EXPECT_EQ(Renderer::MeasureImage(style.get(), image), CSize::Create(20, 10));
  style->get_Shadow()->set_CColor(CColor::Black());
  style->get_Shadow()->set_OffsetX(2);
  style->get_Shadow()->set_OffsetY(2);
  // Offset 2 plus the extra pixel adds 3 each way: 20 + 3 = 23 and 10 + 3 = 13.
  EXPECT_EQ(Renderer::MeasureImage(style.get(), image), CSize::Create(23, 13));
}

TEST(RendererImages, TheDropShadowIsTenPixelsLargerAndInTheShadowColour) {
  Ref<IStyle> style = NewStyle();
  style->get_Shadow()->set_CColor(CColor::FromArgb(0xFF00FF00u));
  auto image = MakeRef<CBitmap>(20, 10);
  {
    // The inner scope ends the graphics before the image is handed to the renderer.
    auto g = CGraphics::FromImage(*image);
    g->Clear(CColor::Red());
  }
  const Ref<CBitmap> shadow = Renderer::GetDropShadowBitmap(style.get(), *image);
  // 20 + 10 = 30 and 10 + 10 = 20: the growth is a fixed amount and does not depend on the
  // shadow's offsets, which are not set here.
  EXPECT_EQ(shadow->Size(), CSize::Create(30, 20));
  EXPECT_EQ(shadow->PixelFormat(), CPixelFormat::Format32bppARGB);
  const CColor inside = shadow->GetPixel(5, 5);
  EXPECT_EQ(inside.GetA(), 255);
  // The mask drops the alpha byte. Green must come from the shadow colour, as the image itself is
  // red.
  EXPECT_EQ(inside.ToArgb() & 0xFFFFFF, 0x00FF00);
  EXPECT_EQ(shadow->GetPixel(29, 19).GetA(), 0);  // beyond the silhouette
}

TEST(RendererImages, MakeMonochromeBitmapPaintsEveryPixelWithAlphaAndLeavesTransparentOnes) {
  CBitmap bitmap(3, 1);
  auto& pixels = bitmap.MutablePixels().Pixels;
  // Alpha 0, 1 and 255. The first pixel carries colour bits that must survive unchanged, and the
  // second shows that even the faintest alpha becomes the full opaque colour.
  pixels = {0x00123456u, 0x01FFFFFFu, 0xFF000000u};
  Renderer::MakeMonochromeBitmap(bitmap, CColor::FromArgb(0xFF0000FFu));
  EXPECT_EQ(bitmap.Pixels().Pixels, (std::vector<uint32_t>{0x00123456u, 0xFF0000FFu, 0xFF0000FFu}));
}

TEST(RendererImages, RenderImageDrawsTheShadowUnderTheImageAndAnswersBoth) {
  Ref<IStyle> style = NewStyle();
  auto image = MakeRef<CBitmap>(4, 4);
  {
    auto g = CGraphics::FromImage(*image);
    g->Clear(CColor::Red());
  }
  Canvas canvas(20, 20);
  // Without a shadow the area answered is the image itself, at the corner of the clip rectangle
  // and not as large as that rectangle.
  EXPECT_EQ(Renderer::RenderImage(*canvas.G, style.get(), CRectangle::Create(2, 3, 10, 10), *image),
            CRectangle::Create(2, 3, 4, 4));
  style->get_Shadow()->set_CColor(CColor::Black());
  style->get_Shadow()->set_OffsetX(3);
  style->get_Shadow()->set_OffsetY(3);
  // The shadow's offset of 3 and its extra pixel widen the 4 x 4 area to 8 x 8, while the corner
  // stays at (2, 3).
  EXPECT_EQ(Renderer::RenderImage(*canvas.G, style.get(), CRectangle::Create(2, 3, 10, 10), *image),
            CRectangle::Create(2, 3, 8, 8));
  canvas.G.reset();
  // The image covers columns 2 to 5 and rows 3 to 6; pure red at its corner shows that the shadow
  // was drawn first and lies beneath it.
  EXPECT_EQ(canvas.Argb(2, 3), 0xFFFF0000u);
  EXPECT_NE(canvas.Argb(7, 8), kWhite);  // the shadow below and right of the image
}

// --- fills, lines and text ---

TEST(RendererFills, TheHighLightIsATranslucentBlueWhateverTheStyle) {
  Ref<IStyle> red = NewStyle();
  red->get_Background()->set_CColor(CColor::Red());
  // A nil style must be accepted here, and a red background must not tint the result.
  for (IStyle* style : {static_cast<IStyle*>(nullptr), red.get()}) {
    Canvas canvas(4, 4);
    Renderer::RenderHighLight(*canvas.G, style, CRectangle::Create(0, 0, 4, 4));
    canvas.G.reset();
    const CColor c = canvas.Bitmap->GetPixel(2, 2);
    // Blue laid thinly over white leaves the blue channel at 255 and lowers red and green equally;
    // the tolerance of 1 allows for rounding in the blend.
    EXPECT_NEAR(c.GetR(), 215, 1);
    EXPECT_NEAR(c.GetG(), 215, 1);
    EXPECT_EQ(c.GetB(), 255);
  }
}

TEST(RendererFills, TheBackgroundColourFillsUnlessEmptyOrTransparent) {
  // Empty and transparent are separate colour values, and each has to leave the canvas untouched.
  const struct {
    CColor Color;
    bool Fills;
  } cases[] = {{CColor::Red(), true}, {CColor::Empty(), false}, {CColor::Transparent(), false}};
  for (const auto& c : cases) {
    Ref<IStyle> style = NewStyle();
    style->get_Background()->set_CColor(c.Color);
    Canvas canvas(6, 6);
    Renderer::RenderBackground(*canvas.G, style.get(), CRectangle::Create(1, 1, 3, 3));
    // A 3 x 3 rectangle at (1, 1) ends at column and row 3, so the surrounding pixels must stay
    // white.
    EXPECT_EQ(canvas.Painted(), c.Fills ? Block(1, 1, 3, 3) : Pixels{});
  }
}

// A 3 x 2 tile of distinct colours.
Ref<CBitmap> Tile() {
  auto tile = MakeRef<CBitmap>(3, 2);
  // Stored row by row: the first three form the upper row and the last three the lower. None is
  // white, so Painted sees each pixel of a tile.
  tile->MutablePixels().Pixels = {0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u, 0xFF000005u, 0xFF000006u};
  return tile;
}

TEST(RendererFills, ABackgroundImageReferenceLoadsThroughTheStyleAndRepeatsOverTheWholeRectangle) {
  const Ref<CBitmap> tile = Tile();
  // The double answers the tile for a reference and records what it was asked to load.
  auto parser = MakeRef<StyleParserDouble>(tile);
  Ref<IStyle> style = NewStyle(parser.get());
  style->get_Background()->set_Image(CString(u"res('applicationresources.hatch')"));
  style->get_Background()->set_RepeatX(true);
  style->get_Background()->set_RepeatY(true);
  Canvas canvas(12, 9);
  // Tiles start at columns 1, 4, 7 and 10 and at rows 1, 3, 5 and 7. The last ones therefore reach
  // past the rectangle, whose final column is 10 and final row 7.
  Renderer::RenderBackground(*canvas.G, style.get(), CRectangle::Create(1, 1, 10, 7));
  canvas.G.reset();
  for (int y = 1; y <= 8; ++y)
    for (int x = 1; x <= 11; ++x)  // the last tiles are drawn whole
      ASSERT_EQ(canvas.Argb(x, y), tile->Pixels().Pixel((x - 1) % 3, (y - 1) % 2)) << x << "," << y;
  EXPECT_EQ(canvas.Argb(0, 0), kWhite);
  // Exactly one load, with the reference passed on in full, however many tiles were drawn.
  EXPECT_EQ(parser->LoadedReferences(), std::vector<CString>{CString(u"res('applicationresources.hatch')")});
}

TEST(RendererFills, TheProgramsHatchOfASheetRuleCoversTheWholeRectangleWithTiles) {
  // Here the real parser resolves a sheet rule, so the path from the sheet's text to the drawn
  // tiles is tested as a whole.
  auto parser = MakeRef<TCSSStyleParser>();
  ASSERT_TRUE(parser->Initialize(
      CString(u"td {background-image: res('applicationresources.hatch'); background-repeat: repeat;}")));
  auto chain = MakeRef<TStyleSelectorList>();
  chain->Add(MakeRef<TStyleSelector>(CString(u"td"), CString(), CString(), CString(), CObject()));
  const Ref<IStyle> style = parser->GetStyle(chain);
  const Ref<CBitmap> hatch = style->LoadBackgroundImage();
  // Stops the test before the image is dereferenced; the sizes below are read from it, so the test
  // holds for a hatch of any size.
  ASSERT_TRUE(hatch);
  const int w = hatch->Width();
  const int h = hatch->Height();
  // Two and a half tiles each way, from an offset.
  Canvas canvas(w * 5 / 2 + 3, h * 5 / 2 + 3);
  Renderer::RenderBackground(*canvas.G, style.get(), CRectangle::Create(3, 3, w * 5 / 2, h * 5 / 2));
  canvas.G.reset();
  // A canvas left entirely white would pass the repeat comparison too, so at least one pixel must
  // differ from white.
  bool marked = false;
  for (int y = 3; y < canvas.Bitmap->Height(); ++y)
    for (int x = 3; x < canvas.Bitmap->Width(); ++x) {
      // Each pixel is compared with its counterpart in the first tile at (3, 3); column 3 + w, for
      // example, maps back to column 3.
      ASSERT_EQ(canvas.Argb(x, y), canvas.Argb(3 + (x - 3) % w, 3 + (y - 3) % h)) << x << "," << y;
      marked = marked || canvas.Argb(x, y) != kWhite;
    }
  EXPECT_TRUE(marked);
  EXPECT_EQ(canvas.Argb(0, 0), kWhite);
  // The parser keeps the image it loaded: the renderer did not free it.
  EXPECT_EQ(style->LoadBackgroundImage(), hatch);
}

TEST(RendererFills, WithoutRepeatABackgroundImageIsDrawnOnce) {
  auto parser = MakeRef<StyleParserDouble>(Tile());
  Ref<IStyle> style = NewStyle(parser.get());
  style->get_Background()->set_Image(CString(u"url(hatch.png)"));
  Canvas canvas(10, 10);
  Renderer::RenderBackground(*canvas.G, style.get(), CRectangle::Create(2, 2, 8, 8));
  // Neither repeat flag is set, so the 3 x 2 tile appears once, in columns 2 to 4 and rows 2 to 3.
  EXPECT_EQ(canvas.Painted(), Block(2, 2, 4, 3));
}

TEST(RendererFills, ABareBackgroundTextIsAFileNameThatMustExist) {
  Ref<IStyle> style = NewStyle();
  style->get_Background()->set_CColor(CColor::Red());
  // With no res(...) or url(...) around it the text is opened as a path, so no parser is needed.
  style->get_Background()->set_Image(CString(u"/nonexistent/hatch.png"));
  Canvas canvas(4, 4);
  EXPECT_THROW(Renderer::RenderBackground(*canvas.G, style.get(), CRectangle::Create(0, 0, 4, 4)), Exception);
  EXPECT_EQ(canvas.Painted(), Block(0, 0, 3, 3));  // the colour came first
}

TEST(RendererFills, AlongAPathTheTilesStayInside) {
  auto parser = MakeRef<StyleParserDouble>(Tile());
  Ref<IStyle> style = NewStyle(parser.get());
  style->get_Background()->set_Image(CString(u"url(hatch.png)"));
  style->get_Background()->set_RepeatX(true);
  style->get_Background()->set_RepeatY(true);
  // The slanted edge runs from (10, 0) to (0, 10): (1, 1) lies inside it and (9, 9) well outside,
  // though both are within the bounding square that tiles would cover.
  const CPoint triangle[] = {{0, 0}, {10, 0}, {0, 10}};
  GraphicsPath path;
  path.AddLines(triangle);
  Canvas canvas(12, 12);
  Renderer::RenderBackground(*canvas.G, style.get(), path);
  const Pixels painted = canvas.Painted();
  EXPECT_TRUE(painted.count({1, 1}));
  EXPECT_FALSE(painted.count({9, 9}));
}

TEST(RendererLines, NoWidthOrNoColourDrawsNothingAndADashLeavesGaps) {
  // Each undrawn case changes only one property of the solid one, either the width or the colour.
  const struct {
    const char* Name;
    int32_t Width;
    CColor Color;
    int32_t Dash;
    bool Drawn;
  } cases[] = {
      {"solid", 1, CColor::Black(), 0, true},
      {"width 0", 0, CColor::Black(), 0, false},
      {"transparent", 1, CColor::Transparent(), 0, false},
      {"empty", 1, CColor::Empty(), 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Ref<IStyle> style = NewStyle();
    style->get_Pen()->set_Width(c.Width);
    style->get_Pen()->set_CColor(c.Color);
    style->get_Pen()->set_Style(c.Dash);
    Canvas canvas(40, 3);
    Renderer::RenderLine(*canvas.G, style.get(), CPoint::Create(0, 1), CPoint::Create(39, 1));
    // Both end points belong to the line, so a solid one covers all 40 pixels of row 1.
    EXPECT_EQ(canvas.Painted(), c.Drawn ? Block(0, 1, 39, 1) : Pixels{});
  }
  Ref<IStyle> dashed = NewStyle();
  dashed->get_Pen()->set_Width(1);
  dashed->get_Pen()->set_CColor(CColor::Black());
  // The pen stores its style as a DashStyle number, hence the cast.
  dashed->get_Pen()->set_Style(static_cast<int32_t>(DashStyle::Dash));
  Canvas canvas(40, 3);
  Renderer::RenderLine(*canvas.G, dashed.get(), CPoint::Create(0, 1), CPoint::Create(39, 1));
  // A solid line would give 40. The loose bounds ask only for some dashes and some gaps, without
  // fixing their exact lengths.
  const size_t drawn = canvas.Painted().size();
  EXPECT_GT(drawn, 5u);
  EXPECT_LT(drawn, 35u);
}

// Black text in the default font.
Ref<IStyle> TextStyle(int32_t horizontal, bool wrapable) {
  Ref<IStyle> style = NewStyle();
  style->set_Font(SystemFonts::DefaultFont());
  style->set_CColor(CColor::Black());
  style->set_HorizontalAlign(horizontal);
  style->set_VerticalAlign(Alignment_Top);
  style->set_Wrapable(wrapable);
  return style;
}

TEST(RendererText, ALongTextStaysOnOneLineInsideTheRectangleUnlessTheStyleWraps) {
  const CString text(u"many words that cannot fit on one line of this narrow cell");
  const CRectangle cell = CRectangle::Create(5, 5, 60, 50);
  Canvas oneLine(80, 70);
  Renderer::RenderText(*oneLine.G, TextStyle(Alignment_Left, false).get(), cell, text);
  const Pixels single = oneLine.Painted();
  // Without this, a text that was not drawn at all would pass the loop below.
  ASSERT_FALSE(single.empty());
  for (const auto& [x, y] : single) {
    EXPECT_TRUE(cell.Contains(x, y)) << x << "," << y;
    EXPECT_LT(y, 5 + 20);  // one line of an 11-pixel font
  }
  Canvas wrapped(80, 70);
  Renderer::RenderText(*wrapped.G, TextStyle(Alignment_Left, true).get(), cell, text);
  int lowest = 0;
  for (const auto& p : wrapped.Painted()) lowest = std::max(lowest, p.second);
  // Pixels below row 24 need a second line. As lowest starts at 0, an empty canvas fails here as
  // well.
  EXPECT_GT(lowest, 5 + 20);
}

TEST(RendererText, ARightAlignedTextEndsNearTheRightEdge) {
  Canvas canvas(100, 20);
  Renderer::RenderText(*canvas.G, TextStyle(Alignment_Right, false).get(), CRectangle::Create(0, 0, 100, 20),
                       CString(u"right"));
  // The starting values are the wrong extremes, so a canvas with nothing drawn fails both checks.
  int rightmost = 0;
  int leftmost = 100;
  for (const auto& p : canvas.Painted()) rightmost = std::max(rightmost, p.first), leftmost = std::min(leftmost, p.first);
  // The last column is 99; the slack of four columns leaves room for the blank space beside the
  // last letter.
  EXPECT_GE(rightmost, 95);
  EXPECT_GT(leftmost, 50);
}

// --- regions, bounds and the reversible line ---

TEST(RendererRegions, TheBitmapRegionHoldsTheRunsThatDifferFromTheTransparentColour) {
  constexpr uint32_t T = 0xFFFF00FFu;  // magenta, the transparent colour
  constexpr uint32_t X = 0xFF000000u;
  CBitmap bitmap(4, 2);
  // Row 0 is T X X T and row 1 is X T T X, so the runs touch the left edge, the right edge and
  // neither.
  bitmap.MutablePixels().Pixels = {T, X, X, T, X, T, T, X};
  // Passed with alpha 0 although the pixels have alpha 255: it matches them because the region
  // code takes the colour as opaque.
  const auto region = Renderer::GetBitmapRegion(bitmap, CColor::FromArgb(0x00FF00FFu));
  QRegion expected;
  // The two neighbouring pixels of row 0 form a run 2 wide; row 1 gives two runs of a single
  // pixel.
  expected += QRect(1, 0, 2, 1);
  expected += QRect(0, 1, 1, 1);
  expected += QRect(3, 1, 1, 1);
  EXPECT_FALSE(region->IsInfinite());
  EXPECT_EQ(region->ToQRegion(), expected);
}

TEST(RendererRegions, ContentBoundsAnswersTheCellAndNeedsAStyle) {
  Ref<IStyle> style = NewStyle();
  EXPECT_EQ(Renderer::ContentBounds(CRectangle::Create(1, 2, 3, 4), style.get()), CRectangle::Create(1, 2, 3, 4));
  // The exception carries the argument name "layout", which differs from the parameter's name in
  // the header.
  EXPECT_EQ(MessageOf([] { (void)Renderer::ContentBounds(CRectangle::Create(1, 2, 3, 4), nullptr); }), "layout");
}

TEST(RendererRegions, AReversibleLineDrawnTwiceLeavesTheWindowAsItWas) {
  const auto shown = testing::ShownWhiteWindow(60, 40);
  ASSERT_TRUE(shown);
  QWidget& window = *shown;
  // Taken before any drawing, as the reference that the second line has to restore.
  const QImage before = window.grab().toImage();
  Ref<IStyle> style = NewStyle();
  style->get_Pen()->set_CColor(CColor::Black());
  Renderer::DrawReversibleLine(&window, style.get(), CPoint::Create(5, 20), CPoint::Create(50, 20));
  // (20, 20) lies on the line from (5, 20) to (50, 20), so the first call must have changed it.
  EXPECT_NE(window.grab().toImage().pixelColor(20, 20), before.pixelColor(20, 20));
  Renderer::DrawReversibleLine(&window, style.get(), CPoint::Create(5, 20), CPoint::Create(50, 20));
  // Applying the same exclusive-or twice gives back the original value, so the whole window is
  // compared and not just the line.
  EXPECT_EQ(window.grab().toImage(), before);
}

}  // namespace
}  // namespace zelqo
