// TCssHelper: the object behind the Css property of styled controls, grid columns, time-scale
// bands, bar templates, markers and line options. It holds the CSS class names and the
// inline style set at design time or in code; its owner copies them into the selectors it
// builds and restyles itself on PropertyChanged ("CssClass" or "CssStyle").
//
//   Ref<ICssHelper> css = MakeRef<TCssHelper>();
//   css->set_CssClass(u"hierarchy right_align");
//   css->set_CssStyle(u"color: red; font-weight: bold");
//
// Both texts are stored in form files under the owner's Css_ element (elements CssClass and
// CssStyle). Lifetime: reference-counted, kept by its owner. Thread rules: GUI thread only.
#pragma once

#include "framework/componentmodel/TObservableObject.h"
#include "framework/system/CString.h"

namespace zelqo {

class ICssHelper : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{7A453C32-5CE9-42C5-AE94-7BBA25B6E8CC}");

  // Class names separated by single spaces, used as written.
  virtual void set_CssClass(const CString& value) = 0;
  virtual CString get_CssClass() = 0;
  // Inline declarations, such as "color: red; font-weight: bold".
  virtual void set_CssStyle(const CString& value) = 0;
  virtual CString get_CssStyle() = 0;

 protected:
  ~ICssHelper() = default;
};

class TCssHelper : public Implements<TObservableObject, ICssHelper> {
 public:
  // Both texts null.
  TCssHelper() = default;

  // A new text (two nulls are equal, a null and an empty text differ) raises
  // PropertyChanged with the property's name; an equal one does nothing.
  void set_CssClass(const CString& value) override;
  CString get_CssClass() override { return CssClass_; }
  void set_CssStyle(const CString& value) override;
  CString get_CssStyle() override { return CssStyle_; }

  // Copies both texts of a source holding an ICssHelper, without raising PropertyChanged
  // (an owner that copies a helper restyles itself); any other source changes nothing.
  void Assign(const CObject& source) override;
  // A new helper with the same texts, as a value holding its ICssHelper.
  virtual CObject Clone();

 private:
  CString CssClass_;
  CString CssStyle_;
};

}  // namespace zelqo
