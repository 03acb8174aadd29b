/*
 * Builds contract structs from XML elements by acting as the reader that a struct's ReadComplex
 * asks for its fields. ReadElement picks the class by the element's name, creates the instance and
 * gives it a reader of its own; struct and array fields lead back into ReadElement, so nesting in
 * the file becomes recursion. Plain values, dates and spans come from attributes, other structs
 * and arrays from child elements. A field absent from the file keeps the value it had.
 */
#include "service/seed/XmlStructReader.h"

#include <charconv>
#include <cstdio>

#include "framework/system/CDateTime.h"
#include "framework/system/CTimeSpan.h"
#include "remote/contract/Int64Array.h"
#include "remote/contract/ValueStructs.h"
#include "remote/contract/remoting/EROException.h"
#include "remote/contract/remoting/TROTypeRegistry.h"
#include "service/seed/SeedReader.h"

namespace zelqo::service {

namespace {

// from_chars ignores the locale and accepts neither leading blanks nor a plus sign. The whole text
// must be used up, so an empty text, "12x" and a number too large for T all yield false.
template <class T>
bool ParseNumber(const char* text, T& value) {
  const char* end = text + std::char_traits<char>::length(text);
  const auto [at, ec] = std::from_chars(text, end, value);
  return ec == std::errc() && at == end;
}

// Digits only, exactly as many as given.
bool Digits(const std::string& text, size_t at, size_t count, int& value) {
  // Keeps the loop inside the text, so callers may probe positions that a short text does not
  // have.
  if (at + count > text.size()) return false;
  value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

// Takes three lengths: 10 for a date, 16 with hours and minutes, 19 with seconds too. ticks is
// written only on success.
bool ParseIsoDateTicks(const std::string& text, int64_t& ticks) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!Digits(text, 0, 4, year) || text.size() < 10 || text[4] != '-' || !Digits(text, 5, 2, month) ||
      text[7] != '-' || !Digits(text, 8, 2, day))
    return false;
  if (text.size() > 10) {
    if (text[10] != 'T' || !Digits(text, 11, 2, hour) || text.size() < 16 || text[13] != ':' ||
        !Digits(text, 14, 2, minute))
      return false;
    // Lengths 17, 18 and above 19 end here, so fractions of a second and zone suffixes are
    // refused.
    if (text.size() > 16 && (text.size() != 19 || text[16] != ':' || !Digits(text, 17, 2, second))) return false;
  }
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59) return false;
  try {
    ticks = CDateTime::DateToTicks(year, month, day) + CDateTime::TimeToTicks(hour, minute, second);
  } catch (const Exception&) {
    return false;  // a day the month does not have
  }
  return true;
}

bool ParseSpanTicks(const std::string& text, int64_t& ticks) {
  int days = 0, hours = 0, minutes = 0, seconds = 0;
  size_t at = 0;
  const size_t dot = text.find('.');
  // A dot ends the days: "1.16:00:00" sets at to 2. A fraction such as "08:00:00.5" fails here,
  // because "08:00:00" is no number of days.
  if (dot != std::string::npos) {
    if (!ParseNumber(text.substr(0, dot).c_str(), days) || days < 0) return false;
    at = dot + 1;
  }
  // Hours stop at 23, so forty hours must be written "1.16:00:00", which makes (1 * 24 + 16) *
  // 3600 = 144000 seconds.
  if (text.size() != at + 8 || !Digits(text, at, 2, hours) || text[at + 2] != ':' || !Digits(text, at + 3, 2, minutes) ||
      text[at + 5] != ':' || !Digits(text, at + 6, 2, seconds) || hours > 23 || minutes > 59 || seconds > 59)
    return false;
  ticks = ((int64_t{days} * 24 + hours) * 3600 + minutes * 60 + seconds) * CTimeSpan::TicksPerSecond;
  return true;
}

Ref<TROComplexType> XmlStructReader::ReadElement(pugi::xml_node element, const TROClass& declared) {
  // The element names the concrete class, while declared is what the place allows; a descendant of
  // declared may stand there too.
  const TROClass* cls = TROTypeRegistry::Instance().FindClass(TROClassKind::Struct, element.name());
  if (cls == nullptr) throw SeedError(std::string("<") + element.name() + "> names no struct class");
  if (!cls->InheritsFrom(declared))
    throw SeedError(std::string("<") + element.name() + "> stands where a " + declared.Name() + " belongs");
  Ref<TROComplexType> value = cls->CreateInstance();
  XmlStructReader reader(element);
  value->ReadComplex(reader);
  // Has to follow ReadComplex, since only then have the fields asked for their attributes.
  reader.CheckAllRead();
  return value;
}

std::string XmlStructReader::GetArrayElementName(const TROItemType& itemType, TROComplexType*) {
  return itemType.Class ? itemType.Class->Name() : std::string("Int64");
}

// Returns nullptr for an absent attribute, on which the callers leave the field alone. A name
// found is recorded in Read_ for CheckAllRead.
const char* XmlStructReader::Attribute(std::string_view name) {
  pugi::xml_attribute attribute = Node_.attribute(std::string(name).c_str());
  if (!attribute) return nullptr;
  Read_.emplace(name);
  return attribute.value();
}

