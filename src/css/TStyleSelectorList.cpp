#include "css/TStyleSelectorList.h"

#include "css/TStyleSelector.h"
#include <typeinfo>

#include "framework/system/Exception.h"

namespace zelqo {

namespace {

Ref<IStyleSelectorList> ChainOf(const CObject& value) {
  Ref<IStyleSelectorList> chain;
  if (value.GetKind() == System_Interface) chain = Query<IStyleSelectorList>(value.ToInterface());
  if (!chain) throw Exception(CString(u"Invalid type"));
  return chain;
}

}  // namespace

Ref<IStyleSelector> TStyleSelectorList::get_Item_selector(int32_t index) {
  return SelectorOf(get_Item(index));
}

TStyleSelector* TStyleSelectorList::FieldsAt(int32_t index) {
  if (index < 0 || index >= Size_) return nullptr;
  const CObject& item = Items_->Items()[static_cast<size_t>(index)];
  if (item.GetKind() != System_Interface || !item.GetReference()) return nullptr;
  TObject* object = item.GetReference()->GetObject();
  return typeid(*object) == typeid(TStyleSelector) ? static_cast<TStyleSelector*>(object) : nullptr;
}

int32_t TStyleSelectorList::Compare(IStyleSelectorList& a, IStyleSelectorList& b) {
  const int32_t count = a.Count();
  if (count != b.Count()) return count < b.Count() ? -1 : 1;
  for (int32_t i = 0; i < count; ++i)
    if (int32_t r = TStyleSelector::Compare(*a.get_Item_selector(i), *b.get_Item_selector(i))) return r;
  return 0;
}

int32_t TStyleSelectorList::CompareTo(const CObject& value) { return Compare(*this, *ChainOf(value)); }

bool TStyleSelectorList::Equals(const CObject& other) {
  Ref<IStyleSelectorList> that = ChainOf(other);
  if (Count() != that->Count()) return false;
  for (int32_t i = 0; i < Count(); ++i)
    if (!get_Item_selector(i)->Equals(that->get_Item(i))) return false;
  return true;
}

int32_t TStyleSelectorList::GetHashCode() {
  if (Hash_ == 0)
    for (int32_t i = 0; i < Count(); ++i) Hash_ ^= get_Item_selector(i)->GetHashCode();
  return Hash_;
}

CString TStyleSelectorList::ToString() {
  CString text = CString::Empty();
  for (int32_t i = 0; i < Count(); ++i) text = CString::Concat(text, u"<", get_Item_selector(i)->ToString(), u">");
  return text;
}

}  // namespace zelqo
