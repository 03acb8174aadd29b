/*
 * Answers Windows locale queries by LCID and formats dates from Windows pictures. FindLocale is
 * the common path: it replaces the default ids, strips the sort bits, tries the built-in table and
 * then asks ICU, whose answer is converted to the table's form and cached. The defaults come from
 * a process-wide override or else from the environment. One mutex guards the override and the
 * cache; it is not recursive, so defaults must be resolved before FindLocale takes it, and
 * LocaleFromIcu must not call back into either.
 */
#include "platform/LocaleProvider.h"

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/ucal.h>
#include <unicode/uenum.h>
#include <unicode/uloc.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

#include "platform/internal/LocaleData.h"

namespace zelqo {

using internal::LocaleData;

namespace {

// ---- ICU-supplied locales ------------------------------------------------------------

std::u16string ToU16(const icu::UnicodeString& s) {
  return std::u16string(s.getBuffer(), static_cast<size_t>(s.length()));
}

// Widens unit by unit, which is right for ASCII such as language codes and decimal numbers, but
// would not decode UTF-8.
std::u16string AsciiToU16(std::string_view s) { return std::u16string(s.begin(), s.end()); }

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Rewrites an ICU (LDML) date pattern in Windows picture syntax. Fields Windows pictures
// cannot hold (era, time zone, day period variants) are dropped. fourDigitYears: a short
// date keeps the century, as Windows' short dates do.
std::u16string IcuToWindowsPicture(const std::u16string& p, bool fourDigitYears) {
  // Works on runs of one letter, whose length chooses the form: "EEEE, MMMM d, y" becomes "dddd,
  // MMMM d, yyyy".
  std::u16string out;
  size_t i = 0;
  while (i < p.size()) {
    char16_t c = p[i];
    if (c == u'\'') {
      // '' is a literal apostrophe; 'text' is quoted text in both syntaxes.
      if (i + 1 < p.size() && p[i + 1] == u'\'') {
        out += u"''";
        i += 2;
        continue;
      }
      size_t end = i + 1;
      while (end < p.size() && p[end] != u'\'') ++end;
      // The quotes are copied along with the text. Without a closing quote, end is the size of the
      // pattern; append then stops at the end and the loop finishes.
      out.append(p, i, end - i + 1);
      i = end + 1;
      continue;
    }
    if (!IsAsciiLetter(c)) {
      out += c;
      ++i;
      continue;
    }
    size_t n = 1;
    while (i + n < p.size() && p[i + n] == c) ++n;
    i += n;
    auto repeat = [&](char16_t letter, size_t count) { out.append(count, letter); };
    switch (c) {
      case u'y': case u'Y': case u'u':
        // Only a run of exactly two can give a two-digit year; with fourDigitYears "yy" becomes
        // "yyyy", as does a single "y".
        repeat(u'y', (n == 2 && !fourDigitYears) ? 2 : 4);
        break;
      case u'M': case u'L':
        // Five letters ask ICU for a one-letter month name, which pictures lack, so the
        // abbreviated name stands in.
        repeat(u'M', n >= 5 ? 3 : n);
        break;
      case u'd':
        repeat(u'd', n > 2 ? 2 : n);
        break;
      case u'E': case u'c': case u'e':
        // Windows uses d for weekday names as well as day numbers, so even a single E must give
        // three letters; fewer would print the day of the month.
        repeat(u'd', n >= 4 ? 4 : 3);
        break;
      case u'H': case u'k':
        repeat(u'H', n > 2 ? 2 : n);
        break;
      case u'h': case u'K':
        repeat(u'h', n > 2 ? 2 : n);
        break;
      case u'm': case u's':
        repeat(c, n > 2 ? 2 : n);
        break;
      case u'a': case u'b': case u'B':
        out += u"tt";
        break;
      // In "y G" the blank goes with the G and leaves "yyyy". In "G y" the blank comes after the
      // dropped field, and the trimming after the loop removes it.
      default:
        // Dropped with the blank that joined it to the rest, so no stray space remains.
        if (!out.empty() && out.back() == u' ') out.pop_back();
        break;
    }
  }
  while (!out.empty() && out.back() == u' ') out.pop_back();
  while (!out.empty() && out.front() == u' ') out.erase(0, 1);
  return out;
}

// The first run of literal characters between two fields of a picture.
std::u16string SeparatorOf(const std::u16string& picture, std::u16string fallback) {
  size_t i = 0;
  while (i < picture.size() && !IsAsciiLetter(picture[i])) ++i;
  while (i < picture.size() && IsAsciiLetter(picture[i])) ++i;
  size_t start = i;
  while (i < picture.size() && !IsAsciiLetter(picture[i]) && picture[i] != u'\'') ++i;
  // A picture with one field, or with quoted text directly after the first field, has no separator
  // to offer. "dd-MM-yyyy" gives "-".
  if (i == start || i >= picture.size()) return fallback;
  std::u16string sep = picture.substr(start, i - start);
  // A lone blank merely spaces the fields, so it is not taken as the separator.
  return sep == u" " ? fallback : sep;
}

// Takes the first calendar ICU lists for the locale, which is its preferred one. Failures and
// calendars without a number in the map give 1, Gregorian.
int WindowsCalendarType(const char* localeName) {
  UErrorCode st = U_ZERO_ERROR;
  UEnumeration* e = ucal_getKeywordValuesForLocale("calendar", localeName, true, &st);
  if (U_FAILURE(st) || e == nullptr) return 1;
  const char* first = uenum_next(e, nullptr, &st);
  // Copied into a string because the text belongs to the enumeration, which is closed next.
  std::string cal = (U_SUCCESS(st) && first) ? first : "gregorian";
  uenum_close(e);
  // Windows' CAL_* numbers of the calendars ICU names.
  static const std::map<std::string, int> kTypes = {
      {"gregorian", 1},         {"japanese", 3},        {"roc", 4},     {"dangi", 5},
      {"islamic", 6},           {"islamic-civil", 6},   {"buddhist", 7}, {"hebrew", 8},
      {"persian", 22},          {"islamic-umalqura", 23}};
  auto it = kTypes.find(cal);
  return it == kTypes.end() ? 1 : it->second;
}

// Takes ownership of f and deletes it. A null f or another kind of format gives an empty pattern,
// which makes LocaleFromIcu give up if a required picture is missing.
std::u16string PatternOf(icu::DateFormat* f) {
  std::u16string r;
  if (auto* s = dynamic_cast<icu::SimpleDateFormat*>(f)) {
    icu::UnicodeString p;
    s->toPattern(p);
    r = ToU16(p);
  }
  delete f;
  return r;
}

// Null means that ICU cannot supply a usable locale: language, country, names and the three main
// pictures are required, while other values have fallbacks.
std::unique_ptr<LocaleData> LocaleFromIcu(uint32_t lcid) {
  char name[ULOC_FULLNAME_CAPACITY] = {};
  UErrorCode st = U_ZERO_ERROR;
  int32_t len = uloc_getLocaleForLCID(lcid, name, sizeof name, &st);
  if (U_FAILURE(st) || len <= 0) return nullptr;
  icu::Locale loc(name);
  // A neutral LCID names only a language; Windows cultures here always have a country.
  if (loc.isBogus() || *loc.getLanguage() == '\0' || *loc.getCountry() == '\0') return nullptr;

  LocaleData data;
  LocaleData* d = &data;
  d->Lcid = lcid;
  d->Iso639 = AsciiToU16(loc.getLanguage());
  d->Iso3166 = AsciiToU16(loc.getCountry());
  // The script is included only where the locale has one, as in "sr-Latn-RS" beside "nl-NL".
  d->Name = d->Iso639 + u"-" + (*loc.getScript() ? AsciiToU16(loc.getScript()) + u"-" : u"") + d->Iso3166;

  st = U_ZERO_ERROR;
  icu::DateFormatSymbols syms(loc, st);
  if (U_FAILURE(st)) return nullptr;
  int32_t count = 0;
  auto fillDays = [&](std::array<std::u16string, 7>& dst, icu::DateFormatSymbols::DtWidthType w) {
    // getWeekdays sets count to the length of the array it returns, so the loop's bound comes from
    // this call.
    const icu::UnicodeString* days = syms.getWeekdays(count, icu::DateFormatSymbols::FORMAT, w);
    // ICU counts from an unused 0 entry: 1 is Sunday.
    for (int i = 0; i < 7 && i + 1 < count; ++i) dst[i] = ToU16(days[i + 1]);
  };
  fillDays(d->DayNames, icu::DateFormatSymbols::WIDE);
  fillDays(d->AbbrevDayNames, icu::DateFormatSymbols::ABBREVIATED);
  auto fillMonths = [&](std::u16string* dst, icu::DateFormatSymbols::DtContextType ctx,
                        icu::DateFormatSymbols::DtWidthType w) {
    const icu::UnicodeString* months = syms.getMonths(count, ctx, w);
    for (int i = 0; i < 12 && i < count; ++i) dst[i] = ToU16(months[i]);
  };
  // Stand-alone names are the nominative, format names the genitive where a language has one.
  fillMonths(d->MonthNames.data(), icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::WIDE);
  fillMonths(d->AbbrevMonthNames.data(), icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::ABBREVIATED);
  fillMonths(d->GenitiveMonthNames.data(), icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE);
  fillMonths(d->AbbrevGenitiveMonthNames.data(), icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::ABBREVIATED);
  const icu::UnicodeString* ampm = syms.getAmPmStrings(count);
  if (count >= 2) {
    d->AM = ToU16(ampm[0]);
    d->PM = ToU16(ampm[1]);
  }

  // Where ICU's short pattern is "M/d/yy", this stores "M/d/yyyy", and the separator found below
  // is "/".
  d->ShortDate = IcuToWindowsPicture(PatternOf(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, loc)), true);
  d->LongDate = IcuToWindowsPicture(PatternOf(icu::DateFormat::createDateInstance(icu::DateFormat::kFull, loc)), true);
  d->TimeFormat = IcuToWindowsPicture(PatternOf(icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, loc)), true);
  st = U_ZERO_ERROR;
  std::unique_ptr<icu::DateTimePatternGenerator> gen(icu::DateTimePatternGenerator::createInstance(loc, st));
  // The skeleton asks for a year and a full month name in the locale's own order. If no generator
  // can be made, YearMonth stays empty and takes the fixed picture below.
  if (U_SUCCESS(st)) d->YearMonth = IcuToWindowsPicture(ToU16(gen->getBestPattern(u"yMMMM", st)), true);
  if (d->ShortDate.empty() || d->LongDate.empty() || d->TimeFormat.empty()) return nullptr;
  if (d->YearMonth.empty()) d->YearMonth = u"MMMM yyyy";
  // Both separators are read from the converted pictures, so these lines must follow the
  // conversion.
  d->DateSeparator = SeparatorOf(d->ShortDate, u"/");
  d->TimeSeparator = SeparatorOf(d->TimeFormat, u":");

