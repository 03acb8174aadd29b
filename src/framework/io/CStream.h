// Stream: the framework's read-only byte stream interface, over one of the platform's
// streams (TStream.h), which the CStream owns.
//
//   Ref<Stream> s = MakeRef<CFileStream>(u"styles.css", FileMode::Open);
//   Ref<Stream> blob = MakeRef<CStream>(std::make_unique<TResourceStream>(u"ApplicationResources"));
//
// After Close every operation raises ObjectDisposedException "ObjectDisposed_FileClosed".
// Lifetime: reference-counted; destroying or closing the CStream frees the platform stream.
// Thread rules: one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "framework/io/ByteArray.h"
#include "framework/io/FileMode.h"
#include "framework/io/TStream.h"
#include "framework/system/BaseInterface.h"

namespace zelqo {

class Stream : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{F4FE9A85-61C4-4DFA-B91D-6D4FDFE75FB9}");

  virtual int64_t get_Position() = 0;
  virtual void set_Position(int64_t value) = 0;
  virtual int64_t get_Length() = 0;
  // The platform stream held (not counted; it lives until Close or destruction).
  virtual TStream* get_InnerStream() = 0;
  virtual void Close() = 0;
  // Reads up to count bytes into buffer from buffer[offset]; answers how many, 0 at the end.
  // ArgumentOutOfRangeException for a negative offset or count, ArgumentException
  // "Argument_InvalidOffLen" when the range does not fit the buffer.
  virtual int32_t Read(std::span<uint8_t> buffer, int32_t offset, int32_t count) = 0;
  // The next byte, 0 to 255; EndOfStreamException "IO.EOF_ReadBeyondEOF" at the end.
  virtual int32_t ReadByte() = 0;
  // Seeks with the low 32 bits of offset and answers the new position, sign-extended from
  // 32 bits (the platform seek of the format's streams is 32-bit).
  virtual int64_t Seek(int64_t offset, SeekOrigin origin) = 0;

 protected:
  ~Stream() = default;
};

// The same operations under the identity of a file stream; a CFileStream answers both.
class FileStream : public virtual Stream {
 public:
  static constexpr GUID IID = Guid("{B8744384-74DE-4D6C-B503-59A4CCC3A845}");

 protected:
  ~FileStream() = default;
};

class CStream : public Implements<TBaseInterfacedObject, Stream> {
 public:
  // Takes ownership of stream.
  explicit CStream(std::unique_ptr<TStream> stream);

  int64_t get_Position() override;
  void set_Position(int64_t value) override;
  int64_t get_Length() override;
  TStream* get_InnerStream() override;
  void Close() override;
  int32_t Read(std::span<uint8_t> buffer, int32_t offset, int32_t count) override;
  int32_t ReadByte() override;
  int64_t Seek(int64_t offset, SeekOrigin origin) override;

 private:
  TStream& Open();

  std::unique_ptr<TStream> _stream;
};

class CFileStream final : public Implements<CStream, FileStream> {
 public:
  // (path, mode, FileAccess::Read, FileShare::Read).
  CFileStream(const CString& path, FileMode mode);
  // Only FileMode::Open is supported: other modes fail an assertion ("Not implemented").
  // The file is opened for reading whatever access asks; share picks the sharing mode
  // (TFileStream). A missing or locked file raises EFOpenError.
  CFileStream(const CString& path, FileMode mode, FileAccess access, FileShare share);
};

}  // namespace zelqo
