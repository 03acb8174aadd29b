// CultureTableRecord: the reader of one culture's locale data. Every property reads the
// locale database (platform/LocaleProvider) on each access; nothing is cached in the
// record. Records are shared through a process-wide cache keyed by the lowercase culture
// name and live until the process ends, so cultures and format infos hold plain pointers.
//
//   CultureTableRecord* r = CultureTableRecord::GetCultureTableRecord(0x0413, true);
//   r->SSHORTDATE();   // "d-M-yyyy"
//
// Thread rules: the cache and the name tables are guarded by the process-wide lock; a
// record itself is immutable apart from its lazily read ActualName.
#pragma once

#include <cstdint>

#include "framework/system/BaseInterface.h"
#include "framework/system/CString.h"

namespace zelqo {

class CultureTableRecord : public TObject {
 public:
  // An empty name is the invariant culture (LCID 0x007F, no user overrides); any other name
  // must already be in the name-to-LCID table (NullReferenceException otherwise).
  CultureTableRecord(const CString& cultureName, bool useUserOverride);

  // The cached record for a lowercase-able culture name, made on first request.
  static CultureTableRecord* GetCultureTableRecord(const CString& name, bool useUserOverride);
  // The record for an LCID; "Argument_CultureNotSupported" when the LCID has no name.
  static CultureTableRecord* GetCultureTableRecord(int32_t cultureID, bool useUserOverride);
  // The name as the locale database spells it ("nl-NL"); records it in the name tables.
  static CString LCIDToName(int32_t cultureID);
  // The LCID the name-to-LCID table holds for a lowercase name, or -1.
  static int32_t NameToLCID(const CString& lowercaseName);
  // ASCII letters lowered; letters, digits, '_' and '-' only; at most maxLength characters.
  static CString ValidateCulturePieceToLower(const CString& name, const CString& paramName, int32_t maxLength);

  // A text value of the locale database; "GetLocaleInfo_Failed" when it has none or the
  // text does not fit bufferSize characters with its terminator.
  CString GetLocaleString(int32_t LCType, int32_t bufferSize);

  CString ActualName();
  int32_t CultureID() const { return CultureID_; }
  CString CultureName() const { return CultureName_; }
  [[noreturn]] void SetCultureName(const CString& value);
  bool IsNeutralCulture() const { return (IFLAGS() & 1) == 0; }
  int32_t IFLAGS() const { return 1; }

  int32_t ICALENDARTYPE();
  // Windows numbering: 0 Monday … 6 Sunday.
  int32_t IFIRSTDAYOFWEEK();
  int32_t IFIRSTWEEKOFYEAR();
  CString S1159();
  CString S2359();
  CString SDATE();
  CString STIME();
  CString SSHORTDATE();
  CString SLONGDATE();
  CString STIMEFORMAT();
  CString SYEARMONTH();
  CString SNAME();
  // "H", the time separator, "mm": the locale's own short time format is not used.
  CString SSHORTTIME();
  CString SMONTHDAY() const;
  // Sunday first.
  StringArray SDAYNAMES();
  StringArray SABBREVDAYNAMES();
  // 13 names; the 13th is empty for Gregorian locales.
  StringArray SMONTHNAMES();
  StringArray SABBREVMONTHNAMES();
  // 12 names, as they stand beside a day number.
  StringArray SMONTHGENITIVENAMES();
  StringArray SABBREVMONTHGENITIVENAMES();
  [[noreturn]] StringArray SADERA();
  [[noreturn]] StringArray SYEARMONTHS();
  [[noreturn]] int32_t ICOMPAREINFO();

 private:
  int32_t GetLocaleNumber(int32_t LCType);
  StringArray GenitiveNames(const char16_t* picture);

  CString ActualName_;
  int32_t CultureID_ = 0;
  bool UseUserOverride_ = false;
  CString CultureName_;
};

}  // namespace zelqo
