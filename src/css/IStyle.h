// IStyle: the computed CSS style of one element of a styled control, as the cascade builds
// it and renderers and controls read it. Plain values (colour, sizes, spans, alignment bits)
// beside the part objects of IStyleParts.h, and two optional sub-styles: Hover for an element
// under the mouse and Active for a selected or pressed one (nil: use the style itself).
//
// Every getter answers its field and every setter stores its argument (part objects and the
// font are shared, not copied), except Alignment, which can only be read.
#pragma once

#include <cstdint>

#include "css/IStyleParts.h"
#include "css/StyleValues.h"
#include "framework/drawing/Borders.h"
#include "framework/drawing/CColor.h"
#include "framework/drawing/CRectangle.h"
#include "framework/system/BaseInterface.h"
#include "framework/system/CString.h"

namespace zelqo {

class CBitmap;

class IStyle : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{3070A07F-C6CA-460D-9C85-FA8C703F0640}");

  using IBaseInterface::Equals;
  virtual Ref<IStyle> get_Active() = 0;
  virtual void set_Active(const Ref<IStyle>& value) = 0;
  // The dotted name of the selector chain that produced the style.
  virtual CString get_StyleName() = 0;
  virtual void set_StyleName(const CString& value) = 0;
  // Set by the cascade once a rule's declarations were applied to the style.
  virtual bool get_ClassExists() = 0;
  virtual void set_ClassExists(bool value) = 0;
  virtual CColor get_CColor() = 0;
  virtual void set_CColor(const CColor& value) = 0;
  virtual Ref<IBackground> get_Background() = 0;
  virtual void set_Background(const Ref<IBackground>& value) = 0;
  virtual Ref<IBorderStyle> get_Border() = 0;
  virtual void set_Border(const Ref<IBorderStyle>& value) = 0;
  virtual Ref<Font> get_Font() = 0;
  virtual void set_Font(const Ref<Font>& value) = 0;
  virtual Ref<IStyle> get_Hover() = 0;
  virtual void set_Hover(const Ref<IStyle>& value) = 0;
  // The text of the image declaration (a url or resource reference), loaded by LoadImage.
  virtual CString get_ImageUrl() = 0;
  virtual void set_ImageUrl(const CString& value) = 0;
  // Sizes in pixels; -1 means not set.
  virtual int32_t get_MinHeight() = 0;
  virtual void set_MinHeight(int32_t value) = 0;
  virtual int32_t get_MaxHeight() = 0;
  virtual void set_MaxHeight(int32_t value) = 0;
  virtual int32_t get_MinWidth() = 0;
  virtual void set_MinWidth(int32_t value) = 0;
  virtual int32_t get_MaxWidth() = 0;
  virtual void set_MaxWidth(int32_t value) = 0;
  virtual Ref<IPen> get_Pen() = 0;
  virtual void set_Pen(const Ref<IPen>& value) = 0;
  virtual Ref<IShadow> get_Shadow() = 0;
  virtual void set_Shadow(const Ref<IShadow>& value) = 0;
  virtual Ref<IScaling> get_Scaling() = 0;
  virtual void set_Scaling(const Ref<IScaling>& value) = 0;
  virtual void set_Ticks(const Ref<ITicks>& value) = 0;
  virtual Ref<ITicks> get_Ticks() = 0;
  virtual void set_ScalingStep(double value) = 0;
  virtual double get_ScalingStep() = 0;
  virtual void set_SnapSize(double value) = 0;
  virtual double get_SnapSize() = 0;
  // HorizontalAlign or VerticalAlign. Writing fails an assertion and stores nothing: set the
  // two halves instead.
  virtual int32_t get_Alignment() = 0;
  virtual void set_Alignment(int32_t value) = 0;
  virtual int32_t get_ColSpan() = 0;
  virtual void set_ColSpan(int32_t value) = 0;
  virtual PositionFlag get_Position() = 0;
  virtual void set_Position(PositionFlag value) = 0;
  virtual int32_t get_RowSpan() = 0;
  virtual void set_RowSpan(int32_t value) = 0;
  virtual bool get_Wrapable() = 0;
  virtual void set_Wrapable(bool value) = 0;
  virtual bool get_visibility() = 0;
  virtual void set_visibility(bool value) = 0;
  virtual Ref<IHierarchy> get_Hierarchy() = 0;
  virtual int32_t get_HorizontalAlign() = 0;
  virtual void set_HorizontalAlign(int32_t value) = 0;
  virtual Ref<IBox> get_Margin() = 0;
  virtual void set_Margin(const Ref<IBox>& value) = 0;
  virtual Ref<IBox> get_Padding() = 0;
  virtual void set_Padding(const Ref<IBox>& value) = 0;
  // The style InheritFrom took its inherited values from.
  virtual Ref<IStyle> get_Parent() = 0;
  // Offsets used with Position.
  virtual int32_t get_Left() = 0;
  virtual void set_Left(int32_t value) = 0;
  virtual int32_t get_Top() = 0;
  virtual void set_Top(int32_t value) = 0;
  virtual int32_t get_Right() = 0;
  virtual void set_Right(int32_t value) = 0;
  virtual int32_t get_Bottom() = 0;
  virtual void set_Bottom(int32_t value) = 0;
  virtual int32_t get_Width() = 0;
  virtual void set_Width(int32_t value) = 0;
  virtual int32_t get_Height() = 0;
  virtual void set_Height(int32_t value) = 0;
  virtual int32_t get_VerticalAlign() = 0;
  virtual void set_VerticalAlign(int32_t value) = 0;
  virtual int32_t get_UnitSize() = 0;
  virtual void set_UnitSize(int32_t value) = 0;
  // Orders overlapping elements.
  virtual int32_t get_ZIndex() = 0;
  virtual void set_ZIndex(int32_t value) = 0;

