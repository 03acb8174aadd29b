// The two things the expression parser reads from the rest of the program: texts of the
// message catalogue and the current culture's decimal separator. Each is one function, so
// the parser does not depend on how the catalogue or the culture tables are reached.
#pragma once

#include "framework/system/CString.h"

namespace zelqo::internal {

// Catalogue keys the parser raises with.
enum class ParserText { BraceError, FunctionError, SyntaxError, WrongParamCount };

// The catalogue text of the key: a composite format string ("Error in function '{0}'.").
CString ParserCatalogueText(ParserText key);

// The first character of the current culture's number decimal separator.
char16_t ParserDecimalSeparator();

}  // namespace zelqo::internal
