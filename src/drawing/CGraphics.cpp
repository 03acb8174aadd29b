/*
 * Draws GDI+ style shapes, images and text through a QPainter that is either borrowed from the
 * caller or opened on a widget or image. World matrix, page unit, clip and quality modes live in
 * members; setters change a member and then push it to the painter with ApplyState, while
 * SetDeviceClip handles the clip. Vector drawing runs between BeginVector and EndVector, which
 * shift wide strokes and fills to GDI+'s pixel rule, and simple axis lines and solid rectangles
 * bypass it with plain pixel fills. The string drawing calls meet in DrawStringIn. A borrowed
 * painter must stay active for as long as this object lives.
 */
#include "drawing/CGraphics.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QStaticText>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

#include "drawing/internal/BitmapImage.h"
#include "drawing/internal/Device96.h"
#include "drawing/internal/PreparedTexts.h"
#include "drawing/internal/QtText.h"

namespace zelqo {

namespace {

// Pixels per unit at 96 dpi.
double PixelsPer(GraphicsUnit unit) {
  switch (unit) {
    // 72 points make 96 pixels, as do 300 document units and 25.4 millimetres.
    case GraphicsUnit::Point: return 96.0 / 72.0;
    case GraphicsUnit::Inch: return 96.0;
    case GraphicsUnit::Document: return 96.0 / 300.0;
    case GraphicsUnit::Millimeter: return 96.0 / 25.4;
    default: return 1.0;  // world, display, pixel
  }
}

QRectF ToQRectF(const CRectangle& r) { return QRectF(r.X(), r.Y(), r.Width(), r.Height()); }

QPolygonF ToPolygon(std::span<const CPoint> points) {
  QPolygonF polygon;
  polygon.reserve(static_cast<qsizetype>(points.size()));
  for (const CPoint& p : points) polygon << QPointF(p.X, p.Y);
  return polygon;
}

// A source rectangle in the given unit, in pixels.
QRectF SourceInPixels(const CRectangle& r, GraphicsUnit unit) {
  const double f = PixelsPer(unit);
  return QRectF(r.X() * f, r.Y() * f, r.Width() * f, r.Height() * f);
}

Qt::PenStyle ToQtDash(DashStyle style) {
  switch (style) {
    case DashStyle::Dash: return Qt::DashLine;
    case DashStyle::Dot: return Qt::DotLine;
    case DashStyle::DashDot: return Qt::DashDotLine;
    case DashStyle::DashDotDot: return Qt::DashDotDotLine;
    // Any style without a Qt counterpart here is drawn solid.
    default: return Qt::SolidLine;
  }
}

Qt::PenCapStyle ToQtCap(LineCap cap) {
  switch (cap) {
    case LineCap::Square: return Qt::SquareCap;
    case LineCap::Round: return Qt::RoundCap;
    default: return Qt::FlatCap;
  }
}

int AlignmentFlags(const StringFormat* format) {
  auto horizontal = [](StringAlignmentFlag a) {
    return a == StringAlignment_Center ? Qt::AlignHCenter : a == StringAlignment_Far ? Qt::AlignRight : Qt::AlignLeft;
  };
  auto vertical = [](StringAlignmentFlag a) {
    return a == StringAlignment_Center ? Qt::AlignVCenter : a == StringAlignment_Far ? Qt::AlignBottom : Qt::AlignTop;
  };
  // With no format, text starts at the top left and wraps at the layout's width.
  if (!format) return Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
  int flags = horizontal(format->Alignment()) | vertical(format->LineAlignment());
  if (!(format->FormatFlags() & StringFormat::FlagsNoWrap)) flags |= Qt::TextWordWrap;
  return flags;
}

constexpr double kUnbounded = 1e7;  // a layout size that never limits text
// Shared by BeginVector and CoveredPixels, so that path fills and direct pixel fills choose the
// same pixels. Both must use one value.
constexpr double kTieBreak = 1.0 / 32;

}  // namespace

CGraphics::CGraphics(PainterTag, QPainter* external, QWidget* widget, QImage image) : Image_(std::move(image)) {
  if (external) {
    Painter_ = external;
    // Saved so that the destructor can hand the painter back as it came. Several graphics on one
    // painter must therefore be destroyed in the reverse order of their creation, or each would
    // restore another's state.
    Painter_->save();
    Restore_ = true;
  } else {
    Owned_ = std::make_unique<QPainter>();
    // The painter is opened on the member, not on the parameter, because the pixels must last as
    // long as the painter.
    QPaintDevice* device = widget ? static_cast<QPaintDevice*>(widget) : &Image_;
    if (!Owned_->begin(device)) GdiplusStatusCheck(GdiplusStatus::WrongState);
    Painter_ = Owned_.get();
  }
  // A transform already on the painter, such as a buffer's offset, stays beneath everything set
  // later. Changes made to the painter's transform from outside after this point are overwritten
  // by ApplyState.
  Base_ = Painter_->worldTransform();
  ApplyState();
}

CGraphics::~CGraphics() {
  if (Restore_) Painter_->restore();
  // Ended here, in the destructor's body, while Image_ still exists.
  if (Owned_) Owned_->end();
}

std::unique_ptr<CGraphics> CGraphics::FromHdc(QPainter* hdc) {
  if (!hdc || !hdc->isActive()) GdiplusStatusCheck(GdiplusStatus::WrongState);
  return std::unique_ptr<CGraphics>(new CGraphics(PainterTag{}, hdc, nullptr, QImage()));
}

std::unique_ptr<CGraphics> CGraphics::FromHWND(QWidget* hwnd, bool) {
  // Qt lets a widget be painted only from its own paint event.
  if (!hwnd || !hwnd->testAttribute(Qt::WA_WState_InPaintEvent)) GdiplusStatusCheck(GdiplusStatus::WrongState);
  return std::unique_ptr<CGraphics>(new CGraphics(PainterTag{}, nullptr, hwnd, QImage()));
}

std::unique_ptr<CGraphics> CGraphics::FromImage(CImage& image) {
  QImage wrapped = internal::WrapPixels(image);
  if (wrapped.isNull()) GdiplusStatusCheck(GdiplusStatus::InvalidParameter);
  return std::unique_ptr<CGraphics>(new CGraphics(PainterTag{}, nullptr, nullptr, std::move(wrapped)));
}

// Qt applies the leftmost factor first: world, then page unit, then base. With a world shift of
// 10, points as the unit and a base shift of 5, x = 62 becomes (62 + 10) * 96 / 72 + 5 = 101.
QTransform CGraphics::Full() const {
  const double s = PixelsPer(PageUnit_);
  return World_ * QTransform::fromScale(s, s) * Base_;
}

// Must run after any change to the members it reads. It leaves the clip alone, which is held in
// device pixels and so does not move with the transform.
void CGraphics::ApplyState() {
  Painter_->setWorldTransform(Full());
  const bool smooth = Smoothing_ == zelqo::SmoothingMode::AntiAlias || Smoothing_ == zelqo::SmoothingMode::HighQuality ||
                      Smoothing_ == zelqo::SmoothingMode::AntiAlias8x8;
  Painter_->setRenderHint(QPainter::Antialiasing, smooth);
  // Every mode except NearestNeighbor maps to Qt's one smooth filter.
  Painter_->setRenderHint(QPainter::SmoothPixmapTransform, Interpolation_ != zelqo::InterpolationMode::NearestNeighbor);
  const bool singleBit = TextHint_ == zelqo::TextRenderingHint::SingleBitPerPixel ||
                         TextHint_ == zelqo::TextRenderingHint::SingleBitPerPixelGridFit;
  Painter_->setRenderHint(QPainter::TextAntialiasing, !singleBit);
}

// Saves the painter, so pen, brush, clip and transform set before the matching EndVector are
// undone there. The shift of 0.46875 is multiplied in last and is therefore in device pixels,
// whatever the world scale. Callers pass false for thin pens.
void CGraphics::BeginVector(bool pixelCentres) {
  Painter_->save();
  // GDI+ puts pixel centres on whole coordinates and fills a pixel whose centre lies on a
  // left or top edge; Qt samples half a pixel further and breaks such ties its own way. A
  // shift just short of half a pixel gives GDI+'s pixels for every edge on a whole or half
  // coordinate (kTieBreak is well above the precision of Qt's rasteriser).
  if (pixelCentres) Painter_->setWorldTransform(Full() * QTransform::fromTranslate(0.5 - kTieBreak, 0.5 - kTieBreak));
}

void CGraphics::EndVector() { Painter_->restore(); }

// True when a whole logical coordinate is a whole device pixel and edges are not smoothed: no
// scale or rotation, and whole offsets. A page unit of inches fails it, since that scales by 96.
// The direct fills depend on it, because they hand logical coordinates over as pixels.
bool CGraphics::PixelAligned() const {
  const QTransform t = Full();
  return t.type() <= QTransform::TxTranslate && t.dx() == std::trunc(t.dx()) && t.dy() == std::trunc(t.dy()) &&
         Smoothing_ != zelqo::SmoothingMode::AntiAlias && Smoothing_ != zelqo::SmoothingMode::HighQuality &&
         Smoothing_ != zelqo::SmoothingMode::AntiAlias8x8;
}

// The pixels a vector fill of the area covers under the pixel-centre shift of BeginVector.
QRect CGraphics::CoveredPixels(const QRectF& area) {
  // Gives the first pixel at or after an edge, with a half going down: 1.5 gives ceil(1.46875) = 2
  // and 3.5 gives 4, so an area from 1.5 to 3.5 covers pixels 2 and 3. The right and bottom
  // results are exclusive.
  auto first = [](double v) { return static_cast<int>(std::ceil(v - kTieBreak)); };
  const int left = first(area.left());
  const int top = first(area.top());
  return QRect(left, top, first(area.right()) - left, first(area.bottom()) - top);
}

// A solid, flat-capped straight line along an axis is a rectangle of pixels: filled as one,
// it costs a fraction of a stroked path. Answers false for any other line.
bool CGraphics::DrawAxisLine(const Pen& pen, const CPoint& from, const CPoint& to) {
  // Dashes, slanted lines and single points need the general path, as does any transform or
  // smoothing that would put edges inside a pixel.
  if (pen.DashStyle() != zelqo::DashStyle::Solid || (from.X != to.X && from.Y != to.Y) || from == to ||
      !PixelAligned())
    return false;
  const QColor color = QColor::fromRgba(static_cast<QRgb>(pen.Color().ToArgb()));
  const int x0 = std::min(from.X, to.X), x1 = std::max(from.X, to.X);
  const int y0 = std::min(from.Y, to.Y), y1 = std::max(from.Y, to.Y);
  // From (2, 5) to (6, 5) this fills five pixels, columns 2 to 6 of row 5.
  if (IsThinPen(pen)) {
    // A one-pixel line covers both of its end points.
    Painter_->fillRect(QRect(x0, y0, x1 - x0 + 1, y1 - y0 + 1), color);
    return true;
  }
  // Square and round caps reach beyond the end points, which the rectangle below does not cover.
  if (pen.StartCap() != LineCap::Flat) return false;
  const double half = pen.Width() / 2.0;
  // The stroke is centred on the line. Width 3 from (2, 5) to (6, 5) spans 3.5 to 6.5 vertically,
  // giving rows 4 to 6, and columns 2 to 5: unlike a thin line, a wide one leaves out the far end
  // point.
  const QRectF stroke = from.Y == to.Y ? QRectF(x0, y0 - half, x1 - x0, pen.Width())
                                       : QRectF(x0 - half, y0, pen.Width(), y1 - y0);
  const QRect pixels = CoveredPixels(stroke);
  if (!pixels.isEmpty()) Painter_->fillRect(pixels, color);
  return true;
}

bool CGraphics::IsThinPen(const Pen& pen) const {
  // GDI+ draws a pen no wider than one device pixel as a single-pixel line.
  const QTransform t = Full();
  // The square root of the determinant is the average scale of the two axes. At a scale of 2 the
  // determinant is 4, so a pen of width 0.5 measures exactly 1 and is thin; a pen of width 0 is
  // thin at any scale.
  const double scale = std::sqrt(std::abs(t.determinant()));
  return pen.Width() * scale <= 1.0;
}

QPen CGraphics::ToQPen(const Pen& pen) const {
  QPen q(QColor::fromRgba(static_cast<QRgb>(pen.Color().ToArgb())));
  q.setStyle(ToQtDash(pen.DashStyle()));
  q.setJoinStyle(Qt::MiterJoin);
  if (IsThinPen(pen)) {
    // Qt's one-pixel lines cover their end point only with a square cap.
    q.setWidth(0);
    // A cosmetic pen ignores the transform, so the line stays one device pixel wide when the world
    // is scaled.
    q.setCosmetic(true);
    q.setCapStyle(Qt::SquareCap);
  } else {
    q.setWidthF(pen.Width());
    // Qt has one cap for both ends; the start cap decides it.
    q.setCapStyle(ToQtCap(pen.StartCap()));
  }
  return q;
}

void CGraphics::Fill(const CBrush& brush, const QPainterPath& path) {
  BeginVector(true);
  const QRectF area = brush.PaintedArea();
  // Limits the fill to the brush's own area when it has one. Intersecting keeps the clip already
  // set, and EndVector removes this extra limit.
  if (!area.isNull()) Painter_->setClipRect(area, Qt::IntersectClip);
  Painter_->fillPath(path, brush.ToQBrush());
  EndVector();
}

void CGraphics::DrawImage(const CImage& image, int32_t x, int32_t y) {
  // Images are drawn without BeginVector's shift, here and in the other overloads.
  Painter_->drawImage(QPoint(x, y), internal::WrapPixels(image));
}

void CGraphics::DrawImage(const CImage& image, int32_t x, int32_t y, const CRectangle& source, GraphicsUnit sourceUnit) {
  const QRectF src = SourceInPixels(source, sourceUnit);
  // The destination takes the source's size in pixels, so the image is not stretched before the
  // transform: a source one inch wide is drawn 96 units wide.
  Painter_->drawImage(QRectF(QPointF(x, y), src.size()), internal::WrapPixels(image), src);
}

void CGraphics::DrawImage(const CImage& image, const CRectangle& destination, int32_t srcX, int32_t srcY, int32_t srcWidth,
                          int32_t srcHeight, GraphicsUnit sourceUnit, const ImageAttributes* attributes) {
  const QRectF src = SourceInPixels(CRectangle::Create(srcX, srcY, srcWidth, srcHeight), sourceUnit);
  const QImage pixels = internal::WrapPixels(image);
  if (!attributes) {
    Painter_->drawImage(ToQRectF(destination), pixels, src);
    return;
  }
  // The attributes work on a copy of the whole pixels around the source, leaving the image itself
  // alone. A source from 1.5 to 4.5 copies pixels 1 to 4.
  const QImage part = attributes->Apply(pixels.copy(src.toAlignedRect()));
  Painter_->save();
  // Multiplied, not replaced, so an opacity already on the painter still counts: 0.5 and 0.5 give
  // 0.25.
  Painter_->setOpacity(Painter_->opacity() * attributes->Opacity());
  // The source is now measured from the copied part: the example above starts at 1.5 - 1 = 0.5,
  // which keeps the fraction that rounding to whole pixels added.
  Painter_->drawImage(ToQRectF(destination), part, QRectF(src.topLeft() - src.toAlignedRect().topLeft(), src.size()));
  Painter_->restore();
}

void CGraphics::DrawImage(const CImage& image, const CRectangle& destination, const CRectangle& source,
                          GraphicsUnit sourceUnit) {
  Painter_->drawImage(ToQRectF(destination), internal::WrapPixels(image), SourceInPixels(source, sourceUnit));
}

void CGraphics::DrawImage(const CImage& image, const CRectangle& destination) {
  Painter_->drawImage(ToQRectF(destination), internal::WrapPixels(image));
}

void CGraphics::DrawLine(const Pen& pen, const CPoint& from, const CPoint& to) {
  if (DrawAxisLine(pen, from, to)) return;
  const CPoint points[] = {from, to};
  DrawLines(pen, points);
}

void CGraphics::DrawLines(const Pen& pen, std::span<const CPoint> points) {
  if (points.size() < 2) Check(GdiplusStatus::InvalidParameter);
  const bool thin = IsThinPen(pen);
  // A wide stroke is an area with edges and takes the pixel-centre shift; a thin line is drawn
  // unshifted by Qt's cosmetic pen.
  BeginVector(!thin);
  Painter_->setPen(ToQPen(pen));
  Painter_->setBrush(Qt::NoBrush);
  Painter_->drawPolyline(ToPolygon(points));
  EndVector();
}

void CGraphics::DrawRectangle(const Pen& pen, const CRectangle& rect) {
  const bool thin = IsThinPen(pen);
  QRectF r = ToQRectF(rect);
  if (!thin && pen.Alignment() == PenAlignment::Inset) {
    // Moves the centre line inwards so that the whole stroke stays inside. With width 4, a 20 x 10
    // rectangle is stroked along a 16 x 6 one, and its outer edge is again 20 x 10.
    const double half = pen.Width() / 2.0;
    r.adjust(half, half, -half, -half);
  }
  BeginVector(!thin);
  Painter_->setPen(ToQPen(pen));
  Painter_->setBrush(Qt::NoBrush);
  Painter_->drawRect(r);
  EndVector();
}

void CGraphics::DrawRectangle(const Pen& pen, int32_t x, int32_t y, int32_t width, int32_t height) {
  DrawRectangle(pen, CRectangle::Create(x, y, width, height));
}

void CGraphics::FillRectangle(const CBrush& brush, const CRectangle& rect) {
  // A solid colour on whole pixels needs no path.
  if (const auto* solid = dynamic_cast<const SolidBrush*>(&brush); solid && PixelAligned()) {
    // Normalizing turns a negative size round: x = 10 with width -4 covers pixels 6 to 9.
    const QRect pixels = CoveredPixels(ToQRectF(rect).normalized());
    if (!pixels.isEmpty()) Painter_->fillRect(pixels, QColor::fromRgba(static_cast<QRgb>(solid->Color().ToArgb())));
    return;
  }
  QPainterPath path;
  path.addRect(ToQRectF(rect));
  Fill(brush, path);
}

void CGraphics::FillPolygon(const CBrush& brush, std::span<const CPoint> points) {
  QPainterPath path;
  path.addPolygon(ToPolygon(points));
  // Joins the last point to the first. The path keeps Qt's default odd-even rule, so doubly
  // enclosed parts of a self-crossing polygon stay unfilled.
  path.closeSubpath();
  Fill(brush, path);
}

// One line in a layout rectangle: the text laid out once (PreparedTexts.h), aligned here as
// Qt aligns a single line, clipped only when it does not fit.
bool CGraphics::DrawPreparedLine(const QString& chars, const QFont& font, const CBrush& brush, const QRectF& layout,
                                 const StringFormat& format) {
  for (QChar c : chars)
    if (c.unicode() < 0x20) return false;  // line breaks and tabs take the general path
  const internal::PreparedLine& prepared = internal::PreparedText(chars, font);
  const QSizeF size(prepared.Advance, prepared.Height);
  // The room may be negative. Centred text 60 wide starts 20 into a layout of 100, but at -10 in a
  // layout of 40, spilling equally on both sides.
  auto offset = [](StringAlignmentFlag a, double room) {
    return a == StringAlignment_Center ? room / 2 : a == StringAlignment_Far ? room : 0.0;
  };
  const QPointF topLeft(layout.left() + offset(format.Alignment(), layout.width() - size.width()),
                        layout.top() + offset(format.LineAlignment(), layout.height() - size.height()));
  const bool clip = !(format.FormatFlags() & StringFormat::FlagsNoClip) && !layout.contains(QRectF(topLeft, size));
  if (clip) {
    Painter_->save();
    Painter_->setClipRect(layout, Qt::IntersectClip);
  }
  // Pen and font are put back by hand, so a line that fits does without a full save and restore of
  // the painter.
  const QPen oldPen = Painter_->pen();
  const QFont oldFont = Painter_->font();
  Painter_->setFont(font);
  Painter_->setPen(QPen(brush.ToQBrush(), 0));
  Painter_->drawStaticText(topLeft, prepared.Text);
  Painter_->setPen(oldPen);
  Painter_->setFont(oldFont);
  if (clip) Painter_->restore();
  return true;
}

void CGraphics::DrawStringIn(const CString& text, const Ref<Font>& font, const CBrush& brush, const QRectF& layout,
                             const StringFormat* format, bool bounded) {
  if (!font) Check(GdiplusStatus::InvalidParameter);
  // The text is drawn as a zero-terminated string: up to its first NUL.
  QString chars = internal::ToQString(text);
  if (const qsizetype nul = chars.indexOf(QChar(u'\0')); nul >= 0) chars.truncate(nul);
  // A line too long for its rectangle ends in an ellipsis where the format asks for one; each
  // line of a text of several lines on its own (measured whole, the project list's
  // "Release date: ..." lines were cut though each fitted).
  if (bounded && format && (format->FormatFlags() & StringFormat::FlagsNoWrap) &&
      format->Trimming() == StringFormat::TrimmingEllipsisCharacter) {
    // Measured on the same device as MeasureString, so the cut made here agrees with the widths
    // callers are given.
    const QFontMetricsF metrics(font->GetNativeFont(), &internal::MeasuringDevice());
    QStringList lines = chars.split(QChar(u'\n'));
    for (QString& line : lines)
      if (metrics.horizontalAdvance(line) > layout.width()) line = metrics.elidedText(line, Qt::ElideRight, layout.width());
    chars = lines.join(QChar(u'\n'));
  }
  // Runs after the ellipsis step, so the prepared line is the shortened text. A false answer comes
  // before anything is drawn, and the general path below then draws the whole text.
  if (bounded && format && (format->FormatFlags() & StringFormat::FlagsNoWrap) &&
      DrawPreparedLine(chars, font->GetNativeFont(), brush, layout, *format))
    return;
  Painter_->save();
  Painter_->setFont(font->GetNativeFont());
  Painter_->setPen(QPen(brush.ToQBrush(), 0));
  int flags = AlignmentFlags(format);
  // Without a clip of its own the text must also be told not to clip, because drawText otherwise
  // cuts at the layout rectangle.
  if (bounded && !(format && (format->FormatFlags() & StringFormat::FlagsNoClip)))
    Painter_->setClipRect(layout, Qt::IntersectClip);
  else
    flags |= Qt::TextDontClip;
  Painter_->drawText(layout, flags, chars);
  Painter_->restore();
}

void CGraphics::DrawString(const CString& text, const Ref<Font>& font, const CBrush& brush, const CRectangle& layout,
                           const StringFormat* format) {
  DrawStringIn(text, font, brush, ToQRectF(layout), format, true);
}

void CGraphics::DrawString(const CString& text, const Ref<Font>& font, const CBrush& brush, float x, float y) {
  DrawStringIn(text, font, brush, QRectF(x, y, kUnbounded, kUnbounded), nullptr, false);
}

void CGraphics::DrawString(const CString& text, const Ref<Font>& font, const CBrush& brush, int32_t x, int32_t y,
                           const StringFormat* format) {
  DrawStringIn(text, font, brush, QRectF(x, y, kUnbounded, kUnbounded), format, false);
}

CSizeF CGraphics::MeasureString(const CString& text, const Ref<Font>& font) {
  return MeasureString(text, font, CSizeF(), nullptr);
}

CSizeF CGraphics::MeasureString(const CString& text, const Ref<Font>& font, const CSizeF& area,
                                const StringFormat* format) {
  // A missing font measures as an empty size here, whereas drawing with one reports
  // InvalidParameter.
  if (!font) return CSizeF();
  const QFontMetricsF metrics(font->GetNativeFont(), &internal::MeasuringDevice());
  // A width or height of zero or less means no limit in that direction, which is how the overload
  // without an area works.
  const double w = area.Width() > 0 ? area.Width() : kUnbounded;
  const double h = area.Height() > 0 ? area.Height() : kUnbounded;
  const bool wrap = !(format && (format->FormatFlags() & StringFormat::FlagsNoWrap));
  const int flags = Qt::AlignLeft | Qt::AlignTop | (wrap ? Qt::TextWordWrap : 0);
  const QRectF box = metrics.boundingRect(QRectF(0, 0, w, h), flags, internal::ToQString(text));
  // Clamped to the area, so a word too long to wrap never reports more than the space offered.
  return CSizeF::Create(static_cast<float>(std::min(box.width(), w)), static_cast<float>(std::min(box.height(), h)));
}

void CGraphics::Clear(const CColor& color) {
  Painter_->save();
  // The rectangle below is in device pixels. The clip survives the reset, so only the clipped part
  // is cleared, and the Source mode lets even a transparent colour replace what is there.
  Painter_->resetTransform();
  Painter_->setCompositionMode(QPainter::CompositionMode_Source);
  const QRect device(0, 0, Painter_->device()->width(), Painter_->device()->height());
  Painter_->fillRect(device, QColor::fromRgba(static_cast<QRgb>(color.ToArgb())));
  Painter_->restore();
}

// Replaces the painter's clip entirely, including one a borrowed painter arrived with; that one
// returns when the graphics is destroyed.
void CGraphics::SetDeviceClip(const CRegion& deviceRegion) {
  DeviceClip_ = deviceRegion;
  // The clip is kept in device pixels: set it with no transform, then put the transform back.
  Painter_->setWorldTransform(QTransform());
  if (DeviceClip_.IsInfinite())
    Painter_->setClipping(false);
  else
    Painter_->setClipRegion(DeviceClip_.ToQRegion());
  Painter_->setWorldTransform(Full());
}

void CGraphics::SetClip(const CRectangle& rect, CombineMode mode) {
  // Rounded outwards to whole pixels, so 1.5 to 4.5 becomes 1 to 5. A rotated rectangle is taken
  // as its bounding box.
  const QRegion device = QRegion(Full().mapRect(ToQRectF(rect)).toAlignedRect());
  // QRegion has no infinite value, so a very large rectangle stands for it in the set operations
  // below.
  const QRegion current = DeviceClip_.IsInfinite()
                              ? QRegion(CRegion::InfiniteOrigin, CRegion::InfiniteOrigin, CRegion::InfiniteExtent,
                                        CRegion::InfiniteExtent)
                              : DeviceClip_.ToQRegion();
  switch (mode) {
    case CombineMode::Intersect: SetDeviceClip(CRegion(current.intersected(device))); break;
    case CombineMode::Union:
      SetDeviceClip(DeviceClip_.IsInfinite() ? CRegion() : CRegion(current.united(device)));
      break;
    case CombineMode::Xor: SetDeviceClip(CRegion(current.xored(device))); break;
    case CombineMode::Exclude: SetDeviceClip(CRegion(current.subtracted(device))); break;
    // The new area without the current one, the reverse of Exclude.
    case CombineMode::Complement: SetDeviceClip(CRegion(device.subtracted(current))); break;
    default: SetDeviceClip(CRegion(device)); break;
  }
}

void CGraphics::ResetClip() { SetDeviceClip(CRegion()); }

std::unique_ptr<CRegion> CGraphics::Clip() const {
  if (DeviceClip_.IsInfinite()) return std::make_unique<CRegion>();
  // Converted back from device pixels to world coordinates with the transform of this moment, so
  // the answer changes if the transform does, although the clip on the device does not.
  return std::make_unique<CRegion>(Full().inverted().map(DeviceClip_.ToQRegion()));
}

void CGraphics::SetClip(const CRegion& region) {
  SetDeviceClip(region.IsInfinite() ? CRegion() : CRegion(Full().map(region.ToQRegion())));
}

CRectangle CGraphics::ClipBounds() const {
  if (DeviceClip_.IsInfinite()) return CRegion().GetBounds();
  const QRectF b = Full().inverted().mapRect(QRectF(DeviceClip_.ToQRegion().boundingRect()));
  // Fractions are cut towards zero: under a scale of 2, a device width of 5 is 2.5 and is reported
  // as 2.
  auto t = [](double v) { return static_cast<int32_t>(std::trunc(v)); };
  return CRectangle::Create(t(b.x()), t(b.y()), t(b.width()), t(b.height()));
}

void CGraphics::SetInterpolationMode(zelqo::InterpolationMode mode) {
  Interpolation_ = mode;
  ApplyState();
}

void CGraphics::SetSmoothingMode(zelqo::SmoothingMode mode) {
  Smoothing_ = mode;
  ApplyState();
}

void CGraphics::SetTextRenderingHint(zelqo::TextRenderingHint hint) {
  TextHint_ = hint;
  ApplyState();
}

void CGraphics::SetPageUnit(GraphicsUnit unit) {
  // The unit enters Full, so it also decides which pens count as thin and whether the direct pixel
  // fills apply.
  PageUnit_ = unit;
  ApplyState();
}

void CGraphics::SetTransform(const Matrix& matrix) {
  // Replaces the world matrix and does not combine with the old one; the clip stays where it is on
  // the device.
  World_ = matrix.ToQTransform();
  ApplyState();
}

uint32_t CGraphics::Save() {
  // The state is a copy of the members, apart from the painter's own save stack, so it does not
  // disturb the save and restore pairs of the drawing methods.
  Saved_.push_back({NextStateId_, World_, PageUnit_, DeviceClip_, Interpolation_, Smoothing_, TextHint_});
  return NextStateId_++;
}

void CGraphics::Restore(uint32_t state) {
  auto it = std::find_if(Saved_.begin(), Saved_.end(), [state](const SavedState& s) { return s.Id == state; });
  // An unknown or already restored state is ignored.
  if (it == Saved_.end()) return;
  World_ = it->World;
  PageUnit_ = it->PageUnit;
  Interpolation_ = it->Interpolation;
  Smoothing_ = it->Smoothing;
  TextHint_ = it->TextHint;
  // Copied before the erase, which invalidates the iterator.
  const CRegion clip = it->DeviceClip;
  // States saved after this one go with it: of 1, 2 and 3, restoring 2 leaves just 1.
  Saved_.erase(it, Saved_.end());
  ApplyState();
  // ApplyState does not set the clip, so it is applied here, after the restored transform that
  // SetDeviceClip puts back on the painter.
  SetDeviceClip(clip);
}

}  // namespace zelqo
