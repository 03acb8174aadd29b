// The built-in locales: the values Windows gives for the cultures the program supports, so
// that patterns and names do not depend on the machine's locale data.
#include <vector>

#include "platform/internal/LocaleData.h"

namespace zelqo::internal {
namespace {

using Days = std::array<std::u16string, 7>;
using Months = std::array<std::u16string, 13>;
using Months12 = std::array<std::u16string, 12>;

// Drops the 13th entry: the bound is the size of the result, 12, so m[12] is not read.
Months12 First12(const Months& m) {
  Months12 r;
  for (size_t i = 0; i < r.size(); ++i) r[i] = m[i];
  return r;
}

// Sunday is at index 0 here, whereas FirstDayOfWeek counts from Monday. A FirstDayOfWeek of n is
// therefore entry (n + 1) % 7: 6 gives 0, Sunday, and 0 gives 1, Monday.
const Days kEnglishDays = {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"};
const Days kEnglishAbbrevDays = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
// The empty last entry stands for the 13th month, which a 12-month calendar lacks.
const Months kEnglishMonths = {u"January", u"February", u"March",     u"April",   u"May",      u"June", u"July",
                               u"August",  u"September", u"October", u"November", u"December", u""};
const Months kEnglishAbbrevMonths = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun", u"Jul",
                                     u"Aug", u"Sep", u"Oct", u"Nov", u"Dec", u""};

// Fills the genitive lists with the plain names: none of the built-in languages has a
// separate form beside a day number.
LocaleData WithPlainGenitives(LocaleData d) {
  // MonthNames and AbbrevMonthNames must be filled before this runs. d is the function's own copy,
  // so the caller's locale keeps its genitive lists empty and only the answer has them.
  d.GenitiveMonthNames = First12(d.MonthNames);
  d.AbbrevGenitiveMonthNames = First12(d.AbbrevMonthNames);
  return d;
}

// Builds the locales in the order the lookups scan them. Each is pushed as a finished copy, so a
// field changed after its push_back would not reach the table. CalendarType is not set anywhere
// here and stays at its default of 1.
std::vector<LocaleData> MakeTable() {
  std::vector<LocaleData> t;

  LocaleData inv;
  inv.Lcid = 0x007F;
  // With an empty name this locale can be found by its Lcid only, since the search by name passes
  // over empty names.
  inv.Name = u"";
  inv.Iso639 = u"iv";
  inv.Iso3166 = u"IV";
  inv.AM = u"AM";
  inv.PM = u"PM";
  inv.DateSeparator = u"/";
  inv.TimeSeparator = u":";
  inv.ShortDate = u"MM/dd/yyyy";
  inv.LongDate = u"dddd, dd MMMM yyyy";
  inv.TimeFormat = u"HH:mm:ss";
  inv.YearMonth = u"yyyy MMMM";
  inv.Decimal = u".";
  inv.Thousand = u",";
  inv.FirstDayOfWeek = 6;
  inv.FirstWeekOfYear = 0;
  inv.DayNames = kEnglishDays;
  inv.AbbrevDayNames = kEnglishAbbrevDays;
  inv.MonthNames = kEnglishMonths;
  inv.AbbrevMonthNames = kEnglishAbbrevMonths;
  t.push_back(WithPlainGenitives(inv));

  // Starts from the invariant values and replaces what differs. AM and PM, the separators, the
  // number signs, the English names and the week settings are inherited, so a change to those in
  // inv changes this locale as well.
  LocaleData us = inv;
  us.Lcid = 0x0409;
  us.Name = u"en-US";
  us.Iso639 = u"en";
  us.Iso3166 = u"US";
  // Single letters write no leading zero: 5 March 2024 is 3/5/2024 here and 03/05/2024 with the
  // invariant pattern.
  us.ShortDate = u"M/d/yyyy";
  us.LongDate = u"dddd, MMMM d, yyyy";
  us.TimeFormat = u"h:mm:ss tt";
  us.YearMonth = u"MMMM yyyy";
  t.push_back(WithPlainGenitives(us));

  // Copied from inv and not from us, so the American patterns do not come along.
  LocaleData gb = inv;
  gb.Lcid = 0x0809;
  gb.Name = u"en-GB";
  gb.Iso639 = u"en";
  gb.Iso3166 = u"GB";
  gb.ShortDate = u"dd/MM/yyyy";
  gb.LongDate = u"dd MMMM yyyy";
  gb.TimeFormat = u"HH:mm:ss";
  gb.YearMonth = u"MMMM yyyy";
  gb.FirstDayOfWeek = 0;
  // Week 1 is the first with at least four days in the year. With Monday as first day, 1 January
  // 2021, a Friday, has only three days left in its week, so week 1 starts on 4 January; under the
  // invariant rule 0 it would start on 1 January.
  gb.FirstWeekOfYear = 2;
  t.push_back(WithPlainGenitives(gb));

  // Starts from an empty LocaleData, as the German and French ones do. A string left out here
  // would be empty in the table rather than fall back to the invariant value.
  LocaleData nl;
  nl.Lcid = 0x0413;
  nl.Name = u"nl-NL";
  nl.Iso639 = u"nl";
  nl.Iso3166 = u"NL";
  nl.AM = u"a.m.";
  nl.PM = u"p.m.";
  nl.DateSeparator = u"-";
  nl.TimeSeparator = u":";
  nl.ShortDate = u"d-M-yyyy";
  nl.LongDate = u"dddd d MMMM yyyy";
  nl.TimeFormat = u"HH:mm:ss";
  nl.YearMonth = u"MMMM yyyy";
  // The two signs trade places compared with English: 1,234.5 is written 1.234,5.
  nl.Decimal = u",";
  nl.Thousand = u".";
  nl.FirstDayOfWeek = 0;
  nl.FirstWeekOfYear = 2;
  nl.DayNames = {u"zondag", u"maandag", u"dinsdag", u"woensdag", u"donderdag", u"vrijdag", u"zaterdag"};
  nl.AbbrevDayNames = {u"zo", u"ma", u"di", u"wo", u"do", u"vr", u"za"};
  nl.MonthNames = {u"januari",  u"februari",  u"maart",   u"april",    u"mei",      u"juni", u"juli",
                   u"augustus", u"september", u"oktober", u"november", u"december", u""};
  nl.AbbrevMonthNames = {u"jan", u"feb", u"mrt", u"apr", u"mei", u"jun", u"jul",
                         u"aug", u"sep", u"okt", u"nov", u"dec", u""};
  t.push_back(WithPlainGenitives(nl));

  LocaleData de;
  de.Lcid = 0x0407;
  de.Name = u"de-DE";
  de.Iso639 = u"de";
  de.Iso3166 = u"DE";
  // No designators: the time pattern uses the 24-hour HH and has no tt that would need them.
  de.AM = u"";
  de.PM = u"";
  de.DateSeparator = u".";
  de.TimeSeparator = u":";
  de.ShortDate = u"dd.MM.yyyy";
  de.LongDate = u"dddd, d. MMMM yyyy";
  de.TimeFormat = u"HH:mm:ss";
  de.YearMonth = u"MMMM yyyy";
  de.Decimal = u",";
  de.Thousand = u".";
  de.FirstDayOfWeek = 0;
  de.FirstWeekOfYear = 2;
  de.DayNames = {u"Sonntag", u"Montag", u"Dienstag", u"Mittwoch", u"Donnerstag", u"Freitag", u"Samstag"};
  de.AbbrevDayNames = {u"So", u"Mo", u"Di", u"Mi", u"Do", u"Fr", u"Sa"};
  de.MonthNames = {u"Januar", u"Februar",   u"M\u00e4rz",  u"April",    u"Mai",      u"Juni", u"Juli",
                   u"August", u"September", u"Oktober", u"November", u"Dezember", u""};
  de.AbbrevMonthNames = {u"Jan", u"Feb", u"M\u00e4r", u"Apr", u"Mai", u"Jun", u"Jul",
                         u"Aug", u"Sep", u"Okt",      u"Nov", u"Dez", u""};
  t.push_back(WithPlainGenitives(de));

  LocaleData fr;
  fr.Lcid = 0x040C;
  fr.Name = u"fr-FR";
  fr.Iso639 = u"fr";
  fr.Iso3166 = u"FR";
  fr.AM = u"";
  fr.PM = u"";
  fr.DateSeparator = u"/";
  fr.TimeSeparator = u":";
  fr.ShortDate = u"dd/MM/yyyy";
  fr.LongDate = u"dddd d MMMM yyyy";
  fr.TimeFormat = u"HH:mm:ss";
  fr.YearMonth = u"MMMM yyyy";
  fr.Decimal = u",";
  fr.Thousand = u"\u00a0";  // no-break space
  fr.FirstDayOfWeek = 0;
  fr.FirstWeekOfYear = 2;
  fr.DayNames = {u"dimanche", u"lundi", u"mardi", u"mercredi", u"jeudi", u"vendredi", u"samedi"};
  fr.AbbrevDayNames = {u"dim.", u"lun.", u"mar.", u"mer.", u"jeu.", u"ven.", u"sam."};
  fr.MonthNames = {u"janvier", u"f\u00e9vrier", u"mars",    u"avril",    u"mai",           u"juin", u"juillet",
                   u"ao\u00fbt", u"septembre", u"octobre", u"novembre", u"d\u00e9cembre", u""};
  // The full stop is part of the name where the month is shortened; months written in full, such
  // as mars and mai, have none.
  fr.AbbrevMonthNames = {u"janv.", u"f\u00e9vr.", u"mars",  u"avr.", u"mai",        u"juin", u"juil.",
                         u"ao\u00fbt", u"sept.",  u"oct.", u"nov.", u"d\u00e9c.", u""};
  t.push_back(WithPlainGenitives(fr));

  return t;
}

// The table is built at the first call, and the language lets only one thread do so. It is not
// changed afterwards, which keeps the pointers the lookups hand out valid for the rest of the
// program.
const std::vector<LocaleData>& Table() {
  static const std::vector<LocaleData> table = MakeTable();
  return table;
}

// Folds A to Z only, independent of the machine's locale: N, 0x4E, becomes 0x4E - 0x41 + 0x61 =
// 0x6E, n.
char16_t Lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; }

}  // namespace

// The Lcid must match exactly; there is no fallback to a related locale. The table owns the
// answer, so callers must not delete it.
const LocaleData* FindTableLocale(uint32_t lcid) {
  for (const auto& d : Table())
    if (d.Lcid == lcid) return &d;
  return nullptr;
}

const LocaleData* FindTableLocaleByName(std::u16string_view name) {
  for (const auto& d : Table()) {
    // Equal lengths are settled first, so the loop below can index both names by the same i. An
    // empty name matches nothing, not even the invariant locale.
    if (d.Name.size() != name.size() || d.Name.empty()) continue;
    bool same = true;
    for (size_t i = 0; i < name.size() && same; ++i) same = Lower(d.Name[i]) == Lower(name[i]);
    if (same) return &d;
  }
  return nullptr;
}

}  // namespace zelqo::internal
