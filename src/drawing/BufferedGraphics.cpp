/*
 * Lends out an off-screen painter over a bitmap that is kept between paints, then copies the
 * painted part to the target. An allocation first picks this context or a temporary one by area,
 * claims the busy flag, and opens a painter on the section, shifted so that callers draw in target
 * coordinates. Destroying the buffer hands control back to ReleaseBuffer, which closes the painter
 * and clears the flag. Painter, section and flag belong to the context, so the buffer must be
 * destroyed first, and its target must still exist when Render is called without an argument.
 */
#include "drawing/BufferedGraphics.h"

#include <algorithm>

#include "drawing/DrawingInit.h"
#include "framework/system/CException.h"
#include "framework/threading/Interlocked.h"
#include "framework/threading/Lock.h"

namespace zelqo {

namespace {

std::unique_ptr<BufferedGraphicsContext>& ProcessContext() {
  static std::unique_ptr<BufferedGraphicsContext> context;
  return context;
}

void ReleaseProcessContext() {
  if (!ProcessContext()) return;
  ProcessContext()->Invalidate();
  ProcessContext().reset();
}

// The devices a memory device context can be made compatible with: the screen (a widget),
// memory (an image or pixmap) and metafiles (a picture).
bool IsBufferableDevice(const QPaintDevice* device) {
  switch (device->devType()) {
    case QInternal::Widget:
    case QInternal::Image:
    case QInternal::Pixmap:
    case QInternal::Picture:
      return true;
    default:
      return false;
  }
}

// An inactive painter counts as no target. That test must come first, because the device of an
// inactive painter is null and IsBufferableDevice dereferences it.
void CheckTarget(QPainter* hdc) {
  if (!hdc || !hdc->isActive()) throw ArgumentNullException(CString(u"hdc"));
  if (!IsBufferableDevice(hdc->device())) throw ArgumentException(CString(u"DCTypeInvalid"));
}

// The product is taken in 64 bits: 65536 x 65536 would overflow an int32_t.
int64_t Area(int32_t width, int32_t height) { return static_cast<int64_t>(width) * height; }

}  // namespace

// --- BufferedGraphics ---

BufferedGraphics::~BufferedGraphics() {
  if (!context) return;
  context->ReleaseBuffer();
  if (_disposeContext) delete context;
}

void BufferedGraphics::Render() {
  if (targetGraphics)
    Render(targetGraphics);
  else
    Render(targetDC);
}

void BufferedGraphics::Render(CGraphics* target) {
  if (!target) return;
  QPainter* dc = target->GetHdc();
  Render(dc);
  target->ReleaseHdc(dc);
}

void BufferedGraphics::Render(QPainter* target) {
  if (!target || !context) return;
  // A block transfer: the buffer's pixels replace the target's.
  target->save();
  target->setCompositionMode(QPainter::CompositionMode_Source);
  // Copies the requested size, not the whole section, which may be larger: after a 30 x 20 paint,
  // a 10 x 5 buffer still copies 10 x 5 pixels.
  target->drawImage(QPoint(targetLoc.X, targetLoc.Y), context->dib,
                    QRect(0, 0, virtualSize.Width(), virtualSize.Height()));
  target->restore();
}

// --- BufferedGraphicsContext ---

BufferedGraphicsContext::~BufferedGraphicsContext() {
  DisposeDC();
  DisposeBitmap();
}

std::unique_ptr<BufferedGraphics> BufferedGraphicsContext::Allocate(QPainter* targetDC,
                                                                    const CRectangle& targetRectangle) {
  // Areas are compared, not sides: a maximum of 100 x 10 also admits 10 x 100. With the initial 0
  // x 0 maximum, a 1 x 1 request already goes to a temporary context.
  if (Area(_maximumBuffer.Width(), _maximumBuffer.Height()) <
      Area(targetRectangle.Width(), targetRectangle.Height()))
    return AllocBufferInTempManager(targetDC, nullptr, targetRectangle);
  return AllocBuffer(targetDC, nullptr, targetRectangle);
}

std::unique_ptr<BufferedGraphics> BufferedGraphicsContext::Allocate(CGraphics* targetGraphics,
                                                                    const CRectangle& targetRectangle) {
  QPainter* dc = targetGraphics ? targetGraphics->GetHdc() : nullptr;
  if (Area(_maximumBuffer.Width(), _maximumBuffer.Height()) <
      Area(targetRectangle.Width(), targetRectangle.Height()))
    return AllocBufferInTempManager(dc, targetGraphics, targetRectangle);
  return AllocBuffer(dc, targetGraphics, targetRectangle);
}

std::unique_ptr<BufferedGraphics> BufferedGraphicsContext::AllocBuffer(QPainter* targetDc, CGraphics* target,
                                                                       const CRectangle& rect) {
  // A nested paint finds the flag taken and moves to a temporary context, whose own flag is still
  // free, so this cannot recurse further.
  if (Interlocked::CompareExchange(busy, BufferBusyPainting, BufferFree) != BufferFree)
    return AllocBufferInTempManager(targetDc, target, rect);
  CGraphics* surface;
  try {
    targetLoc = rect.Location();
    surface = CreateBuffer(targetDc, -targetLoc.X, -targetLoc.Y, rect.Width(), rect.Height());
  } catch (...) {
    // A refused target or a failed bitmap must give the flag back, or later allocations would all
    // see a busy context.
    busy = BufferFree;
    throw;
  }
  std::unique_ptr<BufferedGraphics> result(
      new BufferedGraphics(surface, this, targetDc, target, targetLoc, virtualSize));
  buffer = result.get();
  return result;
}

std::unique_ptr<BufferedGraphics> BufferedGraphicsContext::AllocBufferInTempManager(QPainter* targetDc,
                                                                                    CGraphics* target,
                                                                                    const CRectangle& rect) {
  // Held by a smart pointer until the buffer exists, so an exception from AllocBuffer frees the
  // context.
  auto temporary = std::make_unique<BufferedGraphicsContext>();
  std::unique_ptr<BufferedGraphics> result = temporary->AllocBuffer(targetDc, target, rect);
  result->_disposeContext = true;
  temporary.release();  // the buffer owns it now
  return result;
}

CGraphics* BufferedGraphicsContext::CreateBuffer(QPainter* src, int32_t offsetX, int32_t offsetY, int32_t width,
                                                 int32_t height) {
  CheckTarget(src);
  // The old painter must be closed before the image under it can be replaced.
  DisposeDC();
  // Each side grows on its own: a 20 x 20 section asked for 30 x 5 becomes 30 x 20. A section that
  // is large enough is reused uncleared, with its earlier pixels.
  if (dib.isNull() || width > bufferSize.Width() || height > bufferSize.Height()) {
    // A section has at least one pixel, so a painter can always open on it.
    const int32_t w = std::max({width, bufferSize.Width(), 1});
    const int32_t h = std::max({height, bufferSize.Height(), 1});
    dib = CreateCompatibleDIB(w, h);
    bufferSize = CSize::Create(w, h);
  }
  compatDC = std::make_unique<QPainter>(&dib);
  // Must precede FromHdc, which records the painter's transform as its base. For a rectangle at
  // (5, 6) the shift is (-5, -6), so target point (5, 6) lands on section pixel (0, 0).
  compatDC->translate(offsetX, offsetY);
  compatGraphics = CGraphics::FromHdc(compatDC.get());
  virtualSize = CSize::Create(width, height);
  return compatGraphics.get();
}

QImage BufferedGraphicsContext::CreateCompatibleDIB(int32_t width, int32_t height) {
  QImage section(width, height, QImage::Format_ARGB32_Premultiplied);
  if (section.isNull()) throw OutOfMemoryException();
  section.fill(Qt::transparent);
  return section;
}

void BufferedGraphicsContext::ReleaseBuffer() {
  buffer = nullptr;
  if (invalidateWhenFree) {
    busy = BufferBusyDisposing;
    DisposeDC();
    DisposeBitmap();
    invalidateWhenFree = false;
  } else {
    DisposeDC();
  }
  busy = BufferFree;
}

void BufferedGraphicsContext::Invalidate() {
  // While a buffer is out, its painter still draws on the section, so the request is only noted
  // and ReleaseBuffer carries it out.
  if (Interlocked::CompareExchange(busy, BufferBusyDisposing, BufferFree) != BufferFree) {
    invalidateWhenFree = true;
    return;
  }
  DisposeDC();
  DisposeBitmap();
  busy = BufferFree;
}

void BufferedGraphicsContext::set_MaximumBuffer(const CSize& value) {
  if (value.Width() < 1 || value.Height() < 1)
    throw ArgumentException(CString(u"InvalidArgument"), CString(u"MaximumBuffer"));
  if (Area(value.Width(), value.Height()) < Area(_maximumBuffer.Width(), _maximumBuffer.Height())) Invalidate();
  _maximumBuffer = value;
}

void BufferedGraphicsContext::DisposeDC() {
  // The graphics restores the painter's state in its destructor, so the painter must outlive it.
  compatGraphics.reset();
  compatDC.reset();
}

void BufferedGraphicsContext::DisposeBitmap() {
  dib = QImage();
  // Cleared with the image; a stale size would make CreateBuffer allocate the next section at
  // least that large.
  bufferSize = CSize();
}

// --- BufferedGraphicsManager ---

BufferedGraphicsContext* BufferedGraphicsManager::Current() {
  if (!ProcessContext()) {
    Ref<IInterface> guard = Lock();
    // Tested again under the guard, so a caller that waited there does not replace the context or
    // register the hook twice.
    if (!ProcessContext()) {
      ProcessContext() = std::make_unique<BufferedGraphicsContext>();
      AddDrawingShutdownHook(&ReleaseProcessContext);
    }
  }
  return ProcessContext().get();
}

}  // namespace zelqo