  st = U_ZERO_ERROR;
  icu::DecimalFormatSymbols numbers(loc, st);
  d->Decimal = U_SUCCESS(st) ? ToU16(numbers.getConstSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol)) : u".";
  d->Thousand = U_SUCCESS(st) ? ToU16(numbers.getConstSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol)) : u",";

  d->CalendarType = WindowsCalendarType(loc.getName());
  st = U_ZERO_ERROR;
  std::unique_ptr<icu::Calendar> cal(icu::Calendar::createInstance(loc, st));
  // Adding 5 modulo 7 turns ICU's Sunday 1 into 6 and its Monday 2 into 0.
  if (U_SUCCESS(st)) {
    // ICU numbers Sunday 1 … Saturday 7, Windows Monday 0 … Sunday 6.
    d->FirstDayOfWeek = (static_cast<int>(cal->getFirstDayOfWeek(st)) + 5) % 7;
    int minDays = cal->getMinimalDaysInFirstWeek();
    // A minimum of 7 days means the first full week (1), 4 to 6 the first week with at least four
    // days (2), and less the week that holds 1 January (0).
    d->FirstWeekOfYear = minDays >= 7 ? 1 : (minDays >= 4 ? 2 : 0);
  }
  return std::make_unique<LocaleData>(std::move(data));
}

