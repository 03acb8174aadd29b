/*
 * Draws control parts and answers display metrics by handing the work to Qt's style, the screen
 * overlay and the drawing classes. The reversible marks are toggled as overlay items, not painted
 * here, so what is currently shown is remembered by the overlay. DrawBackgroundImage asks
 * CalculateBackgroundImageRectangle for the image's place and then fits the drawing to the clip,
 * except when tiling, where a brush covers the clip directly.
 */
#include "forms/services/ControlPaint.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOptionButton>

#include "drawing/Brush.h"
#include "drawing/CGraphics.h"
#include "drawing/ImageAttributes.h"
#include "drawing/Matrix.h"
#include "forms/services/DesktopSettings.h"
#include "forms/services/ScreenOverlay.h"
#include "framework/resources/CImage.h"
#include "framework/system/CException.h"

namespace zelqo {

namespace {
// fromRgba keeps the alpha byte, which QColor's constructor from a QRgb would drop.
QColor ToQColor(const CColor& c) { return QColor::fromRgba(static_cast<QRgb>(c.ToArgb())); }
}  // namespace

void ControlPaint::DrawReversibleFrame(const CRectangle& rectangle, const CColor& backColor, FrameStyle style) {
  ScreenOverlay::ToggleFrame(QRect(rectangle.X(), rectangle.Y(), rectangle.Width(), rectangle.Height()),
                             ToQColor(backColor), R2_NOTXORPEN, style == FrameStyle::Thick);
}

void ControlPaint::DrawReversibleLine(const CPoint& start, const CPoint& end, const CColor& backColor) {
  // Erasing a line takes the same points and colour as drawing it, because the operation is
  // derived from the colour.
  ScreenOverlay::ToggleLine(QPoint(start.X, start.Y), QPoint(end.X, end.Y), ToQColor(backColor),
                            GetColorRop(backColor, R2_NOTXORPEN, R2_XORPEN));
}

int ControlPaint::GetColorRop(const CColor& color, int darkOperation, int lightOperation) {
  // The two operations suit opposite colours: xor with black leaves a pixel as it is, and so does
  // not-xor with white. Pure red has brightness 0.5 and counts as light; grey 100 has about 0.39
  // and counts as dark.
  return color.GetBrightness() >= 0.5f ? lightOperation : darkOperation;
}

void ControlPaint::DrawCheckBox(CGraphics& graphics, const CRectangle& rectangle, uint32_t state) {
  // The painter is borrowed from the graphics and has to be given back with ReleaseHdc once the
  // style has drawn.
  QPainter* dc = graphics.GetHdc();
  QStyleOptionButton option;
  option.rect = QRect(rectangle.X(), rectangle.Y(), rectangle.Width(), rectangle.Height());
  option.state = (state & DFCS_CHECKED) ? QStyle::State_On : QStyle::State_Off;
  // The flag is the reverse of Qt's: state 0 gives an enabled, unchecked box.
  if (!(state & DFCS_INACTIVE)) option.state |= QStyle::State_Enabled;
  if (state & DFCS_PUSHED) option.state |= QStyle::State_Sunken;
  if (state & DFCS_HOT) option.state |= QStyle::State_MouseOver;
  QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, dc);
  graphics.ReleaseHdc(dc);
}

bool ControlPaint::IsImageTransparent(const CImage* image) {
  // Looks at the flag and not at the pixels, so an opaque picture in a format with alpha still
  // counts as transparent.
  return image && (image->Flags() & CImage::ImageFlagsHasAlpha) != 0;
}

