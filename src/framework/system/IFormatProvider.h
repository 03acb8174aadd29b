// The formatting seams of composite formatting:
// - IFormatProvider: culture-specific formatting data (cultures and format infos answer it);
// - ICustomFormatter: a provider's own text for any argument, asked before the value's own;
// - IFormattable: a value's own text for a format text and provider.
#pragma once

#include "framework/system/BaseInterface.h"
#include "framework/system/CString.h"
#include "framework/system/Type.h"

namespace zelqo {

class IFormatProvider : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{1CC9BE70-0DCB-4015-84C8-9E0B43D7B193}");

  // The formatting service with that interface id, or null.
  virtual Ref<IInterface> GetFormat(const GUID& formatType) = 0;
  // The formatting service of that type, or null.
  virtual Ref<IInterface> GetFormat(const Type& formatType) = 0;

 protected:
  ~IFormatProvider() = default;
};

class ICustomFormatter : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{9B866424-F74C-4813-95E6-3D00EDEE90C9}");

  // The text of arg, or the null string to leave it to the value itself.
  virtual CString Format(const CString& format, const CObject& arg, const Ref<IFormatProvider>& provider) = 0;

 protected:
  ~ICustomFormatter() = default;
};

class IFormattable : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{379D76C9-2120-47D8-8B40-50E99354809D}");

  virtual CString ToString(const CString& format, const Ref<IFormatProvider>& provider) = 0;

 protected:
  ~IFormattable() = default;
};

}  // namespace zelqo
