// The paint path of the control base: the two paint layers with the error cross, double
// buffering through the process-wide context, and the background with its image.
#include <QPainter>

#include "drawing/BufferedGraphics.h"
#include "drawing/CGraphics.h"
#include "drawing/DrawingCache.h"
#include "forms/CControl.h"
#include "forms/services/ControlPaint.h"

namespace zelqo {

// Turns a paint message into a background layer and a foreground layer, drawn either straight on
// the message's painter or through an off-screen buffer that is rendered at the end. Both layers
// go through PaintWithErrorHandling, which leads to the overridable OnPaintBackground and OnPaint,
// and a failure recorded in the state bits changes what later paints show. The default background
// combines back colour and image, and the image and layout setters feed it. The message carries
// raw pointers, so it must be handled while the painter and rectangle still exist.
void CControl::WmPaint(TMessage& m) {
  auto* dc = reinterpret_cast<QPainter*>(m.WParam);
  const auto* paintRect = reinterpret_cast<const QRect*>(m.LParam);
  if (!dc) return;
  const CRectangle client = get_ClientRectangle();
  // GetStyle wants every bit it is given, so the second test passes only when all three styles are
  // set together; the optimized style is enough alone.
  const bool doubleBuffered =
      get_DoubleBuffered() ||
      GetStyle(ControlStyles_AllPaintingInWmPaint | ControlStyles_DoubleBuffer | ControlStyles_UserPaint);
  if (doubleBuffered) {
    const CRectangle clip =
        paintRect ? CRectangle::Create(paintRect->x(), paintRect->y(), paintRect->width(), paintRect->height()) : client;
    dc->save();
    dc->setClipRect(QRect(clip.X(), clip.Y(), clip.Width(), clip.Height()), Qt::IntersectClip);
    SetUpPalette(dc, false, false);
    // Undoes the save on each way out, including the empty-clip return and an exception from a
    // handler. It is declared before the buffer, so the buffer is destroyed first.
    struct RestoreDc {
      QPainter* Dc;
      ~RestoreDc() { Dc->restore(); }
    } restoreDc{dc};
    if (clip.Width() <= 0 || clip.Height() <= 0) return;
    std::unique_ptr<BufferedGraphics> buffer = BufferContext()->Allocate(dc, client);
    CGraphics* g = buffer->Graphics();
    g->SetClip(clip);
    // Saved after the clip is set, so the restore keeps the clip but drops whatever the background
    // handler changed before OnPaint runs.
    const uint32_t state = g->Save();
    PaintEventArgs e(g, clip);
    PaintWithErrorHandling(&e, PaintLayerBackground, false);
    g->Restore(state);
    PaintWithErrorHandling(&e, PaintLayerForeground, false);
    // Reached only if both layers succeed; when one throws, the half-drawn buffer is not rendered.
    buffer->Render();
    return;
  }
  if (!paintRect) {
    PaintEventArgs e(dc, client);
    PaintWithErrorHandling(&e, PaintLayerForeground, true);
    return;
  }
  SetUpPalette(dc, false, false);
  PaintEventArgs e(dc, CRectangle::Create(paintRect->x(), paintRect->y(), paintRect->width(), paintRect->height()));
  // Without this style the unbuffered path paints only the foreground here.
  if (GetStyle(ControlStyles_AllPaintingInWmPaint)) {
    PaintWithErrorHandling(&e, PaintLayerBackground, false);
    e.ResetGraphics();
  }
  PaintWithErrorHandling(&e, PaintLayerForeground, false);
}

void CControl::PaintWithErrorHandling(PaintEventArgs* e, int16_t layer, bool disposeEventArgs) {
  try {
    // Once the bit is set, neither handler is called again, and the cross is drawn even for an
    // opaque control.
    if (!(state & STATE_EXCEPTIONWHILEPAINTING)) {
      if (layer == PaintLayerBackground) {
        if (!GetStyle(ControlStyles_Opaque)) OnPaintBackground(e);
      } else {
        OnPaint(e);
      }
    } else if (layer == PaintLayerBackground) {
      PaintException(e);
    }
  } catch (...) {
    state |= STATE_EXCEPTIONWHILEPAINTING;
    // Requests another paint, because the rethrow ends this one before the cross can be shown.
    Invalidate();
    if (disposeEventArgs) e->Dispose();
    throw;
  }
  if (disposeEventArgs) e->Dispose();
}

void CControl::PaintException(PaintEventArgs* e) {
  constexpr float PenThickness = 2.0f;
  const Pen pen(CColor::Red(), PenThickness);
  const CRectangle client = get_ClientRectangle();
  // For a client of 100 by 50 at 0,0 the frame is 1,1,99,49 and is drawn 98 by 48, putting its
  // right edge at 99 and its bottom at 49.
  CRectangle frame = CRectangle::Create(client.X() + 1, client.Y() + 1, client.Width() - 1, client.Height() - 1);
  CGraphics* g = e->Graphics();
  g->DrawRectangle(pen, frame.X(), frame.Y(), frame.Width() - 1, frame.Height() - 1);
  frame.Inflate(-1, -1);
  // Filled before the diagonals, which the white would otherwise cover.
  g->FillRectangle(Brushes::White(), frame);
  g->DrawLine(pen, CPoint::Create(client.X(), client.Y()), CPoint::Create(client.Right(), client.Bottom()));
  g->DrawLine(pen, CPoint::Create(client.X(), client.Bottom()), CPoint::Create(client.Right(), client.Y()));
}

void CControl::OnPaintBackground(PaintEventArgs* e) { PaintBackground(e, get_ClientRectangle()); }

void CControl::PaintBackground(PaintEventArgs* e, const CRectangle& rectangle) {
  PaintBackground(e, rectangle, BackColor_, CPoint::Create(0, 0));
}

void CControl::PaintBackground(PaintEventArgs* e, const CRectangle& rectangle, const CColor& backColor,
                               const CPoint& scrollOffset) {
  // A translucent back colour needs a base to blend with, so the system control colour goes down
  // first.
  if (GetStyle(ControlStyles_SupportsTransparentBackColor) && backColor.GetA() < 255)
    e->Graphics()->FillRectangle(SystemBrushes::Control(), rectangle);
  // A mirrored form: a right-to-left window.
  const bool mirroredForm = isWindow() && layoutDirection() == Qt::RightToLeft;
  // High contrast and mirrored top-level windows get the plain colour even when an image is set.
  if (!BackgroundImage_ || DisplayInformation::HighContrast() || mirroredForm) {
    PaintBackColor(e, rectangle, backColor);
    return;
  }
  const bool transparentImage = ControlPaint::IsImageTransparent(BackgroundImage_.get());
  if (BackgroundImageLayout_ == ImageLayout::Tile && transparentImage)
    e->Graphics()->FillRectangle(SystemBrushes::Control(), rectangle);
  // An opaque image skips this fill; the back colour is still handed to DrawBackgroundImage.
  if (transparentImage) PaintBackColor(e, rectangle, backColor);
  ControlPaint::DrawBackgroundImage(e->Graphics(), BackgroundImage_.get(), RightToLeft_, scrollOffset, rectangle,
                                    get_ClientRectangle(), BackgroundImageLayout_, backColor);
}

void CControl::PaintBackColor(PaintEventArgs* e, const CRectangle& rectangle, const CColor& backColor) {
  SolidBrush brush(backColor);
  e->Graphics()->FillRectangle(brush, rectangle);
}

intptr_t CControl::SetUpPalette(QPainter*, bool, bool) { return CGraphics::GetHalftonePalette(); }

BufferedGraphicsContext* CControl::BufferContext() { return BufferedGraphicsManager::Current(); }

void CControl::set_BackgroundImage(const Ref<CImage>& value) {
  if (BackgroundImage_ == value) return;
  // Stored before the handler runs, so an override already reads the new image.
  BackgroundImage_ = value;
  OnBackgroundImageChanged(EventArgs::Empty());
}

void CControl::set_BackgroundImageLayout(ImageLayout value) {
  if (BackgroundImageLayout_ == value) return;
  if (value == ImageLayout::Center || value == ImageLayout::Stretch || value == ImageLayout::Zoom) {
    SetStyle(ControlStyles_ResizeRedraw, true);
    // Tests the image held at this moment, so the result depends on whether the image or the
    // layout is set first. Returning to another layout does not switch these styles off here.
    if (ControlPaint::IsImageTransparent(BackgroundImage_.get())) set_DoubleBuffered(true);
  }
  BackgroundImageLayout_ = value;
  OnBackgroundImageLayoutChanged(EventArgs::Empty());
}

}  // namespace zelqo
