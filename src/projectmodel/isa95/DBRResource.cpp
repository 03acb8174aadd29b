/*
 * Supplies the type information of CCRTypeFlag and the setter that announces a changed value.
 */
#include "projectmodel/isa95/DBRResource.h"

namespace zelqo {

namespace {
constexpr const char16_t* CCRTypeNames[] = {u"CCRType_Never", u"CCRType_Evaluate", u"CCRType_Always"};
}  // namespace

constinit TypeInfo CCRTypeFlagTypeInfo{u"CCRTypeFlag", TypeKind::Enumeration, nullptr, CCRTypeNames};

void TDBRResource::set_CCRType(CCRTypeFlag value) {
  if (CCRType_ == value) return;
  // Stored before the event is raised, so a listener reading the property back gets the new value.
  CCRType_ = value;
  OnPropertyChanged(CString(u"CCRType"));
}

}  // namespace zelqo
