// CStyle: the computed style of IStyle.h. It makes its own part objects and starts in the
// default state; the cascade, the declaration applier and controls change it through its
// setters, Assign, InheritFrom and SetAsDefault.
//
//   Ref<IStyle> style = MakeRef<CStyle>(parser);
//   CRectangle inner = style->AdjustRectangle(bounds, false);
//
// Lifetime: reference counted. The owning parser is not counted: the parser outlives the
// styles it resolves. Thread rules: GUI thread only.
#pragma once

#include "css/IStyle.h"
#include "framework/collections/ICloneable.h"
#include "framework/system/BaseInterface.h"

namespace zelqo {

// Simple values sit in fields, grouped ones in part objects. A part's getter hands out the live
// object, so get_Margin()->set_Left(4) changes this style at once.
class CStyle : public Implements<TBaseInterfacedObject, IStyle, ICloneable> {
 public:
  // parser may be nil for a style that never loads an image.
  explicit CStyle(ICSSStyleParser* parser);

  Ref<IStyle> get_Active() override { return Active_; }
  // Active and hover styles are separate styles that start as nil. Assign and InheritFrom do not
  // carry them over.
  void set_Active(const Ref<IStyle>& value) override { Active_ = value; }
  CString get_StyleName() override { return StyleName_; }
  void set_StyleName(const CString& value) override { StyleName_ = value; }
  bool get_ClassExists() override { return ClassExists_; }
  void set_ClassExists(bool value) override { ClassExists_ = value; }
  CColor get_CColor() override { return Color_; }
  void set_CColor(const CColor& value) override { Color_ = value; }
  Ref<IBackground> get_Background() override { return Background_; }
  // The part setters keep the given object itself, so a part given to two styles is shared by
  // them. It must not be nil, because SetAsDefault, Assign and others use the parts unchecked.
  void set_Background(const Ref<IBackground>& value) override { Background_ = value; }
  Ref<IBorderStyle> get_Border() override { return Border_; }
  void set_Border(const Ref<IBorderStyle>& value) override { Border_ = value; }
  Ref<Font> get_Font() override { return Font_; }
  void set_Font(const Ref<Font>& value) override { Font_ = value; }
  Ref<IStyle> get_Hover() override { return Hover_; }
  void set_Hover(const Ref<IStyle>& value) override { Hover_ = value; }
  CString get_ImageUrl() override { return ImageUrl_; }
  // Stored as written; the text is not looked at until LoadImage passes it to the parser.
  void set_ImageUrl(const CString& value) override { ImageUrl_ = value; }
  int32_t get_MinHeight() override { return MinHeight_; }
  void set_MinHeight(int32_t value) override { MinHeight_ = value; }
  int32_t get_MaxHeight() override { return MaxHeight_; }
  void set_MaxHeight(int32_t value) override { MaxHeight_ = value; }
  int32_t get_MinWidth() override { return MinWidth_; }
  void set_MinWidth(int32_t value) override { MinWidth_ = value; }
  int32_t get_MaxWidth() override { return MaxWidth_; }
  void set_MaxWidth(int32_t value) override { MaxWidth_ = value; }
  Ref<IPen> get_Pen() override { return Pen_; }
  // Equals compares pens by reference, so giving two styles the same pen can be what makes them
  // equal.
  void set_Pen(const Ref<IPen>& value) override { Pen_ = value; }
  Ref<IShadow> get_Shadow() override { return Shadow_; }
  void set_Shadow(const Ref<IShadow>& value) override { Shadow_ = value; }
  Ref<IScaling> get_Scaling() override { return Scaling_; }
  void set_Scaling(const Ref<IScaling>& value) override { Scaling_ = value; }
  void set_Ticks(const Ref<ITicks>& value) override { Ticks_ = value; }
  Ref<ITicks> get_Ticks() override { return Ticks_; }
  void set_ScalingStep(double value) override { ScalingStep_ = value; }
  double get_ScalingStep() override { return ScalingStep_; }
  void set_SnapSize(double value) override { SnapSize_ = value; }
  double get_SnapSize() override { return SnapSize_; }
  // The two halves use separate bits: the defaults, left (1) and top (16), combine to 17.
  int32_t get_Alignment() override { return HorizontalAlign_ | VerticalAlign_; }
  // Fails an assertion and stores nothing; use set_HorizontalAlign and set_VerticalAlign.
  void set_Alignment(int32_t value) override;
  int32_t get_ColSpan() override { return ColSpan_; }
  void set_ColSpan(int32_t value) override { ColSpan_ = value; }
  PositionFlag get_Position() override { return Position_; }
  void set_Position(PositionFlag value) override { Position_ = value; }
  int32_t get_RowSpan() override { return RowSpan_; }
  void set_RowSpan(int32_t value) override { RowSpan_ = value; }
  bool get_Wrapable() override { return Wrapable_; }
  void set_Wrapable(bool value) override { Wrapable_ = value; }
  bool get_visibility() override { return Visibility_; }
  void set_visibility(bool value) override { Visibility_ = value; }
  // There is no setter: the object stays the one made in the constructor, and its contents change
  // through Assign, InheritFrom or the object's own setters.
  Ref<IHierarchy> get_Hierarchy() override { return Hierarchy_; }
  int32_t get_HorizontalAlign() override { return HorizontalAlign_; }
  void set_HorizontalAlign(int32_t value) override { HorizontalAlign_ = value; }
  Ref<IBox> get_Margin() override { return Margin_; }
  void set_Margin(const Ref<IBox>& value) override { Margin_ = value; }
  Ref<IBox> get_Padding() override { return Padding_; }
  void set_Padding(const Ref<IBox>& value) override { Padding_ = value; }
  // Read-only here, since InheritFrom is what sets the parent.
  Ref<IStyle> get_Parent() override { return Parent_; }
  int32_t get_Left() override { return Left_; }
  void set_Left(int32_t value) override { Left_ = value; }
  int32_t get_Top() override { return Top_; }
  void set_Top(int32_t value) override { Top_ = value; }
  int32_t get_Right() override { return Right_; }
  void set_Right(int32_t value) override { Right_ = value; }
  int32_t get_Bottom() override { return Bottom_; }
  void set_Bottom(int32_t value) override { Bottom_ = value; }
  int32_t get_Width() override { return Width_; }
  void set_Width(int32_t value) override { Width_ = value; }
  int32_t get_Height() override { return Height_; }
  void set_Height(int32_t value) override { Height_ = value; }
  int32_t get_VerticalAlign() override { return VerticalAlign_; }
  void set_VerticalAlign(int32_t value) override { VerticalAlign_ = value; }
  int32_t get_UnitSize() override { return UnitSize_; }
  void set_UnitSize(int32_t value) override { UnitSize_ = value; }
  int32_t get_ZIndex() override { return ZIndex_; }
  void set_ZIndex(int32_t value) override { ZIndex_ = value; }

