// TCSSStyleParser: the program's style-sheet parser, the ICSSStyleParser behind each style
// sheet component. It reads a sheet into rules, resolves selector chains into cached computed
// styles, loads the images styles name, and holds the CSS property table, the factor for point
// lengths, the default font size and the readers of colour, number and length texts.
//
//   auto parser = MakeRef<TCSSStyleParser>();
//   parser->SetMulPixelsToPoints(4.0f / 3.0f);
//   parser->ParseSize(u"8pt", font.get(), 0, -1);                              // 11
//   TCSSStyleParser::StringToColor(u"#84A6D3", CColor::Black(), CColor::Empty());
//
// Lifetime: reference counted; the styles it resolves point back to it without counting.
// Thread rules: GUI thread only, except the colour readers, which any thread may call.
#pragma once

#include <cstdint>
#include <vector>

#include "css/CssPropertyTable.h"
#include "css/Forward.h"
#include "css/ICSSStyleParser.h"
#include "css/TCssClassList.h"
#include "css/TImageDictionary.h"
#include "css/TStyleSelectorList.h"
#include "css/TStyleSelectorListDictionary.h"
#include "framework/componentmodel/PropertyChangedEventArgs.h"
#include "framework/drawing/CColor.h"
#include "framework/componentmodel/TRemoteQueryControllerSupport.h"
#include "framework/system/CString.h"

namespace zelqo {

class TCSSStyleParser : public Implements<TRemoteQueryControllerSupport, ICSSStyleParser, INotifyPropertyChanged> {
 public:
  TCSSStyleParser();

  // The text given to the last Initialize.
  CString get_CssString() override { return CssInputString_; }
  // Reads a style sheet, replacing every rule: false for an empty text or when reading
  // failed (the rules read before the fault stay). Raises PropertyChanged "CssString" at the end.
  bool Initialize(const CString& cssInputString) override;
  // The rules of the last sheet; nil before the first Initialize.
  Ref<ICssClassList> CssClassList() const noexcept { return CssClassList_; }
  // Created on first read.
  Ref<PropertyChangedEventHandler> get_PropertyChanged() override;

  // Sets one declaration on style; "inherit" refers to parentStyle (may be nil). A code that
  // is not handled does nothing. An exception that escapes (a z-index that is no number)
  // becomes an assertion failure carrying its message; what was set before it stays.
  void ApplyCssProperty(IStyle* style, IStyle* parentStyle, int32_t propertyID, const CString& value);
  // The bitmap a reference names: "url(file)" or "res('Blob.name')" (quotes optional, the
  // prefix in any case); nil for any other text, a resource name without exactly one dot,
  // or a picture the blob does not hold. Each picture is loaded once per sheet and shared.
  // A file that cannot be read raises the bitmap's error; a resource that is no picture
  // raises InvalidCastException. Nothing is stored for a failed or nil load.
  Ref<CBitmap> LoadImage(const CString& reference) override;
  // The text between index 4 and the last ")", without a pair of quotes around it.
  static CString UnquoteImageArgument(const CString& reference);
  // The images loaded since the last Initialize; nil before the first.
  Ref<TImageDictionary> ImageCache() const noexcept { return ImageCache_; }

  // Applies the declarations of an inline style text, the last one needing no ";".
  void OverrideStyle(IStyle* styleClass, const CString& aStyleOverride) override;
  // The computed style of a selector chain: one style per element, each inheriting from the
  // one before, shaped by the rules the element's names and filters select, then by its
  // inline style, with Hover and Active variants from ":hover" and ":active" rules. Equal
  // chains get the same style object until the next Initialize. Nil before the first
  // Initialize and for an empty chain. A fault in a rule filter or declaration propagates;
  // that chain is not cached, the prefixes resolved before the fault are.
  Ref<IStyle> GetStyle(const Ref<IStyleSelectorList>& selectors) override;
  // The cache of resolved chains and their prefixes; nil before the first Initialize.
  Ref<IStyleSelectorListDictionary> StyleCache() const noexcept { return StyleCache_; }

  void SetMulPixelsToPoints(float mulPixelsToPoints) override { MulPixelsToPoints_ = mulPixelsToPoints; }
  float MulPixelsToPoints() const noexcept { return MulPixelsToPoints_; }
  // The size of a default style's font, the base of the absolute font-size keywords.
  float CssDefaultFontSize() const noexcept { return CssDefaultFontSize_; }
  const CssPropertyTable& CssProperties() const noexcept { return CssProps_; }

  // The code of a lower-case property name; CssPropertyCount (109) for a name not in the table.
  int32_t GetPropertyIndex(const CString& name) const;

  // The colour a CSS colour text names: "#RRGGBB", "#AARRGGBB", "rgb(RR,GG,BB)" and
  // "argb(AA,RR,GG,BB)" with hexadecimal components, a colour name of the ColorTable, or
  // "inherit" (inheritedColor); anything else gives defaultColor. Case does not matter.
  static CColor StringToColor(const CString& cssColorString, const CColor& inheritedColor, const CColor& defaultColor);
  // The colour of a 32-bit ARGB value through the unsigned FromArgb.
  static CColor ColorFromARGB(int32_t rgb);
  // Whether StringToColor makes a colour of the lower-case text rather than a default.
  bool IsColorText(const CString& text, bool allowInherit) const;
  // A plain, unsigned whole number ("inherit" too with allowInherit).
  bool IsNumberText(const CString& text, bool allowInherit) const;
  // The whole pixels of a length text: "12", "2px", "8pt" (times MulPixelsToPoints), "1.5em"
  // (times the font's size), both rounded half up; inheritedValue for any text containing
  // "inherit", defaultValue for anything unreadable. Numbers are written with ".".
  int32_t ParseSize(const CString& text, Font* font, int32_t inheritedValue, int32_t defaultValue) const;

 private:
  // Every table that belongs to one sheet is made new here, and nowhere else.
  void NewSheetTables();
  void ReadSheet(const CString& text);
  void OnPropertyChanged(const CString& name);
  // The cascade's steps.
  Ref<IStyle> NewStyle();
  int32_t FindCachedSelectorPrefix(IStyleSelectorList& selectors, Ref<IStyle>& cached);
  bool FindMatchingRules(const CString& name, IStyleSelector* element, std::vector<Ref<ICssClass>>& matching);
  void ApplyRule(ICssClass& rule, IStyle* style, IStyle* parentStyle);
  Ref<IStyle> ApplyPseudoClassRules(IStyle* style, const Ref<IStyle>& current, const CString& name,
                                    IStyleSelector* element);
  void CacheSelectorPrefix(IStyleSelectorList& selectors, int32_t count, const Ref<IStyle>& style);
  // The first count elements of selectors as the cache keeps them: without their sources.
  static Ref<TStyleSelectorList> CacheKey(IStyleSelectorList& selectors, int32_t count);

  CString CssInputString_;
  Ref<TCssClassList> CssClassList_;
  Ref<TStyleSelectorListDictionary> StyleCache_;
  Ref<PropertyChangedEventHandler> PropertyChanged_;
  Ref<TImageDictionary> ImageCache_;
  // A ResourceManager (owned by its value) per blob name as a reference writes it.
  Ref<CHashtable> ResourceManagers_;
  CssPropertyTable CssProps_;
  float CssDefaultFontSize_ = 0;
  float MulPixelsToPoints_ = 0;
};

}  // namespace zelqo
