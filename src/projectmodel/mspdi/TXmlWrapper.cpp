/*
 * Reads and writes the project-level fields of an MSPDI document, hands out its calendars,
 * resources and tasks as lists, and converts between the format's texts and typed values. A read
 * selects an element by path, checks that it has a value and passes the text to a parser; a write
 * goes through SafeSetString to a child of the root. Members that need the document get it from
 * Loaded, which raises when there is none. The conversions depend on no document, and the counter
 * behind NextID is shared by the whole process.
 */
#include "projectmodel/mspdi/TXmlWrapper.h"

#include <atomic>
#include <optional>

#include "framework/system/CDouble.h"
#include "framework/system/CInteger.h"
#include "framework/system/CObject.h"
#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "projectmodel/mspdi/ImportException.h"
#include "projectmodel/mspdi/TXmlCalendar.h"
#include "projectmodel/mspdi/TXmlContainerLists.h"
#include "projectmodel/mspdi/TXmlTaskList.h"
#include "projectmodel/mspdi/internal/XmlFields.h"

namespace zelqo {

namespace {

// Signed 64-bit counter of imported objects' IDs; never reset while the process runs.
std::atomic<int64_t> LastImportID{0};

// The message shows the name just as the caller passed it, prefix or full path included. Being
// noreturn, it may end a function that has to return a value.
[[noreturn]] void ThrowMissingNode(std::u16string_view nodeName) {
  throw ImportException(CString::Format(u"Failed to locate node '{0}' in document.", CString(nodeName)));
}

// "-?[0-9]{1,9}" as its value, which the general integer parser gives it too; nothing for
// any other text.
std::optional<int32_t> PlainDecimal(const char* text) {
  // "-12" sets the sign and gathers 12. "+1", " 1", "-" and "" give nothing, which is no error:
  // the caller then tries the general parser.
  const bool negative = *text == '-';
  if (negative) ++text;
  int32_t value = 0;
  int digits = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    // Nine digits reach at most 999999999, which fits 32 bits, so the sum cannot overflow. Leading
    // zeros count as digits too.
    if (++digits > 9) return std::nullopt;
    value = value * 10 + (*text - '0');
  }
  if (digits == 0 || *text != '\0') return std::nullopt;
  return negative ? -value : value;
}

[[noreturn]] void ThrowBadDuration(const CString& s) {
  throw ImportException(CString::Format(u"Unexpected format for duration: '{0}'", s));
}

// Ticks of a number such as "7", "7.5" or ".25" times unit; false when the text is no such
// number or the result leaves the range of a span.
template <class Char>
bool NumberToTicks(std::basic_string_view<Char> number, int64_t unit, __int128& ticks) {
  using View = std::basic_string_view<Char>;
  // "7.5" with the ticks of an hour: 7 gives 252000000000, and 5 * 36000000000 / 10 adds
  // 18000000000, together seven and a half hours. Without a dot the whole text is the whole part.
  const size_t dot = number.find(Char('.'));
  View whole = number.substr(0, dot);
  View fraction = dot == View::npos ? View() : number.substr(dot + 1);
  // Refuses a lone "."; one side may be empty, but not both.
  if (whole.empty() && fraction.empty()) return false;
  if (fraction.find(Char('.')) != View::npos) return false;
  while (!whole.empty() && whole.front() == Char('0')) whole.remove_prefix(1);
  // 19 digits already exceed every span; stopping there keeps the arithmetic in range.
  if (whole.size() > 18) return false;
  // With 18 digits and an hour as the largest unit, the product stays below 10^29, far inside 128
  // bits.
  __int128 value = 0;
  for (Char ch : whole) value = value * 10 + (ch - Char('0'));
  value *= unit;
  // Digits past the 18th are below the 100-nanosecond resolution of a span.
  if (fraction.size() > 18) fraction = fraction.substr(0, 18);
  __int128 numerator = 0, denominator = 1;
  for (Char ch : fraction) {
    numerator = numerator * 10 + (ch - Char('0'));
    denominator *= 10;
  }
  // Multiplying before dividing keeps the precision; the division drops what is less than one
  // tick.
  value += numerator * unit / denominator;
  // The result can still be too large for a span; XmlTimespan checks the sum of the parts.
  ticks = value;
  return true;
}

// "PT{h}H{m}M{s}S" in UTF-16 or UTF-8 (the form is ASCII); nothing for any other text.
template <class Char>
std::optional<CTimeSpan> XmlTimespan(std::basic_string_view<Char> text) {
  using View = std::basic_string_view<Char>;
  if (text.size() < 2 || text[0] != Char('P') || text[1] != Char('T')) return std::nullopt;
  __int128 parts[3] = {0, 0, 0};  // hours, minutes, seconds; a later one replaces an earlier
  // npos means that no number is open. In "PT16H0M0S" the number opens at index 2, and the H at
  // index 4 closes it as "16".
  size_t numberStart = View::npos;
  for (size_t i = 2; i < text.size(); ++i) {
    const Char ch = text[i];
    if ((ch >= Char('0') && ch <= Char('9')) || ch == Char('.')) {
      if (numberStart == View::npos) numberStart = i;
      continue;
    }
    int slot;
    int64_t unit;
    switch (ch) {
      case Char('H'): slot = 0; unit = CTimeSpan::TicksPerHour; break;
      case Char('M'): slot = 1; unit = CTimeSpan::TicksPerMinute; break;
      case Char('S'): slot = 2; unit = CTimeSpan::TicksPerSecond; break;
      // Also catches a minus sign and day units, so a negative duration or one with days is
      // refused.
      default: return std::nullopt;
    }
    // A letter needs a number before it, so "PTH" is refused.
    if (numberStart == View::npos) return std::nullopt;
    if (!NumberToTicks(text.substr(numberStart, i - numberStart), unit, parts[slot])) return std::nullopt;
    numberStart = View::npos;
  }
  // A number without its letter says nothing we could read.
  if (numberStart != View::npos) return std::nullopt;
  // "PT" alone gets this far with three zero parts and gives a zero span.
  const __int128 ticks = parts[0] + parts[1] + parts[2];
  // Compared while still 128 bits wide, as the cast would cut off a larger value. No part can be
  // negative, so the upper limit is enough.
  if (ticks > INT64_MAX) return std::nullopt;
  return CTimeSpan(static_cast<int64_t>(ticks));
}

}  // namespace

