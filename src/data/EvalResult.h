// The evaluation table of the parser: rows (operator, value, result) that the EVALUATE
// function tries in order. A row ("*", 10, 7) reads "when the argument times 10 counts as
// at least 1, the answer is 7".
//
// Lifetime: rows are counted objects held by their list; the list lives as long as its
// parser. Not thread-safe.
#pragma once

#include "framework/collections/CArrayList.h"
#include "framework/collections/IList.h"
#include "framework/system/BaseInterface.h"
#include "framework/system/CString.h"

namespace zelqo {

class IEvalResult : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{320020DD-1867-45D7-9246-BF04D6933D00}");
  virtual double get_Val() = 0;
  virtual void set_Val(double value) = 0;
  virtual double get_Res() = 0;
  virtual void set_Res(double value) = 0;
  virtual CString get_LogOp() = 0;
  virtual void set_LogOp(const CString& value) = 0;

 protected:
  ~IEvalResult() = default;
};

class TEvalResult : public Implements<TBaseInterfacedObject, IEvalResult> {
 public:
  TEvalResult() = default;
  TEvalResult(const CString& LogOp, double Val, double Res) : Val_(Val), Res_(Res), LogOp_(LogOp) {}
  double get_Val() override { return Val_; }
  void set_Val(double value) override { Val_ = value; }
  double get_Res() override { return Res_; }
  void set_Res(double value) override { Res_ = value; }
  CString get_LogOp() override { return LogOp_; }
  void set_LogOp(const CString& value) override { LogOp_ = value; }

 private:
  double Val_ = 0;
  double Res_ = 0;
  CString LogOp_ = CString::Empty();
};

// Rows in insertion order: a list whose elements are the rows as interface values. The
// typed accessors read an element as a row (nil when it is none) and store one.
class IEvalResultList : public virtual IList {
 public:
  static constexpr GUID IID = Guid("{200E9129-D954-4C09-8977-748A7BC5D3C9}");
  virtual Ref<IEvalResult> GetEvalResult(int32_t Index) = 0;
  virtual void SetEvalResult(int32_t Index, const Ref<IEvalResult>& Value) = 0;

 protected:
  ~IEvalResultList() = default;
};

class TEvalResultList : public Implements<CArrayList, IEvalResultList> {
 public:
  Ref<IEvalResult> GetEvalResult(int32_t Index) override;
  void SetEvalResult(int32_t Index, const Ref<IEvalResult>& Value) override;
};

}  // namespace zelqo
