// TStylesheet: the non-visual form component that gives a form's styled controls one style
// sheet. It keeps the sheet as text (CssString) or as a file name (FileName), at most one of
// the two, and owns the parser that reads it, made on first use with the screen factor 4/3
// for point lengths (8pt is 11 pixels).
//
//   auto* sheet = new TStylesheet(form);
//   sheet->set_CssString(ApplicationStyleSheetText());   // read when a control first asks
//   Ref<ICSSStyleParser> parser = sheet->get_CssParser();
//
// A later change of the text or the file re-initialises the same parser, which raises its
// PropertyChanged ("CssString"), so controls keep their parser and only restyle.
//
// Lifetime: owned by its form. The parser lives on as long as controls hold it; the
// component withdraws its reference from the parser when it goes.
// Thread rules: GUI thread only.
#pragma once

#include "css/ICSSStyleParser.h"
#include "forms/TBaseInterfacedComponent.h"

namespace zelqo {

class TStylesheet : public TBaseInterfacedComponent {
 public:
  // The factor from points to pixels on a screen of 96 dots per inch.
  static constexpr float PixelsPerPoint = 4.0f / 3.0f;

  // No parser yet.
  explicit TStylesheet(platform::TComponent* owner) : TBaseInterfacedComponent(owner) {}
  ~TStylesheet() override;

  // Made and loaded on first read. A file that cannot be read raises the stream's error.
  Ref<ICSSStyleParser> get_CssParser();

  CString get_CssString() const { return CssString_; }
  // A new text (two nulls are equal) clears FileName and is read when a parser exists.
  void set_CssString(const CString& value);
  CString get_FileName() const { return FileName_; }
  // A new name clears CssString and the file is read when a parser exists; a file that
  // cannot be read raises the stream's error and the parser keeps its rules.
  void set_FileName(const CString& value);

 private:
  void LoadCss(bool force);
  // The text of FileName_: UTF-8 unless a byte-order mark says otherwise.
  CString ReadFile() const;

  Ref<ICSSStyleParser> CssParser_;
  CString FileName_;
  CString CssString_;
};

}  // namespace zelqo
