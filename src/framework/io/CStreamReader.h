// CStreamReader: the whole text of a stream, decoded as UTF-8 unless the stream starts with
// a byte-order mark (EF BB BF: UTF-8; FF FE: UTF-16 little-endian; FE FF: big-endian; the
// UTF-32 marks raise NotImplementedException "UTF32Encoding not implemented").
//
//   Ref<IStreamReader> r = MakeRef<CStreamReader>(MakeRef<CFileStream>(path, FileMode::Open));
//   CString css = r->ReadToEnd();
//
// The mark is found however few bytes each read of the stream brings.
// One pass: after ReadToEnd further calls answer the empty text. A character split between
// two buffers is decoded whole. The stream is not closed: its owner closes it.
// Lifetime: reference-counted; holds its stream. Thread rules: one thread at a time.
#pragma once

#include <cstdint>

#include "framework/io/CStream.h"
#include "framework/text/CEncoding.h"

namespace zelqo {

// No interface id: readers are only received.
class IStreamReader : public virtual IInterface {
 public:
  virtual CString ReadToEnd() = 0;

 protected:
  ~IStreamReader() = default;
};

class CStreamReader : public Implements<TBaseInterfacedObject, IStreamReader> {
 public:
  // UTF-8 with byte-order-mark detection, buffers of 128 bytes.
  explicit CStreamReader(Ref<Stream> stream);

  // Fills the character buffer with the next decoded characters; answers their count,
  // 0 at the end of the stream.
  int32_t ReadBuffer();
  // All remaining text; ObjectDisposedException "ObjectDisposed_ReaderClosed" without stream.
  CString ReadToEnd() override;

 private:
  static constexpr int32_t kMinBufferSize = 128;

  void DetectEncoding();
  // Reads on until the buffer holds four bytes or the stream ends.
  void ReadMarkBytes();
  void CompressBuffer(int32_t n);
  void SwitchEncoding(Ref<Encoding> encoding);

  bool _checkPreamble = false;
  bool _closable = true;
  bool _detectEncoding = true;
  bool _isBlocked = false;
  bool _flushed = false;
  int32_t _maxCharsPerBuffer = 0;
  ByteArray _preamble;
  ByteArray byteBuffer;
  int32_t byteLen = 0;
  int32_t bytePos = 0;
  CharArray charBuffer;
  int32_t charLen = 0;
  int32_t charPos = 0;
  Ref<Decoder> decoder;
  Ref<Encoding> encoding;
  Ref<Stream> stream;
};

}  // namespace zelqo
