// The settings file: any bytes as "Zarn.xml" in a private folder, every setting read.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "remote/settings/TSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelqo;
  fuzz::Started();
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelqo-fuzz-settings-XXXXXX").string();
    return std::filesystem::path(::mkdtemp(pattern.data()));
  }();
  std::ofstream(folder / "Zarn.xml", std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                               static_cast<std::streamsize>(size));
  fuzz::Refusing([&] {
    TSettings settings(nullptr, SettingsLocation{folder, folder});
    for (int32_t i = 0; i < TSettings::SettingCount; ++i) {
      const auto index = static_cast<SettingIndex>(i);
      settings.GetString(index);
    }
    settings.GetDateTime(SettingIndex::LastUpdateCheck);
    settings.GetInteger(SettingIndex::ProxyType);
    settings.GetBoolean(SettingIndex::SkipInstallCheck);
  });
  return 0;
}
