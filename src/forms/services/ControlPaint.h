// Screen drawing outside painting and the platform's check box.
//
//   ControlPaint::DrawReversibleFrame(rubberBand, SystemColors::HotTrack(), FrameStyle::Dashed);  // shown
//   ControlPaint::DrawReversibleFrame(rubberBand, SystemColors::HotTrack(), FrameStyle::Dashed);  // gone
//
// The reversible frame and line are items of the screen overlay (ScreenOverlay.h), in
// screen coordinates. Thread rules: GUI thread only.
#pragma once

#include <QPainter>
#include <cstdint>

#include "forms/ControlTypes.h"
#include "framework/drawing/CColor.h"
#include "framework/drawing/CPoint.h"
#include "framework/drawing/CRectangle.h"
#include "framework/system/Type.h"

namespace zelqo {

class CGraphics;
class CImage;

enum class FrameStyle : uint8_t { Dashed = 0, Thick = 1 };

// The check box's state flags (DFCS_*).
enum : uint32_t {
  DFCS_INACTIVE = 0x100,
  DFCS_PUSHED = 0x200,
  DFCS_CHECKED = 0x400,
  DFCS_HOT = 0x1000,
};

class ControlPaint {
 public:
  static Type GetType() { return Type::FromClass<ControlPaint>(); }
  // The outline of rectangle with the raster operation not-xor (10): dotted and 1 pixel
  // wide when dashed, solid and 2 pixels wide when thick.
  static void DrawReversibleFrame(const CRectangle& rectangle, const CColor& backColor, FrameStyle style);
  // A 1-pixel line with the operation GetColorRop chooses for backColor.
  static void DrawReversibleLine(const CPoint& start, const CPoint& end, const CColor& backColor);
  // light when the colour's brightness is 0.5 or more, else dark.
  static int GetColorRop(const CColor& color, int darkOperation, int lightOperation);
  // Qt's check-box indicator in rectangle, with the state flags mapped.
  static void DrawCheckBox(CGraphics& graphics, const CRectangle& rectangle, uint32_t state);
  // An image is given and its flags have the has-alpha bit.
  static bool IsImageTransparent(const CImage* image);
  // Where a background image goes in bounds by its layout; bounds without an image. Center
  // and zoom count their offsets from 0, not from the bounds' origin.
  static CRectangle CalculateBackgroundImageRectangle(const CRectangle& bounds, const CImage* image,
                                                      ImageLayout layout);
  // Paints clipRect of a control whose client area is bounds: tiled from the scroll offset,
  // or the back colour with the image placed by its layout. ArgumentNullException "g" for a
  // nil graphics.
  static void DrawBackgroundImage(CGraphics* g, const CImage* backgroundImage, RightToLeft rightToLeft,
                                  const CPoint& scrollOffset, const CRectangle& clipRect, const CRectangle& bounds,
                                  ImageLayout layout, const CColor& backColor);
};

class SystemInformation {
 public:
  static Type GetType() { return Type::FromClass<SystemInformation>(); }
  // What the desktop says, asked on every call (DesktopSettings.h).
  static bool HighContrast();
  // The style's scroll-bar extent.
  static int32_t HorizontalScrollBarWidth();
  static int32_t VerticalScrollBarWidth();
};

class DisplayInformation {
 public:
  static Type GetType() { return Type::FromClass<DisplayInformation>(); }
  // SystemInformation::HighContrast, read once and kept (until a test gives the desktop
  // settings another source).
  static bool HighContrast();
};

}  // namespace zelqo
