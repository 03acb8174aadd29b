/*
 * Turns a culture name or LCID into a record and answers property reads from the locale database.
 * A request by LCID first passes LCIDToName, which builds the name and enters it in NameToLcid;
 * the request by name then lowercases it, looks in the cache and, on a miss, builds a record whose
 * constructor reads the LCID back from that table. So a named culture can be built only after its
 * LCID has been looked up. The tables sit in one RecordState, which is touched under the
 * process-wide lock.
 */
#include "framework/globalization/CultureTableRecord.h"

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/system/CException.h"
#include "framework/system/Exception.h"
#include "framework/threading/Lock.h"
#include "platform/LocaleProvider.h"

namespace zelqo {

namespace {

// What the locale database calls these value types.
constexpr int32_t LOCALE_NOUSEROVERRIDE = static_cast<int32_t>(LocaleType::NoUserOverride);
constexpr int32_t kNameBuffer = 80;  // characters asked for each name and pattern
constexpr int32_t kMaxNameLength = 84;  // the longest culture name the locale database has room for

// The records and tables of the process. Records are never freed while the process runs:
// cultures and format infos keep plain pointers to them.
struct RecordState {
  std::vector<std::unique_ptr<CultureTableRecord>> All;
  // Set by the first request with a non-empty name and not reset afterwards. Until then each
  // request for the empty name builds a fresh record.
  bool CacheCreated = false;
  // Lowercase name -> {record with user overrides, record without}.
  std::unordered_map<std::u16string, std::array<CultureTableRecord*, 2>> Cache;
  std::unordered_map<int32_t, CString> LcidToName;
  // Filled only by LCIDToName: "nl-nl" leads to 0x0413 once that LCID has been looked up.
  std::unordered_map<std::u16string, int32_t> NameToLcid;
};

// The tables are built on the first call. The reference comes back without a lock, so the caller
// must hold the lock while it reads or changes a table.
RecordState& State() {
  static RecordState state;
  return state;
}

// Call with the lock held, since this changes the shared vector. The returned pointer survives
// growth of the vector: only the unique_ptr moves, the record stays where it is.
CultureTableRecord* Keep(std::unique_ptr<CultureTableRecord> record) {
  CultureTableRecord* r = record.get();
  State().All.push_back(std::move(record));
  return r;
}

[[noreturn]] void ThrowLocaleFailed() { throw CException(CString(u"GetLocaleInfo_Failed")); }

}  // namespace

CultureTableRecord::CultureTableRecord(const CString& cultureName, bool useUserOverride) {
  if (cultureName.GetLength() == 0) {
    UseUserOverride_ = false;
    CultureID_ = static_cast<int32_t>(LocaleId::Invariant);
  } else {
    UseUserOverride_ = useUserOverride;
    int32_t lcid = NameToLCID(cultureName);
    // A name that LCIDToName has not registered yields -1 and ends the construction here, so no
    // record carries a negative LCID.
    if (lcid < 0) throw NullReferenceException();
    CultureID_ = lcid;
  }
  ActualName_ = cultureName;
  CultureName_ = cultureName;
}

CultureTableRecord* CultureTableRecord::GetCultureTableRecord(const CString& name, bool useUserOverride) {
  RecordState& s = State();
  {
    auto guard = Lock();
    if (!s.CacheCreated) {
      // The invariant record of the start-up is made before the cache and stays outside it.
      if (name.GetLength() == 0) return Keep(std::make_unique<CultureTableRecord>(name, useUserOverride));
      // Set before the name is checked, so even a name rejected below ends the start-up phase.
      // From here on the empty name goes through the cache like other names.
      s.CacheCreated = true;
    }
  }
  // Throws for a bad name before the cache is searched. The lowercase text is both the cache key
  // and the name given to the constructor, so "nl-NL" and "NL-nl" meet in one entry.
  CString lower = ValidateCulturePieceToLower(name, CString(u"name"), kMaxNameLength);
  const size_t index = useUserOverride ? 0 : 1;
  {
    auto guard = Lock();
    auto it = s.Cache.find(std::u16string(lower.View()));
    if (it != s.Cache.end()) {
      if (it->second[index] == nullptr) throw NotImplementedException();  // no clone with the other setting
      return it->second[index];
    }
  }
  // The constructor takes the lock itself through NameToLCID; the search above has released it by
  // now.
  auto made = std::make_unique<CultureTableRecord>(lower, useUserOverride);
  auto guard = Lock();
  CultureTableRecord* record = Keep(std::move(made));
  // Two threads can both miss the cache and each build a record. The first to arrive creates the
  // entry; the second leaves it alone and returns its own record, which stays valid because Keep
  // already owns it.
  auto [it, inserted] = s.Cache.try_emplace(std::u16string(lower.View()), std::array<CultureTableRecord*, 2>{});
  if (inserted) it->second[index] = record;
  return record;
}

CultureTableRecord* CultureTableRecord::GetCultureTableRecord(int32_t cultureID, bool useUserOverride) {
  // The invariant culture has the empty name and takes no user overrides, so the caller's setting
  // is dropped here.
  if (cultureID == static_cast<int32_t>(LocaleId::Invariant)) return GetCultureTableRecord(CString::Empty(), false);
  // Must come before the request by name: this call enters the lowercase name in NameToLcid, where
  // the constructor will look for it.
  CString name = LCIDToName(cultureID);
  if (CString::IsNullOrEmpty(name))
    throw ArgumentException(CString(u"Argument_CultureNotSupported"), CString(u"culture"));
  return GetCultureTableRecord(name, useUserOverride);
}

CString CultureTableRecord::LCIDToName(int32_t cultureID) {
  const auto lcid = static_cast<uint32_t>(cultureID);
  auto language = LocaleProvider::GetLocaleInfo(lcid, LocaleType::SISO639LANGNAME);
  auto country = LocaleProvider::GetLocaleInfo(lcid, LocaleType::SISO3166CTRYNAME);
  // An LCID without both ISO names is not a culture here.
  if (!language || !country || language->empty() || country->empty()) return CString::Empty();
  // For 0x0413 the parts "nl" and "NL" give "nl-NL"; the caller gets this spelling, while the
  // table key is "nl-nl".
  CString name(*language + u"-" + *country);
  CString lower = ValidateCulturePieceToLower(name, CString(u"name"), kMaxNameLength);
  auto guard = Lock();
  RecordState& s = State();
  s.LcidToName.insert_or_assign(cultureID, name);
  // Looking up the same LCID again just rewrites the entry. If two LCIDs give the same name, the
  // one looked up last holds it.
  s.NameToLcid.insert_or_assign(std::u16string(lower.View()), cultureID);
  return name;
}

// Compares exactly, so the caller must lowercase first: "nl-NL" is not found where "nl-nl" is.
int32_t CultureTableRecord::NameToLCID(const CString& lowercaseName) {
  auto guard = Lock();
  RecordState& s = State();
  auto it = s.NameToLcid.find(std::u16string(lowercaseName.View()));
  return it == s.NameToLcid.end() ? -1 : it->second;
}

// Folds by ASCII arithmetic, independent of any culture, and stops at the first character outside
// the allowed set, so an accented letter throws. An empty name passes and comes back empty.
CString CultureTableRecord::ValidateCulturePieceToLower(const CString& name, const CString& paramName,
                                                        int32_t maxLength) {
  std::u16string_view text = name.View();
  if (static_cast<int64_t>(text.size()) > maxLength)
    throw ArgumentException(CString(u"Argument_NameTooLong"), paramName);
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    if (c >= u'A' && c <= u'Z') out += static_cast<char16_t>(c - u'A' + u'a');
    else if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-') out += c;
    else throw ArgumentException(CString(u"Argument_NameContainsInvalidCharacters"), paramName);
  }
  return CString(out);
}

