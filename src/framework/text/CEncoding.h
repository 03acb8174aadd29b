// Text encodings: turning bytes into UTF-16 text for the stream readers and the resource
// reader. Only decoding exists; nothing here encodes text into bytes.
//
//   CString s = CEncoding::UTF8()->GetString(bytes, 0, count);
//   Ref<Decoder> d = CEncoding::UTF8()->GetDecoder();   // for text that arrives in chunks
//
// An Encoding decodes one complete buffer per call. A Decoder decodes a text that arrives
// in pieces: it keeps an incomplete character at the end of one piece and finishes it with
// the next, so a character split between two reads is decoded whole. Passing flush = true
// with the last piece turns anything still pending into U+FFFD.
//
// Lifetime: reference-counted. The shared instances (Unicode, UTF8) live for the process.
// Thread rules: encodings keep no state and may be shared; a decoder belongs to one reader.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "framework/io/ByteArray.h"
#include "framework/system/BaseInterface.h"
#include "framework/system/CString.h"

namespace zelqo {

// Decodes a text that arrives in pieces. No interface id: decoders are only received.
class Decoder : public virtual IBaseInterface {
 public:
  // Decodes byteCount bytes from bytes[byteIndex] into chars from charIndex and answers the
  // number of UTF-16 code units written. A character cut off at the end of the bytes is kept
  // for the next call. Raises ArgumentException "Argument_ConversionOverflow" when chars
  // has too little room (GetMaxCharCount of the byte count is always enough); nothing is
  // consumed then.
  virtual int32_t GetChars(std::span<const uint8_t> bytes, int32_t byteIndex, int32_t byteCount,
                           std::span<char16_t> chars, int32_t charIndex) = 0;
  // As above; with flush, a character still incomplete after these bytes becomes U+FFFD.
  virtual int32_t GetChars(std::span<const uint8_t> bytes, int32_t byteIndex, int32_t byteCount,
                           std::span<char16_t> chars, int32_t charIndex, bool flush) = 0;
  // Forgets a pending incomplete character.
  virtual void Reset() = 0;

 protected:
  ~Decoder() = default;
};

// No interface id: encodings are only received (CEncoding::UTF8(), CEncoding::Unicode()).
class Encoding : public virtual IBaseInterface {
 public:
  // Decodes one complete buffer; see the encoding classes for the capacity rule.
  virtual int32_t GetChars(std::span<const uint8_t> bytes, int32_t byteIndex, int32_t byteCount,
                           std::span<char16_t> chars, int32_t charIndex) = 0;
  virtual CString GetString(std::span<const uint8_t> bytes, int32_t index, int32_t count) = 0;
  virtual Ref<Decoder> GetDecoder() = 0;
  // Room that decoding byteCount bytes may need: 2 x byteCount.
  virtual int32_t GetMaxCharCount(int32_t byteCount) = 0;
  // The byte-order mark this encoding writes: empty for every encoding here, so readers
  // never look for one of their own.
  virtual ByteArray GetPreamble() = 0;

 protected:
  ~Encoding() = default;
};

class CEncoding : public Implements<TBaseInterfacedObject, Encoding> {
 public:
  int32_t GetChars(std::span<const uint8_t> bytes, int32_t byteIndex, int32_t byteCount, std::span<char16_t> chars,
                   int32_t charIndex) override = 0;
  // The number of UTF-16 code units that count bytes from index decode to.
  virtual int32_t GetCharCount(std::span<const uint8_t> bytes, int32_t index, int32_t count) = 0;
  int32_t GetMaxCharCount(int32_t byteCount) override = 0;
  // The decoded text as a new string (empty, not null, for no bytes).
  CString GetString(std::span<const uint8_t> bytes, int32_t index, int32_t count) override;
  // A character array of exactly GetCharCount characters.
  CharArray GetChars(std::span<const uint8_t> bytes, int32_t index, int32_t count);
  // A decoder that hands every piece to this encoding and keeps nothing between calls;
  // encodings whose characters can span pieces answer their own.
  Ref<Decoder> GetDecoder() override;
  ByteArray GetPreamble() override { return {}; }

  // The shared UTF-16 little-endian encoding (with byte-order mark flag, which has no
  // effect on decoding) and the shared UTF-8 encoding, created on first use.
  static Ref<Encoding> Unicode();
  static Ref<Encoding> UTF8();

  // Stateless decoder over an encoding.
  class DefaultDecoder final : public Implements<TBaseInterfacedObject, Decoder> {
   public:
    explicit DefaultDecoder(Ref<Encoding> encoding) : m_encoding(std::move(encoding)) {}
    int32_t GetChars(std::span<const uint8_t> bytes, int32_t byteIndex, int32_t byteCount, std::span<char16_t> chars,
                     int32_t charIndex) override;
    // The flag changes nothing: the decoder never holds a pending character.
    int32_t GetChars(std::span<const uint8_t> bytes, int32_t byteIndex, int32_t byteCount, std::span<char16_t> chars,
                     int32_t charIndex, bool flush) override;
    void Reset() override {}

   private:
    Ref<Encoding> m_encoding;
  };
};

}  // namespace zelqo
