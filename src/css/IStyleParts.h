// The interfaces of a computed style's parts: margin and padding boxes, the hierarchy
// settings of a tree column, the line pen, the drop shadow, the chart scaling mode, the tick
// length, one border side, the four border sides together and the background.
//
// Every part has Assign (nil resets to the defaults), SetAsDefault and Equals (field by
// field; nil raises ArgumentNullException). The isValid...String operations only check a
// CSS value text; the ...ViaString operations parse and store it.
#pragma once

#include <cstdint>

#include "css/StyleValues.h"
#include "css/Forward.h"
#include "framework/drawing/CColor.h"
#include "framework/system/BaseInterface.h"
#include "framework/system/CString.h"

namespace zelqo {

class IBox : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{A1931E86-8867-408D-8276-4C374804ED88}");

  using IBaseInterface::Equals;
  virtual int32_t get_Left() = 0;
  virtual void set_Left(int32_t value) = 0;
  virtual int32_t get_Top() = 0;
  virtual void set_Top(int32_t value) = 0;
  virtual int32_t get_Right() = 0;
  virtual void set_Right(int32_t value) = 0;
  virtual int32_t get_Bottom() = 0;
  virtual void set_Bottom(int32_t value) = 0;
  virtual void Assign(IBox* aBox) = 0;
  virtual void SetAsDefault() = 0;
  virtual bool Equals(IBox* other) = 0;

 protected:
  ~IBox() = default;
};

class IHierarchy : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{B85F4759-F55F-4CB6-AE8F-D6D85ED184BA}");

  using IBaseInterface::Equals;
  virtual HierarchyLayoutFlag get_Layout() = 0;
  virtual void set_Layout(HierarchyLayoutFlag value) = 0;
  // Indentation per tree level, in pixels.
  virtual int32_t get_Indent() = 0;
  virtual void set_Indent(int32_t value) = 0;
  virtual void Assign(IHierarchy* style) = 0;
  virtual void SetAsDefault() = 0;
  virtual bool Equals(IHierarchy* other) = 0;

 protected:
  ~IHierarchy() = default;
};

class IPen : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{F393B4DE-0D71-4292-A1D4-5CE5EC77DCD5}");

  using IBaseInterface::Equals;
  virtual CColor get_CColor() = 0;
  virtual void set_CColor(const CColor& value) = 0;
  virtual int32_t get_Width() = 0;
  virtual void set_Width(int32_t value) = 0;
  // A DashStyle number: solid 0, dash 1, dot 2, dash-dot 3, dash-dot-dot 4.
  virtual int32_t get_Style() = 0;
  virtual void set_Style(int32_t value) = 0;
  virtual void Assign(IPen* other) = 0;
  virtual void SetAsDefault() = 0;
  virtual bool Equals(IPen* other) = 0;
  virtual bool isValidWidthString(const CString& value, bool bAllowInherit) = 0;
  // Fallback 1 pixel.
  virtual bool SetWidthViaString(const CString& value, Font* aFont, float mulPixelsToPoints) = 0;
  virtual bool isValidStyleString(const CString& value, bool bAllowInherit) = 0;
  virtual bool SetStyleViaString(const CString& value) = 0;

 protected:
  ~IPen() = default;
};

class IShadow : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{6245CB86-3CA8-44E3-A4DE-536ADC71EE94}");

  using IBaseInterface::Equals;
  virtual CColor get_CColor() = 0;
  virtual void set_CColor(const CColor& value) = 0;
  virtual int32_t get_OffsetX() = 0;
  virtual void set_OffsetX(int32_t value) = 0;
  virtual int32_t get_OffsetY() = 0;
  virtual void set_OffsetY(int32_t value) = 0;
  virtual bool isValidOffsetString(const CString& value) = 0;
  // A colour that is neither empty nor transparent, and an offset.
  virtual bool Showing() = 0;
  virtual void Assign(IShadow* other) = 0;
  virtual void SetAsDefault() = 0;
  virtual bool Equals(IShadow* other) = 0;

 protected:
  ~IShadow() = default;
};

class IScaling : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{E0FB241E-1029-4030-8B6D-A19EFAFE1B50}");

  using IBaseInterface::Equals;
  virtual int32_t get_Scaling() = 0;
  virtual void set_Scaling(int32_t value) = 0;
  virtual void Assign(IScaling* other) = 0;
  virtual void SetAsDefault() = 0;
  virtual bool Equals(IScaling* other) = 0;
  virtual bool isValidScalingString(const CString& value, bool bAllowInherit) = 0;
  virtual bool SetScalingViaString(const CString& value) = 0;

 protected:
  ~IScaling() = default;
};

