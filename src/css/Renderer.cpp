/*
 * Measures and draws one styled element at a time: text, images with their shadows, backgrounds,
 * borders and lines. Every operation reads its colours, sizes, alignment and offsets from the
 * IStyle it is given and draws into the caller's graphics. The image path runs from a placement
 * step, which applies spacing, alignment and Position, to the drawing step, so measuring and
 * painting agree on the rectangle. Text measuring is the one part with lasting state: a shared
 * surface and its cache of sizes, built on first use and dropped by a drawing shutdown hook.
 */
#include "css/Renderer.h"

#include <QPolygon>
#include <QRegion>

#include <algorithm>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "drawing/Brush.h"
#include "drawing/DrawingInit.h"
#include "drawing/Matrix.h"
#include "drawing/Pen.h"
#include "drawing/StringFormat.h"
#include "drawing/SystemFonts.h"
#include "forms/services/ControlPaint.h"
#include "framework/system/Exception.h"
#include "framework/system/CException.h"

namespace zelqo {

namespace {

// Texts as keys: the same characters (ordinal), never null.
struct TextHash {
  // Hashes the characters rather than the object, so separate CString objects with the same text
  // find the same entry. It has to stay in step with TextEqual: texts that compare equal must hash
  // equal.
  size_t operator()(const CString& s) const { return std::hash<std::u16string_view>()(s.View()); }
};
struct TextEqual {
  bool operator()(const CString& a, const CString& b) const { return a.View() == b.View(); }
};

// The screen's measuring surface: a graphics over a 1 x 1 bitmap at 96 dpi, with the sizes of
// the texts it measured. A size depends only on the font and the text (the surface never
// changes, fonts are immutable), and grids measure the same dates, numbers and names over
// and over; the last few thousand texts of the last few dozen fonts are kept.
struct MeasuringSurface {
  // Both limits work by emptying, not by evicting the oldest: a 65th font drops every font's
  // sizes, a 4097th text drops the sizes of its own font.
  static constexpr size_t Fonts = 64;
  static constexpr size_t TextsPerFont = 4096;
  struct FontTexts {
    Ref<Font> Held;  // keeps the key's font alive
    std::unordered_map<CString, CSizeF, TextHash, TextEqual> Sizes;
  };
  // Declared before Graphics because members are destroyed in reverse order: the graphics goes
  // first, while the bitmap it draws on still exists.
  Ref<CBitmap> Bitmap;
  std::unique_ptr<CGraphics> Graphics;
  // Keyed by the identity of the font object, so two equal fonts in separate objects fill separate
  // entries. Held keeps the address from being reused by another font while its entry exists.
  std::unordered_map<Font*, FontTexts> Measured;
};

// The holder is empty until Measuring fills it, and empty again after ReleaseMeasuringSurface; a
// measurement after that builds a new surface.
std::unique_ptr<MeasuringSurface>& Surface() {
  static std::unique_ptr<MeasuringSurface> surface;
  return surface;
}

// Frees the graphics, the bitmap and the held fonts together at drawing shutdown, instead of
// leaving them to the destruction of statics at program end.
void ReleaseMeasuringSurface() { Surface().reset(); }

// The surface is completed in a local variable and stored last: if the bitmap or the graphics
// throws, the holder stays empty and the next call starts afresh.
MeasuringSurface& Measuring() {
  if (!Surface()) {
    auto surface = std::make_unique<MeasuringSurface>();
    surface->Bitmap = MakeRef<CBitmap>(1, 1);
    surface->Graphics = CGraphics::FromImage(*surface->Bitmap);
    Surface() = std::move(surface);
    AddDrawingShutdownHook(&ReleaseMeasuringSurface);
  }
  return *Surface();
}

CSizeF MeasuredText(const CString& text, const Ref<Font>& font) {
  MeasuringSurface& surface = Measuring();
  // Without a font there is no key to cache under, and the text keys must not be null, so both
  // cases are measured directly each time.
  if (!font || text.IsNull()) return surface.Graphics->MeasureString(text, font);
  // The count test lets a font that is already cached through when the map is full; only a new one
  // empties it. This has to happen before the reference below is taken, since clearing would leave
  // it dangling.
  if (surface.Measured.size() >= MeasuringSurface::Fonts && !surface.Measured.count(font.get()))
    surface.Measured.clear();
  MeasuringSurface::FontTexts& texts = surface.Measured[font.get()];
  if (!texts.Held) texts.Held = font;
  auto found = texts.Sizes.find(text);
  if (found != texts.Sizes.end()) return found->second;
  // Clears the sizes only, so texts and its held font stay valid; the iterator found does not, and
  // is not used again.
  if (texts.Sizes.size() >= MeasuringSurface::TextsPerFont) texts.Sizes.clear();
  const CSizeF size = surface.Graphics->MeasureString(text, font);
  texts.Sizes.emplace(text, size);
  return size;
}

// Relative adds the offsets to the point, absolute replaces the point. With Left 3 and Top 4, the
// point (10, 20) becomes (13, 24) or (3, 4). Right and Bottom are not read.
CPoint PositionStep(IStyle* style, const CPoint& p) {
  switch (style->get_Position()) {
    case PositionFlag::Position_Relative: return CPoint::Create(p.X + style->get_Left(), p.Y + style->get_Top());
    case PositionFlag::Position_Absolute: return CPoint::Create(style->get_Left(), style->get_Top());
    default: return p;  // static, and fixed, which no sheet uses
  }
}

bool Drawn(const CColor& color) { return !color.IsEmpty() && color != CColor::Transparent(); }

// A shadow of alpha 0 leaves no mark: skipping it saves the two bitmaps it takes.
bool ShadowVisible(const CColor& color) { return color.GetA() != 0; }

// A url(...) or res(...) reference, as the applier stores the declaration.
bool IsReference(const CString& text) {
  // Keeps Substring from asking for more characters than the text has; a shorter text cannot hold
  // the prefix anyway.
  if (text.GetLength() < 4) return false;
  const CString prefix = text.Substring(0, 4).ToLower();
  return prefix.View() == u"url(" || prefix.View() == u"res(";
}

// The background image: a url(...) or res(...) reference through the style's parser, which
// caches what it loads; any other text is a file name, read for this call only.
Ref<CBitmap> BackgroundImage(IStyle* style, const CString& image) {
  if (IsReference(image)) return style->LoadBackgroundImage();
  return MakeRef<CBitmap>(image);
}

// The image tiled from the rectangle's top left: one tile wide and high unless repeated.
void TileImage(CGraphics& context, IStyle* style, const CRectangle& rect) {
  const Ref<IBackground> background = style->get_Background();
  const CString image = background->get_Image();
  if (CString::IsNullOrEmpty(image)) return;
  const Ref<CBitmap> bitmap = BackgroundImage(style, image);
  // Besides having nothing to draw, a tile of width or height 0 would keep the loops below from
  // ever advancing.
  if (!bitmap || bitmap->Width() < 1 || bitmap->Height() < 1) return;
  const int32_t w = bitmap->Width();
  const int32_t h = bitmap->Height();
  // An axis that is not repeated gets an area of exactly one tile, so its loop runs once. Repeated
  // over a width of 100, a 30 pixel tile is drawn at 0, 30, 60 and 90; the last one reaches 120
  // unless a clip cuts it.
  const int32_t areaWidth = background->get_RepeatX() ? rect.Width() : w;
  const int32_t areaHeight = background->get_RepeatY() ? rect.Height() : h;
  for (int32_t y = 0; y < areaHeight; y += h)
    for (int32_t x = 0; x < areaWidth; x += w) context.DrawImage(*bitmap, rect.X() + x, rect.Y() + y);
}

// Meant for a single outline of straight lines: each path element becomes one corner, so a curve
// would contribute its control points and several subpaths would be joined into one.
QPolygon PolygonOf(const GraphicsPath& path) {
  const QPainterPath& qpath = path.ToQPainterPath();
  QPolygon polygon;
  for (int i = 0; i < qpath.elementCount(); ++i) {
    const QPainterPath::Element e = qpath.elementAt(i);
    polygon << QPoint(qRound(e.x), qRound(e.y));
  }
  return polygon;
}

}  // namespace

// Without a style the bare text is measured in the default font. Otherwise the spacing is added on
// both axes, with border widths counted whether or not the side shows: a text 40 wide with margins
// 2 and 2, padding 3 and 3 and borders 1 and 1 gives 52.
CSizeF Renderer::MeasureString(IStyle* Style, const CString& AString) {
  if (!Style) return MeasuredText(AString, SystemFonts::DefaultFont());
  const CSizeF text = MeasuredText(AString, Style->get_Font());
  const Ref<IBox> margin = Style->get_Margin();
  const Ref<IBox> padding = Style->get_Padding();
  const Ref<IBorderStyle> border = Style->get_Border();
  float width = text.Width() + static_cast<float>(margin->get_Left() + margin->get_Right() + padding->get_Left() +
                                                  padding->get_Right() + border->get_Left()->get_Width() +
                                                  border->get_Right()->get_Width());
  float height = text.Height() + static_cast<float>(margin->get_Top() + margin->get_Bottom() + padding->get_Top() +
                                                    padding->get_Bottom() + border->get_Top()->get_Width() +
                                                    border->get_Bottom()->get_Width());
  // A relative offset shifts the text right and down, so the room it needs grows by the same
  // amount. Absolute offsets add nothing.
  if (Style->get_Position() == PositionFlag::Position_Relative) {
    width += static_cast<float>(Style->get_Left());
    height += static_cast<float>(Style->get_Top());
  }
  return CSizeF::Create(width, height);
}

// Alignment and Position only move the image, so an empty rectangle at the origin is enough to
// find the size including shadow and spacing.
CSize Renderer::MeasureImage(IStyle* style, const CImage& image) {
  return GetImageOuterRectangle(style, CRectangle::Empty(), image).Size();
}

// The image keeps its own size and is never scaled, so it can stick out of the rectangle. With
// absolute positioning outerRect and both alignments are ignored and the style's Left and Top
// alone decide.
CRectangle Renderer::GetImageRectangle(IStyle* style, const CRectangle& outerRect, const CImage& image) {
  CRectangle r = outerRect;
  int32_t x = r.X();
  int32_t y = r.Y();
  if (style->get_Position() != PositionFlag::Position_Absolute) {
    // MeasureImage passes an empty rectangle; taking the spacing off it would only give negative
    // sizes.
    if (!r.IsEmpty()) r = style->AdjustRectangle(r, false);
    x = r.X();
    y = r.Y();
    switch (style->get_HorizontalAlign()) {
      // The halves are cut off separately: content at 10 with width 100 and an image 25 wide give
      // 10 + 50 - 12 = 48.
      case Alignment_Center: x = r.X() + r.Width() / 2 - image.Width() / 2; break;
      case Alignment_Right: x = r.Right() - image.Width(); break;
      default: break;
    }
    switch (style->get_VerticalAlign()) {
      case Alignment_Middle: y = r.Y() + r.Height() / 2 - image.Height() / 2; break;
      case Alignment_Bottom: y = r.Bottom() - image.Height(); break;
      default: break;
    }
  }
  return CRectangle::Create(PositionStep(style, CPoint::Create(x, y)), image.Size());
}

// Unites the image, its shadow and its spacing. An image at (10, 10) sized 20 x 20 with a shadow
// offset of 3 and 3 has a shadow rectangle from 12 to 34 on each axis, so the first union runs
// from 10 to 34.
CRectangle Renderer::GetImageOuterRectangle(IStyle* style, const CRectangle& outerRect, const CImage& image) {
  const CRectangle i = GetImageRectangle(style, outerRect, image);
  CRectangle result = i;
  const Ref<IShadow> shadow = style->get_Shadow();
  if (!shadow->get_CColor().IsEmpty()) {
    CRectangle s = i;
    s.Inflate(1, 1);
    s.Offset(shadow->get_OffsetX(), shadow->get_OffsetY());
    result = CRectangle::Union(i, s);
  }
  return CRectangle::Union(result, style->AdjustRectangle(i, true));
}

// Draws at exactly the given point, without alignment, spacing or Position. The shadow goes first
// so that the image covers it.
void Renderer::RenderImage(CGraphics& context, IStyle* style, int32_t X, int32_t Y, const CImage& abitmap) {
  const Ref<IShadow> shadow = style->get_Shadow();
  if (shadow->get_CColor() != CColor::Transparent() && ShadowVisible(shadow->get_CColor())) {
    const Ref<CBitmap> shadowBitmap = GetDropShadowBitmap(style, abitmap);
    context.DrawImage(*shadowBitmap, X + shadow->get_OffsetX(), Y + shadow->get_OffsetY());
  }
  context.DrawImage(abitmap, X, Y);
}

// Returns the image united with its shadow rectangle; unlike GetImageOuterRectangle it leaves the
// spacing out.
CRectangle Renderer::RenderImage(CGraphics& context, IStyle* style, const CRectangle& ClipRect,
                                 const CImage& abitmap) {
  const CRectangle i = GetImageRectangle(style, ClipRect, abitmap);
  CRectangle result = i;
  const Ref<IShadow> shadow = style->get_Shadow();
  if (!shadow->get_CColor().IsEmpty()) {
    // Only the drawing is skipped for alpha 0: any colour that is not empty still enlarges the
    // returned rectangle, as it does in GetImageOuterRectangle.
    if (ShadowVisible(shadow->get_CColor())) {
      const Ref<CBitmap> shadowBitmap = GetDropShadowBitmap(style, abitmap);
      context.DrawImage(*shadowBitmap, i.X() + shadow->get_OffsetX(), i.Y() + shadow->get_OffsetY());
    }
    CRectangle s = i;
    s.Inflate(1, 1);
    s.Offset(shadow->get_OffsetX(), shadow->get_OffsetY());
    result = CRectangle::Union(i, s);
  }
  context.DrawImage(abitmap, i.X(), i.Y());
  return result;
}

Ref<CBitmap> Renderer::GetDropShadowBitmap(IStyle* style, const CImage& abitmap) {
  // The silhouette is made at a fifth of the size and enlarged again, which blurs it.
  constexpr float Reduction = 0.2f;
  constexpr float Enlargement = 5.0f;
  constexpr int32_t Spread = 10;
  // For a 100 x 50 image this is 30 x 20, of which the silhouette takes 20 x 10; the result below
  // is 110 x 60. The extra pixels leave room for the soft edge to the right and below.
  auto small = MakeRef<CBitmap>(abitmap.Width() / 5 + Spread, abitmap.Height() / 5 + Spread);
  {
    auto g = CGraphics::FromImage(*small);
    g->SetTransform(Matrix(Reduction, 0, 0, Reduction, 0, 0));
    g->DrawImage(abitmap, 0, 0);
  }
  // Recolouring comes between the two scalings, so the enlargement blends the shadow colour with
  // empty pixels at the edge. The block above has already ended the graphics on this bitmap before
  // its pixels are locked.
  MakeMonochromeBitmap(*small, style->get_Shadow()->get_CColor());
  auto result = MakeRef<CBitmap>(abitmap.Width() + Spread, abitmap.Height() + Spread);
  {
    auto g = CGraphics::FromImage(*result);
    g->SetTransform(Matrix(Enlargement, 0, 0, Enlargement, 0, 0));
    g->DrawImage(*small, 0, 0);
  }
  return result;
}

// Every pixel that is not fully transparent takes the colour along with its alpha, so a faint edge
// pixel becomes as strong as the rest; pixels of alpha 0 stay as they are.
void Renderer::MakeMonochromeBitmap(CBitmap& abitmap, const CColor& monoColor) {
  BitmapData data;
  abitmap.LockBits(CRectangle::Create(0, 0, abitmap.Width(), abitmap.Height()),
                   ImageLockModeRead | ImageLockModeWrite, CPixelFormat::Format32bppARGB, data);
  try {
    const auto mono = static_cast<uint32_t>(monoColor.ToArgb());
    for (int32_t y = 0; y < data.Height; ++y) {
      // Stride counts bytes, so the row address is worked out on a byte pointer before the cast to
      // 32-bit pixels.
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(data.Scan0) + static_cast<ptrdiff_t>(y) * data.Stride);
      for (int32_t x = 0; x < data.Width; ++x)
        if ((row[x] >> 24) != 0) row[x] = mono;
    }
  } catch (...) {
    abitmap.UnlockBits(data);
    throw;
  }
  abitmap.UnlockBits(data);
}

