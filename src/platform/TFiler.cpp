/*
 * Writes component trees as a tagged binary stream and reads them back, with DefineProperties
 * describing the properties for both directions. The writer emits a name and value for each
 * property that has data; the reader takes a name from the stream first, then calls
 * DefineProperties so that the matching entry consumes the value. PropName_ and Handled_ carry
 * that match between the calls, and Pos_ marks how far the input is used. References to other
 * components are stored as names and wait in Fixups_ until the whole form is read, after which
 * Loaded is called.
 */
#include "platform/TFiler.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/ComponentClasses.h"
#include "platform/StoredProperties.h"
#include "platform/TCollection.h"
#include "platform/TComponent.h"
#include "platform/internal/Utf.h"

namespace zelqo::platform {

// Numbers are copied to and from the stream as raw memory, so another byte order would need
// swapping in Write and Read.
static_assert(std::endian::native == std::endian::little, "stream values are little-endian");

namespace {

// The 80-bit extended format: sign and 15-bit exponent, 64-bit mantissa with its integer bit.
double ExtendedToDouble(const unsigned char bytes[10]) {
  uint64_t mantissa;
  std::memcpy(&mantissa, bytes, 8);
  const unsigned signExp = static_cast<unsigned>(bytes[8]) | (static_cast<unsigned>(bytes[9]) << 8);
  const bool negative = (signExp & 0x8000) != 0;
  const int exponent = static_cast<int>(signExp & 0x7FFF);
  // The mantissa is taken as a whole 64-bit number, so the power of two is the exponent less its
  // bias of 16383 and less 63 binary places. For 1.0 the exponent is 16383 and the mantissa 2^63,
  // giving 2^63 * 2^-63. A zero exponent counts as 1, as the format defines for its smallest
  // numbers. Results too large for a double become infinity.
  double value;
  // The shift drops the integer bit, so only the fraction decides between infinity and
  // not-a-number.
  if (exponent == 0x7FFF)
    value = (mantissa << 1) == 0 ? std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
  else if (exponent == 0 && mantissa == 0)
    value = 0.0;
  else
    value = std::ldexp(static_cast<double>(mantissa), (exponent == 0 ? 1 : exponent) - 16383 - 63);
  return negative ? -value : value;
}

// The signature that opens a whole form.
constexpr std::string_view FormSignature = "TPF0";
// Components inside components: deeper nesting is refused rather than read on the stack.
constexpr int MaxComponentDepth = 32;

}  // namespace

// --- writer -------------------------------------------------------------------------------

void TWriter::DefineProperty(std::u16string_view name, const TReaderProc&, const TWriterProc& writeData,
                             bool hasData) {
  // A property without data leaves no trace in the stream, and a later read does not touch that
  // member.
  if (!hasData || !writeData) return;
  WritePropName(name);
  writeData(*this);
}

void TWriter::WriteProperties(TComponent& component) {
  component.DefineProperties(*this);
  WriteListEnd();
}

// Items carry no names, just a vaList mark, their properties and an end mark; one more end mark
// closes the collection. A single item with Width 3 gives vaCollection, vaList, the name Width,
// vaInt8, 3 and two end marks.
void TWriter::WriteCollection(TCollection& collection) {
  WriteValue(vaCollection);
  for (int i = 0; i < collection.Count(); ++i) {
    WriteValue(vaList);
    collection.Item(i)->DefineProperties(*this);
    WriteListEnd();
  }
  WriteListEnd();
}

void TWriter::WriteRootComponent(TComponent& root) {
  Out_ += FormSignature;
  WriteComponent(root);
}

// A record is class, name, property list and child records, followed by an end mark. A component
// with no stored properties and no children therefore ends in two marks, one for each list.
void TWriter::WriteComponent(TComponent& component) {
  WriteStr(ComponentClassName(component));
  WriteStr(component.Name());
  WriteProperties(component);
  for (int i = 0; i < component.ComponentCount(); ++i) WriteComponent(*component.Components(i));
  WriteListEnd();
}

void TWriter::WriteStr(std::u16string_view text) {
  const std::string utf8 = internal::ToUtf8(text);
  // The limit applies to the UTF-8 bytes, since the length is a single byte: 200 letters of two
  // bytes each make 400 and are refused.
  if (utf8.size() > 255) throw std::length_error("a short string takes at most 255 bytes");
  Out_ += static_cast<char>(utf8.size());
  Out_ += utf8;
}

void TWriter::WriteIdent(std::u16string_view name) {
  if (name.empty()) throw std::length_error("an identifier takes 1 to 255 bytes");
  WriteValue(vaIdent);
  WriteStr(name);
}

void TWriter::WriteSet(const std::vector<std::u16string_view>& members) {
  WriteValue(vaSet);
  for (std::u16string_view member : members) {
    // An empty string is what ends the set, so an empty member would cut it short for the reader.
    if (member.empty()) throw std::length_error("a set member takes 1 to 255 bytes");
    WriteStr(member);
  }
  WriteStr(u"");
}

void TWriter::WriteValue(TValueType value) { Out_ += static_cast<char>(value); }

void TWriter::WritePropName(std::u16string_view name) {
  const std::string utf8 = internal::ToUtf8(name);
  if (utf8.empty() || utf8.size() > 255) throw std::length_error("a property name takes 1 to 255 bytes");
  Out_ += static_cast<char>(utf8.size());
  Out_ += utf8;
}

void TWriter::WriteInteger(int64_t value) {
  // Takes the smallest width that holds the value: 127 is stored as vaInt8, 128 as vaInt16 and
  // 40000 as vaInt32.
  if (value >= INT8_MIN && value <= INT8_MAX) {
    WriteValue(vaInt8);
    const auto v = static_cast<int8_t>(value);
    Write(&v, sizeof v);
  } else if (value >= INT16_MIN && value <= INT16_MAX) {
    WriteValue(vaInt16);
    const auto v = static_cast<int16_t>(value);
    Write(&v, sizeof v);
  } else if (value >= INT32_MIN && value <= INT32_MAX) {
    WriteValue(vaInt32);
    const auto v = static_cast<int32_t>(value);
    Write(&v, sizeof v);
  } else {
    WriteValue(vaInt64);
    Write(&value, sizeof value);
  }
}

void TWriter::WriteWideString(std::u16string_view value) {
  if (value.size() > static_cast<size_t>(INT32_MAX)) throw std::length_error("string too long for a stream value");
  WriteValue(vaWString);
  // The length counts UTF-16 units, not bytes: two units give a length of 2 followed by 4 bytes.
  const auto length = static_cast<int32_t>(value.size());
  Write(&length, sizeof length);
  Write(value.data(), value.size() * sizeof(char16_t));
}

void TWriter::WriteDouble(double value) {
  WriteValue(vaDouble);
  Write(&value, sizeof value);
}

void TWriter::WriteBinary(std::string_view bytes) {
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) throw std::length_error("binary value too long");
  WriteValue(vaBinary);
  const auto length = static_cast<int32_t>(bytes.size());
  Write(&length, sizeof length);
  Write(bytes.data(), bytes.size());
}

