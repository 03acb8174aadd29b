/*
 * Holds computed style values and uses them to fit rectangles and fetch images. The constructor
 * makes the part objects and then sets the defaults, so later methods use the parts without
 * checking them. Values come in through Assign, which takes a wide set from another style, or
 * InheritFrom, which takes a smaller set and records the parent. The rectangle methods turn
 * margin, padding and border widths into four side sums and hand them to one shared routine.
 * Images come from the parser passed to the constructor, which must still exist when it is asked.
 */
#include "css/CStyle.h"

#include "css/ICSSStyleParser.h"
#include "css/StyleLines.h"
#include "css/StyleParts.h"
#include "css/internal/RequiredArgument.h"
#include "drawing/SystemFonts.h"
#include "framework/resources/CBitmap.h"
#include "framework/system/CException.h"
#include "framework/system/CObject.h"
#include "framework/system/Exception.h"

namespace zelqo {

namespace {

// A side left out of visibleBorders takes no room, whatever the width of its line.
int32_t SideWidth(Borders visibleBorders, Borders side, const Ref<IBorderLineStyle>& line) {
  return (visibleBorders & side) == side ? line->get_Width() : 0;
}

}  // namespace

CStyle::CStyle(ICSSStyleParser* parser)
    : Parser_(parser),
      Background_(MakeRef<CBackground>()),
      Border_(MakeRef<CBorderStyle>()),
      Pen_(MakeRef<CPen>()),
      Shadow_(MakeRef<CShadow>()),
      Scaling_(MakeRef<CScaling>()),
      Ticks_(MakeRef<CTicks>()),
      Hierarchy_(MakeRef<CHierarchy>(parser)),
      Margin_(MakeRef<CBox>()),
      Padding_(MakeRef<CBox>()) {
  // Must come after the parts are made, since SetAsDefault calls into them.
  SetAsDefault();
}

void CStyle::set_Alignment(int32_t) {
  // Alignment is the or of two fields and cannot be split back: callers set both halves.
  ZELQO_ASSERT(false);
}

// Resets the parts in place, so references handed out earlier by the getters stay attached to this
// style. Hover, active and parent styles, the image url, the z-index and the class-exists flag are
// left as they are.
void CStyle::SetAsDefault() {
  StyleName_.SetNull();
  Color_ = CColor::Black();
  Background_->SetAsDefault();
  Border_->SetAsDefault();
  Font_ = SystemFonts::DefaultFont();
  // Size limits start at -1, as do width and height below, so an explicit 0 stays distinct from
  // the default.
  MinHeight_ = MaxHeight_ = MinWidth_ = MaxWidth_ = -1;
  Pen_->SetAsDefault();
  Shadow_->SetAsDefault();
  Scaling_->SetAsDefault();
  Ticks_->SetAsDefault();
  ScalingStep_ = SnapSize_ = 0;
  ColSpan_ = RowSpan_ = 1;
  Position_ = Position_Static;
  Wrapable_ = false;
  Visibility_ = true;
  Hierarchy_->SetAsDefault();
  HorizontalAlign_ = Alignment_Left;
  Margin_->SetAsDefault();
  Padding_->SetAsDefault();
  Left_ = Top_ = Right_ = Bottom_ = 0;
  Width_ = Height_ = -1;
  VerticalAlign_ = Alignment_Top;
  UnitSize_ = 0;
}

// Rectangle adjustment

CStyle::Sides CStyle::BorderSides(Borders visibleBorders) {
  return {SideWidth(visibleBorders, Borders::Left, Border_->get_Left()),
          SideWidth(visibleBorders, Borders::Top, Border_->get_Top()),
          SideWidth(visibleBorders, Borders::Right, Border_->get_Right()),
          SideWidth(visibleBorders, Borders::Bottom, Border_->get_Bottom())};
}

CStyle::Sides CStyle::BoxSides(IBox& box) {
  return {box.get_Left(), box.get_Top(), box.get_Right(), box.get_Bottom()};
}

// Inflating moves the origin out and adds both sides to the size; deflating does the reverse. With
// 6 on every side, (10, 10, 100, 50) deflates to (16, 16, 88, 38) and inflates to (4, 4, 112, 62).
// Nothing is clamped: a width of 10 deflates to -2, so callers must expect negative sizes.
CRectangle CStyle::Adjust(const CRectangle& aRect, bool inflate, const Sides& sides) {
  if (inflate)
    return CRectangle::Create(aRect.X() - sides.Left, aRect.Y() - sides.Top, aRect.Width() + sides.Left + sides.Right,
                      aRect.Height() + sides.Top + sides.Bottom);
  return CRectangle::Create(aRect.X() + sides.Left, aRect.Y() + sides.Top, aRect.Width() - sides.Left - sides.Right,
                    aRect.Height() - sides.Top - sides.Bottom);
}

CRectangle CStyle::AdjustRectangle(const CRectangle& aRect, bool inflate) {
  return AdjustRectangle(aRect, inflate, Borders::All);
}

CRectangle CStyle::AdjustRectangle(const CRectangle& aRect, bool inflate, Borders visibleBorders) {
  Sides margin = BoxSides(*Margin_);
  Sides padding = BoxSides(*Padding_);
  Sides border = BorderSides(visibleBorders);
  // The three layers are summed per side first, so one call does the whole adjustment. With margin
  // 1, padding 2 and border 3 but just the left border visible, the left side is 6 and the others
  // are 3.
  return Adjust(aRect, inflate,
                {margin.Left + padding.Left + border.Left, margin.Top + padding.Top + border.Top,
                 margin.Right + padding.Right + border.Right, margin.Bottom + padding.Bottom + border.Bottom});
}

CRectangle CStyle::AdjustRectangleWithMargin(const CRectangle& aRect, bool inflate) {
  return Adjust(aRect, inflate, BoxSides(*Margin_));
}

CRectangle CStyle::AdjustRectangleWithBorder(const CRectangle& aRect, bool inflate) {
  return AdjustRectangleWithBorder(aRect, inflate, Borders::All);
}

CRectangle CStyle::AdjustRectangleWithBorder(const CRectangle& aRect, bool inflate, Borders visibleBorders) {
  return Adjust(aRect, inflate, BorderSides(visibleBorders));
}

CRectangle CStyle::AdjustRectangleWithPadding(const CRectangle& aRect, bool inflate) {
  return Adjust(aRect, inflate, BoxSides(*Padding_));
}

int32_t CStyle::RightsideSpacing() {
  // Uses the right border's width directly, with no choice of visible borders as in
  // AdjustRectangle.
  return Border_->get_Right()->get_Width() + Margin_->get_Right() + Padding_->get_Right();
}

// Images

Ref<CBitmap> CStyle::LoadImage() {
  // An unset image is a normal case and gives nil here, before LoadImageFromUrl would raise for
  // it.
  if (CString::IsNullOrEmpty(ImageUrl_)) return nullptr;
  return LoadImageFromUrl(ImageUrl_);
}

Ref<CBitmap> CStyle::LoadBackgroundImage() {
  CString image = Background_->get_Image();
  if (CString::IsNullOrEmpty(image)) return nullptr;
  return LoadImageFromUrl(image);
}

Ref<CBitmap> CStyle::LoadImageFromUrl(const CString& url) {
  // Checked before the parser, so an empty url raises even on a style that has none.
  if (CString::IsNullOrEmpty(url)) throw ArgumentNullException(CString(u"URL"));
  // A private style made without a parser has nowhere to load images from.
  if (!Parser_) return nullptr;
  // The result is not kept, so the parser is asked again on the next call.
  return Parser_->LoadImage(url);
}

// Copying and comparing

void CStyle::Assign(IStyle* style) {
  // Nil means a reset, with the limits of SetAsDefault: the image url and z-index keep their old
  // values.
  if (!style) return SetAsDefault();
  Color_ = style->get_CColor();
  // Parts with an Assign of their own are copied into this style's objects, which keeps the two
  // styles independent there.
  Background_->Assign(style->get_Background().get());
  Border_->Assign(style->get_Border().get());
  Font_ = style->get_Font();
  ImageUrl_ = style->get_ImageUrl();
  MinHeight_ = style->get_MinHeight();
  MaxHeight_ = style->get_MaxHeight();
  MinWidth_ = style->get_MinWidth();
  MaxWidth_ = style->get_MaxWidth();
  // The pen is shared, not copied, and so is the scaling below: a later change made through either
  // style shows in both.
  Pen_ = style->get_Pen();
  Shadow_->Assign(style->get_Shadow().get());
  Ticks_->Assign(style->get_Ticks().get());
  ScalingStep_ = style->get_ScalingStep();
  SnapSize_ = style->get_SnapSize();
  Scaling_ = style->get_Scaling();
  ColSpan_ = style->get_ColSpan();
  Position_ = style->get_Position();
  RowSpan_ = style->get_RowSpan();
  Wrapable_ = style->get_Wrapable();
  Visibility_ = style->get_visibility();
  Hierarchy_->Assign(style->get_Hierarchy().get());
  Margin_->Assign(style->get_Margin().get());
  Padding_->Assign(style->get_Padding().get());
  Left_ = style->get_Left();
  Top_ = style->get_Top();
  Right_ = style->get_Right();
  Bottom_ = style->get_Bottom();
  Width_ = style->get_Width();
  Height_ = style->get_Height();
  UnitSize_ = style->get_UnitSize();
  HorizontalAlign_ = style->get_HorizontalAlign();
  VerticalAlign_ = style->get_VerticalAlign();
  ZIndex_ = style->get_ZIndex();
}

// Overwrites colour, font, alignment and sizes without looking at what is set, so a style's own
// values have to be applied after this call. Nil leaves the style untouched, unlike in Assign.
void CStyle::InheritFrom(IStyle* style) {
  if (!style) return;
  // Takes a counted reference, so the parent lives at least as long as this style refers to it.
  Parent_ = Ref<IStyle>::Retain(style);
  Color_ = style->get_CColor();
  Font_ = style->get_Font();
  HorizontalAlign_ = style->get_HorizontalAlign();
  VerticalAlign_ = style->get_VerticalAlign();
  // The collapse mode is the one border value inherited; the lines stay this style's own.
  Border_->set_Collapse(style->get_Border()->get_Collapse());
  Hierarchy_->Assign(style->get_Hierarchy().get());
  Height_ = style->get_Height();
  MaxHeight_ = style->get_MaxHeight();
  MinHeight_ = style->get_MinHeight();
  Width_ = style->get_Width();
  MaxWidth_ = style->get_MaxWidth();
  MinWidth_ = style->get_MinWidth();
}

// Nil raises ArgumentNullException instead of answering false.
bool CStyle::Equals(IStyle* style) {
  IStyle& other = internal::RequiredArgument(style, u"Style");
  // Pens are compared by reference while the other parts are compared by value, so styles built
  // apart differ until they share a pen. Style name, image url, size limits, position and z-index
  // take no part, so equal styles may still differ in those.
  return Color_ == other.get_CColor() && Background_->Equals(other.get_Background().get()) &&
         Border_->Equals(other.get_Border().get()) &&
         TBaseInterfacedObject::Equals(Font_.get(), other.get_Font().get()) && Pen_ == other.get_Pen() &&
         Shadow_->Equals(other.get_Shadow().get()) && Ticks_->Equals(other.get_Ticks().get()) &&
         Scaling_->Equals(other.get_Scaling().get()) && SnapSize_ == other.get_SnapSize() &&
         ScalingStep_ == other.get_ScalingStep() && HorizontalAlign_ == other.get_HorizontalAlign() &&
         VerticalAlign_ == other.get_VerticalAlign() && ColSpan_ == other.get_ColSpan() &&
         RowSpan_ == other.get_RowSpan() && Wrapable_ == other.get_Wrapable() &&
         Visibility_ == other.get_visibility() && Hierarchy_->Equals(other.get_Hierarchy().get()) &&
         Margin_->Equals(other.get_Margin().get()) && Padding_->Equals(other.get_Padding().get()) &&
         Left_ == other.get_Left() && Top_ == other.get_Top() && Right_ == other.get_Right() &&
         Bottom_ == other.get_Bottom() && Width_ == other.get_Width() && Height_ == other.get_Height() &&
         UnitSize_ == other.get_UnitSize();
}

CObject CStyle::Clone() {
  auto copy = MakeRef<CStyle>(Parser_);
  // The clone gets what Assign takes: it shares pen and scaling with this style and has no name,
  // parent, hover or active style.
  copy->Assign(this);
  // Wrapped as IStyle so that the receiver can query the object for that interface.
  return CObject(Ref<IStyle>(copy));
}

}  // namespace zelqo
