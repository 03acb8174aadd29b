/*
 * Builds and parses binary messages: a 32-byte envelope around a body of three short header
 * strings and tagged values. For writing, Initialize starts the body in Out_, the Write methods
 * append to it and ToBytes wraps it. For reading, ReadFromBytes or ReadFromBody fills In_ and
 * reads the headers, then the Read methods move Pos_ forward in the order the values were written.
 * Structs and arrays call back into the same message through WriteComplex and ReadComplex, so
 * nested values share one buffer and one position.
 */
#include "remote/contract/remoting/TROBinMessage.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include "remote/contract/remoting/EROException.h"
#include "remote/contract/remoting/TROArray.h"
#include "remote/contract/remoting/TROTypeRegistry.h"
#include "remote/contract/remoting/internal/Zlib.h"

namespace zelqo {

namespace {

constexpr uint8_t Magic[4] = {'Z', 'Q', 'B', '1'};
constexpr uint8_t FlagDeflated = 0x01;

// These numbers are the wire format shared by writer and reader, so a renumbered tag makes
// messages from the other side unreadable.
enum Tag : uint8_t {
  TagInteger = 0x01,
  TagInt64 = 0x02,
  TagDouble = 0x03,
  TagEnumerated = 0x04,
  TagWideString = 0x05,
  TagAnsiString = 0x06,
  TagStruct = 0x07,
  TagArray = 0x08,
};

const char* TagName(uint8_t tag) {
  switch (tag) {
    case TagInteger: return "Integer";
    case TagInt64: return "Int64";
    case TagDouble: return "Double";
    case TagEnumerated: return "enumerated";
    case TagWideString: return "WideString";
    case TagAnsiString: return "AnsiString";
    case TagStruct: return "struct";
    case TagArray: return "array";
    default: return "unknown";
  }
}

// The width is a minimum, so 7 gives 0x07, and a full 32-bit value still fits: the prefix, eight
// digits and the terminator take 11 of the 12 bytes.
std::string Hex(uint32_t value) {
  char text[12];
  std::snprintf(text, sizeof text, "0x%02X", value);
  return text;
}

// Does no bounds check: GetU32 calls Need first, and ReadFromBytes has checked for 32 bytes. The
// casts come before the shifts because a byte would be promoted to a signed int, where a high top
// byte reaches the sign bit.
uint32_t U32At(std::span<const uint8_t> b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// The fewest bytes an array element takes: a tag and a presence byte for a struct, a tag and
// eight bytes for an Int64.
size_t MinimumElementSize(const TROItemType& type) { return type.Kind == TROValueKind::Int64 ? 9 : 2; }

}  // namespace

// --- Writing ---

void TROBinMessage::PutU32(uint32_t v) {
  // Shifting the value instead of copying its memory gives little-endian bytes whatever the host's
  // byte order.
  size_t at = Out_.size();
  Out_.resize(at + 4);
  for (size_t i = 0; i < 4; ++i) Out_[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

void TROBinMessage::PutU64(uint64_t v) {
  size_t at = Out_.size();
  Out_.resize(at + 8);
  for (size_t i = 0; i < 8; ++i) Out_[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Both checks run before the first byte is written: the size has to fit one length byte, and
// GetStr8 refuses bytes from 0x80 up. An empty name is allowed and takes one byte.
void TROBinMessage::PutStr8(std::string_view text) {
  if (text.size() > 255) throw EROException(CString("Name too long for a binary message: " + std::string(text)));
  // The cast matters where char is signed: there 0xE9 is negative and would slip past the
  // comparison with 0x80.
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80)
      throw EROException(CString("Name is not ASCII in a binary message: " + std::string(text)));
  PutByte(static_cast<uint8_t>(text.size()));
  Out_.insert(Out_.end(), text.begin(), text.end());
}

void TROBinMessage::Initialize(TROMessageKind kind, const TROClientID& clientID, std::string_view library,
                               std::string_view service, std::string_view operation) {
  Kind_ = kind;
  ClientID_ = clientID;
  LibraryName_ = library;
  InterfaceName_ = service;
  MessageName_ = operation;
  Out_.clear();
  PutStr8(library);
  PutStr8(service);
  PutStr8(operation);
  // Runs after the headers are in the body, and for requests only; starting a response, an event
  // or a poll does not call it.
  if (kind == TROMessageKind::Request && OnInitializeMessage) OnInitializeMessage();
}

void TROBinMessage::Clear() noexcept {
  // Swapping with an empty temporary releases the memory, which clear() would keep as capacity.
  ByteArray().swap(Out_);
  ByteArray().swap(In_);
  // Left() is an unsigned subtraction, so a position of 40 over an empty buffer would wrap to a
  // huge number of bytes left.
  Pos_ = 0;
}

// The class name goes out without a tag, as RaiseException reads it with GetStr8, while the
// message is an ordinary tagged value.
void TROBinMessage::WriteException(std::string_view className, const CString& message) {
  PutStr8(className);
  WriteWideString("Message", message);
}

// Each body is stored as it is, without tag or envelope; the length in front lets ReadPollAnswer
// cut it out again.
void TROBinMessage::WritePollAnswer(std::span<const ByteArray> eventBodies) {
  PutU32(static_cast<uint32_t>(eventBodies.size()));
  for (const ByteArray& body : eventBodies) {
    PutU32(static_cast<uint32_t>(body.size()));
    Out_.insert(Out_.end(), body.begin(), body.end());
  }
}

ByteArray TROBinMessage::ToBytes() const {
  // The raw size alone decides, not whether deflating saves bytes; the flag in byte 5 tells the
  // reader which way it went.
  bool deflate = Out_.size() >= DeflateThreshold;
  ByteArray stored = deflate ? internal::Deflate(Out_) : ByteArray();
  // Both operands are lvalues, so the reference binds to one of the two buffers without a copy.
  const ByteArray& body = deflate ? stored : Out_;
  ByteArray bytes(EnvelopeSize + body.size());
  std::memcpy(bytes.data(), Magic, sizeof Magic);
  bytes[4] = static_cast<uint8_t>(Kind_);
  bytes[5] = deflate ? FlagDeflated : 0;  // bytes 6 and 7, the reserved u16, stay 0
  std::memcpy(bytes.data() + 8, ClientID_.data(), ClientID_.size());
  auto putU32 = [&bytes](size_t at, size_t value) {
    for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
  };
  // For a plain body the two lengths are equal, and ReadFromBytes insists on it.
  putU32(24, Out_.size());
  putU32(28, body.size());
  // An empty vector may give a null data pointer, which memcpy must not receive even for 0 bytes.
  if (!body.empty()) std::memcpy(bytes.data() + EnvelopeSize, body.data(), body.size());
  return bytes;
}

std::string TROBinMessage::GetArrayElementName(const TROItemType& itemType, TROComplexType*) {
  return itemType.Class ? itemType.Class->Name() : std::string("Int64");
}

// The name does not travel, here or in the other writers: a value is known by its place in the
// body, so both sides must keep the same order.
void TROBinMessage::WriteInt64(std::string_view, int64_t value) {
  PutByte(TagInt64);
  PutU64(static_cast<uint64_t>(value));
}

void TROBinMessage::WriteInteger(std::string_view, int32_t value) {
  PutByte(TagInteger);
  PutU32(static_cast<uint32_t>(value));
}

void TROBinMessage::WriteDouble(std::string_view, double value) {
  PutByte(TagDouble);
  // Sends the bit pattern, so negative zero and the infinities come back unchanged.
  PutU64(std::bit_cast<uint64_t>(value));
}

void TROBinMessage::WriteWideString(std::string_view, const CString& value) {
  PutByte(TagWideString);
  std::u16string_view text = value.View();  // the null string writes as length 0
  // The length counts UTF-16 units, not bytes or characters: "A" becomes 05 01 00 00 00 41 00, and
  // a surrogate pair counts as 2.
  PutU32(static_cast<uint32_t>(text.size()));
  size_t at = Out_.size();
  Out_.resize(at + 2 * text.size());
  for (char16_t c : text) {
    Out_[at++] = static_cast<uint8_t>(c);
    Out_[at++] = static_cast<uint8_t>(c >> 8);
  }
}

// The bytes go out unchanged, without the ASCII check of PutStr8, and nothing records their
// encoding.
void TROBinMessage::WriteAnsiString(std::string_view, const std::string& value) {
  PutByte(TagAnsiString);
  PutU32(static_cast<uint32_t>(value.size()));
  Out_.insert(Out_.end(), value.begin(), value.end());
}

void TROBinMessage::WriteEnumerated(std::string_view name, const TROEnumType& type, int32_t ordinal) {
  // Checked before the cast to one byte, which would turn an ordinal of 258 into 2.
  if (ordinal < 0 || ordinal >= type.Count)
    throw EROException(CString("Value " + std::to_string(ordinal) + " of " + std::string(name) + " is no " + type.Name));
  PutByte(TagEnumerated);
  PutByte(type.Id);
  PutByte(static_cast<uint8_t>(ordinal));
}

// Writes the object's own class name, not the declared one, so a descendant is created as itself
// on the other side. A null takes just two bytes, 07 00.
void TROBinMessage::WriteStruct(std::string_view name, const Ref<TROComplexType>& value, const TROClass& declared) {
  PutByte(TagStruct);
  if (!value) {
    PutByte(0);
    return;
  }
  const TROClass& cls = value->GetClass();
  // The tag is already in Out_, so a throw here leaves the body incomplete and Initialize has to
  // start a new one.
  if (!cls.InheritsFrom(declared))
    throw EROException(CString(std::string(name) + ": a " + cls.Name() + " is no " + declared.Name()));
  PutByte(1);
  PutStr8(cls.Name());
  value->WriteComplex(*this);
}

void TROBinMessage::WriteArray(std::string_view name, const Ref<TROArray>& value, const TROClass& arrayClass) {
  PutByte(TagArray);
  if (!value) {
    PutByte(0);
    return;
  }
  const TROClass& cls = value->GetClass();
  if (!cls.InheritsFrom(arrayClass))
    throw EROException(CString(std::string(name) + ": a " + cls.Name() + " is no " + arrayClass.Name()));
  PutByte(1);
  PutStr8(cls.Name());
  // The count stands before the elements because the reader sizes the array from it.
  PutU32(static_cast<uint32_t>(value->get_Count()));
  value->WriteComplex(*this);
}

// --- Reading ---

void TROBinMessage::Fail(const std::string& what, size_t offset) const {
  // Offsets from the envelope checks count from the start of the message; those raised while
  // headers and values are read count from the start of the raw body.
  throw EROFormatError(CString("Invalid binary message: " + what + " at offset " + std::to_string(offset)));
}

void TROBinMessage::Need(size_t bytes, const char* what) const {
  // Compares with what is left instead of adding to Pos_, since a huge length could wrap the sum.
  // Pos_ does not move here; the caller advances it after reading.
  if (bytes > Left())
    Fail(std::string("message ends inside ") + what + " (" + std::to_string(bytes) + " bytes needed, " +
             std::to_string(Left()) + " left)",
         Pos_);
}

uint8_t TROBinMessage::GetByte(const char* what) {
  Need(1, what);
  return In_[Pos_++];
}

uint32_t TROBinMessage::GetU32(const char* what) {
  Need(4, what);
  uint32_t v = U32At(In_, Pos_);
  Pos_ += 4;
  return v;
}

uint64_t TROBinMessage::GetU64(const char* what) {
  Need(8, what);
  uint64_t v = 0;
  // Starts at the top byte, so each later byte shifts the earlier ones up and the byte at Pos_
  // ends lowest.
  for (int i = 7; i >= 0; --i) v = v << 8 | In_[Pos_ + static_cast<size_t>(i)];
  Pos_ += 8;
  return v;
}

std::string TROBinMessage::GetStr8(const char* what) {
  size_t length = GetByte(what);
  Need(length, what);
  std::string text(reinterpret_cast<const char*>(In_.data() + Pos_), length);
  // Pos_ still stands at the first character, so Pos_ + i is the offset of the offending byte.
  for (size_t i = 0; i < length; ++i)
    if (static_cast<unsigned char>(text[i]) >= 0x80) Fail(std::string(what) + " is not ASCII", Pos_ + i);
  Pos_ += length;
  return text;
}

void TROBinMessage::ExpectTag(uint8_t tag) {
  // Kept before GetByte moves on, so the error names the tag's own offset.
  size_t at = Pos_;
  uint8_t found = GetByte("a value tag");
  if (found != tag)
    Fail("expected value tag " + Hex(tag) + " (" + TagName(tag) + "), found " + Hex(found) + " (" + TagName(found) + ")",
         at);
}

bool TROBinMessage::GetPresent() {
  size_t at = Pos_;
  uint8_t present = GetByte("a presence flag");
  if (present > 1) Fail("presence flag " + Hex(present) + " is neither 0 nor 1", at);
  return present == 1;
}

void TROBinMessage::ReadHeaders() {
  LibraryName_ = GetStr8("the library name");
  InterfaceName_ = GetStr8("the service name");
  MessageName_ = GetStr8("the operation name");
}

void TROBinMessage::ReadFromBytes(std::span<const uint8_t> message) {
  // Emptied first, so a message refused below leaves no earlier body to read from.
  In_.clear();
  Pos_ = 0;
  if (message.size() < EnvelopeSize)
    Fail("message ends inside the envelope (" + std::to_string(message.size()) + " of " +
             std::to_string(EnvelopeSize) + " bytes)",
         message.size());
  if (std::memcmp(message.data(), Magic, sizeof Magic) != 0) Fail("bad magic (not \"ZQB1\")", 0);
  uint8_t kind = message[4];
  // The range check has to precede the casts below, so that they yield a named kind; 0 and 7 are
  // refused.
  if (kind < static_cast<uint8_t>(TROMessageKind::Request) || kind > static_cast<uint8_t>(TROMessageKind::PollAnswer))
    Fail("unknown message kind " + Hex(kind), 4);
  uint8_t flags = message[5];
  // An unknown bit such as 0x02 could change how the body must be read, so it is refused and not
  // ignored.
  if (flags & ~FlagDeflated) Fail("unknown flags " + Hex(flags), 5);
  if (message[6] != 0 || message[7] != 0) Fail("reserved field is not 0", 6);
  std::memcpy(ClientID_.data(), message.data() + 8, ClientID_.size());
  uint32_t rawLength = U32At(message, 24);
  uint32_t storedLength = U32At(message, 28);
  std::span<const uint8_t> stored = message.subspan(EnvelopeSize);
  Flags_ = flags;
  RawLength_ = rawLength;
  StoredLength_ = storedLength;
  // This check and the next together demand that the message ends exactly where the body does.
  if (storedLength > stored.size())
    Fail("message ends inside the body (" + std::to_string(stored.size()) + " of " + std::to_string(storedLength) +
             " stored bytes)",
         message.size());
  if (storedLength < stored.size())
    Fail(std::to_string(stored.size() - storedLength) + " bytes trail the body", EnvelopeSize + storedLength);
  if (!(flags & FlagDeflated)) {
    if (rawLength != storedLength)
      Fail("raw length " + std::to_string(rawLength) + " differs from the stored length " +
               std::to_string(storedLength) + " of a body that is not deflated",
           24);
    ReadFromBody(static_cast<TROMessageKind>(kind), stored);
    return;
  }
  // Must come before inflating, because the raw length is only the sender's claim and sets how
  // much output is accepted.
  if (rawLength > Options_.MaxInflatedSize)
    Fail("raw length " + std::to_string(rawLength) + " is above the limit of " +
             std::to_string(Options_.MaxInflatedSize) + " bytes",
         24);
  std::optional<ByteArray> raw = internal::InflateExactly(stored, rawLength);
  // An empty result stands for a damaged stream as well as for one that yields more or fewer bytes
  // than announced.
  if (!raw) Fail("the deflated body does not inflate to its raw length of " + std::to_string(rawLength) + " bytes", 32);
  Kind_ = static_cast<TROMessageKind>(kind);
  In_ = std::move(*raw);
  Pos_ = 0;
  ReadHeaders();
}

void TROBinMessage::ReadFromBody(TROMessageKind kind, std::span<const uint8_t> body) {
  Kind_ = kind;
  // Copies the body, so the caller's span may end once this returns. The client id and the
  // envelope fields keep their earlier values.
  In_.assign(body.begin(), body.end());
  Pos_ = 0;
  ReadHeaders();
}

void TROBinMessage::TakeAnswer(TROBinMessage&& read) noexcept {
  // The receiver keeps its own Out_, options and hook. Pos_ comes along because it is an offset
  // into the very body that moves; the source needs a new ReadFromBytes or ReadFromBody before it
  // can give values again.
  Kind_ = read.Kind_;
  ClientID_ = read.ClientID_;
  Flags_ = read.Flags_;
  RawLength_ = read.RawLength_;
  StoredLength_ = read.StoredLength_;
  LibraryName_ = std::move(read.LibraryName_);
  InterfaceName_ = std::move(read.InterfaceName_);
  MessageName_ = std::move(read.MessageName_);
  In_ = std::move(read.In_);
  Pos_ = read.Pos_;
}

void TROBinMessage::CheckEnd() const {
  if (Left() != 0) Fail(std::to_string(Left()) + " bytes trail the last value", Pos_);
}

void TROBinMessage::RaiseException() {
  std::string className = GetStr8("the exception class");
  CString message;
  ReadWideString("Message", message);
  // Comes before the raise, so an answer with trailing bytes is reported as a format error and not
  // as the service's exception.
  CheckEnd();
  // Should the registered function return, the throw below still keeps the promise that this
  // method does not.
  if (auto raise = TROTypeRegistry::Instance().FindException(className)) raise(message);
  throw EROUnregisteredServerException(className, message);
}

std::vector<ByteArray> TROBinMessage::ReadPollAnswer() {
  size_t at = Pos_;
  uint32_t count = GetU32("the event count");
  // Each event takes at least its four length bytes.
  if (count > Left() / 4) Fail("event count " + std::to_string(count) + " exceeds the bytes left", at);
  std::vector<ByteArray> events;
  // The count is now at most a quarter of the bytes left, which keeps the reservation in
  // proportion: 10 bytes left allow 2 events.
  events.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t length = GetU32("an event length");
    Need(length, "an event body");
    events.emplace_back(In_.begin() + static_cast<std::ptrdiff_t>(Pos_),
                        In_.begin() + static_cast<std::ptrdiff_t>(Pos_ + length));
    Pos_ += length;
  }
  CheckEnd();
  return events;
}

void TROBinMessage::ReadInt64(std::string_view, int64_t& value) {
  ExpectTag(TagInt64);
  value = static_cast<int64_t>(GetU64("an Int64"));
}

void TROBinMessage::ReadInteger(std::string_view, int32_t& value) {
  ExpectTag(TagInteger);
  value = static_cast<int32_t>(GetU32("an Integer"));
}

void TROBinMessage::ReadDouble(std::string_view, double& value) {
  ExpectTag(TagDouble);
  value = std::bit_cast<double>(GetU64("a Double"));
}

void TROBinMessage::ReadWideString(std::string_view, CString& value) {
  ExpectTag(TagWideString);
  size_t at = Pos_;
  uint32_t units = GetU32("a WideString length");
  // Halving Left() avoids doubling units in 32 bits, where 0x80000000 would wrap to 0 and pass.
  if (units > Left() / 2)
    Fail("WideString of " + std::to_string(units) + " units exceeds the " + std::to_string(Left()) + " bytes left", at);
  std::u16string text(units, u'\0');
  for (uint32_t i = 0; i < units; ++i, Pos_ += 2) text[i] = static_cast<char16_t>(In_[Pos_] | In_[Pos_ + 1] << 8);
  value = CString(std::u16string_view(text));  // length 0 reads as an empty, non-null text
}

void TROBinMessage::ReadAnsiString(std::string_view, std::string& value) {
  ExpectTag(TagAnsiString);
  size_t at = Pos_;
  uint32_t length = GetU32("an AnsiString length");
  if (length > Left())
    Fail("AnsiString of " + std::to_string(length) + " bytes exceeds the " + std::to_string(Left()) + " bytes left", at);
  value.assign(reinterpret_cast<const char*>(In_.data() + Pos_), length);
  Pos_ += length;
}

void TROBinMessage::ReadEnumerated(std::string_view, const TROEnumType& type, int32_t& ordinal) {
  ExpectTag(TagEnumerated);
  size_t at = Pos_;
  uint8_t id = GetByte("an enumeration id");
  if (id != type.Id)
    Fail("enumeration id " + std::to_string(id) + " where " + type.Name + " (" + std::to_string(type.Id) +
             ") is expected",
         at);
  uint8_t value = GetByte("an enumeration ordinal");
  if (value >= type.Count)
    Fail("ordinal " + std::to_string(value) + " is outside " + type.Name + " (0-" + std::to_string(type.Count - 1) +
             ")",
         at + 1);
  // Assigned last, so a refused id or ordinal leaves the caller's variable as it was.
  ordinal = value;
}

// The message picks the class to create, so the registry must know the name for this kind and the
// class must fit the declared one. Without the second check an unrelated struct could land in a
// field typed as another class.
const TROClass& TROBinMessage::GetClass(TROClassKind kind, const TROClass& declared) {
  const char* what = kind == TROClassKind::Struct ? "struct" : "array";
  size_t at = Pos_;
  std::string name = GetStr8(kind == TROClassKind::Struct ? "a struct class name" : "an array class name");
  const TROClass* cls = TROTypeRegistry::Instance().FindClass(kind, name);
  if (!cls) Fail(std::string("unregistered ") + what + " class \"" + name + "\"", at);
  if (!cls->InheritsFrom(declared))
    Fail(std::string(what) + " class \"" + name + "\" where a \"" + declared.Name() + "\" is expected", at);
  return *cls;
}

void TROBinMessage::ReadStruct(std::string_view, const TROClass& declared, Ref<TROComplexType>& value) {
  ExpectTag(TagStruct);
  if (!GetPresent()) {
    value = nullptr;
    return;
  }
  // The object is filled through a local reference and handed over at the end, so a failure
  // halfway leaves the caller's value untouched.
  Ref<TROComplexType> read = GetClass(TROClassKind::Struct, declared).CreateInstance();
  read->ReadComplex(*this);
  value = std::move(read);
}

void TROBinMessage::ReadArray(std::string_view, const TROClass& arrayClass, Ref<TROArray>& value) {
  ExpectTag(TagArray);
  if (!GetPresent()) {
    value = nullptr;
    return;
  }
  const TROClass& cls = GetClass(TROClassKind::Array, arrayClass);
  // The cast to TROArray rests on GetClass having looked the name up as an array class.
  Ref<TROArray> read = Ref<TROArray>::Adopt(static_cast<TROArray*>(cls.CreateInstance().Detach()));
  size_t at = Pos_;
  uint32_t count = GetU32("an array count");
  // With 10 bytes left, 5 structs or 1 Int64 are admitted. This has to precede ResizeForRead,
  // which sizes the storage.
  if (count > Left() / MinimumElementSize(read->GetItemType()))
    Fail("array count " + std::to_string(count) + " exceeds the " + std::to_string(Left()) + " bytes left", at);
  // A body that came in an envelope is shorter than 4 GiB and an element takes 2 bytes or more, so
  // the count fits an int32_t.
  read->ResizeForRead(static_cast<int32_t>(count));
  read->ReadComplex(*this);
  value = std::move(read);
}

}  // namespace zelqo