void Renderer::RenderBackground(CGraphics& context, IStyle* cssStyle, const CRectangle& rect) {
  const CColor color = cssStyle->get_Background()->get_CColor();
  if (Drawn(color)) {
    SolidBrush brush(color);
    context.FillRectangle(brush, rect);
  }
  TileImage(context, cssStyle, rect);
}

// The fill and the clip use the same rounded polygon, so colour and tiles end at the same edge.
void Renderer::RenderBackground(CGraphics& context, IStyle* cssStyle, const GraphicsPath& path) {
  const QPolygon polygon = PolygonOf(path);
  const CColor color = cssStyle->get_Background()->get_CColor();
  if (Drawn(color)) {
    PointArray points;
    points.reserve(static_cast<size_t>(polygon.size()));
    for (const QPoint& p : polygon) points.push_back(CPoint::Create(p.x(), p.y()));
    SolidBrush brush(color);
    context.FillPolygon(brush, points);
  }
  if (CString::IsNullOrEmpty(cssStyle->get_Background()->get_Image())) return;
  // The tiles stay inside the path.
  const uint32_t container = context.Save();
  try {
    context.SetClip(CRegion(QRegion(polygon)));
    TileImage(context, cssStyle, path.GetBounds());
  } catch (...) {
    // The caller's clip has to come back on failure too, otherwise its later drawing would stay
    // confined to this path.
    context.Restore(container);
    throw;
  }
  context.Restore(container);
}

