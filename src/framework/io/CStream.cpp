/*
 * Forwards each stream operation to an owned platform stream, adding argument checks and the
 * framework's exceptions. Open is the gate: operations that need the platform stream go through it
 * and raise once Close has dropped the pointer, while get_InnerStream just answers null. A file
 * stream differs only in how its platform stream is made.
 */
#include "framework/io/CStream.h"

#include "framework/io/IOException.h"
#include "framework/io/internal/Assertions.h"

namespace zelqo {

CStream::CStream(std::unique_ptr<TStream> stream) : _stream(std::move(stream)) {}

TStream& CStream::Open() {
  if (!_stream) IOErrors::FileNotOpen();
  return *_stream;
}

int64_t CStream::get_Position() { return Open().GetPosition(); }
void CStream::set_Position(int64_t value) { Open().SetPosition(value); }
int64_t CStream::get_Length() { return Open().GetSize(); }
TStream* CStream::get_InnerStream() { return _stream.get(); }

void CStream::Close() {
  // Makes a second Close raise instead of passing silently.
  Open();
  _stream.reset();
}

int32_t CStream::Read(std::span<uint8_t> buffer, int32_t offset, int32_t count) {
  TStream& s = Open();
  if (offset < 0) throw ArgumentOutOfRangeException(u"offset", u"ArgumentOutOfRange_NeedNonNegNum");
  if (count < 0) throw ArgumentOutOfRangeException(u"count", u"ArgumentOutOfRange_NeedNonNegNum");
  // The offset is tested first because the unsigned subtraction would wrap: offset 5 in a 4-byte
  // buffer is refused even with count 0.
  if (static_cast<size_t>(offset) > buffer.size() || buffer.size() - static_cast<size_t>(offset) < static_cast<size_t>(count))
    throw ArgumentException(u"Argument_InvalidOffLen");
  if (count == 0) return 0;
  return s.Read(buffer.data() + offset, count);
}

int32_t CStream::ReadByte() {
  TStream& s = Open();
  uint8_t b = 0;
  if (s.Read(&b, 1) != 1) IOErrors::EndOfFile();
  return b;
}

int64_t CStream::Seek(int64_t offset, SeekOrigin origin) {
  int64_t position = Open().Seek(static_cast<int32_t>(offset), origin);
  return static_cast<int32_t>(position);
}

CFileStream::CFileStream(const CString& path, FileMode mode)
    : CFileStream(path, mode, FileAccess::Read, FileShare::Read) {}

namespace {
std::unique_ptr<TStream> OpenForReading(const CString& path, FileMode mode, FileShare share) {
  // Runs before the base is constructed, so a refused mode never touches the file.
  if (mode != FileMode::Open) internal::AssertionFailedWith(u"Not implemented", __FILE__, __LINE__);
  return std::make_unique<TFileStream>(path, share);
}
}  // namespace

CFileStream::CFileStream(const CString& path, FileMode mode, FileAccess, FileShare share)
    : Implements(OpenForReading(path, mode, share)) {}

}  // namespace zelqo
