/*
 * Reads bytes from two kinds of source behind one interface: a regular file through its
 * descriptor, and a block of bytes in memory. For a file the operating system keeps the position,
 * and its failures become exceptions or -1. For memory the stream keeps its own position and
 * copies from there. An embedded resource is first looked up by name, then read as a memory block.
 */
#include "framework/io/TStream.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "framework/resources/EmbeddedResources.h"

namespace zelqo {

namespace {

[[noreturn]] void ThrowOpenError(const CString& fileName, int error) {
  throw EFOpenError(CString("Cannot open file \"" + fileName.ToUtf8() + "\". " + std::strerror(error)));
}

int Whence(SeekOrigin origin) {
  switch (origin) {
    case SeekOrigin::Current: return SEEK_CUR;
    case SeekOrigin::End: return SEEK_END;
    default: return SEEK_SET;
  }
}

}  // namespace

TFileStream::TFileStream(const CString& fileName, FileShare share) {
  std::string path = fileName.IsNull() ? std::string() : fileName.ToUtf8();
  Handle_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (Handle_ < 0) ThrowOpenError(fileName, errno);
  struct stat info;
  int error = 0;
  if (::fstat(Handle_, &info) != 0) {
    error = errno;
  } else if (!S_ISREG(info.st_mode)) {
    // Opening a directory for reading succeeds, so it has to be caught here, with a reason of its
    // own.
    error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
  } else if (share != FileShare::ReadWrite) {
    int lock = share == FileShare::Read ? LOCK_SH : LOCK_EX;
    // LOCK_NB makes a conflicting lock fail at once instead of waiting. The lock belongs to this
    // one open, so two exclusive streams on the same file conflict even within one process.
    if (::flock(Handle_, lock | LOCK_NB) != 0) error = errno;
  }
  // The destructor does not run when a constructor throws, so the descriptor is closed here. The
  // reason was saved first, because close may change errno.
  if (error != 0) {
    ::close(Handle_);
    Handle_ = -1;
    ThrowOpenError(fileName, error);
  }
}

TFileStream::~TFileStream() {
  if (Handle_ >= 0) ::close(Handle_);  // also drops the advisory lock
}

int32_t TFileStream::Read(uint8_t* buffer, int32_t count) {
  int32_t total = 0;
  // One read may deliver fewer bytes than asked, so it repeats until count is reached or the file
  // ends.
  while (total < count) {
    ssize_t n = ::read(Handle_, buffer + total, static_cast<size_t>(count - total));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw EReadError(CString(u"Stream read error"));
    if (n == 0) break;
    total += static_cast<int32_t>(n);
  }
  return total;
}

int64_t TFileStream::Seek(int64_t offset, SeekOrigin origin) {
  off_t r = ::lseek(Handle_, static_cast<off_t>(offset), Whence(origin));
  return r < 0 ? -1 : static_cast<int64_t>(r);
}

int64_t TFileStream::GetSize() {
  struct stat info;
  if (::fstat(Handle_, &info) != 0) return -1;
  return static_cast<int64_t>(info.st_size);
}

int32_t TBytesStream::Read(uint8_t* buffer, int32_t count) {
  auto size = static_cast<int64_t>(Bytes_.size());
  if (count <= 0 || Position_ < 0 || Position_ >= size) return 0;
  int64_t n = std::min<int64_t>(count, size - Position_);
  std::memcpy(buffer, Bytes_.data() + Position_, static_cast<size_t>(n));
  Position_ += n;
  return static_cast<int32_t>(n);
}

int64_t TBytesStream::Seek(int64_t offset, SeekOrigin origin) {
  int64_t base = origin == SeekOrigin::Current ? Position_ : origin == SeekOrigin::End ? GetSize() : 0;
  // Clamped far outside any real blob, so the arithmetic never overflows.
  constexpr int64_t kLimit = int64_t{1} << 61;
  offset = std::clamp<int64_t>(offset, -kLimit, kLimit);
  // Both terms stay within 2^61, so the sum fits in 64 bits. A position outside the bytes is kept:
  // seeking to -5 from the start stores -5, and Read then gives 0.
  Position_ = std::clamp<int64_t>(base + offset, -kLimit, kLimit);
  return Position_;
}

namespace {
std::span<const uint8_t> FindResource(const CString& name) {
  auto blob = FindEmbeddedResource(name.View());
  if (!blob) throw EResNotFound(CString("Resource " + (name.IsNull() ? std::string() : name.ToUtf8()) + " not found"));
  return *blob;
}
}  // namespace

TResourceStream::TResourceStream(const CString& resourceName) : TBytesStream(FindResource(resourceName)) {}

}  // namespace zelqo