// ---- lookup ------------------------------------------------------------------------

std::mutex& StateMutex() {
  static std::mutex m;
  return m;
}

// Callers hold StateMutex while they use the reference.
std::optional<uint32_t>& OverrideSlot() {
  static std::optional<uint32_t> slot;
  return slot;
}

// LCIDs ICU answered (or failed to: null), kept for the life of the process.
std::map<uint32_t, std::unique_ptr<LocaleData>>& IcuCache() {
  // Entries are not erased and the data sits behind its own pointer, so what FindLocale returns
  // stays valid after the lock is released and while the map grows.
  static std::map<uint32_t, std::unique_ptr<LocaleData>> cache;
  return cache;
}

// Bits 16-19 of an LCID choose a sort order; the values do not depend on them.
constexpr uint32_t kSortIdMask = 0x000F0000u;

const LocaleData* FindLocale(uint32_t lcid) {
  if (lcid == LocaleId::UserDefault) lcid = LocaleProvider::UserDefaultLCID();
  if (lcid == LocaleId::SystemDefault) lcid = LocaleProvider::SystemDefaultUILanguage();
  // Bits above the sort order are not part of a valid LCID, so such a value is refused instead of
  // being cut down to some other locale.
  if ((lcid & ~(kSortIdMask | 0xFFFFu)) != 0) return nullptr;
  // With the sort order gone, 0x10407 and 0x0407 share one entry.
  lcid &= 0xFFFFu;
  if (const LocaleData* d = internal::FindTableLocale(lcid)) return d;
  if ((lcid & 0x3FFu) == 0) return nullptr;  // no primary language
  std::lock_guard lock(StateMutex());
  auto& cache = IcuCache();
  auto it = cache.find(lcid);
  // A null answer is stored as well, so an LCID unknown to ICU is converted just once.
  if (it == cache.end()) it = cache.emplace(lcid, LocaleFromIcu(lcid)).first;
  return it->second.get();
}