int32_t MemberOrdinal(std::span<const char16_t* const> names, std::u16string_view name) {
  // With duplicate names the first position wins; -1 means that the name is not among them.
  for (size_t i = 0; i < names.size(); ++i)
    if (internal::SameIdentifier(names[i], name)) return static_cast<int32_t>(i);
  return -1;
}

// --- reader -------------------------------------------------------------------------------

void TReader::DefineProperty(std::u16string_view name, const TReaderProc& readData, const TWriterProc&, bool) {
  // DefineProperties offers its whole list for every stored name, so entries that do not match
  // must leave the input alone. Once one has matched, a second entry of the same name is ignored,
  // as the value is already consumed.
  if (Handled_ || !readData || !internal::SameIdentifier(name, PropName_)) return;
  Handled_ = true;
  readData(*this);
}

// Reads a bare property list, without signature, child records or loading state. References met
// here are queued in Fixups_ but not resolved by this call.
void TReader::ReadProperties(TComponent& component) {
  ComponentName_ = component.Name();
  ReadPropertyList([&] { component.DefineProperties(*this); });
}

void TReader::ReadRootComponent(TComponent& root) {
  std::string signature(FormSignature.size(), '\0');
  Read(signature.data(), signature.size());
  if (signature != FormSignature) throw EReadError("Invalid stream format");
  // created lists what this read made, for cleanup on failure; loaded also has the root and the
  // existing components that were filled, in stream order with parents before children.
  std::vector<TComponent*> created;
  std::vector<TComponent*> loaded;
  try {
    ReadStr();  // the root's class: the caller chose the root
    const std::u16string name = ReadStr();
    // A root that already has a name keeps it, and the stored one is read and dropped.
    if (root.Name().empty()) root.SetName(name);
    root.BeginLoading();
    loaded.push_back(&root);
    ReadComponentProperties(root);
    while (!EndOfList()) ReadComponent(root, 1, created, loaded);
    ReadListEnd();
    FixupReferences(root);
  } catch (...) {
    // Pending references go first, as they may point into components about to be deleted. Deletion
    // then runs backwards, children before parents, because a parent frees its children and would
    // leave their entries in created dangling.
    Fixups_.clear();
    // What this read made goes; what was there before ends loading as it stands.
    for (auto it = created.rbegin(); it != created.rend(); ++it) delete *it;
    // The lists still hold addresses of deleted components; they are compared here, and Loaded is
    // called just on those this read did not make.
    for (TComponent* c : loaded)
      if (std::find(created.begin(), created.end(), c) == created.end()) c->Loaded();
    throw;
  }
  // Runs after the references are assigned, so Loaded can rely on those that were found.
  for (TComponent* c : loaded) c->Loaded();
}