// The lines lie inside the rectangle. The top side takes both upper corners, the right side runs
// down to the lower edge, and the bottom side stops before it.
void Renderer::RenderBorders(CGraphics& context, IStyle* cssStyle, const CRectangle& rect, Borders visibleBorders) {
  const Ref<IBorderStyle> border = cssStyle->get_Border();
  auto widthOf = [&](const Ref<IBorderLineStyle>& side, Borders bit) {
    // A side that is not asked for or does not show counts as width 0, so its neighbours run on
    // into the corner it leaves free.
    return (visibleBorders & bit) == bit && side->Showing() ? side->get_Width() : 0;
  };
  const Ref<IBorderLineStyle> topSide = border->get_Top();
  const Ref<IBorderLineStyle> leftSide = border->get_Left();
  const Ref<IBorderLineStyle> rightSide = border->get_Right();
  const Ref<IBorderLineStyle> bottomSide = border->get_Bottom();
  const int32_t wt = widthOf(topSide, Borders::Top);
  const int32_t wl = widthOf(leftSide, Borders::Left);
  const int32_t wr = widthOf(rightSide, Borders::Right);
  const int32_t wb = widthOf(bottomSide, Borders::Bottom);
  const int32_t left = rect.X();
  const int32_t top = rect.Y();
  const int32_t right = rect.Right();
  const int32_t bottom = rect.Bottom();
  auto line = [&](const Ref<IBorderLineStyle>& side, int32_t width, CPoint from, CPoint to) {
    const Pen pen(side->get_CColor(), static_cast<float>(width));
    context.DrawLine(pen, from, to);
  };
  if (wt > 0) {
    const int32_t y = top + wt / 2;
    // The pen is centred on y, hence the half width above. For a rectangle from 0 to 100, a one
    // pixel line ends on the last column, 99, and a wider one at 100.
    line(topSide, wt, CPoint::Create(left, y), CPoint::Create(right - 1 + (wt >= 2 ? 1 : 0), y));
  }
  if (wl > 0) {
    const int32_t x = left + wl / 2;
    line(leftSide, wl, CPoint::Create(x, top + wt), CPoint::Create(x, bottom - wb));
  }
  if (wr > 0) {
    // Width 1 gives right - 1 and width 3 gives right - 2, which covers the last three columns.
    const int32_t x = right - ((wr - 1) / 2) - 1;
    line(rightSide, wr, CPoint::Create(x, top + wt), CPoint::Create(x, bottom));
  }
  if (wb > 0) {
    const int32_t y = bottom - ((wb - 1) / 2) - 1;
    line(bottomSide, wb, CPoint::Create(left, y), CPoint::Create(right - wr - 1 + (wb >= 2 ? 1 : 0), y));
  }
}

