// TROBinMessage: the binary message that client and service exchange over HTTP, and the
// serializer that writes and reads its values.
//
// Envelope (little-endian, 32 bytes): "ZQB1"; u8 kind; u8 flags (bit 0: body deflated with
// zlib, done when the raw body has 4096 bytes or more); u16 0; 16-byte client id; u32 raw
// length; u32 stored length; then the stored body. The body starts with three str8 fields
// (u8 length + ASCII): library, service or sink, operation or event. Every value carries a
// tag: 01 i32, 02 i64, 03 f64, 04 enumerated (u8 enum id, u8 ordinal), 05 WideString (u32
// UTF-16 units + UTF-16LE), 06 AnsiString (u32 + bytes), 07 struct (u8 present; str8 class +
// fields in wire order), 08 array (u8 present; str8 class + u32 count + elements).
//
//   TROBinMessage request;
//   request.Initialize(TROMessageKind::Request, clientID, "ZelqoServiceLibrary", "ZelqoService", "ApplyUpdates");
//   request.WriteArray("Updates", updates, UpdateableObjectArray::StaticClass());
//   ByteArray bytes = request.ToBytes();
//
//   TROBinMessage answer;
//   answer.ReadFromBytes(bytes);           // envelope checked, body inflated, headers read
//   if (answer.Kind() == TROMessageKind::Exception) answer.RaiseException();
//   answer.ReadArray("Result", UpdateableObjectArray::StaticClass(), result);
//   answer.CheckEnd();
//
// The reader trusts nothing: every length and count is checked against the bytes left before
// anything is allocated, every tag, enumeration ordinal and struct class is checked, and a
// deflated body is inflated only up to a cap. Each failure raises EROFormatError with what
// was wrong and the offset. One message is used by one thread at a time.
#pragma once

#include <array>
#include <functional>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/io/ByteArray.h"
#include "remote/contract/remoting/TROClass.h"
#include "remote/contract/remoting/TROSerializer.h"

namespace zelqo {

enum class TROMessageKind : uint8_t { Request = 1, Response = 2, Exception = 3, Event = 4, Poll = 5, PollAnswer = 6 };

// The client's session key: 16 random bytes per client.
using TROClientID = std::array<uint8_t, 16>;

struct TROBinMessageOptions {
  // The largest raw body the reader accepts from a deflated message (64 MiB).
  uint32_t MaxInflatedSize = 64u << 20;
};

class TROBinMessage final : public TROSerializer {
 public:
  static constexpr size_t EnvelopeSize = 32;
  // Raw bodies of this many bytes or more travel deflated.
  static constexpr size_t DeflateThreshold = 4096;

  explicit TROBinMessage(TROBinMessageOptions options = {}) : Options_(options) {}

  // Raised by Initialize once per new request (a repeated send is not a new request).
  std::function<void()> OnInitializeMessage;

  // The client id that the client's requests carry (its session key).
  void SetClientID(const TROClientID& clientID) noexcept { ClientID_ = clientID; }
  // Frees both bodies; the client id and the settings stay.
  void Clear() noexcept;

  // --- Writing ---
  // Starts a new body with the three header fields (str8 each, at most 255 ASCII characters).
  // The body's buffer is kept, so a message reused for the next call writes into warm memory.
  void Initialize(TROMessageKind kind, const TROClientID& clientID, std::string_view library,
                  std::string_view service, std::string_view operation);
  // The body of an exception answer after the headers: str8 class, then the message as a
  // WideString value.
  void WriteException(std::string_view className, const CString& message);
  // The body of a poll answer after the headers: u32 n, then each event body after its u32
  // length.
  void WritePollAnswer(std::span<const ByteArray> eventBodies);
  // The raw body written so far (an event body travels this way inside a poll answer).
  const ByteArray& Body() const noexcept { return Out_; }
  // The envelope and the body, deflated when it is large.
  ByteArray ToBytes() const;

