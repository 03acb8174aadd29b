/*
 * Reads little-endian numbers and length-prefixed strings from a stream it holds until Close. Each
 * access goes through Open, which raises once the stream is gone. The fixed-size numbers gather
 * their bytes in m_buffer through FillBuffer, whereas ReadString decodes in chunks through buffers
 * and a decoder that are kept between calls.
 */
#include "framework/io/CBinaryReader.h"

#include <algorithm>
#include <bit>
#include <string>

#include "framework/io/IOException.h"

namespace zelqo {

// The encoding must not be null. The character size is the most that one full chunk of bytes can
// decode to, so a chunk's characters fit m_charBuffer.
CBinaryReader::CBinaryReader(Ref<Stream> input, const Ref<Encoding>& encoding)
    : m_stream(std::move(input)),
      m_decoder(encoding->GetDecoder()),
      m_maxCharsSize(encoding->GetMaxCharCount(kMaxCharBytesSize)) {}

Stream& CBinaryReader::Open() {
  if (!m_stream) IOErrors::FileNotOpen();
  return *m_stream;
}

int64_t CBinaryReader::get_Position() { return Open().get_Position(); }
void CBinaryReader::set_Position(int64_t value) { Open().set_Position(value); }

// A second Close does nothing. The stream itself is closed, also for others that share it.
void CBinaryReader::Close() {
  if (m_stream) m_stream->Close();
  m_stream = nullptr;
}

int32_t CBinaryReader::Read(ByteArray& buffer, int32_t index, int32_t count) {
  // An empty array stands for null here, so it is refused even when count is 0.
  if (buffer.empty()) throw ArgumentNullException(u"buffer", u"ArgumentNull_Buffer");
  if (index < 0) throw ArgumentOutOfRangeException(u"index", u"ArgumentOutOfRange_NeedNonNegNum");
  if (count < 0) throw ArgumentOutOfRangeException(u"count", u"ArgumentOutOfRange_NeedNonNegNum");
  // Subtracting in 64 bits avoids the overflow that index + count could have in 32.
  if (static_cast<int64_t>(buffer.size()) - index < count) throw ArgumentException(u"Argument_InvalidOffLen");
  return Open().Read(buffer, index, count);
}

void CBinaryReader::FillBuffer(int32_t numBytes) {
  Stream& s = Open();
  if (numBytes == 1) {
    m_buffer[0] = static_cast<uint8_t>(s.ReadByte());
    return;
  }
  int32_t bytesRead = 0;
  while (bytesRead < numBytes) {
    // A stream may deliver fewer bytes than asked, so the loop goes on until the number is
    // complete; zero bytes means the data ended inside it.
    int32_t n = s.Read(m_buffer, bytesRead, numBytes - bytesRead);
    if (n == 0) IOErrors::EndOfFile();
    bytesRead += n;
  }
}

uint8_t CBinaryReader::ReadByte() { return static_cast<uint8_t>(Open().ReadByte()); }

bool CBinaryReader::ReadBoolean() {
  FillBuffer(1);
  return m_buffer[0] != 0;
}

uint16_t CBinaryReader::ReadUInt16() {
  FillBuffer(2);
  // Low byte first: the bytes 34 12 (hex) give 0x1234.
  return static_cast<uint16_t>(m_buffer[0] | (m_buffer[1] << 8));
}

int32_t CBinaryReader::ReadInt32() {
  FillBuffer(4);
  uint32_t v = 0;
  // Widening to unsigned before the shift keeps a high top byte from running into the sign bit of
  // an int.
  for (int i = 0; i < 4; ++i) v |= uint32_t{m_buffer[static_cast<size_t>(i)]} << (8 * i);
  return static_cast<int32_t>(v);
}

int64_t CBinaryReader::ReadInt64() {
  FillBuffer(8);
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= uint64_t{m_buffer[static_cast<size_t>(i)]} << (8 * i);
  return static_cast<int64_t>(v);
}

// The 64 bits are reinterpreted, not converted as a number.
double CBinaryReader::ReadDouble() { return std::bit_cast<double>(ReadInt64()); }

int32_t CBinaryReader::Read7BitEncodedInt() {
  uint32_t result = 0;
  // Seven bits a byte, lowest group first, with the high bit meaning that more follow: AC 02 (hex)
  // gives 0x2C + (2 << 7) = 300. Shifts run from 0 to 28, so a fifth byte that still has its high
  // bit set raises.
  for (int shift = 0; shift != 35; shift += 7) {
    uint8_t b = ReadByte();
    result |= uint32_t{b & 0x7Fu} << shift;
    if (b < 0x80) return static_cast<int32_t>(result);
  }
  throw FormatException(u"Format_Bad7BitInt32");
}

CString CBinaryReader::ReadString() {
  Stream& s = Open();
  int32_t length = Read7BitEncodedInt();
  // The prefix counts bytes, not characters. Five encoded bytes can set the top bit, which makes
  // the count negative.
  if (length < 0) throw IOException(u"IO.IO_InvalidStringLen_Len");
  if (length == 0) return CString::Empty();
  // A count from damaged data must not decide an allocation: the bytes have to be there.
  int64_t left = s.get_Length() - s.get_Position();
  if (length > left) IOErrors::EndOfFile();
  // Allocated for the first non-empty string and reused by later ones.
  if (m_charBytes.empty()) {
    m_charBytes.resize(kMaxCharBytesSize);
    m_charBuffer.resize(static_cast<size_t>(m_maxCharsSize));
  }
  // Drops a partial character that an earlier string, broken off by an exception, may have left in
  // the decoder.
  m_decoder->Reset();
  std::u16string text;
  int32_t pos = 0;
  do {
    int32_t n = std::min(length - pos, kMaxCharBytesSize);
    int32_t r = s.Read(m_charBytes, 0, n);
    // At least one byte was asked for, so zero means the stream ended early.
    if (r == 0) IOErrors::EndOfFile();
    bool first = pos == 0;
    pos += r;
    // The last argument flushes the decoder on the final chunk. Until then it holds back the bytes
    // of a character split between two chunks and completes it with the next.
    int32_t c = m_decoder->GetChars(m_charBytes, 0, r, m_charBuffer, 0, pos >= length);
    // The usual case, a string in one chunk, needs no second copy.
    if (first && pos >= length) return CString(std::u16string_view(m_charBuffer.data(), static_cast<size_t>(c)));
    text.append(m_charBuffer.data(), static_cast<size_t>(c));
  } while (pos < length);
  return CString(text);
}

}  // namespace zelqo
