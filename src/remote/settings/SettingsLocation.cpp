/*
 * Works out the folders a settings file may live in and puts files on disk so that a reader sees
 * either the old content or the new. ForProcess only reads the process's surroundings and creates
 * nothing; a writer calls EnsurePrivateFolder first, because WriteFileAtomically needs the folder
 * to exist. Failures of the system calls that matter end as ESettingsError with the system's
 * reason.
 */
#include "remote/settings/SettingsLocation.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/ShellFolders.h"
#include "remote/ProductName.h"
#include "remote/settings/SettingsError.h"

namespace zelqo {

namespace {

// The shell folder id of the user's application data, $XDG_CONFIG_HOME here.
constexpr int32_t ApplicationDataFolder = 0x1A;

// The error number comes in as an argument because building the message may itself change errno.
[[noreturn]] void CannotWrite(const std::filesystem::path& file, int error) {
  throw ESettingsError(CString("The settings file " + file.string() + " cannot be written: " + std::strerror(error)));
}

}  // namespace

SettingsLocation SettingsLocation::ForProcess() {
  SettingsLocation location;
  std::error_code ignored;
  location.WorkingDirectory = std::filesystem::current_path(ignored);
  // A variable that is set but empty counts as unset.
  if (const char* folder = std::getenv("ZELQO_SETTINGS_DIR"); folder && *folder) {
    location.ConfigurationFolder = folder;
  } else {
    location.ConfigurationFolder = std::filesystem::path(platform::UserFolderPath(ApplicationDataFolder)) /
                                   ProductName().ToUtf8();
  }
  return location;
}

void EnsurePrivateFolder(const std::filesystem::path& folder) {
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return;
  // An error here is not examined: if the parent is still missing, mkdir below fails and reports
  // it.
  if (folder.has_parent_path()) std::filesystem::create_directories(folder.parent_path(), error);
  // EEXIST is accepted because another process may create the folder between the check above and
  // this call.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    throw ESettingsError(
        CString("The settings folder " + folder.string() + " cannot be created: " + std::strerror(errno)));
}

void WriteFileAtomically(const std::filesystem::path& file, std::string_view content) {
  // mkstemp fills in the six X in place, so temporary then holds the real name. It shares the
  // folder with file because rename cannot cross file systems.
  std::string temporary = file.string() + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());  // mode 0600
  if (fd < 0) CannotWrite(file, errno);
  size_t written = 0;
  while (written < content.size()) {
    const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
    // An interrupted write is repeated from the same offset; a short one advances written and the
    // loop sends the rest.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  const int writeError = written == content.size() ? 0 : (errno ? errno : EIO);
  // The content must reach the disk before the rename, or a crash could leave the new name on
  // missing data.
  const bool flushed = writeError == 0 && ::fsync(fd) == 0;
  // Saved before close and unlink, which may overwrite errno.
  const int flushError = errno;
  ::close(fd);
  if (!flushed) {
    ::unlink(temporary.c_str());
    CannotWrite(file, writeError ? writeError : flushError);
  }
  if (::rename(temporary.c_str(), file.c_str()) != 0) {
    const int renameError = errno;
    ::unlink(temporary.c_str());
    CannotWrite(file, renameError);
  }
}

}  // namespace zelqo
