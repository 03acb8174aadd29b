// Renderer: where a computed style (IStyle) becomes pixels. The styled controls call it to
// fill backgrounds, draw border sides, lines, texts and images with their drop shadows, to
// measure texts and images with the style's spacing, and to draw the rubber-band line of a
// drag.
//
//   Renderer::RenderBackground(*g, style.get(), cell);
//   Renderer::RenderBorders(*g, style.get(), cell, Borders::All);
//   Renderer::RenderText(*g, style.get(), cell, text);
//
// Placement honours the style's position: static keeps the aligned point, relative moves it
// by (Left, Top), absolute puts it at (Left, Top); fixed is taken as static. Bitmaps made
// here are 32-bit ARGB and start transparent; images passed in stay the caller's.
//
// State: one measuring surface (a graphics over a 1 x 1 image at 96 dpi), made by the first
// MeasureString and released at the drawing layer's shut-down. Thread rules: GUI thread only.
#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>

#include "css/IStyle.h"
#include "drawing/CGraphics.h"
#include "drawing/CRegion.h"
#include "drawing/GraphicsPath.h"
#include "framework/drawing/Borders.h"
#include "framework/drawing/CPoint.h"
#include "framework/drawing/CRectangle.h"
#include "framework/drawing/CSize.h"
#include "framework/drawing/CSizeF.h"
#include "framework/resources/CBitmap.h"

namespace zelqo {

class Renderer {
 public:
  Renderer() = delete;

  // The text's size in the style's font plus margin, padding and the four border widths
  // (shown or not) and, when relative, (Left, Top); a nil style measures in the default
  // font and adds nothing.
  static CSizeF MeasureString(IStyle* Style, const CString& AString);
  // The size of the image's outer rectangle in an empty rectangle.
  static CSize MeasureImage(IStyle* style, const CImage& image);
  // Where the image goes in outerRect: aligned in its content area, then positioned.
  static CRectangle GetImageRectangle(IStyle* style, const CRectangle& outerRect, const CImage& image);
  // The image rectangle with its shadow and its spacing around it.
  static CRectangle GetImageOuterRectangle(IStyle* style, const CRectangle& outerRect, const CImage& image);
  // The image at (X, Y) over its drop shadow.
  static void RenderImage(CGraphics& context, IStyle* style, int32_t X, int32_t Y, const CImage& abitmap);
  // The image placed in ClipRect over its drop shadow; answers the area drawn.
  static CRectangle RenderImage(CGraphics& context, IStyle* style, const CRectangle& ClipRect, const CImage& abitmap);
  // The image's soft shadow in the style's shadow colour, 10 pixels larger each way.
  static Ref<CBitmap> GetDropShadowBitmap(IStyle* style, const CImage& abitmap);
  // Every pixel that is not fully transparent becomes monoColor.
  static void MakeMonochromeBitmap(CBitmap& abitmap, const CColor& monoColor);
  // The background colour, then the background image tiled from the top left.
  static void RenderBackground(CGraphics& context, IStyle* cssStyle, const CRectangle& rect);
  static void RenderBackground(CGraphics& context, IStyle* cssStyle, const GraphicsPath& path);
  // The shown sides of visibleBorders inside rect.
  static void RenderBorders(CGraphics& context, IStyle* cssStyle, const CRectangle& rect, Borders visibleBorders);
  // The sides along a cell's outline of exactly 7 points (an assertion failure otherwise).
  static void RenderBorders(CGraphics& context, IStyle* cssStyle, const GraphicsPath& path, Borders visibleBorders);
  static void RenderLine(CGraphics& context, IStyle* cssStyle, const CPoint& P1, const CPoint& P2);
  // One line unless the style wraps; clipped to the content area.
  static void RenderText(CGraphics& context, IStyle* cssStyle, const CRectangle& rect, const CString& text);
  // A translucent blue over rect, whatever the style.
  static void RenderHighLight(CGraphics& context, IStyle* cssStyle, const CRectangle& rect);
  // An exclusive-or line on the control's window (its own coordinates), outside painting:
  // drawing it again removes it.
  static void DrawReversibleLine(QWidget* controlHandle, IStyle* style, const CPoint& start, const CPoint& end);
  // The pixels that differ from transparentColor (taken opaque), as a region.
  static std::unique_ptr<CRegion> GetBitmapRegion(CBitmap& abitmap, const CColor& transparentColor);
  // The cell rectangle itself; ArgumentNullException "layout" for a nil style.
  static CRectangle ContentBounds(const CRectangle& cellRect, IStyle* style);
};

}  // namespace zelqo
