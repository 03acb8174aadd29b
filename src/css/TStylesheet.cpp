#include "css/TStylesheet.h"

#include "css/TCSSStyleParser.h"
#include "framework/io/CStream.h"
#include "framework/io/CStreamReader.h"

namespace zelqo {

TStylesheet::~TStylesheet() {
  // Controls may keep the parser; it must not answer for a component that is gone.
  if (Ref<IRemoteQueryControllerSupport> support = Query<IRemoteQueryControllerSupport>(CssParser_))
    support->set_InterfaceComponentReference(nullptr);
}

Ref<ICSSStyleParser> TStylesheet::get_CssParser() {
  if (!CssParser_) LoadCss(true);
  return CssParser_;
}

void TStylesheet::set_CssString(const CString& value) {
  if (CString::Equals(CssString_, value)) return;
  FileName_ = CString();
  CssString_ = value;
  LoadCss(false);
}

void TStylesheet::set_FileName(const CString& value) {
  if (CString::Equals(FileName_, value)) return;
  FileName_ = value;
  CssString_ = CString();
  LoadCss(false);
}

void TStylesheet::LoadCss(bool force) {
  if (!CssParser_) {
    // A text or file set before the first use is read when a control first asks.
    if (!force) return;
    Ref<TCSSStyleParser> parser = MakeRef<TCSSStyleParser>();
    parser->SetMulPixelsToPoints(PixelsPerPoint);
    // Lets a control that holds only the parser find this component.
    parser->set_InterfaceComponentReference(this);
    CssParser_ = parser;
  }
  if (!CString::IsNullOrEmpty(CssString_))
    CssParser_->Initialize(CssString_);
  else if (CString::IsNullOrEmpty(FileName_))
    CssParser_->Initialize(CString());
  else
    CssParser_->Initialize(ReadFile());
}

CString TStylesheet::ReadFile() const {
  Ref<CFileStream> stream = MakeRef<CFileStream>(FileName_, FileMode::Open, FileAccess::Read, FileShare::ReadWrite);
  CString text;
  try {
    text = MakeRef<CStreamReader>(Ref<Stream>(stream))->ReadToEnd();
  } catch (...) {
    stream->Close();
    throw;
  }
  stream->Close();
  return text;
}

}  // namespace zelqo
