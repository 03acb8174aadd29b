// TBufferedSurface: the off-screen image of a styled control: a 32-bit RGB bitmap the size of
// the control's client area with a CGraphics over it. The control paints into it once, marks
// it Updated, and answers later paint requests by copying from it; when the content moves by
// whole pixels, Scroll shifts the image instead of a full repaint.
//
//   TBufferedSurface surface;
//   surface.Resize(width, height);             // white
//   control.Paint(*surface.GdiPlusGraphics());
//   surface.BitBltToDC(&painter, 0, 0, width, height, 0, 0);
//
// Every method but Resize and Scroll does nothing before the first Resize. All copies are in
// pixels at the source's size. A device context is a QPainter active on its device, a window
// a QWidget* in its paint event (see CGraphics).
//
// Lifetime: a plain object owned by its control; it owns its bitmap and graphics.
// Thread rules: GUI thread only.
#pragma once

#include <memory>

#include "drawing/CGraphics.h"
#include "framework/resources/CBitmap.h"

namespace zelqo {

class TBufferedSurface : public TObject {
 public:
  TBufferedSurface() = default;
  ~TBufferedSurface() override;
  TBufferedSurface(const TBufferedSurface&) = delete;
  TBufferedSurface& operator=(const TBufferedSurface&) = delete;

  CGraphics* GdiPlusGraphics() const noexcept { return Graphics_.get(); }
  CBitmap* GdiPlusBitmap() const noexcept { return Bitmap_.get(); }
  int32_t Width() const noexcept { return Width_; }
  int32_t Height() const noexcept { return Height_; }
  bool Updated() const noexcept { return Updated_; }
  void SetUpdated(bool value) noexcept { Updated_ = value; }

  // Both must be positive (an assertion failure otherwise). A new size keeps the old image
  // at the top left and white elsewhere; the same size keeps everything.
  virtual void Resize(int32_t newWidth, int32_t newHeight);
  // As Resize, keeping only the old image's top left keptWidth x keptHeight: what a series of
  // Resize calls through smaller sizes in between would leave, in one step.
  void ResizeKeeping(int32_t newWidth, int32_t newHeight, int32_t keptWidth, int32_t keptHeight);
  // Shifts the image by (dx, dy) into another bitmap (the one the last scroll left, kept
  // while the size stays); the uncovered strip is black, as a new bitmap starts. A shift of the whole width or height changes nothing
  // but Updated, which Scroll always clears. Only an empty clip is supported.
  void Scroll(int32_t dx, int32_t dy, const CRectangle& clip);

  virtual void SetClip(int32_t x, int32_t y, int32_t width, int32_t height);
  virtual void ResetClip();
  virtual void Clear();
  virtual void ClearWithColor(const CColor& color);
  virtual void ClearRect(const CRectangle& rect);
  virtual void ClearRectWithColor(const CRectangle& rect, const CColor& color);
  // The source's area (srcX, srcY, width, height) drawn at (dstX, dstY) of this surface.
  virtual void BitBlt(int32_t dstX, int32_t dstY, int32_t width, int32_t height, const TBufferedSurface* source,
                      int32_t srcX, int32_t srcY);
  virtual void BitBltToDC(QPainter* dc, int32_t dstX, int32_t dstY, int32_t width, int32_t height, int32_t srcX,
                          int32_t srcY);
  virtual void BitBltToHWND(QWidget* hwnd, int32_t dstX, int32_t dstY, int32_t width, int32_t height, int32_t srcX,
                            int32_t srcY);
  // As the copies above, with the source's alpha multiplied by alpha (1 unchanged, 0 invisible).
  virtual void AlphaBitBltToGraphics(CGraphics& destination, int32_t dstX, int32_t dstY, int32_t width, int32_t height,
                                     int32_t srcX, int32_t srcY, float alpha);
  virtual void AlphaBitBlt(int32_t dstX, int32_t dstY, int32_t width, int32_t height, const TBufferedSurface* source,
                           int32_t srcX, int32_t srcY, float alpha);
  virtual void AlphaBitBltToDC(QPainter* dc, int32_t dstX, int32_t dstY, int32_t width, int32_t height, int32_t srcX,
                               int32_t srcY, float alpha);
  virtual void AlphaBitBltToHWND(QWidget* hwnd, int32_t dstX, int32_t dstY, int32_t width, int32_t height, int32_t srcX,
                                 int32_t srcY, float alpha);

 private:
  // A white bitmap of that size with its graphics, clipped to the whole bitmap.
  void MakeWhiteBitmap(int32_t width, int32_t height, Ref<CBitmap>& bitmap, std::unique_ptr<CGraphics>& graphics) const;
  void CopyTo(CGraphics& destination, int32_t dstX, int32_t dstY, int32_t width, int32_t height, int32_t srcX,
              int32_t srcY) const;
  void AlphaCopyTo(CGraphics& destination, int32_t dstX, int32_t dstY, int32_t width, int32_t height, int32_t srcX,
                   int32_t srcY, float alpha) const;

  // The graphics goes before the bitmap it paints on.
  Ref<CBitmap> Bitmap_;
  std::unique_ptr<CGraphics> Graphics_;
  // The picture before the last scroll, the next scroll's target (nil before a scroll).
  Ref<CBitmap> Spare_;
  std::unique_ptr<CGraphics> SpareGraphics_;
  int32_t Width_ = 0;
  int32_t Height_ = 0;
  bool Updated_ = false;
};

}  // namespace zelqo