// A null document is accepted here and is noticed only when Loaded is called.
TXmlWrapper::TXmlWrapper(std::shared_ptr<MspdiDocument> document) : Xml_(std::move(document)) {}

TXmlWrapper::~TXmlWrapper() = default;

const std::shared_ptr<MspdiDocument>& TXmlWrapper::Loaded() const {
  if (!Xml_) throw CException(u"Document not loaded.");
  return Xml_;
}

// Null when the file has no Name or an empty one.
CString TXmlWrapper::get_ProjectName() const { return SafeString(Loaded()->Document(), u"/ns:Project/ns:Name", true); }

void TXmlWrapper::set_ProjectName(const CString& value) { SafeSetString(Loaded()->Root(), u"Name", value); }

// Unlike the name, the date is required: a missing or empty element raises.
CDateTime TXmlWrapper::get_StartDate() const { return ReadDate(u"/ns:Project/ns:StartDate"); }

// The "s" format, as in 2010-03-01T08:00:00, is the one ReadDate parses. It has no fraction of a
// second, so anything finer is lost.
void TXmlWrapper::set_StartDate(const CDateTime& value) {
  SafeSetString(Loaded()->Root(), u"StartDate", value.ToString(u"s", nullptr));
}

CDateTime TXmlWrapper::get_FinishDate() const { return ReadDate(u"/ns:Project/ns:FinishDate"); }

void TXmlWrapper::set_FinishDate(const CDateTime& value) {
  SafeSetString(Loaded()->Root(), u"FinishDate", value.ToString(u"s", nullptr));
}

// Gives an empty node when the project names no calendar, which callers must test for.
pugi::xml_node TXmlWrapper::ProjectCalendarElement() const {
  const CString uid = SafeString(Loaded()->Document(), u"/ns:Project/ns:CalendarUID", true);
  if (CString::IsNullOrEmpty(uid)) return {};
  return mspdi_internal::CalendarByUID(*Loaded(), uid);
}