std::optional<std::u16string> ValueOf(const LocaleData& d, uint32_t type) {
  namespace T = LocaleType;
  // Windows counts day names from Monday and the arrays start at Sunday: SDAYNAME1 gives index 1,
  // and SDAYNAME7 gives (6 + 1) % 7 = 0.
  if (type >= T::SDAYNAME1 && type <= T::SDAYNAME7) return d.DayNames[(type - T::SDAYNAME1 + 1) % 7];
  if (type >= T::SABBREVDAYNAME1 && type <= T::SABBREVDAYNAME7)
    return d.AbbrevDayNames[(type - T::SABBREVDAYNAME1 + 1) % 7];
  // Months start at January on both sides, so the offset is the index; the thirteenth month has
  // its own case below.
  if (type >= T::SMONTHNAME1 && type <= T::SMONTHNAME12) return d.MonthNames[type - T::SMONTHNAME1];
  if (type >= T::SABBREVMONTHNAME1 && type <= T::SABBREVMONTHNAME12)
    return d.AbbrevMonthNames[type - T::SABBREVMONTHNAME1];
  auto number = [](int v) { return AsciiToU16(std::to_string(v)); };
  switch (type) {
    case T::SDECIMAL: return d.Decimal;
    case T::STHOUSAND: return d.Thousand;
    case T::SDATE: return d.DateSeparator;
    case T::STIME: return d.TimeSeparator;
    case T::SSHORTDATE: return d.ShortDate;
    case T::SLONGDATE: return d.LongDate;
    case T::S1159: return d.AM;
    case T::S2359: return d.PM;
    case T::SISO639LANGNAME: return d.Iso639;
    case T::SISO3166CTRYNAME: return d.Iso3166;
    case T::SNAME: return d.Name;
    case T::STIMEFORMAT: return d.TimeFormat;
    case T::SYEARMONTH: return d.YearMonth;
    case T::ICALENDARTYPE: return number(d.CalendarType);
    case T::IFIRSTDAYOFWEEK: return number(d.FirstDayOfWeek);
    case T::IFIRSTWEEKOFYEAR: return number(d.FirstWeekOfYear);
    case T::SMONTHNAME13: return d.MonthNames[12];
    case T::SABBREVMONTHNAME13: return d.AbbrevMonthNames[12];
    default: return std::nullopt;
  }
}

// ---- dates -------------------------------------------------------------------------

bool IsLeap(int y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }

// m must be 1 to 12, as it indexes the table; GetDateFormat checks the month before it calls this.
int DaysInMonth(int y, int m) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// 0 Sunday … 6 Saturday (Zeller's congruence in the proleptic Gregorian calendar).
int DayOfWeek(int y, int m, int d) {
  static const int kOffsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count with the year before, which puts the leap day at the end of the
  // counted year. For 29 February 2024, y becomes 2023 and the sum 2023 + 505 - 20 + 5 + 3 + 29 =
  // 2545 leaves 4, a Thursday.
  if (m < 3) --y;
  return (y + y / 4 - y / 100 + y / 400 + kOffsets[m - 1] + d) % 7;
}