  // --- Reading ---
  // Checks the envelope, inflates the body and reads the three header fields.
  void ReadFromBytes(std::span<const uint8_t> message);
  // Reads a body that came without an envelope (an event of a poll answer).
  void ReadFromBody(TROMessageKind kind, std::span<const uint8_t> body);
  // After the headers of an exception answer: raises the registered exception class with the
  // service's message, else EROUnregisteredServerException.
  [[noreturn]] void RaiseException();
  // After the headers of a poll answer: the event bodies.
  std::vector<ByteArray> ReadPollAnswer();
  // EROFormatError when bytes are left after the last value read.
  void CheckEnd() const;
  // Takes over what another message read by ReadFromBytes (envelope fields, headers, body
  // and the reading's place): a channel reads an answer into a message of its own on the
  // thread that awaited it (inflating a large body holds no window) and hands it over here.
  void TakeAnswer(TROBinMessage&& read) noexcept;

  TROMessageKind Kind() const noexcept { return Kind_; }
  // The envelope fields of the last message read by ReadFromBytes.
  uint8_t Flags() const noexcept { return Flags_; }
  uint32_t RawLength() const noexcept { return RawLength_; }
  uint32_t StoredLength() const noexcept { return StoredLength_; }
  const TROClientID& ClientID() const noexcept { return ClientID_; }
  const TROBinMessageOptions& Options() const noexcept { return Options_; }
  const std::string& LibraryName() const noexcept { return LibraryName_; }
  const std::string& InterfaceName() const noexcept { return InterfaceName_; }
  const std::string& MessageName() const noexcept { return MessageName_; }

  // --- TROSerializer ---
  bool RecordStrictOrder() override { return false; }
  void ChangeClass(const TROClass&) override {}
  std::string GetArrayElementName(const TROItemType& itemType, TROComplexType* element) override;
  void WriteInt64(std::string_view name, int64_t value) override;
  void ReadInt64(std::string_view name, int64_t& value) override;
  void WriteInteger(std::string_view name, int32_t value) override;
  void ReadInteger(std::string_view name, int32_t& value) override;
  void WriteDouble(std::string_view name, double value) override;
  void ReadDouble(std::string_view name, double& value) override;
  void WriteWideString(std::string_view name, const CString& value) override;
  void ReadWideString(std::string_view name, CString& value) override;
  void WriteAnsiString(std::string_view name, const std::string& value) override;
  void ReadAnsiString(std::string_view name, std::string& value) override;
  void WriteEnumerated(std::string_view name, const TROEnumType& type, int32_t ordinal) override;
  void ReadEnumerated(std::string_view name, const TROEnumType& type, int32_t& ordinal) override;
  void WriteStruct(std::string_view name, const Ref<TROComplexType>& value, const TROClass& declared) override;
  void ReadStruct(std::string_view name, const TROClass& declared, Ref<TROComplexType>& value) override;
  void WriteArray(std::string_view name, const Ref<TROArray>& value, const TROClass& arrayClass) override;
  void ReadArray(std::string_view name, const TROClass& arrayClass, Ref<TROArray>& value) override;

 private:
  void PutByte(uint8_t b) { Out_.push_back(b); }
  void PutU32(uint32_t v);
  void PutU64(uint64_t v);
  void PutStr8(std::string_view text);

  [[noreturn]] void Fail(const std::string& what, size_t offset) const;
  size_t Left() const noexcept { return In_.size() - Pos_; }
  void Need(size_t bytes, const char* what) const;
  uint8_t GetByte(const char* what);
  uint32_t GetU32(const char* what);
  uint64_t GetU64(const char* what);
  std::string GetStr8(const char* what);
  void ExpectTag(uint8_t tag);
  // The presence byte of a struct or array: 0 or 1.
  bool GetPresent();
  // A str8 class name: registered for that kind, and the declared class or a descendant.
  const TROClass& GetClass(TROClassKind kind, const TROClass& declared);
  void ReadHeaders();

  TROBinMessageOptions Options_;
  TROMessageKind Kind_ = TROMessageKind::Request;
  TROClientID ClientID_{};
  uint8_t Flags_ = 0;
  uint32_t RawLength_ = 0, StoredLength_ = 0;
  std::string LibraryName_, InterfaceName_, MessageName_;
  ByteArray Out_;
  ByteArray In_;
  size_t Pos_ = 0;
};

}  // namespace zelqo
