// Copies the class and the inline style of one CSS helper into another, as the option
// objects' Assign does (each setter raises the target's PropertyChanged when it changes).
#pragma once

#include "css/TCssHelper.h"

namespace zelqo::internal {

inline void CopyCss(const Ref<ICssHelper>& from, const Ref<ICssHelper>& to) {
  to->set_CssClass(from->get_CssClass());
  to->set_CssStyle(from->get_CssStyle());
}

}  // namespace zelqo::internal
