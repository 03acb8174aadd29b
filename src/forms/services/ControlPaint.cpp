#include "forms/services/ControlPaint.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOptionButton>

#include "drawing/CGraphics.h"
#include "forms/services/ScreenOverlay.h"
#include "framework/resources/CImage.h"

namespace zelqo {

namespace {
QColor ToQColor(const CColor& c) { return QColor::fromRgba(static_cast<QRgb>(c.ToArgb())); }
}  // namespace

void ControlPaint::DrawReversibleFrame(const CRectangle& rectangle, const CColor& backColor, FrameStyle style) {
  ScreenOverlay::ToggleFrame(QRect(rectangle.X(), rectangle.Y(), rectangle.Width(), rectangle.Height()),
                             ToQColor(backColor), R2_NOTXORPEN, style == FrameStyle::Thick);
}

void ControlPaint::DrawReversibleLine(const CPoint& start, const CPoint& end, const CColor& backColor) {
  ScreenOverlay::ToggleLine(QPoint(start.X, start.Y), QPoint(end.X, end.Y), ToQColor(backColor),
                            GetColorRop(backColor, R2_NOTXORPEN, R2_XORPEN));
}

int ControlPaint::GetColorRop(const CColor& color, int darkOperation, int lightOperation) {
  return color.GetBrightness() >= 0.5f ? lightOperation : darkOperation;
}

void ControlPaint::DrawCheckBox(CGraphics& graphics, const CRectangle& rectangle, uint32_t state) {
  QPainter* dc = graphics.GetHdc();
  QStyleOptionButton option;
  option.rect = QRect(rectangle.X(), rectangle.Y(), rectangle.Width(), rectangle.Height());
  option.state = (state & DFCS_CHECKED) ? QStyle::State_On : QStyle::State_Off;
  if (!(state & DFCS_INACTIVE)) option.state |= QStyle::State_Enabled;
  if (state & DFCS_PUSHED) option.state |= QStyle::State_Sunken;
  if (state & DFCS_HOT) option.state |= QStyle::State_MouseOver;
  QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, dc);
  graphics.ReleaseHdc(dc);
}

bool ControlPaint::IsImageTransparent(const CImage* image) {
  return image && (image->Flags() & CImage::ImageFlagsHasAlpha) != 0;
}

int32_t SystemInformation::HorizontalScrollBarWidth() {
  return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

int32_t SystemInformation::VerticalScrollBarWidth() {
  return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

bool DisplayInformation::HighContrast() {
  static const bool highContrast = SystemInformation::HighContrast();
  return highContrast;
}

}  // namespace zelqo
