// NumberFormatInfo: the number format a format provider stands for; it holds only the
// decimal separator.
//
//   CString sep = CNumberFormatInfo::GetInstance(provider)->GetNumberDecimalSeparator();
//
// Every culture answers the one process-wide DefaultInfo unless a caller gave it a number
// format of its own, so the result is never null.
//
// Thread rules: DefaultInfo is made under the process-wide lock; writing the separator of
// a shared instance is not synchronised.
#pragma once

#include "framework/system/BaseInterface.h"
#include "framework/system/CString.h"
#include "framework/system/IFormatProvider.h"

namespace zelqo {

class NumberFormatInfo : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{5502FB20-4475-4C55-B666-DB1586EB4169}");

  virtual CString GetNumberDecimalSeparator() = 0;
  // No read-only state and no null test.
  virtual void SetNumberDecimalSeparator(const CString& value) = 0;

 protected:
  ~NumberFormatInfo() = default;
};

// Also a format provider, so that it can be handed to anything that takes one.
class CNumberFormatInfo : public Implements<TBaseInterfacedObject, NumberFormatInfo, IFormatProvider> {
 public:
  // The separator is the user's decimal separator as the number conversions use it now.
  CNumberFormatInfo();

  // IFormatProvider: itself for the NumberFormatInfo type, else null.
  Ref<IInterface> GetFormat(const GUID& formatType) override;
  Ref<IInterface> GetFormat(const Type& formatType) override;

  CString GetNumberDecimalSeparator() override { return NumberDecimalSeparator_; }
  void SetNumberDecimalSeparator(const CString& value) override { NumberDecimalSeparator_ = value; }

  // First match: the provider itself when it is a number format; what its GetFormat
  // answers for the NumberFormatInfo type when that is one; else DefaultInfo.
  static Ref<NumberFormatInfo> GetInstance(const Ref<IFormatProvider>& formatProvider);
  // One process-wide instance, made on first use; its separator is not refreshed later.
  static Ref<NumberFormatInfo> DefaultInfo();

 private:
  CString NumberDecimalSeparator_;
};

namespace internal {
void NumberFormatInfoShutdown();
}  // namespace internal

}  // namespace zelqo
