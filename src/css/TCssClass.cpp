#include "css/TCssClass.h"

#include "css/TCssPropertyValue.h"
#include "css/internal/LengthText.h"
#include "framework/system/CInteger.h"

namespace zelqo {

namespace {

int32_t TriState(const CString& value) {
  if (value.Equals(u"true")) return 1;
  if (value.Equals(u"false")) return 0;
  return -1;
}

// Pieces as written (not trimmed, empty ones kept): digits become Int32, other texts stay.
Ref<IList> LevelList(const CString& value) {
  Ref<IList> levels = MakeRef<CArrayList>();
  for (const CString& piece : value.Split({u','})) {
    if (!piece.Equals(u"odd") && !piece.Equals(u"even") && internal::ConsistsOfDigits(piece, false))
      levels->Add(CInteger::Parse(piece).ToInteger());
    else
      levels->Add(piece);
  }
  return levels;
}

}  // namespace

TCssClass::TCssClass(const CString& selector) : CssProperties_(MakeRef<TCssPropertyValueList>()) {
  const int32_t open = selector.IndexOf(u'[');
  if (open < 0) {
    ClassName_ = selector;
    return;
  }
  ClassName_ = selector.Substring(0, open);
  const int32_t close = selector.LastIndexOf(u']');
  if (close > open) ParseAttributeFilter(selector.Substring(open + 1, close - open - 1));
}

void TCssClass::ParseAttributeFilter(const CString& filter) {
  for (const CString& piece : filter.Split({u';'})) {
    const int32_t equals = piece.IndexOf(u'=');
    if (equals < 0) continue;
    const CString name = piece.Substring(0, equals).Trim();
    CString value = piece.Substring(equals + 1).Trim();
    // The closing quote is not checked: the last character goes with the opening one.
    if (value.GetLength() > 0 && (value[0] == u'\'' || value[0] == u'"'))
      value = value.GetLength() > 1 ? value.Substring(1, value.GetLength() - 2) : CString::Empty();
    if (name.GetLength() == 0 || value.GetLength() == 0) continue;
    HasAttributes_ = true;
    SetCondition(name, value);
  }
}

void TCssClass::SetCondition(const CString& name, const CString& value) {
  if (name.Equals(u"haschildren"))
    HasChildren_ = TriState(value);
  else if (name.Equals(u"hasparent"))
    HasParent_ = TriState(value);
  else if (name.Equals(u"isexpanded"))
    IsExpanded_ = TriState(value);
  else if (name.Equals(u"isoddrow"))
    IsOddRow_ = TriState(value);
  else if (name.Equals(u"isrepeat"))
    IsRepeat_ = TriState(value);
  else if (name.Equals(u"level"))
    Level_ = LevelList(value);
  else if (name.Equals(u"tasktype"))
    TaskType_ = value;
}

}  // namespace zelqo
