// The plain parts of a computed style: the margin and padding box, the hierarchy settings of
// a tree column, the drop shadow, the chart scaling mode, the tick length and the background.
// The line parts (pen and border) are in StyleLines.h.
//
//   Ref<ITicks> ticks = MakeRef<CTicks>();
//   ticks->SetTicksViaString(u"5px", font.get(), 1.0f);   // true, Ticks 5
//
// Each is created in its default state. Lifetime: reference counted; a style owns its parts
// and shares some of them with other styles through Assign. Thread rules: GUI thread only.
#pragma once

#include "css/IStyleParts.h"
#include "framework/system/BaseInterface.h"

namespace zelqo {

class CBox : public Implements<TBaseInterfacedObject, IBox> {
 public:
  int32_t get_Left() override { return Left_; }
  void set_Left(int32_t value) override { Left_ = value; }
  int32_t get_Top() override { return Top_; }
  void set_Top(int32_t value) override { Top_ = value; }
  int32_t get_Right() override { return Right_; }
  void set_Right(int32_t value) override { Right_ = value; }
  int32_t get_Bottom() override { return Bottom_; }
  void set_Bottom(int32_t value) override { Bottom_ = value; }
  void Assign(IBox* aBox) override;
  void SetAsDefault() override;
  using TBaseInterfacedObject::Equals;
  bool Equals(IBox* other) override;

 private:
  int32_t Left_ = 0;
  int32_t Top_ = 0;
  int32_t Right_ = 0;
  int32_t Bottom_ = 0;
};

class CHierarchy : public Implements<TBaseInterfacedObject, IHierarchy> {
 public:
  // The parser is not kept: hierarchy settings need nothing of it.
  explicit CHierarchy(ICSSStyleParser* parser = nullptr);

  HierarchyLayoutFlag get_Layout() override { return Layout_; }
  void set_Layout(HierarchyLayoutFlag value) override { Layout_ = value; }
  int32_t get_Indent() override { return Indent_; }
  void set_Indent(int32_t value) override { Indent_ = value; }
  void Assign(IHierarchy* style) override;
  void SetAsDefault() override;
  using TBaseInterfacedObject::Equals;
  bool Equals(IHierarchy* other) override;

 private:
  int32_t Indent_ = 0;
  HierarchyLayoutFlag Layout_ = HierarchyLayout_None;
};

class CShadow : public Implements<TBaseInterfacedObject, IShadow> {
 public:
  CShadow();

  CColor get_CColor() override { return Color_; }
  void set_CColor(const CColor& value) override { Color_ = value; }
  int32_t get_OffsetX() override { return OffsetX_; }
  void set_OffsetX(int32_t value) override { OffsetX_ = value; }
  int32_t get_OffsetY() override { return OffsetY_; }
  void set_OffsetY(int32_t value) override { OffsetY_ = value; }
  bool isValidOffsetString(const CString& value) override;
  bool Showing() override;
  void Assign(IShadow* other) override;
  void SetAsDefault() override;
  using TBaseInterfacedObject::Equals;
  bool Equals(IShadow* other) override;

 private:
  CColor Color_;
  int32_t OffsetX_ = 0;
  int32_t OffsetY_ = 0;
};

class CScaling : public Implements<TBaseInterfacedObject, IScaling> {
 public:
  CScaling();

  int32_t get_Scaling() override { return Scaling_; }
  void set_Scaling(int32_t value) override { Scaling_ = value; }
  void Assign(IScaling* other) override;
  void SetAsDefault() override;
  using TBaseInterfacedObject::Equals;
  bool Equals(IScaling* other) override;
  bool isValidScalingString(const CString& value, bool bAllowInherit) override;
  bool SetScalingViaString(const CString& value) override;

 private:
  int32_t Scaling_ = 0;
};

class CTicks : public Implements<TBaseInterfacedObject, ITicks> {
 public:
  CTicks();

  bool get_Hidden() override { return Ticks_ < 1; }
  void set_Hidden(bool value) override;
  int32_t get_Ticks() override { return Ticks_; }
  void set_Ticks(int32_t value) override { Ticks_ = value; }
  void Assign(ITicks* other) override;
  void SetAsDefault() override;
  using TBaseInterfacedObject::Equals;
  bool Equals(ITicks* other) override;
  bool isValidTickString(const CString& value, bool bAllowInherit) override;
  bool SetTicksViaString(const CString& value, Font* aFont, float mulPixelsToPoints) override;

 private:
  int32_t Ticks_ = 0;
};

class CBackground : public Implements<TBaseInterfacedObject, IBackground> {
 public:
  CBackground();

  CColor get_CColor() override { return Color_; }
  void set_CColor(const CColor& value) override { Color_ = value; }
  CString get_Image() override { return Image_; }
  void set_Image(const CString& value) override { Image_ = value; }
  bool get_RepeatX() override { return RepeatX_; }
  void set_RepeatX(bool value) override { RepeatX_ = value; }
  bool get_RepeatY() override { return RepeatY_; }
  void set_RepeatY(bool value) override { RepeatY_ = value; }
  bool get_Fixed() override { return Fixed_; }
  void set_Fixed(bool value) override { Fixed_ = value; }
  void Assign(IBackground* background) override;
  void SetAsDefault() override;
  using TBaseInterfacedObject::Equals;
  bool Equals(IBackground* other) override;

 private:
  CColor Color_;
  CString Image_;
  bool RepeatX_ = false;
  bool RepeatY_ = false;
  bool Fixed_ = false;
};

}  // namespace zelqo
