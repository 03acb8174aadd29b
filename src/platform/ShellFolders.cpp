/*
 * Turns a numeric folder id into a path by finding the home folder first and then applying the XDG
 * rules to it. Base directories come straight from an environment variable, while documents and
 * desktop go through user-dirs.dirs, which itself lies in the configuration base directory. An
 * empty string means "not found" at each step, and callers test for it before appending anything.
 */
#include "platform/ShellFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <vector>

namespace zelqo::platform {

namespace {

// A lone "/" survives, so the root folder does not become an empty path; "/srv/docs//" becomes
// "/srv/docs".
std::string StripTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string Home() {
  if (const char* home = std::getenv("HOME"); home && *home) return StripTrailingSlash(home);
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
    return StripTrailingSlash(found->pw_dir);
  return std::string();
}

// An XDG base directory: the variable when it holds an absolute path, else home + fallback.
std::string BaseDirectory(const char* variable, const std::string& home, const char* fallback) {
  // A relative value counts as unset.
  if (const char* value = std::getenv(variable); value && value[0] == '/') return StripTrailingSlash(value);
  if (home.empty()) return std::string();
  return home + fallback;
}

// XDG_<NAME>_DIR from user-dirs.dirs or the environment, where a line reads
// XDG_DOCUMENTS_DIR="$HOME/Documents" (only "$HOME/…" and absolute paths are allowed).
std::string UserDirectory(const char* variable, const std::string& home) {
  auto expand = [&](const std::string& value) -> std::string {
    if (value.rfind("$HOME", 0) == 0) {
      if (home.empty()) return std::string();
      // Skips the five characters of "$HOME": with home "/home/me", "$HOME/Documents" gives
      // "/home/me/Documents".
      return StripTrailingSlash(home + value.substr(5));
    }
    if (!value.empty() && value[0] == '/') return StripTrailingSlash(value);
    return std::string();
  };
  // As xdg-user-dir does: the file wins, the environment fills in.
  std::string config = BaseDirectory("XDG_CONFIG_HOME", home, "/.config");
  std::ifstream file;
  if (!config.empty()) file.open(config + "/user-dirs.dirs");
  std::string line;
  const std::string prefix = std::string(variable) + "=";
  // A file that was not opened or does not exist ends the loop at once, leaving the environment to
  // answer.
  while (std::getline(file, line)) {
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, prefix.size(), prefix) != 0) continue;
    std::string value = line.substr(start + prefix.size());
    if (value.size() >= 2 && value.front() == '"') {
      size_t close = value.find('"', 1);
      // An unclosed quote drops this line only; a later line for the same variable can still
      // match.
      if (close == std::string::npos) continue;
      value = value.substr(1, close - 1);
    }
    // The first well-formed match ends the search even when it expands to nothing, as a relative
    // path does; the caller's fallback then applies, not the environment.
    return expand(value);
  }
  if (const char* value = std::getenv(variable); value && *value) return expand(value);
  return std::string();
}

}  // namespace

std::string UserFolderPath(int32_t folderId) {
  std::string home = Home();
  switch (folderId) {
    case 0x05: {
      std::string path = UserDirectory("XDG_DOCUMENTS_DIR", home);
      return path.empty() ? home : path;
    }
    case 0x10: {
      std::string path = UserDirectory("XDG_DESKTOP_DIR", home);
      if (!path.empty() || home.empty()) return path;
      return home + "/Desktop";
    }
    case 0x1A:
      return BaseDirectory("XDG_CONFIG_HOME", home, "/.config");
    case 0x20:
      return BaseDirectory("XDG_CACHE_HOME", home, "/.cache");
    case 0x0B: {
      std::string data = BaseDirectory("XDG_DATA_HOME", home, "/.local/share");
      // Without the test, an empty base would turn into "/applications".
      return data.empty() ? data : data + "/applications";
    }
    default:
      return std::string();
  }
}

}  // namespace zelqo::platform