Ref<ICalendar> TXmlWrapper::get_Calendar() const {
  const pugi::xml_node calendar = ProjectCalendarElement();
  if (!calendar) return nullptr;
  return MakeRef<TXmlCalendar>(Loaded(), calendar);
}

// Each call makes a new list over the same document, so separate lists show the same elements.
Ref<ICalendarList> TXmlWrapper::get_Calendars() const { return MakeRef<TXmlCalendarList>(Loaded()); }

Ref<IResourceList> TXmlWrapper::get_Resources() const { return MakeRef<TXmlResourceList>(Loaded()); }

Ref<ITaskList> TXmlWrapper::get_Tasks() const { return MakeRef<TXmlTaskList>(Loaded()); }

// Looks for the element only. An empty one exists by this test, yet SelectRequiredNode refuses it.
bool TXmlWrapper::Exists(std::u16string_view nodeName) const {
  return static_cast<bool>(MspdiDocument::Select(Loaded()->Document(), nodeName));
}

pugi::xml_node TXmlWrapper::SelectRequiredNode(std::u16string_view path) const {
  pugi::xml_node node = MspdiDocument::Select(Loaded()->Document(), path);
  if (!node || !MspdiDocument::HasValue(node)) ThrowMissingNode(path);
  return node;
}

CDateTime TXmlWrapper::ReadDate(std::u16string_view path) const {
  return CDateTime::ParseExact(MspdiDocument::ValueOf(SelectRequiredNode(path)), u"s", nullptr);
}

// nodeName may be a path relative to dom or one that starts at the document. An empty element is
// treated like a missing one.
CString TXmlWrapper::SafeString(pugi::xml_node dom, std::u16string_view nodeName, bool allowNull) {
  return FieldValue(MspdiDocument::Select(dom, nodeName), nodeName, allowNull);
}

// For callers that already hold the element, which may be null; nodeName serves only the error
// message.
CString TXmlWrapper::FieldValue(pugi::xml_node field, std::u16string_view nodeName, bool allowNull) {
  if (field && MspdiDocument::HasValue(field)) return MspdiDocument::ValueOf(field);
  if (allowNull) return CString();
  ThrowMissingNode(nodeName);
}

// A null value removes the element, and removing one that is not there does nothing. An empty
// string is not null and leaves an element in place.
void TXmlWrapper::SafeSetString(pugi::xml_node dom, std::u16string_view nodeName, const CString& nodeValue) {
  pugi::xml_node child = MspdiDocument::Child(dom, nodeName);
  if (nodeValue.IsNull()) {
    if (child) dom.remove_child(child);
    return;
  }
  if (!child) child = MspdiDocument::AppendElement(dom, nodeName);
  MspdiDocument::SetValue(child, Utf16ToUtf8(nodeValue.View()).c_str());
}

CTimeSpan TXmlWrapper::ParseXmlTimespan(const CString& s) {
  if (const std::optional<CTimeSpan> span = XmlTimespan(s.View())) return *span;
  ThrowBadDuration(s);
}

CTimeSpan TXmlWrapper::ParseXmlTimespan(std::string_view utf8) {
  if (const std::optional<CTimeSpan> span = XmlTimespan(utf8)) return *span;
  ThrowBadDuration(CString(utf8));
}

CString TXmlWrapper::TimespanToXmlDuration(const CTimeSpan& value) {
  // The import refuses a negative duration, so none is written.
  if (value < CTimeSpan::Zero())
    throw ImportException(CString::Format(u"A negative duration cannot be written ({0}).", CObject(value)));
  // Days are folded into the hours, as the format written here has no days: 2 days and 3 hours
  // give PT51H0M0S. Fractions of a second are dropped.
  const int64_t hours = int64_t{value.Days()} * 24 + value.Hours();
  return CString::Format(u"PT{0}H{1}M{2}S", CObject(hours), CObject(value.Minutes()), CObject(value.Seconds()));
}

// 900 gives 5400 seconds, or 90 minutes. Any 32-bit lag stays near 1.3 * 10^17 ticks at most, well
// within 64 bits.
CTimeSpan TXmlWrapper::LinkLagToTimeSpan(int64_t linkLag) noexcept {
  // A tenth of a minute is six seconds.
  return CTimeSpan(linkLag * 6 * CTimeSpan::TicksPerSecond);
}

