// The line parts of a computed style: the pen that charts draw lines with, one border side,
// and the four border sides together.
//
//   Ref<IBorderLineStyle> side = MakeRef<BorderLineStyle>();   // black, width 0, none
//   side->SetWidthViaString(u"2px", font.get(), 1.0f);          // width 2
//   side->set_Style(LineStyle_Solid);                          // now Showing()
//
// Lifetime: reference counted; a border shares the side objects it is given. Thread rules:
// GUI thread only.
#pragma once

#include "css/IStyleParts.h"
#include "framework/system/BaseInterface.h"

namespace zelqo {

// The field initialisers are not the defaults: a new pen is black, width 1, style 0, and
// Assign(nullptr) brings the width back to 1.
class CPen : public Implements<TBaseInterfacedObject, IPen> {
 public:
  CPen();

  CColor get_CColor() override { return Color_; }
  void set_CColor(const CColor& value) override { Color_ = value; }
  int32_t get_Width() override { return Width_; }
  void set_Width(int32_t value) override { Width_ = value; }
  int32_t get_Style() override { return Style_; }
  void set_Style(int32_t value) override { Style_ = value; }
  void Assign(IPen* other) override;
  void SetAsDefault() override;
  using TBaseInterfacedObject::Equals;
  bool Equals(IPen* other) override;
  bool isValidWidthString(const CString& value, bool bAllowInherit) override;
  // False does not mean the width is untouched: unreadable text stores the fallback 1, so "-1" and
  // the border keyword "none" both leave a pen of width 1.
  bool SetWidthViaString(const CString& value, Font* aFont, float mulPixelsToPoints) override;
  bool isValidStyleString(const CString& value, bool bAllowInherit) override;
  // Keywords match by exact case, so "Dash" is refused. Refused text leaves the style as it was,
  // unlike the width setter.
  bool SetStyleViaString(const CString& value) override;

 private:
  CColor Color_;
  int32_t Width_ = 0;
  int32_t Style_ = 0;
};

class BorderLineStyle : public Implements<TBaseInterfacedObject, IBorderLineStyle> {
 public:
  BorderLineStyle();

  CColor get_CColor() override { return Color_; }
  void set_CColor(const CColor& value) override { Color_ = value; }
  int32_t get_Width() override { return Width_; }
  void set_Width(int32_t value) override { Width_ = value; }
  int32_t get_Style() override { return Style_; }
  // Not a plain store: LineStyle_None and LineStyle_Hidden also set the width to 0, so going back
  // to Solid afterwards needs the width set again.
  void set_Style(int32_t value) override;
  void Assign(IBorderLineStyle* other) override;
  void SetAsDefault() override;
  using TBaseInterfacedObject::Equals;
  bool Equals(IBorderLineStyle* other) override;
  bool isValidWidthString(const CString& value, bool bAllowInherit) override;
  // The fallback is 3, the same as "medium", so the return value alone tells a refused "px5" from
  // a real medium.
  bool SetWidthViaString(const CString& value, Font* aFont, float mulPixelsToPoints) override;
  bool isValidStyleString(const CString& value, bool bAllowInherit) override;
  // Lower-cases the text and takes an empty one as none. The width stays: "hidden" on a side of
  // width 4 keeps 4, where set_Style would zero it.
  bool SetStyleViaString(const CString& value) override;
  bool Showing() override;

 private:
  CColor Color_;
  int32_t Width_ = 0;
  int32_t Style_ = 0;
};

class CBorderStyle : public Implements<TBaseInterfacedObject, IBorderStyle> {
 public:
  CBorderStyle();

  BorderCollapseFlag get_Collapse() override { return Collapse_; }
  void set_Collapse(BorderCollapseFlag value) override { Collapse_ = value; }
  Ref<IBorderLineStyle> get_Left() override { return Left_; }
  // Stores the reference itself, so a later set_Width on the given object changes this border too,
  // and one object given to two borders links them.
  void set_Left(const Ref<IBorderLineStyle>& value) override { Left_ = value; }
  Ref<IBorderLineStyle> get_Top() override { return Top_; }
  void set_Top(const Ref<IBorderLineStyle>& value) override { Top_ = value; }
  Ref<IBorderLineStyle> get_Right() override { return Right_; }
  void set_Right(const Ref<IBorderLineStyle>& value) override { Right_ = value; }
  Ref<IBorderLineStyle> get_Bottom() override { return Bottom_; }
  void set_Bottom(const Ref<IBorderLineStyle>& value) override { Bottom_ = value; }
  // Copies values into this border's own side objects and leaves Collapse as it was.
  void Assign(IBorderStyle* style) override;
  void SetAsDefault() override;
  using TBaseInterfacedObject::Equals;
  // Collapse takes no part: borders that differ in it alone are equal.
  bool Equals(IBorderStyle* other) override;

 private:
  BorderCollapseFlag Collapse_ = BorderCollapse_Collapse;
  Ref<IBorderLineStyle> Left_;
  Ref<IBorderLineStyle> Top_;
  Ref<IBorderLineStyle> Right_;
  Ref<IBorderLineStyle> Bottom_;
};

}  // namespace zelqo
