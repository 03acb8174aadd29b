/*
 * Replaces the running program with a newer signed one and restarts it. CheckForUpdates goes from
 * the manifest to the version comparison, the program, its signature and the swap, and a step that
 * fails ends the check. Two things carry over between starts: the time of the last check in the
 * settings, and the ".original" file beside the executable, which tells the next start that a swap
 * took place.
 */
#include "app/update/UpdateCheck.h"

#include <sys/stat.h>
#include <unistd.h>

#include "app/update/DownloadProgress.h"
#include "app/update/UpdateSignature.h"
#include "app/update/VersionCompare.h"
#include "framework/system/CDateTime.h"
#include "platform/XmlDocument.h"
#include "remote/ProductName.h"
#include "remote/SplashLog.h"
#include "remote/settings/SettingsLocation.h"
#include "remote/settings/TSettings.h"

namespace zelqo {

namespace {

// Adds to the full name and keeps the folder, so "dir/app" gives "dir/app.update". The link and
// rename below need that, as neither works across file systems.
std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix) {
  return std::filesystem::path(path.string() + suffix);
}

void RemoveIfThere(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

// Does not follow symbolic links, so a dangling link counts as there, just as it would block the
// link call below.
bool Exists(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

// The manifest's "VersionNumber" under its root; nothing when it is missing or the file is
// no well-formed XML.
std::optional<CString> OfferedVersion(const std::filesystem::path& manifest) {
  try {
    platform::XmlDocument document;
    document.LoadFile(manifest.string());
    const platform::XmlNode root = document.DocumentElement();
    if (!root) return std::nullopt;
    const platform::XmlNode version = root.Child(u"VersionNumber");
    if (!version) return std::nullopt;
    return CString(version.Text());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The download folder is private: nobody else may put a manifest or signature there.
void PreparePrivateFolder(const std::filesystem::path& folder) {
  EnsurePrivateFolder(folder);
  std::error_code ignored;
  // Replacing asks for exactly 0700, so group and other bits on a folder from earlier go as well.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace,
                               ignored);
}

}  // namespace

std::string ManifestName() { return ProductName().ToUtf8() + "Version.xml"; }

std::string JoinAddress(const std::string& base, const std::string& name) {
  // Joins with one slash: "base" and "base/" with "x" both give "base/x". An empty base gives
  // "/x"; the empty test must come first, as back() needs a character.
  return !base.empty() && base.back() == '/' ? base + name : base + "/" + name;
}

void CheckForUpdates(TSettings& settings, const UpdatePlaces& places) {
  const std::filesystem::path original = WithSuffix(places.Executable, ".original");
  // The first start after a swap only reports it and removes the marker; it makes no check and
  // leaves the last check's time as it was.
  if (Exists(original)) {
    AddSplashMessage(CString(u"Your application has been updated"));
    RemoveIfThere(original);
    return;
  }
  const CDateTime now = CDateTime::Now();
  // A clock set back gives a negative difference, which also counts as already checked.
  if ((now - settings.LastUpdateCheck()).Days() <= 0) return;
  // Written before anything is downloaded, so a failed check counts as today's too.
  settings.SetDateTime(SettingIndex::LastUpdateCheck, now);
  AddSplashMessage(CString(u"Checking for updates: "));

  PreparePrivateFolder(places.CacheFolder);
  const std::filesystem::path manifest = places.CacheFolder / ManifestName();
  if (!DownloadFile(CString(JoinAddress(places.DownloadUrl, ManifestName())), CString(manifest.string()),
                    places.Progress)) {
    AppendSplashMessage(CString(u"your software is up to date"));
    return;
  }
  const std::optional<CString> offered = OfferedVersion(manifest);
  if (!offered) {
    AddSplashMessage(CString(u"  'VersionNumber' node not found in document"));
    return;
  }
  if (!IsNewerVersion(places.RunningVersion.View(), offered->View())) {
    AppendSplashMessage(CString(u"your software is up to date"));
    return;
  }
  AppendSplashMessage(CString(u"update found, version: " + std::u16string(offered->View())));

  const std::filesystem::path update = WithSuffix(places.Executable, ".update");
  const std::filesystem::path signature = places.CacheFolder / (ProductName().ToUtf8() + ".sig");
  const std::string programAddress = JoinAddress(places.DownloadUrl, ProductName().ToUtf8());
  // Files left by an interrupted run go first, so an old signature is not there to be compared
  // with the new program.
  RemoveIfThere(update);
  RemoveIfThere(signature);
  if (!DownloadFile(CString(programAddress), CString(update.string()), places.Progress)) return;
  // Only a program signed with the maker's key is ever started: no key, no signature or a
  // wrong one and the download goes.
  const bool signedByMaker =
      DownloadFile(CString(programAddress + ".sig"), CString(signature.string()), places.Progress) &&
      VerifyUpdateSignature(update, signature, places.PublicKeyPem);
  RemoveIfThere(signature);
  if (!signedByMaker) {
    RemoveIfThere(update);
    return;
  }

  // A second hard link keeps the old program under ".original" while the executable's own name
  // stays in place. link does not overwrite, so an existing ".original" makes it fail.
  if (::link(places.Executable.c_str(), original.c_str()) != 0) {
    AddSplashMessage(CString(u"  failed to rename application's executable"));
    return;
  }
  // chmod comes first because a downloaded file has no execute bits, and the program must be
  // runnable from the moment it takes the name. rename replaces the name in one step, while the
  // old file lives on through its other link.
  if (::chmod(update.c_str(), 0755) != 0 || ::rename(update.c_str(), places.Executable.c_str()) != 0) {
    // The executable is still the old one here; a marker left behind would make the next start
    // report an update that did not happen.
    RemoveIfThere(original);
    AddSplashMessage(CString(u"  failed to rename download, please download a new version from the website"));
    return;
  }
  places.Restart(places.Executable, places.Arguments);
}

}  // namespace zelqo