// bufferSize counts the terminator: a size of 4 accepts at most 3 characters of text. An empty
// value is accepted; a missing one throws.
CString CultureTableRecord::GetLocaleString(int32_t LCType, int32_t bufferSize) {
  ZELQO_ASSERT(CultureID_ > 0);
  // The flag asks the database for the locale's own value instead of the one the user has set.
  if (!UseUserOverride_) LCType |= LOCALE_NOUSEROVERRIDE;
  auto value = LocaleProvider::GetLocaleInfo(static_cast<uint32_t>(CultureID_), static_cast<uint32_t>(LCType));
  // The database writes the text and its terminator into bufferSize characters.
  if (!value || static_cast<int64_t>(value->size()) + 1 > bufferSize) ThrowLocaleFailed();
  return CString(*value);
}

int32_t CultureTableRecord::GetLocaleNumber(int32_t LCType) {
  ZELQO_ASSERT(CultureID_ > 0);
  if (!UseUserOverride_) LCType |= LOCALE_NOUSEROVERRIDE;
  auto value = LocaleProvider::GetLocaleNumber(static_cast<uint32_t>(CultureID_),
                                               static_cast<uint32_t>(LCType) | LocaleType::ReturnNumber);
  if (!value) ThrowLocaleFailed();
  // Only the low 16 bits are kept, so the result lies in 0 to 65535.
  return *value & 0xFFFF;
}

CString CultureTableRecord::ActualName() {
  // The constructor stores the name it was given, so the database is asked only when that name was
  // null; the answer is then kept.
  if (ActualName_.IsNull()) ActualName_ = SNAME();
  return ActualName_;
}

void CultureTableRecord::SetCultureName(const CString&) { throw NotImplementedException(); }