  // Covers margin, border and padding together. With inflate false it goes from the outer bounds
  // to the content, with true from the content back to the outer bounds.
  CRectangle AdjustRectangle(const CRectangle& aRect, bool inflate) override;
  // Sides missing from visibleBorders lose their border width but keep margin and padding.
  CRectangle AdjustRectangle(const CRectangle& aRect, bool inflate, Borders visibleBorders) override;
  CRectangle AdjustRectangleWithMargin(const CRectangle& aRect, bool inflate) override;
  CRectangle AdjustRectangleWithBorder(const CRectangle& aRect, bool inflate) override;
  CRectangle AdjustRectangleWithBorder(const CRectangle& aRect, bool inflate, Borders visibleBorders) override;
  CRectangle AdjustRectangleWithPadding(const CRectangle& aRect, bool inflate) override;
  // Nil when no image is set or the style has no parser.
  Ref<CBitmap> LoadImage() override;
  Ref<CBitmap> LoadBackgroundImage() override;
  // The parser's image for url; an empty or null url raises ArgumentNullException.
  Ref<CBitmap> LoadImageFromUrl(const CString& url);
  // Keeps this object's name, parent, hover and active styles; nil resets to the defaults.
  void Assign(IStyle* style) override;
  // Leaves margin, padding, background, border lines and spans alone; nil does nothing.
  void InheritFrom(IStyle* style) override;
  // Also run by the constructor, so new and reset styles share one set of defaults.
  void SetAsDefault() override;
  using TBaseInterfacedObject::Equals;
  // The using-declaration above is needed because this overload would otherwise hide the Equals
  // functions of the base class.
  bool Equals(IStyle* style) override;
  int32_t RightsideSpacing() override;

