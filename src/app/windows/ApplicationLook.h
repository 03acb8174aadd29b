// ApplicationLook: the program's style sheet and the three styles computed from it, which
// every window and dialog takes its colours from ("application" for window backgrounds,
// "company_image" for the company picture, "dialog" for dialogs). The main window offers
// them as its own; they exist before it, because the first windows open before it does.
//
//   QColor back = BackgroundColorOf(ApplicationLook::Instance().ApplicationStyle());
//
// The sheet's text is the application's sheet, a line break and the customer's sheet
// (LoadApplicationResources). Each style is computed on first use and kept.
//
// Made on first use and kept until the process ends. GUI thread only.
#pragma once

#include <memory>

#include <QColor>

#include "css/IStyle.h"
#include "css/TStylesheet.h"
#include "platform/TComponent.h"

namespace zelqo {

class ApplicationLook {
 public:
  static ApplicationLook& Instance();

  TStylesheet* Stylesheet() const noexcept { return Stylesheet_; }
  Ref<IStyle> ApplicationStyle() { return Computed(ApplicationStyle_, u"application"); }
  Ref<IStyle> CompanyStyle() { return Computed(CompanyStyle_, u"company_image"); }
  Ref<IStyle> DialogStyle() { return Computed(DialogStyle_, u"dialog"); }
  // The style the sheet gives one selector with that element name, computed anew.
  Ref<IStyle> ElementStyle(const char16_t* element);

 private:
  ApplicationLook();
  Ref<IStyle> Computed(Ref<IStyle>& kept, const char16_t* element);

  std::unique_ptr<platform::TComponent> Owner_;
  TStylesheet* Stylesheet_ = nullptr;  // owned by Owner_
  Ref<IStyle> ApplicationStyle_;
  Ref<IStyle> CompanyStyle_;
  Ref<IStyle> DialogStyle_;
};

// The sheet's file name is cleared and its text set to the program's sheet.
void LoadApplicationResources(TStylesheet& sheet);

// A style's background colour as a window colour.
QColor BackgroundColorOf(const Ref<IStyle>& style);

}  // namespace zelqo