class ITicks : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{F41A9D7F-0472-4DAF-8429-AD73A47C0F03}");

  using IBaseInterface::Equals;
  // Ticks below 1. Writing true sets 0; false raises a length below 1 to 1.
  virtual bool get_Hidden() = 0;
  virtual void set_Hidden(bool value) = 0;
  virtual int32_t get_Ticks() = 0;
  virtual void set_Ticks(int32_t value) = 0;
  virtual void Assign(ITicks* other) = 0;
  virtual void SetAsDefault() = 0;
  virtual bool Equals(ITicks* other) = 0;
  virtual bool isValidTickString(const CString& value, bool bAllowInherit) = 0;
  // Fallback 0.
  virtual bool SetTicksViaString(const CString& value, Font* aFont, float mulPixelsToPoints) = 0;

 protected:
  ~ITicks() = default;
};

class IBorderLineStyle : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{D4719578-5971-4329-AC94-84A25687B08E}");

  using IBaseInterface::Equals;
  virtual CColor get_CColor() = 0;
  virtual void set_CColor(const CColor& value) = 0;
  virtual int32_t get_Width() = 0;
  virtual void set_Width(int32_t value) = 0;
  // A LineStyle_ code; LineStyle_None and LineStyle_Hidden also set the width to 0.
  virtual int32_t get_Style() = 0;
  virtual void set_Style(int32_t value) = 0;
  virtual void Assign(IBorderLineStyle* other) = 0;
  virtual void SetAsDefault() = 0;
  virtual bool Equals(IBorderLineStyle* other) = 0;
  virtual bool isValidWidthString(const CString& value, bool bAllowInherit) = 0;
  // Fallback 3 pixels.
  virtual bool SetWidthViaString(const CString& value, Font* aFont, float mulPixelsToPoints) = 0;
  virtual bool isValidStyleString(const CString& value, bool bAllowInherit) = 0;
  // Stores the code alone: unlike set_Style it keeps the width.
  virtual bool SetStyleViaString(const CString& value) = 0;
  // A width above 0, a style that draws and a colour that is neither empty nor transparent.
  virtual bool Showing() = 0;

 protected:
  ~IBorderLineStyle() = default;
};

class IBorderStyle : public virtual IBaseInterface {
 public:
  // An id of its own, distinct from IBorderLineStyle's, so a query tells the two apart.
  static constexpr GUID IID = Guid("{3FDE0488-0F83-4991-B8C6-0060110F1D41}");

  using IBaseInterface::Equals;
  virtual BorderCollapseFlag get_Collapse() = 0;
  virtual void set_Collapse(BorderCollapseFlag value) = 0;
  // The side setters share the object they are given.
  virtual Ref<IBorderLineStyle> get_Left() = 0;
  virtual void set_Left(const Ref<IBorderLineStyle>& value) = 0;
  virtual Ref<IBorderLineStyle> get_Top() = 0;
  virtual void set_Top(const Ref<IBorderLineStyle>& value) = 0;
  virtual Ref<IBorderLineStyle> get_Right() = 0;
  virtual void set_Right(const Ref<IBorderLineStyle>& value) = 0;
  virtual Ref<IBorderLineStyle> get_Bottom() = 0;
  virtual void set_Bottom(const Ref<IBorderLineStyle>& value) = 0;
  // Assigns the four sides; Collapse stays.
  virtual void Assign(IBorderStyle* style) = 0;
  // Resets the four sides; Collapse stays.
  virtual void SetAsDefault() = 0;
  // The four sides; Collapse is not compared.
  virtual bool Equals(IBorderStyle* other) = 0;

 protected:
  ~IBorderStyle() = default;
};

class IBackground : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{09B3F37F-929C-4448-B6C1-8534B405F54C}");

  using IBaseInterface::Equals;
  virtual CColor get_CColor() = 0;
  virtual void set_CColor(const CColor& value) = 0;
  // The url text of the background image.
  virtual CString get_Image() = 0;
  virtual void set_Image(const CString& value) = 0;
  virtual bool get_RepeatX() = 0;
  virtual void set_RepeatX(bool value) = 0;
  virtual bool get_RepeatY() = 0;
  virtual void set_RepeatY(bool value) = 0;
  virtual bool get_Fixed() = 0;
  virtual void set_Fixed(bool value) = 0;
  virtual void Assign(IBackground* background) = 0;
  // Resets everything but the colour.
  virtual void SetAsDefault() = 0;
  virtual bool Equals(IBackground* other) = 0;

 protected:
  ~IBackground() = default;
};

}  // namespace zelqo
