#include "css/TCssHelper.h"

#include "framework/system/Interfaces.h"

namespace zelqo {

void TCssHelper::set_CssClass(const CString& value) {
  if (CString::Equals(CssClass_, value)) return;
  CssClass_ = value;
  OnPropertyChanged(u"CssClass");
}

void TCssHelper::set_CssStyle(const CString& value) {
  if (CString::Equals(CssStyle_, value)) return;
  CssStyle_ = value;
  OnPropertyChanged(u"CssStyle");
}

void TCssHelper::Assign(const CObject& source) {
  Ref<ICssHelper> helper;
  if (source.GetKind() == System_Interface)
    Interfaces::Supports(source.ToInterface(), helper);
  else if (source.GetKind() == System_Object)
    Interfaces::Supports(source.ToObject(), helper);
  if (!helper) return;
  CssClass_ = helper->get_CssClass();
  CssStyle_ = helper->get_CssStyle();
}

CObject TCssHelper::Clone() {
  Ref<TCssHelper> copy = MakeRef<TCssHelper>();
  copy->Assign(CObject::FromInterface(Ref<IBaseInterface>::Retain(static_cast<ICssHelper*>(this))));
  return CObject::FromInterface(Ref<ICssHelper>(copy));
}

}  // namespace zelqo
