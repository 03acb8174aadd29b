/*
 * Turns a cell's value into text, then measures and paints that text. The cell may supply the
 * text's value first; otherwise Format and the format provider decide. Measure and Paint both go
 * through get_DisplayText, so they share one cached text. Paint works from the bounds of the last
 * Layout and draws nothing while these are empty.
 */
#include "grid/cell/TCellData.h"

#include <span>

#include "css/CStyle.h"
#include "css/Renderer.h"
#include "framework/system/IFormatProvider.h"

namespace zelqo {

TCellData::TCellData(ITreeCell* cell, const Ref<IStyle>& style) : Implements(cell, style), DataType_(System_Unknown) {}

CObject TCellData::get_Data() { return Cell_ ? Cell_->get_Data() : CObject(); }

void TCellData::set_Data(const CObject& value) {
  DisplayTextValid_ = false;
  if (Cell_) Cell_->set_Data(value);
}

Ref<IFormatProvider> TCellData::get_FormatProvider() { return FormatProvider_; }

void TCellData::set_FormatProvider(const Ref<IFormatProvider>& value) { FormatProvider_ = value; }

CString TCellData::FormatData(const CObject& value) {
  CObject result = value;
  bool applied = false;
  // The result goes in holding the value, so a handler that changes it without setting applied
  // still has its change formatted below.
  if (Cell_) Cell_->GetFormattedData(Ref<ICellContent>::Retain(this), value, result, applied);
  // An applied answer bypasses Format; a null one gives an empty text.
  if (applied) return result.IsNull() ? CString(u"") : result.ToString();
  if (result.IsNull() || result.GetKind() == System_DBNull) return CString(u"");
  // An unset date shows nothing.
  if (result.GetKind() == System_DateTime && result.ToTicks(System_DateTime) == 0) result = CObject();
  // Format "d" becomes "{0:d}"; a null or empty one becomes "{0}", which turns 42 into "42".
  const CString format =
      CString::IsNullOrEmpty(Format_) ? CString(u"{0}") : CString::Concat(CString(u"{0:"), Format_, CString(u"}"));
  return CString::Format(FormatProvider_, format, std::span<const CObject>(&result, 1));
}

CString TCellData::get_DisplayText() {
  if (!DisplayTextValid_) {
    DisplayText_ = FormatData(get_Data());
    DisplayTextValid_ = true;
  }
  return DisplayText_;
}

void TCellData::EndEdit() {
  TCellContent::EndEdit();
  DisplayTextValid_ = false;
}

CRectangle TCellData::Layout(const CRectangle& rect) {
  Bounds_ = rect;
  return Bounds_;
}

CSize TCellData::Measure() {
  const CString text = get_DisplayText();
  if (CString::IsNullOrEmpty(text)) return CSize::Empty();
  return CSize::Ceiling(Renderer::MeasureString(Style_.get(), text));
}

void TCellData::Paint(CGraphics& graphics, const CRectangle& rect) {
  if (Bounds_.IsEmpty() || State_ == ContentStateFlag::ContentState_Editing) return;
  // The bounds are relative to the painted rectangle: (4, 5) in one at (100, 40) lands at (104,
  // 45). Offsetting a copy keeps repeated paints from shifting them.
  CRectangle bounds = Bounds_;
  bounds.Offset(rect.X(), rect.Y());
  // Without a style the text is drawn with a new style's defaults.
  if (!Style_ && !DefaultStyle_) DefaultStyle_ = MakeRef<CStyle>(nullptr);
  Renderer::RenderText(graphics, Style_ ? Style_.get() : DefaultStyle_.get(), bounds, get_DisplayText());
}

}  // namespace zelqo