// Division cuts toward zero, so a lag of 10 seconds is written as 1 and reads back as 6 seconds.
int64_t TXmlWrapper::TimeSpanToLinkLag(const CTimeSpan& lag) noexcept {
  // A tenth of a minute is six seconds.
  return lag.Ticks() / (6 * CTimeSpan::TicksPerSecond);
}

namespace {

template <class Char>
DependencyType RelationFromCode(std::basic_string_view<Char> t) {
  // Only a text of exactly one character is looked at, so " 1", "10" and an empty text become
  // start-to-start, the same as "3".
  if (t.size() == 1) {
    if (t[0] == Char('0')) return Relation_FinishFinish;
    if (t[0] == Char('1')) return Relation_FinishStart;
    if (t[0] == Char('2')) return Relation_StartFinish;
  }
  return Relation_StartStart;
}

}  // namespace

DependencyType TXmlWrapper::RelationFromXml(const CString& text) { return RelationFromCode(text.View()); }

DependencyType TXmlWrapper::RelationFromXml(std::string_view text) { return RelationFromCode(text); }

// Reverses RelationFromCode for all four relations; any other value is written as finish-to-start.
CString TXmlWrapper::RelationToXml(DependencyType relation) {
  switch (relation.ToFlag()) {
    case Relation_FinishStart: return u"1";
    case Relation_StartFinish: return u"2";
    case Relation_StartStart: return u"3";
    case Relation_FinishFinish: return u"0";
  }
  return u"1";
}

// The decimal sign is fixed to a point, so the result does not depend on regional settings.
double TXmlWrapper::ParseUnits(const CString& text) { return CDouble::Parse(text, u'.').ToDouble(); }

CString TXmlWrapper::UnitsToXml(double units) { return CDouble(units).ToString(u'.'); }

int32_t TXmlWrapper::ParseInteger(const CString& text) { return CInteger::Parse(text).ToInteger(); }

// Nothing means that the quick path does not apply, not that the field is wrong; the caller still
// has to try the general parser.
std::optional<int32_t> TXmlWrapper::PlainFieldInteger(pugi::xml_node field) {
  const char* text = field ? MspdiDocument::PlainValueOf(field) : nullptr;
  return text ? PlainDecimal(text) : std::nullopt;
}

// Only the slower second step can raise, for a missing field or for text that is no integer. "+1"
// takes that step and still gives 1.
int32_t TXmlWrapper::FieldInteger(pugi::xml_node field, std::u16string_view nodeName) {
  if (const std::optional<int32_t> value = PlainFieldInteger(field)) return *value;
  return ParseInteger(FieldValue(field, nodeName, false));
}

// fetch_sub answers the value before the change, so one more is taken off: the first ID is -1, the
// next -2. The step is atomic, so two threads never get the same ID.
int64_t TXmlWrapper::NextID() noexcept { return LastImportID.fetch_sub(1) - 1; }

bool TXmlWrapper::DoImportProgress(const Ref<IBaseInterface>&, ImportStatus) { return true; }

bool TXmlWrapper::DoExportProgress(const Ref<IBaseInterface>&, pugi::xml_node) { return true; }

// Accepts by default; a handler, when one is set, can turn that down by changing accept. The
// resource and task versions below follow the same rule.
bool TXmlWrapper::DoCalendarLoaded(const Ref<ICalendar>& xmlCalendar, const Ref<ICalendar>& projectCalendar) {
  bool accept = true;
  if (CalendarLoaded) CalendarLoaded(*this, xmlCalendar, projectCalendar, accept);
  return accept;
}

bool TXmlWrapper::DoResourceLoaded(const Ref<IResource>& xmlResource, const Ref<IResource>& projectResource) {
  bool accept = true;
  if (ResourceLoaded) ResourceLoaded(*this, xmlResource, projectResource, accept);
  return accept;
}

bool TXmlWrapper::DoTaskLoaded(const Ref<ITask>& xmlTask, const Ref<ITask>& projectTask) {
  bool accept = true;
  // The handler gets the task from the file and its counterpart in the project, and whatever it
  // leaves in accept is the answer.
  if (TaskLoaded) TaskLoaded(*this, xmlTask, projectTask, accept);
  return accept;
}

}  // namespace zelqo
