// Windows-compatible locale values by locale identifier (LCID), in place of the Windows
// locale database.
//
//   auto shortDate = LocaleProvider::GetLocaleInfo(0x0413, LocaleType::SSHORTDATE);  // u"d-M-yyyy"
//   uint32_t user = LocaleProvider::UserDefaultLCID();  // from LC_ALL / LC_TIME / LANG
//
// The cultures the program supports (invariant, en-US, en-GB, nl-NL, de-DE, fr-FR) answer
// from a built-in table holding what Windows gives for them, so dates look the same on every
// machine. Other LCIDs that ICU can name answer from ICU's locale data, with its patterns
// converted to Windows picture syntax. Values are UTF-16, as the framework's strings are.
//
// The user's culture comes from the POSIX locale variables; tests set it with
// ScopedUserLocale instead of depending on the machine.
//
// Thread rules: every function may be called from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelqo {

// Locale identifiers with a meaning of their own.
namespace LocaleId {
inline constexpr uint32_t Invariant = 0x007F;
inline constexpr uint32_t UserDefault = 0x0400;
inline constexpr uint32_t SystemDefault = 0x0800;
inline constexpr uint32_t EnglishUS = 0x0409;
}  // namespace LocaleId

// Value types, numbered as the Windows locale database numbers them (LCTYPE).
namespace LocaleType {
inline constexpr uint32_t SDECIMAL = 0x0E;
inline constexpr uint32_t STHOUSAND = 0x0F;
inline constexpr uint32_t SDATE = 0x1D;
inline constexpr uint32_t STIME = 0x1E;
inline constexpr uint32_t SSHORTDATE = 0x1F;
inline constexpr uint32_t SLONGDATE = 0x20;
inline constexpr uint32_t S1159 = 0x28;
inline constexpr uint32_t S2359 = 0x29;
// Day names run Monday (1) to Sunday (7).
inline constexpr uint32_t SDAYNAME1 = 0x2A;
inline constexpr uint32_t SDAYNAME7 = 0x30;
inline constexpr uint32_t SABBREVDAYNAME1 = 0x31;
inline constexpr uint32_t SABBREVDAYNAME7 = 0x37;
inline constexpr uint32_t SMONTHNAME1 = 0x38;
inline constexpr uint32_t SMONTHNAME12 = 0x43;
inline constexpr uint32_t SABBREVMONTHNAME1 = 0x44;
inline constexpr uint32_t SABBREVMONTHNAME12 = 0x4F;
inline constexpr uint32_t SISO639LANGNAME = 0x59;
inline constexpr uint32_t SISO3166CTRYNAME = 0x5A;
inline constexpr uint32_t SNAME = 0x5C;
inline constexpr uint32_t STIMEFORMAT = 0x1003;
inline constexpr uint32_t SYEARMONTH = 0x1006;
inline constexpr uint32_t ICALENDARTYPE = 0x1009;
inline constexpr uint32_t IFIRSTDAYOFWEEK = 0x100C;
inline constexpr uint32_t IFIRSTWEEKOFYEAR = 0x100D;
inline constexpr uint32_t SMONTHNAME13 = 0x100E;
inline constexpr uint32_t SABBREVMONTHNAME13 = 0x100F;

// Flags or-ed into a value type. The table has no user customisations, so
// NoUserOverride changes nothing; ReturnNumber is accepted on the numeric types.
inline constexpr uint32_t NoUserOverride = 0x80000000u;
inline constexpr uint32_t UseCpAcp = 0x40000000u;
inline constexpr uint32_t ReturnNumber = 0x20000000u;
}  // namespace LocaleType

class LocaleProvider {
 public:
  LocaleProvider() = delete;

  // The value of lcType for lcid, or nullopt where Windows' GetLocaleInfoW fails: an
  // LCID with no data, or a value type this database does not hold. The numeric types
  // answer their number as decimal text. 0x0400 and 0x0800 stand for the user default.
  static std::optional<std::u16string> GetLocaleInfo(uint32_t lcid, uint32_t lcType);

  // A numeric value type (ICALENDARTYPE, IFIRSTDAYOFWEEK, IFIRSTWEEKOFYEAR) as a number.
  static std::optional<int> GetLocaleNumber(uint32_t lcid, uint32_t lcType);

  // The date written by a Windows date picture (d, dd, ddd, dddd, M, MM, MMM, MMMM, y, yy,
  // yyyy, 'quoted text'); MMMM and MMM take the genitive name when the picture also holds
  // a day number, as GetDateFormatW does. nullopt for an unknown LCID or a bad date.
  static std::optional<std::u16string> GetDateFormat(uint32_t lcid, int year, int month, int day,
                                                     std::u16string_view picture);

  // The user's culture for formatting: LC_ALL, else LC_TIME, else LANG; en-US when none
  // names a known locale.
  static uint32_t UserDefaultLCID();
  // The user's language for texts: LC_ALL, else LC_MESSAGES, else LANG; en-US otherwise.
  static uint32_t UserDefaultUILanguage();
  // The machine's language: LANG; en-US otherwise.
  static uint32_t SystemDefaultUILanguage();

  // The LCID of a POSIX locale name ("nl_NL.UTF-8@euro", "de_DE", "fr") or a BCP 47 name
  // ("en-GB"); 0 for "C", "POSIX", an empty name or one that names no known locale.
  static uint32_t LCIDFromLocaleName(std::string_view name);

  // The BCP 47 name ICU knows the LCID by ("nl-NL"); "" (ICU's root) for the invariant
  // culture and for an LCID with no data. For collators and case mapping.
  static std::string IcuLocaleName(uint32_t lcid);

  // Replaces the POSIX locale variables with an LCID for all three defaults; nullopt
  // restores them. Meant for tests and for a command-line choice of culture.
  static void SetUserLocaleOverride(std::optional<uint32_t> lcid);
  static std::optional<uint32_t> UserLocaleOverride();
};

// Sets the user's culture for the lifetime of the object, then restores the previous one.
class ScopedUserLocale {
 public:
  explicit ScopedUserLocale(uint32_t lcid);
  ~ScopedUserLocale();
  ScopedUserLocale(const ScopedUserLocale&) = delete;
  ScopedUserLocale& operator=(const ScopedUserLocale&) = delete;

 private:
  std::optional<uint32_t> Previous_;
};

}  // namespace zelqo
