// CultureInfo: the framework's bundle of locale-dependent data for one locale identifier
// (LCID): its name ("nl-nl", lowercase; "" for the invariant culture), its calendar, its
// date-time format info and its number format. The data comes from the locale database
// (platform/LocaleProvider) through the culture's CultureTableRecord.
//
//   Ref<CCultureInfo> dutch = MakeRef<CCultureInfo>(0x0413);
//   dutch->GetDateTimeFormat()->GetShortTimePattern();   // "H:mm"
//
// The program makes three cultures, all read-only: the invariant culture, the user's
// default culture and the user's default UI culture (created at the globalization
// start-up). The current thread's culture starts as the user's default culture.
//
// Thread rules: a culture's calendar, date-time format and name are made on first use
// without a lock (equal values, last store wins); writes are for cultures one thread owns.
#pragma once

#include <cstdint>

#include "framework/globalization/Calendar.h"
#include "framework/globalization/NumberFormatInfo.h"
#include "framework/system/BaseInterface.h"
#include "framework/system/CString.h"
#include "framework/system/IFormatProvider.h"

namespace zelqo {

class CultureTableRecord;
class DateTimeFormatInfo;

class CultureInfo : public virtual IFormatProvider {
 public:
  static constexpr GUID IID = Guid("{EA451234-3229-437E-80D2-111FC0759785}");

  virtual bool GetIsNeutralCulture() = 0;
  virtual int32_t GetLCID() = 0;
  virtual CString GetName() = 0;
  // Never null: DefaultInfo unless a number format was set.
  virtual Ref<NumberFormatInfo> GetNumberFormat() = 0;
  virtual void SetNumberFormat(const Ref<NumberFormatInfo>& value) = 0;
  // Always null: cultures have no parents here.
  virtual Ref<CultureInfo> GetParent() = 0;

 protected:
  ~CultureInfo() = default;
};

class CCultureInfo : public Implements<TBaseInterfacedObject, CultureInfo, IFormatProvider> {
 public:
  // culture < 0: ArgumentOutOfRangeException "ArgumentOutOfRange_NeedPosNum"; 0, 0x0400,
  // 0x0800, 0x0C00, 0x1000 and LCIDs the locale database cannot name:
  // ArgumentException "Argument_CultureNotSupported".
  CCultureInfo(int32_t culture, bool useUserOverride);
  // With user overrides and without the two argument checks.
  explicit CCultureInfo(int32_t culture);

  // IFormatProvider
  Ref<IInterface> GetFormat(const GUID& iid) override;
  // NumberFormat for the NumberFormatInfo interface type, DateTimeFormat for the
  // DateTimeFormatInfo one, else null.
  Ref<IInterface> GetFormat(const Type& formatType) override;

  // CultureInfo
  bool GetIsNeutralCulture() override { return false; }
  int32_t GetLCID() override { return CultureID_; }
  CString GetName() override;
  Ref<NumberFormatInfo> GetNumberFormat() override;
  void SetNumberFormat(const Ref<NumberFormatInfo>& value) override;
  Ref<CultureInfo> GetParent() override { return nullptr; }

  // Made on first use for the locale's calendar type; only the Gregorian calendar exists.
  Ref<Calendar> GetCalendar();
  Ref<DateTimeFormatInfo> GetDateTimeFormat();
  void SetDateTimeFormat(const Ref<DateTimeFormatInfo>& value);

  bool IsReadOnly() const { return IsReadOnly_; }
  // For the process-wide cultures, right after they are made.
  void MakeReadOnly() { IsReadOnly_ = true; }
  // Makes now the name, calendar and date-time format info (with all its values) that would
  // be made on first use, so that a culture every thread reads is never written again. A
  // calendar that does not exist stays unmade: reading it raises every time.
  void MakeAllValues();
  // True for every culture: consumers take the path for derived cultures.
  bool IsInherited() const { return IsInherited_; }
  CultureTableRecord* GetCultureTableRecord() const { return CultureTableRecord_; }

  // The current thread's cultures.
  static Ref<CultureInfo> CurrentCulture();
  static Ref<CultureInfo> CurrentUICulture();
  static Ref<CultureInfo> InvariantCulture();
  static Ref<CultureInfo> UserDefaultCulture();
  static Ref<CultureInfo> UserDefaultUICulture();

  static int32_t GetLangID(int32_t culture) { return culture & 0xFFFF; }
  static int32_t GetSortID(int32_t lcid) { return (lcid >> 16) & 0xF; }
  static bool IsValidLCID(int32_t, int32_t) { return true; }
  // True when the culture's name holds only ASCII letters, digits, '-' and '_'; otherwise
  // ArgumentException "Argument_InvalidResourceCultureName" or false.
  static bool VerifyCultureName(const Ref<CultureInfo>& culture, bool throwException);
  // language + "-" + country as the locale database spells them; empty when it has none.
  static CString LCIDToLocaleName(int32_t culture);
  // The culture, or null when the LCID names no culture.
  static Ref<CultureInfo> GetCultureByLCIDOrName(int32_t lcid);
  static Ref<Calendar> GetCalendarInstance(int32_t calendarType);

  // Start-up and shutdown of the process-wide cultures (Globalization.cpp).
  static void StartupCultures();
  static void ShutdownCultures();

 private:
  void Construct(int32_t culture, bool useUserOverride);
  void CheckNeutral();
  void VerifyWritable();
  static Ref<CultureInfo> InitUserDefaultCulture();
  static Ref<CultureInfo> InitUserDefaultUICulture();

  Ref<Calendar> Calendar_;
  int32_t CultureID_ = 0;
  CultureTableRecord* CultureTableRecord_ = nullptr;  // not owned: records live until exit
  bool IsReadOnly_ = false;
  CString Name_;
  Ref<DateTimeFormatInfo> DateTimeInfo_;
  Ref<NumberFormatInfo> NumInfo_;
  bool IsInherited_ = true;
  CString NonSortName_;
};

}  // namespace zelqo