void Renderer::RenderBorders(CGraphics& context, IStyle* cssStyle, const GraphicsPath& path, Borders visibleBorders) {
  // The outline of a cell: p0-p1 top, p1-p2 and p3-p4 right, p2-p3 and p4-p5 bottom, p5-p6 left.
  constexpr int CellOutlinePoints = 7;
  const QPolygon p = PolygonOf(path);
  // The segments below use the indexes 0 to 6, so a path with any other number of points does not
  // fit this overload.
  ZELQO_ASSERT(p.size() == CellOutlinePoints);
  const Ref<IBorderStyle> border = cssStyle->get_Border();
  auto point = [&](int i) { return CPoint::Create(p[i].x(), p[i].y()); };
  auto side = [&](const Ref<IBorderLineStyle>& line, Borders bit, std::initializer_list<std::pair<int, int>> segments) {
    const int32_t style = line->get_Style();
    if ((visibleBorders & bit) != bit || line->get_Width() == 0 || style == LineStyle_None ||
        style == LineStyle_Hidden || !Drawn(line->get_CColor()))
      return;
    // The pen is centred on the outline itself; unlike the rectangle overload, nothing moves the
    // line inwards by half its width.
    const Pen pen(line->get_CColor(), static_cast<float>(line->get_Width()));
    for (const auto& [from, to] : segments) context.DrawLine(pen, point(from), point(to));
  };
  side(border->get_Top(), Borders::Top, {{0, 1}});
  side(border->get_Right(), Borders::Right, {{1, 2}, {3, 4}});
  side(border->get_Bottom(), Borders::Bottom, {{2, 3}, {4, 5}});
  side(border->get_Left(), Borders::Left, {{5, 6}});
}

