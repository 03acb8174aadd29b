/*
 * Answers each query with a fixed value and ignores the cell, so a null cell is accepted and no
 * state is kept.
 */
#include "grid/cell/TCellPropertiesProvider.h"

namespace zelqo {

Type TCellPropertiesProvider::DataType(const Ref<ITreeCell>&) { return Type(System_String); }

CString TCellPropertiesProvider::DisplayFormat(const Ref<ITreeCell>&) { return CString(u""); }

CString TCellPropertiesProvider::EditFormat(const Ref<ITreeCell>&) { return CString(u""); }

Ref<IList> TCellPropertiesProvider::PickList(const Ref<ITreeCell>&) { return nullptr; }

}  // namespace zelqo