// width is a minimum: 7 in two places gives "07", while a longer number is not cut.
std::u16string Digits(int v, size_t width) {
  std::u16string s = AsciiToU16(std::to_string(v));
  if (s.size() < width) s.insert(0, width - s.size(), u'0');
  return s;
}

// Whether a picture holds a day number (d or dd outside quotes): month names beside one
// take their genitive form.
bool HasDayNumber(std::u16string_view picture) {
  bool quoted = false;
  for (size_t i = 0; i < picture.size();) {
    if (picture[i] == u'\'') {
      quoted = !quoted;
      ++i;
      continue;
    }
    // The whole run is measured before it is judged, so "dddd" is one weekday name and not two day
    // numbers.
    size_t n = 1;
    while (i + n < picture.size() && picture[i + n] == picture[i]) ++n;
    if (!quoted && picture[i] == u'd' && n <= 2) return true;
    i += n;
  }
  return false;
}

uint32_t LCIDFromEnvironment(std::initializer_list<const char*> variables) {
  for (const char* var : variables) {
    const char* value = std::getenv(var);
    // An empty variable counts as unset and the search goes on. "C" counts as set; it has no LCID
    // and so gives US English.
    if (value == nullptr || *value == '\0') continue;
    // The first variable that is set decides, as in POSIX; one we cannot name gives the default.
    uint32_t lcid = LocaleProvider::LCIDFromLocaleName(value);
    return lcid != 0 ? lcid : LocaleId::EnglishUS;
  }
  return LocaleId::EnglishUS;
}

}  // namespace

std::optional<std::u16string> LocaleProvider::GetLocaleInfo(uint32_t lcid, uint32_t lcType) {
  const LocaleData* d = FindLocale(lcid);
  if (d == nullptr) return std::nullopt;
  // The option bits are masked out first, because ValueOf compares the bare type.
  return ValueOf(*d, lcType & ~(LocaleType::NoUserOverride | LocaleType::UseCpAcp | LocaleType::ReturnNumber));
}

std::optional<int> LocaleProvider::GetLocaleNumber(uint32_t lcid, uint32_t lcType) {
  const LocaleData* d = FindLocale(lcid);
  if (d == nullptr) return std::nullopt;
  // Only the three types kept as integers have an answer here; a text type gives nullopt even for
  // a known locale.
  switch (lcType & ~(LocaleType::NoUserOverride | LocaleType::UseCpAcp | LocaleType::ReturnNumber)) {
    case LocaleType::ICALENDARTYPE: return d->CalendarType;
    case LocaleType::IFIRSTDAYOFWEEK: return d->FirstDayOfWeek;
    case LocaleType::IFIRSTWEEKOFYEAR: return d->FirstWeekOfYear;
    default: return std::nullopt;
  }
}

std::optional<std::u16string> LocaleProvider::GetDateFormat(uint32_t lcid, int year, int month, int day,
                                                            std::u16string_view picture) {
  const LocaleData* d = FindLocale(lcid);
  // The order of the tests matters: the month is known to be in range before DaysInMonth uses it
  // as an index.
  if (d == nullptr || year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month))
    return std::nullopt;
  // Decided once for the whole picture, since the day may stand after the month: "d MMMM" takes
  // the genitive name and "MMMM yyyy" the nominative.
  const bool genitive = HasDayNumber(picture);
  std::u16string out;
  for (size_t i = 0; i < picture.size();) {
    char16_t c = picture[i];
    if (c == u'\'') {
      size_t end = i + 1;
      while (end < picture.size() && picture[end] != u'\'') ++end;
      // Quoted text is copied without its quotes; an unclosed quote runs to the end of the
      // picture.
      out.append(picture.substr(i + 1, end - i - 1));
      i = end + 1;
      continue;
    }
    size_t n = 1;
    while (i + n < picture.size() && picture[i + n] == c) ++n;
    i += n;
    switch (c) {
      case u'd':
        if (n <= 2) out += Digits(day, n);
        else if (n == 3) out += d->AbbrevDayNames[DayOfWeek(year, month, day)];
        else out += d->DayNames[DayOfWeek(year, month, day)];
        break;
      case u'M':
        if (n <= 2) out += Digits(month, n);
        else if (n == 3) out += genitive ? d->AbbrevGenitiveMonthNames[month - 1] : d->AbbrevMonthNames[month - 1];
        else out += genitive ? d->GenitiveMonthNames[month - 1] : d->MonthNames[month - 1];
        break;
      case u'y':
        // For 2005, "y" gives "5", "yy" gives "05" and longer runs give "2005".
        if (n == 1) out += Digits(year % 100, 1);
        else if (n == 2) out += Digits(year % 100, 2);
        else out += Digits(year, 4);
        break;
      default:
        // Separators and letters without a meaning in a date picture are copied as they stand, the
        // whole run at once.
        out.append(n, c);
        break;
    }
  }
  return out;
}

