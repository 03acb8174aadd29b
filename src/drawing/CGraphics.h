// CGraphics: the drawing context every control, the renderer and the styling engine paint
// through, over a QPainter, drawing with GDI+'s pixel geometry: flat caps, pixel centres on
// whole coordinates, no antialiasing unless SmoothingMode asks. So FillRectangle (x, y, w, h)
// colours exactly w × h pixels, a 1-pixel line covers both of its end points, and
// DrawRectangle with a 1-pixel pen outlines (w + 1) × (h + 1) pixels.
//
//   auto g = CGraphics::FromImage(*bitmap);
//   SolidBrush red(CColor::Red());
//   g->FillRectangle(red, CRectangle::Create(2, 2, 5, 3));
//
// A device context is a QPainter active on a paint device (a widget in its paint event, a
// QImage, a printer): FromHdc wraps it without owning it and leaves its state as it found it.
// A window is its QWidget*: FromHWND works only while that widget paints (Qt paints a widget
// only in its paint event) and otherwise raises InvalidOperationException "GdiplusWrongState".
// FromImage paints into the bitmap's own pixels, which must keep their size meanwhile.
//
// Lifetime: a plain object owned by its creator (Dispose is delete); it never owns the
// device it draws on. Thread rules: one thread at a time (the GUI thread for widgets).
#pragma once

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "drawing/Brush.h"
#include "drawing/CRegion.h"
#include "drawing/Font.h"
#include "drawing/GdiplusObject.h"
#include "drawing/ImageAttributes.h"
#include "drawing/Matrix.h"
#include "drawing/Pen.h"
#include "drawing/StringFormat.h"
#include "framework/drawing/CRectangle.h"
#include "framework/drawing/CSizeF.h"
#include "framework/drawing/GraphicsUnit.h"
#include "framework/drawing/InterpolationMode.h"
#include "framework/drawing/SmoothingMode.h"
#include "framework/drawing/TextRenderingHint.h"
#include "framework/resources/CImage.h"

class QWidget;

namespace zelqo {

// How SetClip combines a rectangle with the current clip; the numbers are GDI+'s.
enum class CombineMode : int32_t { Replace = 0, Intersect = 1, Union = 2, Xor = 3, Exclude = 4, Complement = 5 };

class CGraphics : public GdiplusObject {
 public:
  static std::unique_ptr<CGraphics> FromHdc(QPainter* hdc);
  // The colour-management flag is accepted and ignored.
  static std::unique_ptr<CGraphics> FromHWND(QWidget* hwnd, bool useIcm = false);
  static std::unique_ptr<CGraphics> FromImage(CImage& image);
  ~CGraphics() override;
  CGraphics(const CGraphics&) = delete;
  CGraphics& operator=(const CGraphics&) = delete;

  // The device context: the painter this graphics draws with.
  QPainter* GetHdc() noexcept { return Painter_; }
  // Nothing to release: the painter stays with its owner.
  void ReleaseHdc(QPainter*) noexcept {}

  // At the image's size.
  void DrawImage(const CImage& image, int32_t x, int32_t y);
  // The source part of the image at (x, y), unscaled.
  void DrawImage(const CImage& image, int32_t x, int32_t y, const CRectangle& source, GraphicsUnit sourceUnit);
  // The source part scaled into the destination, through the attributes when given.
  void DrawImage(const CImage& image, const CRectangle& destination, int32_t srcX, int32_t srcY, int32_t srcWidth,
                 int32_t srcHeight, GraphicsUnit sourceUnit, const ImageAttributes* attributes = nullptr);
  void DrawImage(const CImage& image, const CRectangle& destination, const CRectangle& source, GraphicsUnit sourceUnit);
  // The whole image stretched into the destination.
  void DrawImage(const CImage& image, const CRectangle& destination);

  void DrawLine(const Pen& pen, const CPoint& from, const CPoint& to);
  // Connected lines through all the points.
  void DrawLines(const Pen& pen, std::span<const CPoint> points);
  void DrawRectangle(const Pen& pen, const CRectangle& rect);
  void DrawRectangle(const Pen& pen, int32_t x, int32_t y, int32_t width, int32_t height);
  void FillRectangle(const CBrush& brush, const CRectangle& rect);
  void FillPolygon(const CBrush& brush, std::span<const CPoint> points);

  // Aligned in the layout rectangle by the format; wrapped unless NoWrap; clipped to the
  // rectangle unless NoClip. A null format is the default one.
  void DrawString(const CString& text, const Ref<Font>& font, const CBrush& brush, const CRectangle& layout,
                  const StringFormat* format);
  // From (x, y), unbounded.
  void DrawString(const CString& text, const Ref<Font>& font, const CBrush& brush, float x, float y);
  void DrawString(const CString& text, const Ref<Font>& font, const CBrush& brush, int32_t x, int32_t y,
                  const StringFormat* format);
  // The text's bounding box laid out from the origin without a format. Reports no failure.
  CSizeF MeasureString(const CString& text, const Ref<Font>& font);
  // The bounding box within (0, 0, area); an area component of 0 does not limit.
  CSizeF MeasureString(const CString& text, const Ref<Font>& font, const CSizeF& area, const StringFormat* format);