void TReader::ReadComponent(TComponent& owner, int depth, std::vector<TComponent*>& created,
                            std::vector<TComponent*>& loaded) {
  // Children of the root are depth 1, so 32 levels below the root are accepted and the next one
  // raises.
  if (depth > MaxComponentDepth) throw EReadError("Components nested too deeply");
  const std::u16string className = ReadStr();
  const std::u16string name = ReadStr();
  // A component the owner already has under this name and class is filled in place. An unnamed one
  // is not found, so a new component is made for it.
  TComponent* component = owner.FindComponent(name);
  if (!component || ComponentClassName(*component) != className) {
    TComponentFactory make = FindComponentClass(className);
    if (!make) throw EReadError("Class " + internal::ToUtf8(className) + " not found");
    component = make(&owner);
    // Recorded before SetName, which may raise; the cleanup in ReadRootComponent then still finds
    // it.
    created.push_back(component);
    component->SetName(name);
  }
  component->BeginLoading();
  loaded.push_back(component);
  ReadComponentProperties(*component);
  while (!EndOfList()) ReadComponent(*component, depth + 1, created, loaded);
  ReadListEnd();
}

void TReader::ReadComponentProperties(TComponent& component) {
  ComponentName_ = component.Name();
  while (!EndOfList()) {
    PropName_ = ReadPropName();
    // The copy keeps the message on the component's own property. When a nested list raises,
    // PropName_ still holds the inner name: an unknown Cost in an item of Items on Form1 reads
    // "Error reading Form1.Items: Property Cost does not exist".
    const std::u16string property = PropName_;
    try {
      Handled_ = false;
      component.DefineProperties(*this);
      if (!Handled_) throw EReadError("Property " + internal::ToUtf8(property) + " does not exist");
    } catch (const std::exception& e) {
      throw EReadError("Error reading " + internal::ToUtf8(ComponentName_) + "." + internal::ToUtf8(property) + ": " +
                       e.what());
    }
  }
  ReadListEnd();
}

void TReader::FixupReferences(TComponent& root) {
  // Two passes: every reference found is checked before the first is assigned, so one of the wrong
  // kind raises with none of them set. Names are looked up in the root and the components it owns
  // directly. A name that is not found is passed over and its property stays as it was.
  std::vector<std::pair<TComponent*, const Fixup*>> found;
  for (const Fixup& fixup : Fixups_) {
    TComponent* target = internal::SameIdentifier(root.Name(), fixup.Name) ? &root : root.FindComponent(fixup.Name);
    if (!target) continue;
    if (!fixup.Target.Accepts || !fixup.Target.Accepts(target))
      throw EReadError("Error reading " + fixup.Property + ": " + internal::ToUtf8(fixup.Name) +
                       " is not a component this property can refer to");
    found.emplace_back(target, &fixup);
  }
  for (const auto& [target, fixup] : found) fixup->Target.Assign(target);
  Fixups_.clear();
}