void Renderer::RenderLine(CGraphics& context, IStyle* cssStyle, const CPoint& P1, const CPoint& P2) {
  const Ref<IPen> stylePen = cssStyle->get_Pen();
  const CColor color = stylePen->get_CColor();
  const int32_t width = stylePen->get_Width();
  if (!Drawn(color) || width <= 0) return;
  Pen pen(color, static_cast<float>(width));
  // The style's number is cast as it is, so the numbering documented at IPen must match DashStyle.
  pen.SetDashStyle(static_cast<DashStyle>(stylePen->get_Style()));
  context.DrawLine(pen, P1, P2);
}

void Renderer::RenderText(CGraphics& context, IStyle* cssStyle, const CRectangle& rect, const CString& text) {
  StringFormat format;
  if (!cssStyle->get_Wrapable()) format.SetFormatFlags(StringFormat::FlagsNoWrap);
  // A line longer than its place (a 5,000-character name in a cell) shows where it goes on.
  format.SetTrimming(StringFormat::TrimmingEllipsisCharacter);
  const int32_t horizontal = cssStyle->get_HorizontalAlign();
  // Any value other than left or right is centred; the vertical choice below treats its values the
  // same way.
  format.SetAlignment(horizontal == Alignment_Left    ? StringAlignment_Near
                      : horizontal == Alignment_Right ? StringAlignment_Far
                                                      : StringAlignment_Center);
  const int32_t vertical = cssStyle->get_VerticalAlign();
  format.SetLineAlignment(vertical == Alignment_Top      ? StringAlignment_Near
                          : vertical == Alignment_Bottom ? StringAlignment_Far
                                                         : StringAlignment_Center);
  CRectangle r = cssStyle->AdjustRectangle(rect, false);
  const CPoint corner = r.Location();
  const CPoint p = PositionStep(cssStyle, corner);
  // Position moves only the left and top edges while right and bottom stay, so the text box
  // changes size: a box from 10 to 110 with a relative Left of 5 runs from 15 to 110.
  if (p != corner) r = CRectangle::FromLTRB(p.X, p.Y, r.Right(), r.Bottom());
  SolidBrush brush(cssStyle->get_CColor());
  context.DrawString(text, cssStyle->get_Font(), brush, r, &format);
}