  // Fills the clip area with the colour, replacing what was there (alpha too).
  void Clear(const CColor& color);

  void SetClip(const CRectangle& rect, CombineMode mode = CombineMode::Replace);
  // No clip: the infinite region.
  void ResetClip();
  // A new region holding the current clip, in world coordinates.
  std::unique_ptr<CRegion> Clip() const;
  void SetClip(const CRegion& region);
  // The clip's bounds in world coordinates, each component truncated toward zero; GDI+'s
  // infinite rectangle (-4194304, -4194304, 8388608, 8388608) without a clip.
  CRectangle ClipBounds() const;

  zelqo::InterpolationMode InterpolationMode() const noexcept { return Interpolation_; }
  void SetInterpolationMode(zelqo::InterpolationMode mode);
  zelqo::SmoothingMode SmoothingMode() const noexcept { return Smoothing_; }
  void SetSmoothingMode(zelqo::SmoothingMode mode);
  zelqo::TextRenderingHint TextRenderingHint() const noexcept { return TextHint_; }
  void SetTextRenderingHint(zelqo::TextRenderingHint hint);
  // Lengths scale at 96 dpi: a point is 4/3 pixel.
  GraphicsUnit PageUnit() const noexcept { return PageUnit_; }
  void SetPageUnit(GraphicsUnit unit);
  // A new Matrix holding a copy of the world transform.
  std::unique_ptr<Matrix> Transform() const { return std::make_unique<Matrix>(World_); }
  void SetTransform(const Matrix& matrix);

  // Saves the transform, page unit, clip and drawing modes; Restore brings back the state
  // of that Save and forgets it and every later one (GDI+'s Save/Restore and containers).
  // An unknown or forgotten state restores nothing.
  uint32_t Save();
  void Restore(uint32_t state);

  // Palettes do not exist on 32-bit surfaces: 0.
  static intptr_t GetHalftonePalette() noexcept { return 0; }

 private:
  struct PainterTag {};
  // Wraps external, or paints on widget, or else on image.
  CGraphics(PainterTag, QPainter* external, QWidget* widget, QImage image);

  // Page unit and world transform, onto the device's own transform.
  QTransform Full() const;
  void ApplyState();
  // Vector drawing with pixel centres on whole coordinates.
  void BeginVector(bool pixelCentres);
  void EndVector();
  bool IsThinPen(const Pen& pen) const;
  // The full transform moves by whole pixels only and nothing is antialiased.
  bool PixelAligned() const;
  static QRect CoveredPixels(const QRectF& area);
  bool DrawAxisLine(const Pen& pen, const CPoint& from, const CPoint& to);
  QPen ToQPen(const Pen& pen) const;
  void Fill(const CBrush& brush, const QPainterPath& path);
  // Answers false, drawing nothing, for a text the prepared path does not take.
  bool DrawPreparedLine(const QString& chars, const QFont& font, const CBrush& brush, const QRectF& layout,
                        const StringFormat& format);
  void DrawStringIn(const CString& text, const Ref<Font>& font, const CBrush& brush, const QRectF& layout,
                    const StringFormat* format, bool bounded);
  void SetDeviceClip(const CRegion& deviceRegion);

  struct SavedState {
    uint32_t Id;
    QTransform World;
    GraphicsUnit PageUnit;
    CRegion DeviceClip;
    zelqo::InterpolationMode Interpolation;
    zelqo::SmoothingMode Smoothing;
    zelqo::TextRenderingHint TextHint;
  };

  QImage Image_;  // the wrapped bitmap of FromImage
  std::unique_ptr<QPainter> Owned_;
  QPainter* Painter_ = nullptr;
  bool Restore_ = false;  // a wrapped painter gets its state back
  QTransform Base_;
  QTransform World_;
  GraphicsUnit PageUnit_ = GraphicsUnit::Display;
  CRegion DeviceClip_;  // infinite: no clip
  zelqo::InterpolationMode Interpolation_ = zelqo::InterpolationMode::Bilinear;
  zelqo::SmoothingMode Smoothing_ = zelqo::SmoothingMode::None;
  zelqo::TextRenderingHint TextHint_ = zelqo::TextRenderingHint::SystemDefault;
  std::vector<SavedState> Saved_;
  uint32_t NextStateId_ = 1;
};

}  // namespace zelqo
