// The operators of the numeric grammar on two values or one, shared by the scan and by
// parsed forms so that both compute and fail alike.
#pragma once

#include "data/ParserTypes.h"
#include "framework/system/CObject.h"

namespace zelqo::internal {

// |, ^, & on the values' integers; comparisons; + - * / % %% and **.
CObject ApplyBinary(TokenFlag op, const CObject& left, const CObject& right);
// The prefixes - + ~ !.
CObject ApplyPrefix(TokenFlag op, const CObject& operand);

}  // namespace zelqo::internal