// A translucent tint of 40 in 255, about 16 percent, meant to lie over finished content, so it is
// drawn after it. The style is not consulted.
void Renderer::RenderHighLight(CGraphics& context, IStyle*, const CRectangle& rect) {
  // Alpha 40 of blue.
  SolidBrush brush(CColor::FromArgb(0x280000FFu));
  context.FillRectangle(brush, rect);
}

// The points are relative to the widget and are mapped to global screen positions before drawing.
// Without a widget nothing is drawn.
void Renderer::DrawReversibleLine(QWidget* controlHandle, IStyle* style, const CPoint& start, const CPoint& end) {
  if (!controlHandle) return;
  const QPoint from = controlHandle->mapToGlobal(QPoint(start.X, start.Y));
  const QPoint to = controlHandle->mapToGlobal(QPoint(end.X, end.Y));
  ControlPaint::DrawReversibleLine(CPoint::Create(from.x(), from.y()), CPoint::Create(to.x(), to.y()),
                                   style->get_Pen()->get_CColor());
}

// Collects the pixels that differ from the transparent colour, row by row, as rectangles one pixel
// high.
std::unique_ptr<CRegion> Renderer::GetBitmapRegion(CBitmap& abitmap, const CColor& transparentColor) {
  auto region = std::make_unique<CRegion>(QRegion());
  // The alpha is forced to 255, so only fully opaque pixels of that colour are left out; a
  // translucent pixel with the same red, green and blue belongs to the region.
  const uint32_t transparent = 0xFF000000u | (static_cast<uint32_t>(transparentColor.ToArgb()) & 0x00FFFFFFu);
  BitmapData data;
  abitmap.LockBits(CRectangle::Create(0, 0, abitmap.Width(), abitmap.Height()), ImageLockModeRead,
                   CPixelFormat::Format32bppARGB, data);
  QRegion runs;
  for (int32_t y = 0; y < data.Height; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(data.Scan0) + static_cast<ptrdiff_t>(y) * data.Stride);
    // The first column of the open run; -1 while there is none. In a row of 8 with columns 0, 1
    // and 5 transparent, the runs are 2 to 4 and 6 to 7.
    int32_t start = -1;
    for (int32_t x = 0; x < data.Width; ++x) {
      if (row[x] != transparent) {
        if (start < 0) start = x;
      } else if (start >= 0) {
        runs += QRect(start, y, x - start, 1);
        start = -1;
      }
    }
    // A run that reaches the right edge meets no transparent pixel to end it, so it is closed
    // here.
    if (start >= 0) runs += QRect(start, y, data.Width - start, 1);
  }
  abitmap.UnlockBits(data);
  *region = CRegion(runs);
  return region;
}

// The whole cell counts as content: no spacing is taken off, and the style is only checked for
// nil.
CRectangle Renderer::ContentBounds(const CRectangle& cellRect, IStyle* style) {
  if (!style) throw ArgumentNullException(CString(u"layout"));
  return cellRect;
}

}  // namespace zelqo