void XmlStructReader::ReadInt64(std::string_view name, int64_t& value) {
  if (const char* text = Attribute(name); text && !ParseNumber(text, value)) Fail(name, "is no whole number");
}

// 3000000000 does not fit int32_t and is refused, not cut down.
void XmlStructReader::ReadInteger(std::string_view name, int32_t& value) {
  if (const char* text = Attribute(name); text && !ParseNumber(text, value)) Fail(name, "is no whole number");
}

void XmlStructReader::ReadDouble(std::string_view name, double& value) {
  if (const char* text = Attribute(name); text && !ParseNumber(text, value)) Fail(name, "is no number");
}

// An empty attribute sets an empty string, while a missing one changes nothing.
void XmlStructReader::ReadWideString(std::string_view name, CString& value) {
  if (const char* text = Attribute(name)) value = CString(text);
}

void XmlStructReader::ReadAnsiString(std::string_view name, std::string& value) {
  if (const char* text = Attribute(name)) value = text;
}

void XmlStructReader::ReadEnumerated(std::string_view name, const TROEnumType& type, int32_t& ordinal) {
  const char* text = Attribute(name);
  if (text == nullptr) return;
  // Compared by address, so Booleans are recognised by the one BooleanType object. Other
  // enumerations are written as ordinals from 0 to Count - 1, not by name.
  if (&type == &BooleanType) {
    const std::string b = text;
    if (b != "True" && b != "False") Fail(name, "is neither True nor False");
    ordinal = b == "True" ? 1 : 0;
  } else if (!ParseNumber(text, ordinal) || ordinal < 0 || ordinal >= type.Count) {
    Fail(name, std::string("is no ordinal of ") + type.Name);
  }
}

void XmlStructReader::ReadStruct(std::string_view name, const TROClass& declared, Ref<TROComplexType>& value) {
  // Dates and spans are the attribute's text.
  if (declared.InheritsFrom(contract::DateTime64::StaticClass()) || declared.InheritsFrom(contract::Timespan::StaticClass())) {
    const char* text = Attribute(name);
    if (text == nullptr) return;
    int64_t ticks = 0;
    const bool isDate = declared.InheritsFrom(contract::DateTime64::StaticClass());
    if (isDate ? !ParseIsoDateTicks(text, ticks) : !ParseSpanTicks(text, ticks))
      Fail(name, isDate ? "is no ISO 8601 date" : "is no span [d.]hh:mm:ss");
    if (isDate) {
      auto date = MakeRef<contract::DateTime64>();
      date->set_Ticks(ticks);
      value = date;
    } else {
      auto span = MakeRef<contract::Timespan>();
      span->set_Ticks(ticks);
      value = span;
    }
    return;
  }
  // The child named after the field only wraps the struct's element, whose own name picks the
  // class. A missing wrapper leaves value alone; an empty one is an error.
  pugi::xml_node holder = Node_.child(std::string(name).c_str());
  if (!holder) return;
  pugi::xml_node element = holder.first_child();
  if (!element) Fail(name, "holds no element");
  value = ReadElement(element, declared);
}

void XmlStructReader::ReadArray(std::string_view name, const TROClass& arrayClass, Ref<TROArray>& value) {
  pugi::xml_node holder = Node_.child(std::string(name).c_str());
  if (!holder) return;
  // These items are plain numbers with no struct class to create, so they are taken from the
  // element's text.
  if (&arrayClass == &contract::Int64Array::StaticClass()) {
    auto values = MakeRef<contract::Int64Array>();
    for (pugi::xml_node item : holder.children()) {
      int64_t v = 0;
      if (std::string(item.name()) != "Int64" || !ParseNumber(item.text().get(), v))
        Fail(name, "holds something other than <Int64> numbers");
      values->Add(v);
    }
    value = values;
    return;
  }
  Ref<TROComplexType> created = arrayClass.CreateInstance();
  Ref<TROArray> array = Ref<TROArray>::Retain(static_cast<TROArray*>(created.get()));
  const TROClass* itemClass = array->GetItemClass();
  int32_t count = 0;
  // The array is sized before SetItemRef fills it by index, so the children are counted first. An
  // empty holder therefore gives an empty array, while a missing one leaves value as it was.
  for ([[maybe_unused]] pugi::xml_node item : holder.children()) ++count;
  array->ResizeForRead(count);
  int32_t index = 0;
  for (pugi::xml_node item : holder.children()) array->SetItemRef(index++, ReadElement(item, *itemClass));
  value = array;
}

// For <UOM ID='1' Colour='red'/> no field asks for Colour, so it is not in Read_ and is reported;
// a misspelt attribute does not pass silently.
void XmlStructReader::CheckAllRead() const {
  for (pugi::xml_attribute attribute : Node_.attributes())
    if (!Read_.contains(attribute.name())) Fail(attribute.name(), "names no field of the struct");
}

void XmlStructReader::Unsupported() { throw EROException(CString(u"The seed reader only reads")); }

// Always throws, and callers rely on that: ReadStruct goes straight on to use the element it has
// just checked. A message reads "<Project> Start is no ISO 8601 date", before SeedStore puts the
// file's path in front.
void XmlStructReader::Fail(std::string_view name, const std::string& what) const {
  throw SeedError(std::string("<") + Node_.name() + "> " + std::string(name) + " " + what);
}

}  // namespace zelqo::service