  // The rectangle inside (inflate false) or around (inflate true) margin, padding and the
  // widths of the border sides in visibleBorders (all four without it). Never clamped: a
  // rectangle smaller than its spacing gets a negative width or height.
  virtual CRectangle AdjustRectangle(const CRectangle& aRect, bool inflate) = 0;
  virtual CRectangle AdjustRectangle(const CRectangle& aRect, bool inflate, Borders visibleBorders) = 0;
  virtual CRectangle AdjustRectangleWithMargin(const CRectangle& aRect, bool inflate) = 0;
  virtual CRectangle AdjustRectangleWithBorder(const CRectangle& aRect, bool inflate) = 0;
  virtual CRectangle AdjustRectangleWithBorder(const CRectangle& aRect, bool inflate, Borders visibleBorders) = 0;
  virtual CRectangle AdjustRectangleWithPadding(const CRectangle& aRect, bool inflate) = 0;
  // The image of ImageUrl, or nil when it is empty.
  virtual Ref<CBitmap> LoadImage() = 0;
  // The image of the background's Image, or nil when it is empty.
  virtual Ref<CBitmap> LoadBackgroundImage() = 0;
  // Copies the other style's values (nil: SetAsDefault); the pen, the scaling and the font
  // are shared afterwards. Sub-styles, Parent, StyleName and ClassExists stay.
  virtual void Assign(IStyle* style) = 0;
  // Takes the inherited values (colour, font, alignments, border collapse, hierarchy and
  // the sizes) from style and makes it the Parent; nil does nothing.
  virtual void InheritFrom(IStyle* style) = 0;
  // The defaults of a new style; sub-styles, Parent, ClassExists, ImageUrl and ZIndex stay.
  virtual void SetAsDefault() = 0;
  // The drawn values, with the pen compared by identity; nil raises ArgumentNullException.
  virtual bool Equals(IStyle* style) = 0;
  // The right border line's width (shown or not) plus the right margin and padding.
  virtual int32_t RightsideSpacing() = 0;

 protected:
  ~IStyle() = default;
};

}  // namespace zelqo