void TReader::ReadPropertyList(const std::function<void()>& define) {
  // A list inside a property's value (a collection's item) leaves the outer name as it was.
  const std::u16string outerName = PropName_;
  const bool outerHandled = Handled_;
  while (!EndOfList()) {
    PropName_ = ReadPropName();
    Handled_ = false;
    define();
    if (!Handled_)
      throw EReadError("Property " + internal::ToUtf8(PropName_) + " does not exist");
  }
  ReadListEnd();
  PropName_ = outerName;
  Handled_ = outerHandled;
}

void TReader::ReadCollection(TCollection& collection) {
  // Checked before BeginUpdate, so a wrong tag leaves the collection untouched and no update open.
  if (ReadValue() != vaCollection) InvalidValue();
  collection.BeginUpdate();
  try {
    collection.Clear();
    while (!EndOfList()) {
      if (ReadValue() != vaList) InvalidValue();
      // Added before its properties are read, so an empty list still yields an item with its
      // initial values.
      TCollectionItem* item = collection.AddItem();
      ReadPropertyList([&] { item->DefineProperties(*this); });
    }
    ReadListEnd();
  } catch (...) {
    // Closes the update on failure as well, so the count stays balanced. The old items are gone by
    // then, and those read so far remain.
    collection.EndUpdate();
    throw;
  }
  collection.EndUpdate();
}

void TReader::Read(void* data, size_t count) {
  // Comparing with what is left, rather than adding count to Pos_, cannot overflow. On failure
  // Pos_ does not move.
  if (In_.size() - Pos_ < count) throw EReadError("Stream read error");
  std::memcpy(data, In_.data() + Pos_, count);
  Pos_ += count;
}

template <class T>
T TReader::ReadRaw() {
  T value;
  Read(&value, sizeof value);
  return value;
}

void TReader::InvalidValue() { throw EReadError("Invalid property value"); }

TValueType TReader::NextValue() {
  if (AtEnd()) throw EReadError("Stream read error");
  // Looks at the tag without consuming it, so the caller can still pick the method that reads it.
  // The top bit is masked off here and in ReadValue, so both see the same type.
  return static_cast<TValueType>(static_cast<uint8_t>(In_[Pos_]) & 0x7F);
}

TValueType TReader::ReadValue() { return static_cast<TValueType>(ReadRaw<uint8_t>() & 0x7F); }

void TReader::ReadListEnd() {
  if (ReadValue() != vaNull) InvalidValue();
}

std::u16string TReader::ReadPropName() {
  const size_t length = ReadRaw<uint8_t>();
  return ReadByteString(length, true);
}

std::u16string TReader::ReadStr() { return ReadPropName(); }

std::u16string TReader::ReadIdent() {
  if (ReadValue() != vaIdent) InvalidValue();
  std::u16string name = ReadStr();
  if (name.empty()) InvalidValue();
  return name;
}

std::vector<std::u16string> TReader::ReadSet() {
  if (ReadValue() != vaSet) InvalidValue();
  std::vector<std::u16string> members;
  // Stops at the empty string that WriteSet puts last.
  for (std::u16string member = ReadStr(); !member.empty(); member = ReadStr()) members.push_back(std::move(member));
  return members;
}

void TReader::ReadReference(TReferenceTarget target) {
  // Nil needs no lookup and is assigned at once; a name may belong to a component further on in
  // the stream, so it has to wait.
  if (NextValue() == vaNil) {
    ReadValue();
    if (target.Assign) target.Assign(nullptr);
    return;
  }
  std::u16string name = ReadIdent();
  // The property text is built now because ComponentName_ and PropName_ will have moved on when
  // the reference is resolved.
  Fixups_.push_back(Fixup{std::move(name), internal::ToUtf8(ComponentName_) + "." + internal::ToUtf8(PropName_),
                          std::move(target)});
}

int32_t TReader::ReadInteger() {
  switch (ReadValue()) {
    case vaInt8:
      return ReadRaw<int8_t>();
    case vaInt16:
      return ReadRaw<int16_t>();
    case vaInt32:
      return ReadRaw<int32_t>();
    default:
      // InvalidValue raises, so no path leaves the switch without a value. A vaInt64 ends up here
      // even if its number would fit.
      InvalidValue();
  }
}

int64_t TReader::ReadInt64() {
  // Peeks first, because ReadInteger reads the tag of the smaller widths itself.
  if (NextValue() == vaInt64) {
    ReadValue();
    return ReadRaw<int64_t>();
  }
  return ReadInteger();
}

