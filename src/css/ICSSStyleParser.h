// ICSSStyleParser: a read style sheet as styled controls and computed styles see it: the
// sheet's text, reading a new sheet, the factor for point lengths, the computed style of a
// selector chain, the images that styles name and inline style texts.
#pragma once

#include "css/Forward.h"
#include "framework/system/BaseInterface.h"
#include "framework/system/CString.h"

namespace zelqo {

class CBitmap;

class ICSSStyleParser : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{ACB85B20-4FE5-4B41-8267-76E666483DC4}");

  // The text given to the last Initialize.
  virtual CString get_CssString() = 0;
  // Reads a style sheet, replacing every rule and cache; false for an empty or unreadable text.
  virtual bool Initialize(const CString& cssInputString) = 0;
  // The factor by which lengths written in points are multiplied to give pixels.
  virtual void SetMulPixelsToPoints(float mulPixelsToPoints) = 0;
  // The computed style of a selector chain; nil before the first Initialize.
  virtual Ref<IStyle> GetStyle(const Ref<IStyleSelectorList>& selectors) = 0;
  // The image a url or resource reference names, cached by the parser.
  virtual Ref<CBitmap> LoadImage(const CString& reference) = 0;
  // Applies an inline style text on top of styleClass.
  virtual void OverrideStyle(IStyle* styleClass, const CString& aStyleOverride) = 0;

 protected:
  ~ICSSStyleParser() = default;
};

}  // namespace zelqo
