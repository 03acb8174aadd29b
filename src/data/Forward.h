// Forward declarations of the data layer's main types, so headers include less.
#pragma once

namespace zelqo {

class ECalculate;
class GenericMath;
class IParser;
class IFormulaParser;
class TParser;
class IFormula;
class IFormulaList;
class INamedVar;
class INamedStrVar;
class INamedVarList;
class INamedStrVarList;
class IEvalResult;
class IEvalResultList;
class IFunctionLists;
struct TContext;

}  // namespace zelqo
