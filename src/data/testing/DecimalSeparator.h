// Sets the process-wide number format's decimal separator for one test.
#pragma once

#include "framework/globalization/NumberFormatInfo.h"
#include "framework/system/CString.h"

namespace zelqo::testing {

class DecimalSeparator {
 public:
  // Saved_ is filled in the initializer list, before the body overwrites the shared setting.
  // Nested instances must end in reverse order, as scopes do, so that each puts back the separator
  // it found.
  explicit DecimalSeparator(const char16_t* separator)
      : Saved_(CNumberFormatInfo::DefaultInfo()->GetNumberDecimalSeparator()) {
    CNumberFormatInfo::DefaultInfo()->SetNumberDecimalSeparator(CString(separator));
  }
  ~DecimalSeparator() { CNumberFormatInfo::DefaultInfo()->SetNumberDecimalSeparator(Saved_); }
  DecimalSeparator(const DecimalSeparator&) = delete;
  DecimalSeparator& operator=(const DecimalSeparator&) = delete;

 private:
  CString Saved_;
};

}  // namespace zelqo::testing