CRectangle ControlPaint::CalculateBackgroundImageRectangle(const CRectangle& bounds, const CImage* image,
                                                             ImageLayout layout) {
  CRectangle result = bounds;
  if (!image) return result;
  const int32_t imageWidth = image->Width();
  const int32_t imageHeight = image->Height();
  switch (layout) {
    case ImageLayout::None:
      result = CRectangle::Create(result.X(), result.Y(), imageWidth, imageHeight);
      break;
    case ImageLayout::Center: {
      int32_t x = result.X();
      int32_t y = result.Y();
      // An image as large as the bounds or larger keeps their origin on that axis. With bounds 200
      // wide and an image 50 wide, x is (200 - 50) / 2 = 75.
      if (bounds.Width() > imageWidth) x = (bounds.Width() - imageWidth) / 2;
      if (bounds.Height() > imageHeight) y = (bounds.Height() - imageHeight) / 2;
      result = CRectangle::Create(x, y, imageWidth, imageHeight);
      break;
    }
    case ImageLayout::Stretch:
      break;
    case ImageLayout::Zoom: {
      // An empty image would divide by zero below; it gets the bounds instead.
      if (imageWidth < 1 || imageHeight < 1) break;
      const float xRatio = static_cast<float>(bounds.Width()) / static_cast<float>(imageWidth);
      const float yRatio = static_cast<float>(bounds.Height()) / static_cast<float>(imageHeight);
      int32_t x = result.X();
      int32_t y = result.Y();
      int32_t width;
      int32_t height;
      // The smaller ratio sets the scale, so the whole image fits. For a 100 x 100 image in 250 x
      // 100 the ratios are 2.5 and 1: the height is 100, the width 100 and x is (250 - 100) / 2 =
      // 75. The 0.5 rounds to the nearest pixel.
      if (xRatio >= yRatio) {
        height = bounds.Height();
        width = static_cast<int32_t>(static_cast<float>(imageWidth) * yRatio + 0.5f);
        if (bounds.X() >= 0) x = (bounds.Width() - width) / 2;
      } else {
        width = bounds.Width();
        height = static_cast<int32_t>(static_cast<float>(imageHeight) * xRatio + 0.5f);
        if (bounds.Y() >= 0) y = (bounds.Height() - height) / 2;
      }
      result = CRectangle::Create(x, y, width, height);
      break;
    }
    case ImageLayout::Tile:
      break;
  }
  return result;
}

void ControlPaint::DrawBackgroundImage(CGraphics* g, const CImage* backgroundImage, RightToLeft rightToLeft,
                                       const CPoint& scrollOffset, const CRectangle& clipRect,
                                       const CRectangle& bounds, ImageLayout layout, const CColor& backColor) {
  if (!g) throw ArgumentNullException(CString(u"g"));
  // Without an image nothing is painted, not even the back colour.
  if (!backgroundImage) return;
  if (layout == ImageLayout::Tile) {
    // Tiles start from the scroll offset alone; neither bounds nor backColor is used for this
    // layout.
    TextureBrush brush(*backgroundImage, WrapMode::Tile);
    if (scrollOffset.X != 0 || scrollOffset.Y != 0) {
      Matrix transform(brush.Transform()->ToQTransform());
      transform.Translate(static_cast<float>(scrollOffset.X), static_cast<float>(scrollOffset.Y));
      brush.SetTransform(transform);
    }
    g->FillRectangle(brush, clipRect);
    return;
  }
  CRectangle imageRect = CalculateBackgroundImageRectangle(bounds, backgroundImage, layout);
  if (rightToLeft == RightToLeft::Yes && layout == ImageLayout::None)
    imageRect.Offset(clipRect.Width() - imageRect.Width(), 0);
  SolidBrush back(backColor);
  // Comes before the image, so the back colour shows around it and through its transparent pixels.
  g->FillRectangle(back, clipRect);
  // The image's place lies wholly inside the clip, so the full image is drawn into it without
  // cutting.
  if (clipRect.Contains(imageRect)) {
    ImageAttributes attributes;
    attributes.SetWrapMode(WrapMode::TileFlipXY);
    g->DrawImage(*backgroundImage, imageRect, 0, 0, backgroundImage->Width(), backgroundImage->Height(),
                 GraphicsUnit::Pixel, &attributes);
    return;
  }
  if (layout == ImageLayout::Stretch || layout == ImageLayout::Zoom) {
    imageRect.Intersect(clipRect);
    g->DrawImage(*backgroundImage, imageRect);
  } else if (layout == ImageLayout::None) {
    imageRect.Offset(clipRect.Location());
    CRectangle visible = imageRect;
    visible.Intersect(clipRect);
    g->DrawImage(*backgroundImage, visible, CRectangle::Create(0, 0, visible.Width(), visible.Height()),
                 GraphicsUnit::Pixel);
  } else {
    CRectangle visible = imageRect;
    visible.Intersect(clipRect);
    // Tiling has returned above, so this branch is the centred image, drawn unscaled. The visible
    // part is moved into image coordinates: an image at (75, 40) sized 50 x 20 and a clip starting
    // at x = 100 leave 25 columns, taken from column 25 of the image.
    const CRectangle part = CRectangle::Create(visible.X() - imageRect.X(), visible.Y() - imageRect.Y(),
                                               visible.Width(), visible.Height());
    g->DrawImage(*backgroundImage, visible, part, GraphicsUnit::Pixel);
  }
}

int32_t SystemInformation::HorizontalScrollBarWidth() {
  // Qt has one extent for both directions, so this and the vertical width agree.
  return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

int32_t SystemInformation::VerticalScrollBarWidth() {
  return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

bool SystemInformation::HighContrast() { return DesktopHighContrast(); }

bool DisplayInformation::HighContrast() { return KeptDesktopHighContrast(); }

}  // namespace zelqo
