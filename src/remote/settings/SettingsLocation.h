// Where the settings file lives and how it is written. A file named after the product in the
// working directory wins (the self-install places one beside the program, whose shortcuts
// start there); otherwise it lives in the user's configuration folder, $ZELQO_SETTINGS_DIR
// when set, else $XDG_CONFIG_HOME/<product> (default ~/.config/<product>).
//
//   SettingsLocation where = SettingsLocation::ForProcess();
//   WriteFileAtomically(where.ConfigurationFolder / "Zarn.xml", text);
//
// Tests hand in temporary folders instead of the process's own.
#pragma once

#include <filesystem>
#include <string_view>

namespace zelqo {

struct SettingsLocation {
  std::filesystem::path WorkingDirectory;
  // Created with mode 0700 (its missing parents as the umask says) at the first write.
  std::filesystem::path ConfigurationFolder;

  // The process's working directory and configuration folder.
  static SettingsLocation ForProcess();
};

// Creates folder with mode 0700 unless it exists. ESettingsError naming it when it cannot.
void EnsurePrivateFolder(const std::filesystem::path& folder);
// Replaces file by content at once: a temporary file of mode 0600 in the same folder is
// written, flushed and renamed over it, so a crash or a full disk never leaves half a file.
// ESettingsError naming file when it cannot be written.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view content);

}  // namespace zelqo
