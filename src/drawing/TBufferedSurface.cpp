/*
 * Holds an off-screen picture as a pair, a bitmap and the graphics painting on it, which are
 * always replaced or swapped together. Resizing builds a new pair and copies the kept part across;
 * scrolling draws the shifted picture into a spare pair and swaps the two. The copies out end in
 * CopyTo or AlphaCopyTo, which use the bitmap unchecked, so each public method tests for it first.
 * A pointer from GdiPlusGraphics or GdiPlusBitmap must be fetched again after a resize or scroll.
 */
#include "drawing/TBufferedSurface.h"

#include <QWidget>
#include <algorithm>

#include "framework/system/Exception.h"

namespace zelqo {

namespace {

// The 32-bit RGB format of the surface.
constexpr CPixelFormat kSurfaceFormat = CPixelFormat::Format32bppRGB;

// The colour matrix that multiplies alpha by `alpha` and leaves the colour.
ImageAttributes AlphaAttributes(float alpha) {
  // Only element (3, 3) differs from the identity, the form ImageAttributes reports as Opacity: an
  // alpha of 0.25 gives 0.25 and the pixels need no matrix pass.
  ColorMatrix m = IdentityColorMatrix();
  m[3][3] = alpha;
  ImageAttributes attributes;
  attributes.SetColorMatrix(m);
  return attributes;
}

}  // namespace

TBufferedSurface::~TBufferedSurface() = default;

// The clear is needed because a new bitmap starts black.
void TBufferedSurface::MakeWhiteBitmap(int32_t width, int32_t height, Ref<CBitmap>& bitmap,
                                       std::unique_ptr<CGraphics>& graphics) const {
  bitmap = MakeRef<CBitmap>(width, height, kSurfaceFormat);
  graphics = CGraphics::FromImage(*bitmap);
  graphics->SetClip(CRectangle::Create(0, 0, width, height));
  graphics->Clear(CColor::White());
}

// Asks to keep the whole old picture; ResizeKeeping cuts that down to what fits.
void TBufferedSurface::Resize(int32_t newWidth, int32_t newHeight) {
  ResizeKeeping(newWidth, newHeight, Width_, Height_);
}

// The kept area is limited to what both sizes contain: going from 200 x 100 to 300 x 80 with 150 x
// 100 kept, the height becomes 80, and everything right of x = 150 is white. Updated_ is left as
// it was.
void TBufferedSurface::ResizeKeeping(int32_t newWidth, int32_t newHeight, int32_t keptWidth, int32_t keptHeight) {
  ZELQO_ASSERT(newWidth > 0);
  ZELQO_ASSERT(newHeight > 0);
  keptWidth = std::clamp(keptWidth, 0, std::min(Width_, newWidth));
  keptHeight = std::clamp(keptHeight, 0, std::min(Height_, newHeight));
  // The same size is not enough to stop here: with a smaller kept area the rest still has to turn
  // white.
  if (Bitmap_ && newWidth == Width_ && newHeight == Height_ && keptWidth == Width_ && keptHeight == Height_) return;
  Ref<CBitmap> bitmap;
  std::unique_ptr<CGraphics> graphics;
  // Made in locals while the old pair is intact, since the old bitmap is the source of the copy
  // below.
  MakeWhiteBitmap(newWidth, newHeight, bitmap, graphics);
  // The spare has the old size; the next scroll makes a fitting one.
  SpareGraphics_.reset();
  Spare_ = nullptr;
  Graphics_.reset();  // finishes before its pixels are read
  if (Bitmap_ && keptWidth > 0 && keptHeight > 0)
    graphics->DrawImage(*Bitmap_, 0, 0, CRectangle::Create(0, 0, keptWidth, keptHeight), GraphicsUnit::Pixel);
  Graphics_ = std::move(graphics);
  Bitmap_ = std::move(bitmap);
  Width_ = newWidth;
  Height_ = newHeight;
}

void TBufferedSurface::Scroll(int32_t dx, int32_t dy, const CRectangle& clip) {
  // Cleared before the early return, so a scroll that moves nothing still marks the picture as out
  // of date.
  Updated_ = false;
  if (dx >= Width_ || dy >= Height_ || !Bitmap_) return;
  // A clipped scroll has no caller, and what it should do is not settled.
  if (!clip.IsEmpty())
    internal::AssertionFailed(__FILE__, __LINE__,
                              "This code needs checking first, height of copyRect should be set using Clip.Height");
  // The picture moves into the bitmap the last scroll left behind, made once per size, which
  // then becomes the surface: a scroll step makes no bitmap.
  if (!Spare_ || Spare_->Width() != Width_ || Spare_->Height() != Height_) {
    // The old graphics must go before the bitmap it paints on is replaced.
    SpareGraphics_.reset();
    Spare_ = MakeRef<CBitmap>(Width_, Height_, kSurfaceFormat);
    SpareGraphics_ = CGraphics::FromImage(*Spare_);
  }
  const CRectangle whole = CRectangle::Create(0, 0, Width_, Height_);
  // The spare may have been the surface before and still carry a clip set by a caller. Replacing
  // it lets the whole picture through, and also means that a clip set with SetClip does not
  // outlast a scroll.
  SpareGraphics_->SetClip(whole, CombineMode::Replace);
  SpareGraphics_->DrawImage(*Bitmap_, dx, dy, whole, GraphicsUnit::Pixel);
  // The uncovered strips are what a new bitmap starts with: black.
  SolidBrush black(CColor::Black());
  // A reused spare still shows an older picture in the strips, so they must be painted over. At
  // 200 x 100, dx = -30 fills x from 170 to 199 and dy = 10 fills rows 0 to 9; in a diagonal
  // scroll the two strips overlap in a corner.
  if (dx > 0) SpareGraphics_->FillRectangle(black, CRectangle::Create(0, 0, dx, Height_));
  if (dx < 0) SpareGraphics_->FillRectangle(black, CRectangle::Create(Width_ + dx, 0, -dx, Height_));
  if (dy > 0) SpareGraphics_->FillRectangle(black, CRectangle::Create(0, 0, Width_, dy));
  if (dy < 0) SpareGraphics_->FillRectangle(black, CRectangle::Create(0, Height_ + dy, Width_, -dy));
  // Both swaps belong together, so that each graphics stays with its own bitmap.
  std::swap(Graphics_, SpareGraphics_);
  std::swap(Bitmap_, Spare_);
}

// Replaces the earlier clip instead of narrowing it.
void TBufferedSurface::SetClip(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (Graphics_) Graphics_->SetClip(CRectangle::Create(x, y, width, height), CombineMode::Replace);
}

// Sets the clip to the full bitmap, the state a resize leaves.
void TBufferedSurface::ResetClip() {
  if (Graphics_) Graphics_->SetClip(CRectangle::Create(0, 0, Width_, Height_), CombineMode::Replace);
}

// Goes through the virtual ClearWithColor, so an override of that also sees this call; ClearRect
// does the same with ClearRectWithColor.
void TBufferedSurface::Clear() { ClearWithColor(CColor::White()); }

void TBufferedSurface::ClearWithColor(const CColor& color) {
  if (Graphics_) Graphics_->Clear(color);
}

void TBufferedSurface::ClearRect(const CRectangle& rect) { ClearRectWithColor(rect, CColor::White()); }

void TBufferedSurface::ClearRectWithColor(const CRectangle& rect, const CColor& color) {
  if (!Graphics_) return;
  SolidBrush brush(color);
  Graphics_->FillRectangle(brush, rect);
}

// Needs a bitmap. Only the source area has a size, so the pixels are copied unscaled.
void TBufferedSurface::CopyTo(CGraphics& destination, int32_t dstX, int32_t dstY, int32_t width, int32_t height,
                              int32_t srcX, int32_t srcY) const {
  destination.DrawImage(*Bitmap_, dstX, dstY, CRectangle::Create(srcX, srcY, width, height), GraphicsUnit::Pixel);
}

// A missing source, or either surface before its first Resize, makes this a no-op.
void TBufferedSurface::BitBlt(int32_t dstX, int32_t dstY, int32_t width, int32_t height, const TBufferedSurface* source,
                              int32_t srcX, int32_t srcY) {
  if (!source || !source->Bitmap_ || !Graphics_) return;
  source->CopyTo(*Graphics_, dstX, dstY, width, height, srcX, srcY);
}

// The graphics made from dc is a temporary that lasts to the end of the statement, and so through
// the copy.
void TBufferedSurface::BitBltToDC(QPainter* dc, int32_t dstX, int32_t dstY, int32_t width, int32_t height,
                                  int32_t srcX, int32_t srcY) {
  if (!Bitmap_) return;
  CopyTo(*CGraphics::FromHdc(dc), dstX, dstY, width, height, srcX, srcY);
}

void TBufferedSurface::BitBltToHWND(QWidget* hwnd, int32_t dstX, int32_t dstY, int32_t width, int32_t height,
                                    int32_t srcX, int32_t srcY) {
  if (!Bitmap_) return;
  CopyTo(*CGraphics::FromHWND(hwnd), dstX, dstY, width, height, srcX, srcY);
}

// Needs a bitmap, as CopyTo does. The same width and height go to both rectangles, which keeps the
// copy unscaled.
void TBufferedSurface::AlphaCopyTo(CGraphics& destination, int32_t dstX, int32_t dstY, int32_t width, int32_t height,
                                   int32_t srcX, int32_t srcY, float alpha) const {
  const ImageAttributes attributes = AlphaAttributes(alpha);
  destination.DrawImage(*Bitmap_, CRectangle::Create(dstX, dstY, width, height), srcX, srcY, width, height,
                        GraphicsUnit::Pixel, &attributes);
}

void TBufferedSurface::AlphaBitBltToGraphics(CGraphics& destination, int32_t dstX, int32_t dstY, int32_t width,
                                             int32_t height, int32_t srcX, int32_t srcY, float alpha) {
  if (Bitmap_) AlphaCopyTo(destination, dstX, dstY, width, height, srcX, srcY, alpha);
}

// Calls the source's AlphaCopyTo directly, so an override of AlphaBitBltToGraphics does not see
// this copy, while it does see those to a device context or window.
void TBufferedSurface::AlphaBitBlt(int32_t dstX, int32_t dstY, int32_t width, int32_t height,
                                   const TBufferedSurface* source, int32_t srcX, int32_t srcY, float alpha) {
  if (!source || !source->Bitmap_ || !Graphics_) return;
  source->AlphaCopyTo(*Graphics_, dstX, dstY, width, height, srcX, srcY, alpha);
}

void TBufferedSurface::AlphaBitBltToDC(QPainter* dc, int32_t dstX, int32_t dstY, int32_t width, int32_t height,
                                       int32_t srcX, int32_t srcY, float alpha) {
  if (!Bitmap_) return;
  AlphaBitBltToGraphics(*CGraphics::FromHdc(dc), dstX, dstY, width, height, srcX, srcY, alpha);
}

// Tests the bitmap before making a graphics for the window, so nothing is set up when there is no
// picture.
void TBufferedSurface::AlphaBitBltToHWND(QWidget* hwnd, int32_t dstX, int32_t dstY, int32_t width, int32_t height,
                                         int32_t srcX, int32_t srcY, float alpha) {
  if (!Bitmap_) return;
  AlphaBitBltToGraphics(*CGraphics::FromHWND(hwnd), dstX, dstY, width, height, srcX, srcY, alpha);
}

}  // namespace zelqo
