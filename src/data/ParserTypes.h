// Small types shared by the expression parser and its hosts: what a resolver is asked,
// the token set, the saved scanner state, the callbacks and events, and ECalculate.
#pragma once

#include <cstdint>
#include <functional>
#include "framework/collections/IList.h"
#include "framework/system/CObject.h"
#include "framework/system/CString.h"
#include "framework/system/Exception.h"

namespace zelqo {

class TObject;

// What a resolver callback is asked about an identifier.
enum class CalcTypeFlag : uint8_t {
  CalcType_ctGetValue = 0,  // the identifier's value is read
  CalcType_ctSetValue = 1,  // the identifier is assigned the value passed in
  CalcType_ctFunction = 2,  // one-argument function: argument in, result out
};

enum class TokenFlag : uint8_t {
  Token_tkEOF = 0,
  Token_tkERROR = 1,
  Token_tkASSIGN = 2,     // =
  Token_tkLBRACE = 3,     // (
  Token_tkRBRACE = 4,     // )
  Token_tkNUMBER = 5,
  Token_tkIDENT = 6,
  Token_tkSEMICOLON = 7,  // ;
  Token_tkPOW = 8,        // **
  Token_tkINV = 9,        // ~
  Token_tkNOT = 10,       // !
  Token_tkMUL = 11,       // *
  Token_tkDIV = 12,       // /
  Token_tkMOD = 13,       // %
  Token_tkPER = 14,       // %%
  Token_tkADD = 15,       // +
  Token_tkSUB = 16,       // -
  Token_tkLT = 17,        // <
  Token_tkLE = 18,        // <=
  Token_tkEQ = 19,        // ==
  Token_tkNE = 20,        // <> != ><
  Token_tkGE = 21,        // >=
  Token_tkGT = 22,        // >
  Token_tkOR = 23,        // |
  Token_tkXOR = 24,       // ^
  Token_tkAND = 25,       // &
  Token_tkString = 26,    // 'text'
};

// The scanner state a nested evaluation saves and restores.
struct TContext {
  int32_t OldLN = 0;
  CString OldExp;
  CString OldSValue;
  TokenFlag OldToken = TokenFlag::Token_tkEOF;
  char16_t OldChar = 0;
  int32_t OldIndex = 0;
  int32_t OldLength = 0;
};

// Host events; Sender is the parser.
using TCalcNoIdentEvent =
    std::function<void(TObject* Sender, CalcTypeFlag ctype, const CString& S, CObject& Value, bool& Handled)>;
using TCalcNoStrIdentEvent =
    std::function<void(TObject* Sender, CalcTypeFlag ctype, const CString& S, CString& StrValue, bool& Handled)>;
using TCalcGetRangeValuesEvent = std::function<void(TObject* Sender, const CString& sRange,
                                                    const CString& sVariable, const Ref<IList>& ParamList)>;
using TCalcOnUserFunc = std::function<void(TObject* Sender, const CString& Func, const Ref<IList>& Parameters,
                                           double& Value, bool& Handled)>;
using TCalcOnStrUserFunc = std::function<void(TObject* Sender, const CString& Func,
                                              const Ref<IList>& Parameters, CString& Value, bool& Handled)>;

// Identifier resolvers of one evaluation; the result says whether the name was handled.
using TCalcCBProc = std::function<bool(CalcTypeFlag ctype, const CString& S, CObject& Value)>;
using TCalcCBStrProc = std::function<bool(CalcTypeFlag ctype, const CString& S, CString& Value)>;

// Every error the parser reports itself: the text, ": '", the expression, "'".
class ECalculate : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace zelqo
