// The platform's byte streams, which CStream wraps: a file opened for reading, and constant
// bytes such as an embedded resource blob. They raise the platform's own stream errors
// (EFOpenError, EReadError, EResNotFound), whose texts callers show as they are.
//
//   auto file = std::make_unique<TFileStream>(u"styles.css", FileShare::Read);
//   auto blob = std::make_unique<TResourceStream>(u"Zelqo_Resources");
//
// Positions are 64-bit; a position before the start or past the end reads nothing.
// Lifetime: plain objects with one owner (a CStream owns the one it wraps).
// Thread rules: one thread at a time.
#pragma once

#include <cstdint>
#include <span>

#include "framework/io/FileMode.h"
#include "framework/system/BaseInterface.h"
#include "framework/system/Exception.h"

namespace zelqo {

class EStreamError : public Exception {
 public:
  using Exception::Exception;
};

// "Cannot open file "<name>". <reason>"
class EFOpenError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

// "Stream read error": the operating system failed a read.
class EReadError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

// "Resource <name> not found": no embedded blob of that name.
class EResNotFound : public Exception {
 public:
  using Exception::Exception;
};

class TStream : public TObject {
 public:
  // Reads up to count bytes into buffer; answers how many, 0 at the end.
  virtual int32_t Read(uint8_t* buffer, int32_t count) = 0;
  // Moves the position and answers the new one, or -1 when the platform refuses the move.
  virtual int64_t Seek(int64_t offset, SeekOrigin origin) = 0;
  virtual int64_t GetSize() = 0;

  int64_t GetPosition() { return Seek(0, SeekOrigin::Current); }
  void SetPosition(int64_t position) { Seek(position, SeekOrigin::Begin); }
};

// A file opened for reading. The share mode becomes an advisory lock that other openers in
// this program honour: None and Write hold the file exclusively, Read shares it with other
// readers, ReadWrite takes no lock.
class TFileStream final : public TStream {
 public:
  // EFOpenError when the file is missing, unreadable, not a regular file or locked.
  TFileStream(const CString& fileName, FileShare share);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  int32_t Read(uint8_t* buffer, int32_t count) override;
  int64_t Seek(int64_t offset, SeekOrigin origin) override;
  int64_t GetSize() override;

 private:
  int Handle_ = -1;
};

// Read-only over bytes someone else keeps alive (an embedded blob lives for the process).
class TBytesStream : public TStream {
 public:
  explicit TBytesStream(std::span<const uint8_t> bytes) : Bytes_(bytes) {}

  int32_t Read(uint8_t* buffer, int32_t count) override;
  int64_t Seek(int64_t offset, SeekOrigin origin) override;
  int64_t GetSize() override { return static_cast<int64_t>(Bytes_.size()); }

 private:
  std::span<const uint8_t> Bytes_;
  int64_t Position_ = 0;
};

// The embedded resource blob of a name (matched without regard to case), our stand-in for
// an RCDATA resource of the executable.
class TResourceStream final : public TBytesStream {
 public:
  // EResNotFound "Resource <name> not found" when there is no such blob.
  explicit TResourceStream(const CString& resourceName);
};

}  // namespace zelqo