bool TReader::ReadBoolean() {
  switch (ReadValue()) {
    case vaFalse:
      return false;
    case vaTrue:
      return true;
    default:
      InvalidValue();
  }
}

std::u16string TReader::ReadByteString(size_t length, bool utf8) {
  if (In_.size() - Pos_ < length) throw EReadError("Stream read error");
  std::string_view bytes = In_.substr(Pos_, length);
  Pos_ += length;
  if (utf8) return internal::FromUtf8(bytes);
  std::u16string out(bytes.size(), u'\0');
  // Without UTF-8 a byte becomes one character of the same number, so 0xE9 gives U+00E9. The
  // unsigned cast matters where char is signed, as the byte would otherwise become 0xFFE9.
  for (size_t i = 0; i < bytes.size(); ++i) out[i] = static_cast<unsigned char>(bytes[i]);
  return out;
}

std::u16string TReader::ReadWideString() {
  switch (ReadValue()) {
    case vaString:
      return ReadByteString(ReadRaw<uint8_t>(), false);
    case vaLString: {
      const auto length = ReadRaw<int32_t>();
      // Must come before the cast to size_t, which would turn -1 into a huge length.
      if (length < 0) InvalidValue();
      return ReadByteString(static_cast<size_t>(length), false);
    }
    case vaUTF8String: {
      const auto length = ReadRaw<int32_t>();
      if (length < 0) InvalidValue();
      return ReadByteString(static_cast<size_t>(length), true);
    }
    case vaWString: {
      const auto length = ReadRaw<int32_t>();
      // Dividing the bytes left avoids overflow in doubling the length, and checking before the
      // string is made keeps a false length from reserving memory. With 5 bytes left, 2 units is
      // the longest accepted.
      if (length < 0 || (In_.size() - Pos_) / 2 < static_cast<size_t>(length)) throw EReadError("Stream read error");
      std::u16string out(static_cast<size_t>(length), u'\0');
      Read(out.data(), out.size() * sizeof(char16_t));
      return out;
    }
    default:
      InvalidValue();
  }
}

double TReader::ReadDouble() {
  switch (ReadValue()) {
    case vaDouble:
      return ReadRaw<double>();
    case vaSingle:
      return ReadRaw<float>();
    case vaExtended: {
      unsigned char bytes[10];
      Read(bytes, sizeof bytes);
      return ExtendedToDouble(bytes);
    }
    default:
      InvalidValue();
  }
}

double TReader::ReadCurrency() {
  // A stored 12345 is returned as 1.2345.
  if (ReadValue() != vaCurrency) InvalidValue();
  return static_cast<double>(ReadRaw<int64_t>()) / 10000.0;  // stored in units of 1/10,000
}

void TReader::SkipValue() {
  // Only peeks, so the branches consume the tag themselves or leave it to the reader they call.
  switch (NextValue()) {
    case vaNull:
    case vaNil:
    case vaFalse:
    case vaTrue:
      ReadValue();
      return;
    case vaInt8:
    case vaInt16:
    case vaInt32:
    case vaInt64:
      // Handles the four integer widths, passing the smaller ones on to ReadInteger.
      ReadInt64();
      return;
    case vaDouble:
    case vaSingle:
    case vaExtended:
      ReadDouble();
      return;
    case vaCurrency:
    case vaDate:
      // Both types are eight bytes after the tag, and ReadDouble accepts neither of them.
      ReadValue();
      ReadRaw<int64_t>();
      return;
    case vaString:
    case vaLString:
    case vaWString:
    case vaUTF8String:
      ReadWideString();
      return;
    case vaIdent:
      ReadValue();
      ReadStr();
      return;
    case vaSet:
      ReadSet();
      return;
    case vaBinary: {
      ReadValue();
      const auto length = ReadRaw<int32_t>();
      // Pos_ is moved by hand here, so the bounds check that Read would make has to be done first.
      if (length < 0 || In_.size() - Pos_ < static_cast<size_t>(length)) throw EReadError("Stream read error");
      Pos_ += static_cast<size_t>(length);
      return;
    }
    // Lists and collections are not skipped; they raise like an unknown tag.
    default:
      InvalidValue();
  }
}

}  // namespace zelqo::platform
