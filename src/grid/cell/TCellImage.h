// The image parts of a cell. TCellImage draws the image its style names and tracks the mouse
// over the image itself (the hover rectangle, without the style's margin):
//
//   None --move into the image--> Hover --button down--> Active --up inside--> Hover
//                                   ^-------------- up outside / leave: None ----'
//
// A button down raises OnClick every time, also while the part is already Active. The cell is
// repainted (InvalidateCell) only when the style has a Hover or Active sub-style to show.
//
// TThreeStateImage draws its own three pictures (normal, pressed, hot) when the style names
// no image, made again on every layout, and always asks for the cell to be repainted.
// TDropDownImage draws the platform style's combo-box arrow button, TEllipsisImage a push
// button with "...".
//
// Lifetime: as TCellContent's.
#pragma once

#include "framework/resources/CBitmap.h"
#include "grid/cell/TCellContent.h"

namespace zelqo {

class TCellImage : public TCellContent {
 public:
  using TCellContent::TCellContent;

  CRectangle Layout(const CRectangle& rect) override;
  CSize Measure() override;
  void Paint(CGraphics& graphics, const CRectangle& rect) override;
  void OnMouseDown(CellMouseEventArgs* e) override;
  void OnMouseMove(CellMouseEventArgs* e) override;
  void OnMouseLeave(CellMouseEventArgs* e) override;
  void OnMouseUp(CellMouseEventArgs* e) override;

 protected:
  // The style's Hover or Active sub-style is set.
  bool HoverOrActiveStyled() const;
  void Activate(CellMouseEventArgs* e);

  CRectangle HoverRect_;
};

class TThreeStateImage : public TCellImage {
 public:
  using TCellImage::TCellImage;

  CRectangle Layout(const CRectangle& rect) override;
  void Paint(CGraphics& graphics, const CRectangle& rect) override;
  void OnMouseDown(CellMouseEventArgs* e) override;
  void OnMouseMove(CellMouseEventArgs* e) override;
  void OnMouseLeave(CellMouseEventArgs* e) override;
  void OnMouseUp(CellMouseEventArgs* e) override;

  const Ref<CBitmap>& get_DefaultImage() const noexcept { return DefaultImage_; }
  const Ref<CBitmap>& get_ActiveImage() const noexcept { return ActiveImage_; }
  const Ref<CBitmap>& get_HoverImage() const noexcept { return HoverImage_; }

 protected:
  // Makes the pictures for a part laid out in rect.
  virtual void MakeImages(const CRectangle& rect) = 0;

  Ref<CBitmap> DefaultImage_;
  Ref<CBitmap> ActiveImage_;
  Ref<CBitmap> HoverImage_;
};

class TDropDownImage : public TThreeStateImage {
 public:
  using TThreeStateImage::TThreeStateImage;

 protected:
  // Three pictures of the scroll-bar width and rect's height.
  void MakeImages(const CRectangle& rect) override;
};

class TEllipsisImage : public TThreeStateImage {
 public:
  using TThreeStateImage::TThreeStateImage;

  // Draws at the bounds themselves: the part lives in editor panels, whose origin is the
  // panel's.
  void Paint(CGraphics& graphics, const CRectangle& rect) override;

 protected:
  // Only a blank default picture, so that layout places the part.
  void MakeImages(const CRectangle& rect) override;
};

}  // namespace zelqo
