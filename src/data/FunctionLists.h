// The names the parser treats as functions: one-argument numeric functions (SIN, TRUNC,
// ...), parameter functions that receive their arguments as raw text (IF, SUM, ...) and
// range references whose values the host supplies (CHILDS, PARENT, ...).
//
// Names match exactly and case-sensitively: the lists hold capitals. One process-wide
// instance, made on first use; it never changes, so any thread may read it.
#pragma once

#include "framework/system/BaseInterface.h"
#include "framework/system/CString.h"

namespace zelqo {

class IFunctionLists : public virtual IInterface {
 public:
  virtual bool IsParamFunction(const CString& Name) = 0;
  virtual bool IsNumericFunction(const CString& Name) = 0;
  virtual bool IsRangeFunction(const CString& Name) = 0;

 protected:
  ~IFunctionLists() = default;
};

class FunctionLists : public Implements<TBaseInterfacedObject, IFunctionLists> {
 public:
  static Ref<IFunctionLists> GetInstance();

  bool IsParamFunction(const CString& Name) override;
  bool IsNumericFunction(const CString& Name) override;
  bool IsRangeFunction(const CString& Name) override;
};

}  // namespace zelqo
