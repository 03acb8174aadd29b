// The once-a-day self-update of the interactive program (start-up step 10): asks the
// download site for its version manifest ("ZarnVersion.xml", root child "VersionNumber"),
// and when it offers a newer version, downloads the program and its detached signature,
// checks the signature, swaps the file in place and restarts it with the same arguments.
//
//   CheckForUpdates(settings, UpdatePlaces::ForProcess(arguments, &splashProgress));
//
// Every place, the restart and the download progress come through UpdatePlaces, so tests
// run it on a copy in a temporary folder with a recording restart; the clock is the
// framework's (SystemClock). Progress and outcome are splash lines. The swap never leaves
// the program's path empty: the running file is hard-linked to "<path>.original", then the
// checked download is renamed over the path (atomic); when that fails, ".original" goes
// again and the running version carries on.
//
// Thread rules: the GUI thread, at start-up.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/system/CString.h"

namespace zelqo {

class IDownloadProgress;
class TSettings;

struct UpdatePlaces {
  // The maker's download folder; names are joined to it with "/".
  std::string DownloadUrl;
  // Where the manifest and the signature are downloaded to; created private (0700).
  std::filesystem::path CacheFolder;
  // The running program's file.
  std::filesystem::path Executable;
  // The running program's version, "major.minor.release.build".
  CString RunningVersion;
  // The program's own arguments, argument 0 included; the restart passes them on.
  std::vector<std::string> Arguments;
  // Starts the program at path with arguments in place of this process.
  std::function<void(const std::filesystem::path& path, const std::vector<std::string>& arguments)> Restart;
  // The PEM text of the Ed25519 key that signs the maker's programs; empty: no update is
  // ever installed.
  std::string PublicKeyPem;
  // Shows the downloads; may be null.
  IDownloadProgress* Progress = nullptr;

  // The process's own: the "DownloadUrl" of the custom resources, $XDG_CACHE_HOME/<product>
  // (default ~/.cache/<product>), /proc/self/exe, the build's version, the key built into the
  // program (never one of a file), and execv.
  static UpdatePlaces ForProcess(std::vector<std::string> arguments, IDownloadProgress* progress);
};

// The manifest's and the program's file names: "<product>Version.xml" and "<product>".
std::string ManifestName();
// base and name joined by one "/".
std::string JoinAddress(const std::string& base, const std::string& name);

void CheckForUpdates(TSettings& settings, const UpdatePlaces& places);

}  // namespace zelqo
