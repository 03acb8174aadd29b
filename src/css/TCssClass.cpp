/*
 * Turns a selector such as "tr[isoddrow='true';level=0]" into a class name and a set of
 * conditions, then tests elements against them. The constructor splits off the bracketed part,
 * ParseAttributeFilter cuts it into pairs and SetCondition stores each one; Matches requires all
 * of them to hold. Names and words are compared in lower case only, so the selector must arrive
 * lower-cased, as ReadSheet passes it. Matches does not look at the class name.
 */
#include "css/TCssClass.h"

#include "css/IStyleSelector.h"
#include "css/TCssPropertyValue.h"
#include "css/internal/LengthText.h"
#include "framework/system/CInteger.h"

namespace zelqo {

namespace {

// -1 passes; 1 wants the fact true, 0 false.
bool MatchesTriState(int32_t condition, bool fact) { return condition < 0 || (condition == 1) == fact; }

// Any text other than the two words gives -1, which means no condition, so the rule is not
// narrowed by it.
int32_t TriState(const CString& value) {
  if (value.Equals(u"true")) return 1;
  if (value.Equals(u"false")) return 0;
  return -1;
}

// Pieces as written (not trimmed, empty ones kept): digits become Int32, other texts stay.
Ref<IList> LevelList(const CString& value) {
  // For example, "1,odd,2-4" becomes the Int32 1 and the texts "odd" and "2-4"; MatchLevelFilter
  // tells them apart by kind.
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
  // Without a "]" after the "[", the filter is ignored and HasAttributes_ is not set here, so the
  // rule matches like a plain name.
  const int32_t close = selector.LastIndexOf(u']');
  if (close > open) ParseAttributeFilter(selector.Substring(open + 1, close - open - 1));
}

// Pieces are independent: one without "=", or with an empty name or value, is skipped and the rest
// still count. "level='1,2'" gives the name "level" and the value "1,2".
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

// A name given twice keeps its last value, and an unknown name changes no condition.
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

// A rule without attributes matches before the element is used. Whether there is a parent is
// derived from the level: 0 is a root, anything above it has one.
bool TCssClass::Matches(IStyleSelector* element) {
  if (!HasAttributes_) return true;
  const int32_t level = element->get_Level();
  return MatchesTriState(HasChildren_, element->get_HasChildren()) &&
         MatchesTriState(IsExpanded_, element->get_IsExpanded()) && MatchesTriState(HasParent_, level > 0) &&
         MatchesTriState(IsOddRow_, element->get_IsOddRow()) && MatchesTriState(IsRepeat_, element->get_IsRepeat()) &&
         MatchLevelFilter(level) && MatchTaskType(element->get_TaskType());
}

// The entries are alternatives, and one hit is enough: with "1,3-5", level 4 fails the first entry
// and passes the second. No list at all lets every level pass.
bool TCssClass::MatchLevelFilter(int32_t level) {
  if (!Level_) return true;
  for (int32_t i = 0; i < Level_->Count(); ++i) {
    const CObject entry = Level_->get_Item(i);
    if (entry.GetKind() == System_Int32) {
      if (entry.ToInteger() == level) return true;
      continue;
    }
    const CString text = entry.ToCString();
    // The remainder keeps the sign of the level: negative levels are never odd.
    if (text.Equals(u"odd")) {
      if (level % 2 == 1) return true;
    } else if (text.Equals(u"even")) {
      if (level % 2 == 0) return true;
    } else if (const int32_t dash = text.IndexOf(u'-'); dash >= 0) {
      // Both ends belong to the range. The text is split at its first dash, and the bounds are
      // parsed again on each call. A text with no dash that is neither "odd" nor "even" matches no
      // level.
      const int32_t from = CInteger::Parse(text.Substring(0, dash)).ToInteger();
      const int32_t to = CInteger::Parse(text.Substring(dash + 1)).ToInteger();
      if (from <= level && level <= to) return true;
    }
  }
  return false;
}

// An empty type on either side passes, so an element without a task type also matches a rule that
// names one.
bool TCssClass::MatchTaskType(const CString& taskType) {
  return CString::IsNullOrEmpty(TaskType_) || CString::IsNullOrEmpty(taskType) || CString::Equals(TaskType_, taskType);
}

}  // namespace zelqo
