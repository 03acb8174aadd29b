// A style-sheet parser as a computed style sees it, for tests of styles: it answers image
// requests with one fixed bitmap and records each reference it was asked for. Test code only.
#pragma once

#include <vector>

#include "css/ICSSStyleParser.h"
#include "framework/resources/CBitmap.h"
#include "framework/system/BaseInterface.h"

namespace zelqo::testing_css {

class StyleParserDouble : public Implements<TBaseInterfacedObject, ICSSStyleParser> {
 public:
  explicit StyleParserDouble(Ref<CBitmap> image = nullptr) : Image_(std::move(image)) {}

  // The references LoadImage was asked for, in call order.
  const std::vector<CString>& LoadedReferences() const noexcept { return LoadedReferences_; }

  CString get_CssString() override { return CString(); }
  bool Initialize(const CString&) override { return false; }
  void SetMulPixelsToPoints(float) override {}
  Ref<IStyle> GetStyle(const Ref<IStyleSelectorList>&) override { return nullptr; }
  Ref<CBitmap> LoadImage(const CString& reference) override {
    LoadedReferences_.push_back(reference);
    return Image_;
  }
  void OverrideStyle(IStyle*, const CString&) override {}

 private:
  Ref<CBitmap> Image_;
  std::vector<CString> LoadedReferences_;
};

}  // namespace zelqo::testing_css
