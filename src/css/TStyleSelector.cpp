#include "css/TStyleSelector.h"

#include "framework/collections/CArrayList.h"
#include "framework/system/Exception.h"

namespace zelqo {

namespace {

int32_t CompareFlags(bool a, bool b) { return a == b ? 0 : (a ? 1 : -1); }

int32_t CompareLevels(int32_t a, int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

// Equal when this side is empty, else culture-equal.
bool TextMatches(const CString& mine, const CString& other) {
  return CString::IsNullOrEmpty(mine) || CString::Equals(mine, other);
}

int32_t TextHash(const CString& text) { return CString::IsNullOrEmpty(text) ? 0 : text.GetHashCode(); }

}  // namespace

Ref<IStyleSelector> SelectorOf(const CObject& value) {
  Ref<IStyleSelector> element;
  if (value.GetKind() == System_Interface) element = Query<IStyleSelector>(value.ToInterface());
  if (!element) throw Exception(CString(u"Invalid type"));
  return element;
}

TStyleSelector::TStyleSelector(const CString& htmlClass, const CString& classSelector, const CString& attribute,
                               const CString& styleOverride, const CObject& source)
    : Attribute_(attribute),
      HTMLClass_(htmlClass),
      ClassSelector_(classSelector),
      Source_(source),
      StyleOverride_(styleOverride) {}

Ref<TStyleSelector> TStyleSelector::WithoutSource(IStyleSelector& element) {
  auto copy = MakeRef<TStyleSelector>(element.get_HTMLClass(), element.get_ClassSelector(), element.get_Attribute(),
                                      element.get_StyleOverride(), CObject());
  copy->HasChildren_ = element.get_HasChildren();
  copy->IsExpanded_ = element.get_IsExpanded();
  copy->IsOddRow_ = element.get_IsOddRow();
  copy->IsRepeat_ = element.get_IsRepeat();
  copy->Level_ = element.get_Level();
  copy->TaskType_ = element.get_TaskType();
  return copy;
}

int32_t TStyleSelector::Compare(IStyleSelector& a, IStyleSelector& b) {
  if (int32_t r = CString::Compare(a.get_HTMLClass(), b.get_HTMLClass())) return r;
  if (int32_t r = CompareLevels(a.get_Level(), b.get_Level())) return r;
  if (int32_t r = CompareFlags(a.get_IsOddRow(), b.get_IsOddRow())) return r;
  if (int32_t r = CompareFlags(a.get_HasChildren(), b.get_HasChildren())) return r;
  if (int32_t r = CompareFlags(a.get_IsExpanded(), b.get_IsExpanded())) return r;
  if (int32_t r = CompareFlags(a.get_IsRepeat(), b.get_IsRepeat())) return r;
  if (int32_t r = CString::Compare(a.get_ClassSelector(), b.get_ClassSelector())) return r;
  if (int32_t r = CString::Compare(a.get_StyleOverride(), b.get_StyleOverride())) return r;
  if (int32_t r = CString::Compare(a.get_Attribute(), b.get_Attribute())) return r;
  return CString::Compare(a.get_TaskType(), b.get_TaskType());
}

namespace {

void AppendNumber(std::u16string& key, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  key.push_back(static_cast<char16_t>(bits >> 16));
  key.push_back(static_cast<char16_t>(bits & 0xFFFFu));
}

// The length (null and empty differ), then the characters.
void AppendText(std::u16string& key, const CString& text) {
  AppendNumber(key, text.IsNull() ? -1 : text.GetLength());
  key.append(text.View());
}

void AppendKey(std::u16string& key, int32_t level, int32_t flags, const CString& htmlClass,
               const CString& classSelector, const CString& styleOverride, const CString& attribute,
               const CString& taskType) {
  AppendNumber(key, level);
  key.push_back(static_cast<char16_t>(flags));
  AppendText(key, htmlClass);
  AppendText(key, classSelector);
  AppendText(key, styleOverride);
  AppendText(key, attribute);
  AppendText(key, taskType);
}

int32_t Flags(bool hasChildren, bool isExpanded, bool isOddRow, bool isRepeat) {
  return (hasChildren ? 1 : 0) | (isExpanded ? 2 : 0) | (isOddRow ? 4 : 0) | (isRepeat ? 8 : 0);
}

}  // namespace

void TStyleSelector::AppendKeyText(std::u16string& key) const {
  AppendKey(key, Level_, Flags(HasChildren_, IsExpanded_, IsOddRow_, IsRepeat_), HTMLClass_, ClassSelector_,
            StyleOverride_, Attribute_, TaskType_);
}

void TStyleSelector::AppendKeyText(IStyleSelector& element, std::u16string& key) {
  AppendKey(key, element.get_Level(),
            Flags(element.get_HasChildren(), element.get_IsExpanded(), element.get_IsOddRow(), element.get_IsRepeat()),
            element.get_HTMLClass(), element.get_ClassSelector(), element.get_StyleOverride(), element.get_Attribute(),
            element.get_TaskType());
}

int32_t TStyleSelector::CompareTo(const CObject& value) { return Compare(*this, *SelectorOf(value)); }

bool TStyleSelector::Equals(const CObject& other) {
  Ref<IStyleSelector> that = SelectorOf(other);
  return HasChildren_ == that->get_HasChildren() && IsExpanded_ == that->get_IsExpanded() &&
         Level_ == that->get_Level() && IsOddRow_ == that->get_IsOddRow() && IsRepeat_ == that->get_IsRepeat() &&
         TextMatches(Attribute_, that->get_Attribute()) && TextMatches(HTMLClass_, that->get_HTMLClass()) &&
         TextMatches(ClassSelector_, that->get_ClassSelector()) &&
         TextMatches(StyleOverride_, that->get_StyleOverride()) && TextMatches(TaskType_, that->get_TaskType());
}

int32_t TStyleSelector::ComputeHash() const {
  int32_t hash = static_cast<int32_t>(static_cast<uint32_t>(Level_) << 16);
  hash ^= TextHash(Attribute_) ^ TextHash(HTMLClass_) ^ TextHash(ClassSelector_) ^ TextHash(StyleOverride_) ^
          TextHash(TaskType_);
  if (HasChildren_) hash ^= 1;
  if (IsExpanded_) hash ^= 2;
  if (IsOddRow_) hash ^= 4;
  if (IsRepeat_) hash ^= 8;
  return hash;
}

int32_t TStyleSelector::GetHashCode() {
  if (Hash_ == 0) Hash_ = ComputeHash();
  return Hash_;
}

CString TStyleSelector::ToString() {
  CString text = HTMLClass_.IsNull() ? CString::Empty() : HTMLClass_;
  if (!CString::IsNullOrEmpty(ClassSelector_)) text = CString::Concat(text, u".", ClassSelector_);
  if (!CString::IsNullOrEmpty(Attribute_)) text = CString::Concat(text, u"[", Attribute_, u"]");
  if (!CString::IsNullOrEmpty(StyleOverride_)) text = CString::Concat(text, u"+", StyleOverride_);
  return text;
}

Ref<IList> GetCandidateRuleNames(IStyleSelector* element) {
  Ref<IList> names = MakeRef<CArrayList>();
  const CString htmlClass = element->get_HTMLClass();
  const bool named = !CString::IsNullOrEmpty(htmlClass);
  const CString name = named ? htmlClass.ToLower() : CString();
  if (named) names->Add(name);
  const CString classes = element->get_ClassSelector();
  if (CString::IsNullOrEmpty(classes)) return names;
  for (const CString& piece : classes.ToLower().Split({u' '})) {
    if (named) names->Add(CString::Concat(name, u".", piece));
    names->Add(CString(u".") + piece);
  }
  return names;
}

}  // namespace zelqo
