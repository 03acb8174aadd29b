/*
 * Decodes a byte stream to text one buffer at a time. ReadBuffer refills the bytes, lets the first
 * fill choose the encoding from a byte-order mark, then decodes into the character buffer;
 * ReadToEnd repeats that until a refill gives no characters. The decoder keeps its state between
 * refills, so it must be replaced only before any text is decoded.
 */
#include "framework/io/CStreamReader.h"

#include <cstring>
#include <string>

#include "framework/io/IOException.h"
#include "framework/io/internal/Assertions.h"
#include "framework/text/UnicodeEncoding.h"

namespace zelqo {

CStreamReader::CStreamReader(Ref<Stream> s) : encoding(CEncoding::UTF8()), stream(std::move(s)) {
  decoder = encoding->GetDecoder();
  byteBuffer.resize(kMinBufferSize);
  // Sized for the most characters a full byte buffer can give, so one decode always fits.
  _maxCharsPerBuffer = encoding->GetMaxCharCount(kMinBufferSize);
  charBuffer.resize(static_cast<size_t>(_maxCharsPerBuffer));
  _preamble = encoding->GetPreamble();
  _checkPreamble = !_preamble.empty();
}

void CStreamReader::CompressBuffer(int32_t n) {
  // The two ranges overlap, hence memmove and not memcpy.
  std::memmove(byteBuffer.data(), byteBuffer.data() + n, static_cast<size_t>(byteLen - n));
  byteLen -= n;
}

void CStreamReader::SwitchEncoding(Ref<Encoding> e) {
  encoding = std::move(e);
  decoder = encoding->GetDecoder();
  // The character limit depends on the encoding, so the buffer is sized again.
  _maxCharsPerBuffer = encoding->GetMaxCharCount(static_cast<int32_t>(byteBuffer.size()));
  charBuffer.resize(static_cast<size_t>(_maxCharsPerBuffer));
}

void CStreamReader::DetectEncoding() {
  if (byteLen < 2) return;
  _detectEncoding = false;
  const uint8_t* b = byteBuffer.data();
  const char16_t* utf32 = u"UTF32Encoding not implemented";
  // FF FE 00 00 must be tested before FF FE, which is its own beginning; otherwise UTF-32 text
  // would be taken for UTF-16.
  if (b[0] == 0xFE && b[1] == 0xFF) {
    SwitchEncoding(MakeRef<UnicodeEncoding>(true, true));
    CompressBuffer(2);
  } else if (byteLen >= 4 && b[0] == 0xFF && b[1] == 0xFE && b[2] == 0 && b[3] == 0) {
    throw internal::NotImplementedWithMessage(utf32);
  } else if (b[0] == 0xFF && b[1] == 0xFE) {
    SwitchEncoding(MakeRef<UnicodeEncoding>(false, true));
    CompressBuffer(2);
  } else if (byteLen >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
    SwitchEncoding(CEncoding::UTF8());
    CompressBuffer(3);
  } else if (byteLen >= 4 && b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF) {
    throw internal::NotImplementedWithMessage(utf32);
  }
}

void CStreamReader::ReadMarkBytes() {
  // A mark can arrive in pieces (pipes deliver a few bytes per read): its longest form takes
  // four bytes, so gather as many before anything is decoded.
  constexpr int32_t LongestMark = 4;
  while (byteLen < LongestMark) {
    const int32_t n = stream->Read(byteBuffer, byteLen, static_cast<int32_t>(byteBuffer.size()) - byteLen);
    if (n == 0) break;
    byteLen += n;
  }
}

int32_t CStreamReader::ReadBuffer() {
  if (!stream) IOErrors::ReaderClosed();
  charLen = 0;
  charPos = 0;
  byteLen = 0;
  do {
    byteLen = stream->Read(byteBuffer, 0, static_cast<int32_t>(byteBuffer.size()));
    if (byteLen == 0) {
      // The end: a character cut off at the end of the text becomes U+FFFD, once.
      if (!_flushed) {
        // Set before the flush, so later calls at the end answer 0.
        _flushed = true;
        charLen = decoder->GetChars(byteBuffer, 0, 0, charBuffer, 0, true);
      }
      return charLen;
    }
    if (_detectEncoding) {
      ReadMarkBytes();
      _detectEncoding = false;
      DetectEncoding();
    }
    _isBlocked = byteLen < static_cast<int32_t>(byteBuffer.size());
    // Zero characters is not the end: the bytes may have been only a mark or part of a character,
    // so the loop reads on.
    charLen += decoder->GetChars(byteBuffer, 0, byteLen, charBuffer, charLen);
  } while (charLen == 0);
  return charLen;
}

CString CStreamReader::ReadToEnd() {
  if (!stream) IOErrors::ReaderClosed();
  // Starts with the characters an earlier ReadBuffer call left unread.
  std::u16string text(charBuffer.data() + charPos, static_cast<size_t>(charLen - charPos));
  do {
    charPos = charLen;
    ReadBuffer();
    text.append(charBuffer.data(), static_cast<size_t>(charLen));
  } while (charLen > 0);
  return CString(text);
}

}  // namespace zelqo
