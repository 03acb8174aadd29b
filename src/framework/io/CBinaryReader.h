// CBinaryReader: little-endian numbers and length-prefixed strings from a Stream; the
// resource reader reads every blob through it.
//
//   Ref<BinaryReader> r = MakeRef<CBinaryReader>(stream, CEncoding::UTF8());
//   int32_t n = r->ReadInt32();
//   CString s = r->ReadString();     // 7-bit byte count, then the text's bytes
//
// Every read either answers a whole value or raises: EndOfStreamException
// "IO.EOF_ReadBeyondEOF" when the data ends first. A string longer than the rest of the
// stream fails before anything is allocated for it.
// Lifetime: reference-counted; holds its stream. Thread rules: one thread at a time.
#pragma once

#include <array>
#include <cstdint>

#include "framework/io/CStream.h"
#include "framework/text/CEncoding.h"

namespace zelqo {

// No interface id: readers are only received.
class BinaryReader : public virtual IBaseInterface {
 public:
  virtual Ref<Stream> get_BaseStream() = 0;
  virtual int64_t get_Position() = 0;
  virtual void set_Position(int64_t value) = 0;
  // Closes the stream (freeing the platform stream); later reads raise
  // ObjectDisposedException "ObjectDisposed_FileClosed".
  virtual void Close() = 0;
  // Up to count bytes into buffer from buffer[index]; answers how many, 0 at the end.
  virtual int32_t Read(ByteArray& buffer, int32_t index, int32_t count) = 0;
  virtual uint8_t ReadByte() = 0;
  virtual bool ReadBoolean() = 0;
  virtual double ReadDouble() = 0;
  virtual int32_t ReadInt32() = 0;
  virtual int64_t ReadInt64() = 0;
  virtual uint16_t ReadUInt16() = 0;
  // A 7-bit byte count, then that many bytes decoded by the reader's encoding. A zero
  // count gives the empty (not null) string.
  virtual CString ReadString() = 0;
  // Seven bits per byte, lowest first, high bit on all but the last byte, at most five
  // bytes; all 32 bits are used, so -1 takes five bytes (FF FF FF FF 0F).
  virtual int32_t Read7BitEncodedInt() = 0;

 protected:
  ~BinaryReader() = default;
};

class CBinaryReader : public Implements<TBaseInterfacedObject, BinaryReader> {
 public:
  CBinaryReader(Ref<Stream> input, const Ref<Encoding>& encoding);

  Ref<Stream> get_BaseStream() override { return m_stream; }
  int64_t get_Position() override;
  void set_Position(int64_t value) override;
  void Close() override;
  int32_t Read(ByteArray& buffer, int32_t index, int32_t count) override;
  uint8_t ReadByte() override;
  bool ReadBoolean() override;
  double ReadDouble() override;
  int32_t ReadInt32() override;
  int64_t ReadInt64() override;
  uint16_t ReadUInt16() override;
  CString ReadString() override;
  int32_t Read7BitEncodedInt() override;

 protected:
  // Reads exactly numBytes (at most 16) into m_buffer.
  virtual void FillBuffer(int32_t numBytes);

 private:
  Stream& Open();

  static constexpr int32_t kMaxCharBytesSize = 128;

  Ref<Stream> m_stream;
  ByteArray m_charBytes;
  CharArray m_charBuffer;
  Ref<Decoder> m_decoder;
  int32_t m_maxCharsSize;
  std::array<uint8_t, 16> m_buffer{};
};

}  // namespace zelqo