// Follows the variables that govern date and time formats, while UserDefaultUILanguage follows
// those for messages; an override replaces both.
uint32_t LocaleProvider::UserDefaultLCID() {
  if (auto o = UserLocaleOverride()) return *o;
  return LCIDFromEnvironment({"LC_ALL", "LC_TIME", "LANG"});
}

uint32_t LocaleProvider::UserDefaultUILanguage() {
  if (auto o = UserLocaleOverride()) return *o;
  return LCIDFromEnvironment({"LC_ALL", "LC_MESSAGES", "LANG"});
}

uint32_t LocaleProvider::SystemDefaultUILanguage() {
  if (auto o = UserLocaleOverride()) return *o;
  return LCIDFromEnvironment({"LANG"});
}

// Returns 0 for a name that gives no usable locale. It takes StateMutex through FindLocale, so it
// must not be called with that lock held.
uint32_t LocaleProvider::LCIDFromLocaleName(std::string_view name) {
  name = name.substr(0, name.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return 0;
  std::string posix(name);
  // Two spellings are prepared, underscores for ICU and hyphens for the table, so "nl-NL" and
  // "nl_NL" give the same result.
  for (char& c : posix)
    if (c == '-') c = '_';
  std::u16string tag = AsciiToU16(posix);
  for (char16_t& c : tag)
    if (c == u'_') c = u'-';
  if (const LocaleData* d = internal::FindTableLocaleByName(tag)) return d->Lcid;

  UErrorCode st = U_ZERO_ERROR;
  icu::Locale loc = icu::Locale::createCanonical(posix.c_str());
  if (loc.isBogus() || *loc.getLanguage() == '\0') return 0;
  if (*loc.getCountry() == '\0') {
    // A bare language ("fr") means its main country.
    icu::Locale likely(loc);
    likely.addLikelySubtags(st);
    if (U_FAILURE(st) || *likely.getCountry() == '\0') return 0;
    // Only the country is taken from the likely subtags, so "fr" becomes "fr_FR" without the
    // script that ICU adds.
    loc = icu::Locale(loc.getLanguage(), likely.getCountry(), nullptr);
  }
  uint32_t lcid = uloc_getLCID(loc.getName());
  // The LCID is looked up before it is returned, so callers get one that FindLocale can answer;
  // this also fills the cache for an ICU locale.
  if (lcid == 0 || FindLocale(lcid) == nullptr) return 0;
  return lcid;
}

std::string LocaleProvider::IcuLocaleName(uint32_t lcid) {
  const LocaleData* d = FindLocale(lcid);
  if (d == nullptr) return "";
  std::string name;
  // Narrowing each unit is enough because the names are built from ASCII language, script and
  // country codes.
  for (char16_t c : d->Name) name += static_cast<char>(c);
  return name;
}

void LocaleProvider::SetUserLocaleOverride(std::optional<uint32_t> lcid) {
  std::lock_guard lock(StateMutex());
  OverrideSlot() = lcid;
}

// Returns a copy, as the slot may change once the lock is released.
std::optional<uint32_t> LocaleProvider::UserLocaleOverride() {
  std::lock_guard lock(StateMutex());
  return OverrideSlot();
}

// The earlier override is saved before the body sets the new one. Nested scopes must end in
// reverse order, and the change is seen by every thread, not just this one.
ScopedUserLocale::ScopedUserLocale(uint32_t lcid) : Previous_(LocaleProvider::UserLocaleOverride()) {
  LocaleProvider::SetUserLocaleOverride(lcid);
}

ScopedUserLocale::~ScopedUserLocale() { LocaleProvider::SetUserLocaleOverride(Previous_); }

}  // namespace zelqo
