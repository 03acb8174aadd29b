/*
 * Places and draws a picture in a cell and makes it react to the mouse. Layout has to come first:
 * it sets HoverRect_, the picture's own area, which presses and moves are tested against, and
 * Bounds_, the outer area, which Paint and a release use. The mouse methods change State_ and tell
 * the caller through the event what is active and whether to repaint; Paint then picks the look
 * for that state. The three-state kind uses the style's picture if there is one, else its own
 * images.
 */
#include "grid/cell/TCellImage.h"

#include "css/Renderer.h"

namespace zelqo {

namespace {
bool Contains(const CRectangle& r, const CellMouseEventArgs* e) { return r.Contains(e->get_X(), e->get_Y()); }
}  // namespace

// --- TCellImage ---

CRectangle TCellImage::Layout(const CRectangle& rect) {
  // Cleared first, so that a part without style or picture ends with empty bounds, which Paint
  // takes as nothing to draw.
  Bounds_ = CRectangle::Empty();
  if (!Style_) return Bounds_;
  if (Ref<CBitmap> image = Style_->LoadImage()) {
    HoverRect_ = Renderer::GetImageRectangle(Style_.get(), rect, *image);
    Bounds_ = Renderer::GetImageOuterRectangle(Style_.get(), rect, *image);
  }
  return Bounds_;
}

CSize TCellImage::Measure() {
  if (!Style_) return CSize::Empty();
  Ref<CBitmap> image = Style_->LoadImage();
  return image ? Renderer::MeasureImage(Style_.get(), *image) : CSize::Empty();
}

void TCellImage::Paint(CGraphics& graphics, const CRectangle& rect) {
  if (Bounds_.IsEmpty() || !Style_) return;
  Ref<IStyle> stateStyle;
  if (State_ == ContentStateFlag::ContentState_Hover) stateStyle = Style_->get_Hover();
  if (State_ == ContentStateFlag::ContentState_Active) stateStyle = Style_->get_Active();
  // A state without a style of its own falls back to the normal one, so a hovered picture with no
  // hover style still appears.
  if (!stateStyle) stateStyle = Style_;
  if (Ref<CBitmap> image = stateStyle->LoadImage()) Renderer::RenderImage(graphics, stateStyle.get(), rect, *image);
}

bool TCellImage::HoverOrActiveStyled() const { return Style_ && (Style_->get_Hover() || Style_->get_Active()); }

void TCellImage::Activate(CellMouseEventArgs* e) {
  e->set_ActiveContent(Ref<ICellContent>::Retain(this));
  e->set_ActiveRectangle(HoverRect_);
}

void TCellImage::OnMouseDown(CellMouseEventArgs* e) {
  if (State_ != ContentStateFlag::ContentState_Active && Contains(HoverRect_, e)) {
    Activate(e);
    e->set_InvalidateCell(HoverOrActiveStyled());
    State_ = ContentStateFlag::ContentState_Active;
  }
  // Called last, so for a press on the picture the handler already finds the active content set in
  // the event.
  if (OnClick_) OnClick_(this, e);
}

void TCellImage::OnMouseMove(CellMouseEventArgs* e) {
  // Once hovered, further moves end here and leave the event as it came, so this method asks for
  // one repaint on entry and not one per move.
  if (State_ == ContentStateFlag::ContentState_Hover || !Contains(HoverRect_, e)) return;
  Activate(e);
  e->set_InvalidateCell(Style_ && Style_->get_Hover());
  State_ = ContentStateFlag::ContentState_Hover;
}

void TCellImage::OnMouseLeave(CellMouseEventArgs* e) {
  if (State_ == ContentStateFlag::ContentState_None) return;
  State_ = ContentStateFlag::ContentState_None;
  e->set_InvalidateCell(HoverOrActiveStyled());
}

void TCellImage::OnMouseUp(CellMouseEventArgs* e) {
  e->set_InvalidateCell(HoverOrActiveStyled());
  if (Contains(Bounds_, e)) {
    State_ = ContentStateFlag::ContentState_Hover;
    Activate(e);
  } else {
    State_ = ContentStateFlag::ContentState_None;
  }
}

// --- TThreeStateImage ---

CRectangle TThreeStateImage::Layout(const CRectangle& rect) {
  TCellImage::Layout(rect);
  if (!Bounds_.IsEmpty()) return Bounds_;
  // Reached when the base found no style or no picture. MakeImages must set DefaultImage_, because
  // its size is read below in either case.
  MakeImages(rect);
  if (!Style_) {
    // Without a style the picture sits at the rectangle's corner, with no spacing.
    HoverRect_ = CRectangle::Create(rect.X(), rect.Y(), DefaultImage_->Width(), DefaultImage_->Height());
    Bounds_ = HoverRect_;
    return Bounds_;
  }
  HoverRect_ = Renderer::GetImageRectangle(Style_.get(), rect, *DefaultImage_);
  Bounds_ = Renderer::GetImageOuterRectangle(Style_.get(), rect, *DefaultImage_);
  return Bounds_;
}

void TThreeStateImage::Paint(CGraphics& graphics, const CRectangle& rect) {
  // No image of its own means Layout was satisfied with the style's picture, so the base draws it.
  if (!DefaultImage_) {
    TCellImage::Paint(graphics, rect);
    return;
  }
  if (Bounds_.IsEmpty()) return;
  const Ref<CBitmap>& image = State_ == ContentStateFlag::ContentState_Hover    ? HoverImage_
                              : State_ == ContentStateFlag::ContentState_Active ? ActiveImage_
                                                                                : DefaultImage_;
  if (!image) return;
  // Without a style the bounds are added to the painted rectangle: (2, 3) in one at (100, 40)
  // draws at (102, 43).
  if (Style_)
    Renderer::RenderImage(graphics, Style_.get(), rect, *image);
  else
    graphics.DrawImage(*image, Bounds_.X() + rect.X(), Bounds_.Y() + rect.Y());
}

void TThreeStateImage::OnMouseDown(CellMouseEventArgs* e) {
  TCellImage::OnMouseDown(e);
  // Overrides the base's answer, which depends on hover and active styles: here the picture itself
  // can change with the state, even without a style. The other mouse methods do the same.
  e->set_InvalidateCell(true);
}

void TThreeStateImage::OnMouseMove(CellMouseEventArgs* e) {
  TCellImage::OnMouseMove(e);
  e->set_InvalidateCell(true);
}

void TThreeStateImage::OnMouseLeave(CellMouseEventArgs* e) {
  TCellImage::OnMouseLeave(e);
  e->set_InvalidateCell(true);
}

void TThreeStateImage::OnMouseUp(CellMouseEventArgs* e) {
  TCellImage::OnMouseUp(e);
  e->set_InvalidateCell(true);
}

}  // namespace zelqo
