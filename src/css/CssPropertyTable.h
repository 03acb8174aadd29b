// The CSS properties the style-sheet parser knows, by code: 109 codes (0 to 108), of which
// 74 have a name; the others keep a null name and no declaration ever gets their code.
#pragma once

#include <array>
#include <cstdint>

#include "framework/system/CString.h"

namespace zelqo {

struct CssProperty {
  CString Name;  // lower case; null for a code without a property
  bool Inherited = false;  // what CSS treats as inherited; recorded, not acted on
};

inline constexpr int32_t CssPropertyCount = 109;
using CssPropertyTable = std::array<CssProperty, CssPropertyCount>;

// Stores the 74 names and inherited flags under their codes.
void FillCssPropertyTable(CssPropertyTable& table);

}  // namespace zelqo
