#include "app/windows/ApplicationLook.h"

#include "css/ApplicationStyleSheet.h"
#include "css/IStyleParts.h"
#include "css/TStyleSelector.h"
#include "css/TStyleSelectorList.h"

namespace zelqo {

ApplicationLook& ApplicationLook::Instance() {
  // Never freed: windows keep the styles until the process ends.
  static ApplicationLook* const look = new ApplicationLook();
  return *look;
}

ApplicationLook::ApplicationLook() : Owner_(std::make_unique<platform::TComponent>(nullptr)) {
  Stylesheet_ = new TStylesheet(Owner_.get());
  Stylesheet_->SetName(u"Stylesheet");
  LoadApplicationResources(*Stylesheet_);
}

Ref<IStyle> ApplicationLook::ElementStyle(const char16_t* element) {
  Ref<TStyleSelectorList> selectors = MakeRef<TStyleSelectorList>();
  selectors->Add(CObject(MakeRef<TStyleSelector>(CString(element), CString(), CString(), CString(), CObject())));
  return Stylesheet_->get_CssParser()->GetStyle(selectors);
}

Ref<IStyle> ApplicationLook::Computed(Ref<IStyle>& kept, const char16_t* element) {
  if (!kept) kept = ElementStyle(element);
  return kept;
}

void LoadApplicationResources(TStylesheet& sheet) {
  sheet.set_FileName(CString());
  sheet.set_CssString(ApplicationStyleSheetText());
}

QColor BackgroundColorOf(const Ref<IStyle>& style) {
  return QColor::fromRgba(static_cast<QRgb>(style->get_Background()->get_CColor().ToArgb()));
}

}  // namespace zelqo
