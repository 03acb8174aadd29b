// The settings file: any bytes as "Zarn.xml" in a private folder, every setting read.
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "remote/settings/TSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelqo;
  fuzz::Started();
  // Static, so one folder serves all inputs of the process and each input writes over the same
  // file.
  static const fuzz::PrivateFolder privateFolder("zelqo-fuzz-settings");
  const std::filesystem::path& folder = privateFolder.Path();
  // The temporary stream closes at the end of this statement, so the bytes are on disk before
  // TSettings is made; trunc keeps no tail of a longer earlier input.
  std::ofstream(folder / "Zarn.xml", std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                               static_cast<std::streamsize>(size));
  fuzz::Refusing([&] {
    TSettings settings(nullptr, SettingsLocation{folder, folder});
    for (int32_t i = 0; i < TSettings::SettingCount; ++i) {
      const auto index = static_cast<SettingIndex>(i);
      settings.GetString(index);
    }
    // Three settings are read again through the typed getters, whose conversions the string loop
    // does not call.
    settings.GetDateTime(SettingIndex::LastUpdateCheck);
    settings.GetInteger(SettingIndex::ProxyType);
    settings.GetBoolean(SettingIndex::SkipInstallCheck);
  });
  return 0;
}
