#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "app/BuildInfo.h"
#include "app/update/UpdateCheck.h"
#include "app/windows/AppResources.h"
#include "remote/ProductName.h"

namespace zelqo {

namespace {

std::filesystem::path CacheHome() {
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache != nullptr && *cache == '/') return cache;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home != nullptr ? home : "") / ".cache";
}

// Replaces this process by the program at path; no shell is involved. Returns only when
// the program cannot be started, and the running version then carries on.
void ExecuteInPlace(const std::filesystem::path& path, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::fflush(nullptr);
  ::execv(path.c_str(), argv.data());
}

}  // namespace

UpdatePlaces UpdatePlaces::ForProcess(std::vector<std::string> arguments, IDownloadProgress* progress) {
  UpdatePlaces places;
  places.DownloadUrl = get_CustomResources()->GetString(CString(u"DownloadUrl")).ToUtf8();
  places.CacheFolder = CacheHome() / ProductName().ToUtf8();
  places.Executable = std::filesystem::read_symlink("/proc/self/exe");
  places.RunningVersion = CString(ZELQO_VERSION);
  places.Arguments = std::move(arguments);
  places.PublicKeyPem = ZELQO_UPDATE_PUBLIC_KEY;
  places.Restart = &ExecuteInPlace;
  places.Progress = progress;
  return places;
}

}  // namespace zelqo