int32_t CultureTableRecord::ICALENDARTYPE() { return GetLocaleNumber(LocaleType::ICALENDARTYPE); }
int32_t CultureTableRecord::IFIRSTDAYOFWEEK() { return GetLocaleNumber(LocaleType::IFIRSTDAYOFWEEK); }
int32_t CultureTableRecord::IFIRSTWEEKOFYEAR() { return GetLocaleNumber(LocaleType::IFIRSTWEEKOFYEAR); }
CString CultureTableRecord::S1159() { return GetLocaleString(LocaleType::S1159, 15); }
CString CultureTableRecord::S2359() { return GetLocaleString(LocaleType::S2359, 12); }
CString CultureTableRecord::SDATE() { return GetLocaleString(LocaleType::SDATE, 4); }
CString CultureTableRecord::STIME() { return GetLocaleString(LocaleType::STIME, 4); }
CString CultureTableRecord::SSHORTDATE() { return GetLocaleString(LocaleType::SSHORTDATE, kNameBuffer); }
CString CultureTableRecord::SLONGDATE() { return GetLocaleString(LocaleType::SLONGDATE, kNameBuffer); }
CString CultureTableRecord::STIMEFORMAT() { return GetLocaleString(LocaleType::STIMEFORMAT, kNameBuffer); }
CString CultureTableRecord::SYEARMONTH() { return GetLocaleString(LocaleType::SYEARMONTH, kNameBuffer); }
CString CultureTableRecord::SNAME() { return GetLocaleString(LocaleType::SNAME, 85); }
// A separator of ":" gives "H:mm", one of "." gives "H.mm".
CString CultureTableRecord::SSHORTTIME() { return CString(u"H") + STIME() + CString(u"mm"); }
CString CultureTableRecord::SMONTHDAY() const { return CString(u"dd MMMM"); }

StringArray CultureTableRecord::SDAYNAMES() {
  // The database numbers the days from Monday as 1 to Sunday as 7. Taking day 7 first and then 1
  // to 6 puts Sunday at index 0.
  StringArray names{GetLocaleString(LocaleType::SDAYNAME7, kNameBuffer)};
  for (uint32_t t = LocaleType::SDAYNAME1; t < LocaleType::SDAYNAME7; ++t)
    names.push_back(GetLocaleString(static_cast<int32_t>(t), kNameBuffer));
  return names;
}

StringArray CultureTableRecord::SABBREVDAYNAMES() {
  StringArray names{GetLocaleString(LocaleType::SABBREVDAYNAME7, kNameBuffer)};
  // Stops before day 7, which already stands at the front; otherwise Sunday would appear twice.
  // The loop relies on the day constants being consecutive.
  for (uint32_t t = LocaleType::SABBREVDAYNAME1; t < LocaleType::SABBREVDAYNAME7; ++t)
    names.push_back(GetLocaleString(static_cast<int32_t>(t), kNameBuffer));
  return names;
}

StringArray CultureTableRecord::SMONTHNAMES() {
  StringArray names;
  for (uint32_t t = LocaleType::SMONTHNAME1; t <= LocaleType::SMONTHNAME12; ++t)
    names.push_back(GetLocaleString(static_cast<int32_t>(t), kNameBuffer));
  // Read apart from the loop, whose range ends at month 12. An empty text passes the length check
  // and keeps the array at 13 entries.
  names.push_back(GetLocaleString(LocaleType::SMONTHNAME13, kNameBuffer));
  return names;
}

StringArray CultureTableRecord::SABBREVMONTHNAMES() {
  StringArray names;
  for (uint32_t t = LocaleType::SABBREVMONTHNAME1; t <= LocaleType::SABBREVMONTHNAME12; ++t)
    names.push_back(GetLocaleString(static_cast<int32_t>(t), kNameBuffer));
  names.push_back(GetLocaleString(LocaleType::SABBREVMONTHNAME13, kNameBuffer));
  return names;
}

StringArray CultureTableRecord::GenitiveNames(const char16_t* picture) {
  // Each month's first day written with the day number in front; the name is what follows
  // the two day digits. 2009 is any year: the names do not depend on it.
  StringArray names;
  for (int month = 1; month <= 12; ++month) {
    // The two-digit day in the picture makes the database choose the form a month takes beside a
    // day number.
    auto text = LocaleProvider::GetDateFormat(static_cast<uint32_t>(CultureID_), 2009, month, 1, picture);
    if (!text || text->size() < 2) ThrowLocaleFailed();
    // "01januari" becomes "januari". The length check above keeps substr within the text.
    names.push_back(CString(std::u16string_view(*text).substr(2)));
  }
  return names;
}

StringArray CultureTableRecord::SMONTHGENITIVENAMES() { return GenitiveNames(u"ddMMMM"); }
StringArray CultureTableRecord::SABBREVMONTHGENITIVENAMES() { return GenitiveNames(u"ddMMM"); }
StringArray CultureTableRecord::SADERA() { throw NotImplementedException(); }
StringArray CultureTableRecord::SYEARMONTHS() { throw NotImplementedException(); }
int32_t CultureTableRecord::ICOMPAREINFO() { throw NotImplementedException(); }

}  // namespace zelqo
