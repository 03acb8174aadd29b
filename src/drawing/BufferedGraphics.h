// Double buffering: a BufferedGraphicsContext hands out BufferedGraphics, off-screen surfaces
// that a paint draws into and then copies to its target in one step, so the screen never
// shows a half-painted control.
//
//   auto buffer = BufferedGraphicsManager::Current()->Allocate(painter, clientRect);
//   paint(*buffer->Graphics());
//   buffer->Render();
//   buffer.reset();                                   // the context is free again
//
// A context keeps one 32-bit bitmap section between allocations and only ever grows it, so
// repeated paints of one size make no new bitmap. An allocation larger than MaximumBuffer, or
// one while the context's buffer is still in use, gets a temporary context that the buffer
// owns and frees. A target (device context) is a QPainter active on a widget, image, pixmap or
// picture; palettes do not exist on these 32-bit surfaces.
//
// Lifetime: plain objects; a buffer must go before its context. The process-wide context
// lives from its first use until the drawing layer shuts down. Thread rules: GUI thread only;
// the in-use flag is claimed atomically so a nested paint never reuses a busy buffer.
#pragma once

#include <QImage>
#include <QPainter>
#include <cstdint>
#include <memory>

#include "drawing/CGraphics.h"
#include "framework/drawing/CPoint.h"
#include "framework/drawing/CRectangle.h"
#include "framework/drawing/CSize.h"
#include "framework/system/BaseInterface.h"

namespace zelqo {

class BufferedGraphicsContext;

class BufferedGraphics : public TObject {
 public:
  // Dispose: frees the context for the next allocation, and a temporary context with it.
  ~BufferedGraphics() override;
  BufferedGraphics(const BufferedGraphics&) = delete;
  BufferedGraphics& operator=(const BufferedGraphics&) = delete;

  // The graphics that draws into the buffer, in the target's coordinates.
  CGraphics* Graphics() const noexcept { return bufferedGraphicsSurface; }
  // Copies the buffer to the target it was allocated for.
  void Render();
  // Copies the buffer to another target, at the same place; a nil target does nothing.
  void Render(QPainter* target);
  void Render(CGraphics* target);
  BufferedGraphicsContext* Context() const noexcept { return context; }
  // The buffer owns a temporary context.
  bool DisposesContext() const noexcept { return _disposeContext; }

 private:
  friend class BufferedGraphicsContext;
  BufferedGraphics(CGraphics* surface, BufferedGraphicsContext* owner, QPainter* targetDc, CGraphics* target,
                   const CPoint& location, const CSize& size)
      : bufferedGraphicsSurface(surface),
        context(owner),
        targetDC(targetDc),
        targetGraphics(target),
        targetLoc(location),
        virtualSize(size) {}

  CGraphics* bufferedGraphicsSurface;  // the context's
  BufferedGraphicsContext* context;
  bool _disposeContext = false;
  QPainter* targetDC;
  CGraphics* targetGraphics;
  CPoint targetLoc;
  CSize virtualSize;
};

class BufferedGraphicsContext : public TObject {
 public:
  BufferedGraphicsContext() = default;
  // Dispose: releases the memory device context, the bitmap section and the graphics.
  ~BufferedGraphicsContext() override;
  BufferedGraphicsContext(const BufferedGraphicsContext&) = delete;
  BufferedGraphicsContext& operator=(const BufferedGraphicsContext&) = delete;

  // A buffer for targetRectangle of the target. ArgumentNullException "hdc" for a nil
  // target, ArgumentException "DCTypeInvalid" for a device other than a widget, image,
  // pixmap or picture.
  std::unique_ptr<BufferedGraphics> Allocate(QPainter* targetDC, const CRectangle& targetRectangle);
  std::unique_ptr<BufferedGraphics> Allocate(CGraphics* targetGraphics, const CRectangle& targetRectangle);
  // Releases the kept section now, or when the buffer in use is disposed; the context stays
  // usable.
  void Invalidate();
  // The largest area served from the kept section. A width or height below 1 raises
  // ArgumentException "InvalidArgument - MaximumBuffer"; a smaller area invalidates first.
  CSize get_MaximumBuffer() const noexcept { return _maximumBuffer; }
  void set_MaximumBuffer(const CSize& value);

 private:
  friend class BufferedGraphics;
  // Busy states.
  static constexpr int32_t BufferFree = 0;
  static constexpr int32_t BufferBusyPainting = 1;
  static constexpr int32_t BufferBusyDisposing = 2;

  std::unique_ptr<BufferedGraphics> AllocBuffer(QPainter* targetDc, CGraphics* target, const CRectangle& rect);
  static std::unique_ptr<BufferedGraphics> AllocBufferInTempManager(QPainter* targetDc, CGraphics* target,
                                                                    const CRectangle& rect);
  CGraphics* CreateBuffer(QPainter* src, int32_t offsetX, int32_t offsetY, int32_t width, int32_t height);
  // A transparent 32-bit section; OutOfMemoryException when it cannot be made.
  static QImage CreateCompatibleDIB(int32_t width, int32_t height);
  void ReleaseBuffer();
  void DisposeDC();
  void DisposeBitmap();

  QImage dib;
  CSize bufferSize;
  int32_t busy = BufferFree;
  // The painter on the section; the graphics wraps it and goes first.
  std::unique_ptr<QPainter> compatDC;
  std::unique_ptr<CGraphics> compatGraphics;
  bool invalidateWhenFree = false;
  CSize _maximumBuffer;
  CPoint targetLoc;
  CSize virtualSize;
  BufferedGraphics* buffer = nullptr;  // the buffer in use, not owned
};

// The process-wide context, made on first use with MaximumBuffer 0 x 0; the drawing layer's
// shut-down invalidates and frees it.
class BufferedGraphicsManager {
 public:
  BufferedGraphicsManager() = delete;
  static BufferedGraphicsContext* Current();
};

}  // namespace zelqo