  // ICloneable: a new style on the same parser with this style's values.
  CObject Clone() override;

 private:
  // Room taken on each side of a rectangle. Adjust adds or removes it, so the layers can be summed
  // here first.
  struct Sides {
    int32_t Left, Top, Right, Bottom;
  };
  Sides BorderSides(Borders visibleBorders);
  static Sides BoxSides(IBox& box);
  // Static because it works from its arguments alone; the other rectangle methods end here.
  static CRectangle Adjust(const CRectangle& aRect, bool inflate, const Sides& sides);

  Ref<IStyle> Active_;
  ICSSStyleParser* Parser_;  // not counted
  // Counted, so a child keeps its parent alive. A parent must therefore not refer back to its
  // child with a counted reference, or neither is freed.
  Ref<IStyle> Parent_;
  CString StyleName_;
  // Changed by its setter alone; a reset or an Assign leaves it as it was.
  bool ClassExists_ = false;
  CColor Color_;
  // The parts are made in the constructor's initializer list, which runs in the order of these
  // declarations.
  Ref<IBackground> Background_;
  Ref<IBorderStyle> Border_;
  Ref<Font> Font_;
  Ref<IStyle> Hover_;
  // Null until set, and kept by SetAsDefault.
  CString ImageUrl_;
  // The zeros of the size fields last just until the constructor calls SetAsDefault, which makes
  // them -1.
  int32_t MinHeight_ = 0;
  int32_t MaxHeight_ = 0;
  int32_t MinWidth_ = 0;
  int32_t MaxWidth_ = 0;
  // After an Assign this may be the same object as another style's pen; the same goes for
  // Scaling_.
  Ref<IPen> Pen_;
  Ref<IShadow> Shadow_;
  Ref<IScaling> Scaling_;
  Ref<ITicks> Ticks_;
  double ScalingStep_ = 0;
  double SnapSize_ = 0;
  // Becomes 1 in the constructor, as does RowSpan_: a cell covers at least itself.
  int32_t ColSpan_ = 0;
  PositionFlag Position_ = Position_Static;
  int32_t RowSpan_ = 0;
  bool Wrapable_ = false;
  bool Visibility_ = false;
  Ref<IHierarchy> Hierarchy_;
  // Holds horizontal bits alone; get_Alignment merges them with VerticalAlign_ by a plain or, so
  // stray bits would show up there.
  int32_t HorizontalAlign_ = 0;
  Ref<IBox> Margin_;
  Ref<IBox> Padding_;
  // The offsets default to 0, unlike width and height, which default to -1.
  int32_t Left_ = 0;
  int32_t Top_ = 0;
  int32_t Right_ = 0;
  int32_t Bottom_ = 0;
  int32_t Width_ = 0;
  int32_t Height_ = 0;
  int32_t VerticalAlign_ = 0;
  int32_t UnitSize_ = 0;
  // This initializer is the sole source of the default, because SetAsDefault does not touch the
  // z-index.
  int32_t ZIndex_ = 0;
};

}  // namespace zelqo
