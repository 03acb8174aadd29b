// CultureTable: the culture data table. Culture data comes from the locale database, so
// the table exists as the process-wide CCultureTable::Default but holds nothing: both of
// its lookups answer -1.
//
// Thread rules: immutable after construction.
#pragma once

#include <cstdint>

#include "framework/system/BaseInterface.h"
#include "framework/system/CString.h"

namespace zelqo {

class CultureTable : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{AB092EBF-073E-47E3-8775-90B6B7E9C84D}");

  // The data item of an LCID, or -1.
  virtual int32_t GetDataItemFromCultureID(int32_t cultureID, CString& actualName) = 0;
  // The data item of a culture name, or -1 with culture -1 and an empty actualName.
  virtual int32_t GetDataItemFromCultureName(const CString& name, int32_t& culture, CString& actualName) = 0;

 protected:
  ~CultureTable() = default;
};

class CCultureTable : public Implements<TBaseInterfacedObject, CultureTable> {
 public:
  // Neither argument is used: there is no table file.
  CCultureTable(const CString& fileName, bool fromAssembly);

  int32_t GetDataItemFromCultureID(int32_t cultureID, CString& actualName) override;
  int32_t GetDataItemFromCultureName(const CString& name, int32_t& culture, CString& actualName) override;

  // The process-wide table; CException "Failure has occurred while loading a type." before
  // the globalization start-up made it.
  static Ref<CultureTable> Default();

  static void StartupDefault();
  static void ShutdownDefault();
};

}  // namespace zelqo
