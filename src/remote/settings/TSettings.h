// TSettings: the program's seventeen settings, kept in one XML file named after the product
// ("Zarn.xml", see SettingsLocation). The settings are the fields of the one record of the
// virtual dataset XmlSetupDataset, reached by index; every write posts the record and so
// writes the whole file at once.
//
//   TSettings settings(nullptr);                          // the process's own file
//   settings.SetInteger(SettingIndex::ProxyType, 2);      // written to disk now
//   ProxyConfiguration proxy = settings.Proxy();
//
// The file: root "Settings", one child element per setting in table order, no declaration
// and no indentation. Booleans are "True"/"False", LastUpdateCheck ISO 8601. Password and
// ProxyPassword are kept protected (SecretProtection, key file in the configuration folder,
// also for a settings file in the working directory);
// text that is not protected is taken as the value and protected at the next write. A file
// that is not well-formed, or whose root is not "Settings", is set aside as "<name>.bad"
// and the store starts from an empty document. Nothing is written at creation.
//
// Lifetime: a component; it owns its dataset and data source. Thread rules: the thread that
// created it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "data/TVirtualDataset.h"
#include "data/dataset/TDataSource.h"
#include "framework/system/CDateTime.h"
#include "platform/TComponent.h"
#include "platform/XmlDocument.h"
#include "remote/ProxyConfiguration.h"
#include "remote/settings/SecretProtection.h"
#include "remote/settings/SettingsLocation.h"

namespace zelqo {

// The settings by index, in the file's order.
enum class SettingIndex : int32_t {
  Database = 0,  // kept in the file, no accessor
  ScalesSetup,
  WindowPosition,
  SkipInstallCheck,
  LastUpdateCheck,
  InstallCompleted,
  InstallDir,
  ConfigurationComplete,
  ApplicationType,
  Username,
  Password,  // the saved login's digest, protected
  ProxyType,  // 0 detect, 1 none, 2 settings 12 to 15
  ProxyHost,
  ProxyPort,
  ProxyLogin,
  ProxyPassword,  // protected
  CrashReportUrl,   // where crash reports are sent (https); empty: they are only kept
};

class TSettings : public platform::TComponent {
 public:
  static constexpr int32_t SettingCount = 17;

  // Finds the file as SettingsLocation says and loads it; ESettingsError naming the file
  // when it exists but cannot be read.
  explicit TSettings(platform::TComponent* owner, const SettingsLocation& location = SettingsLocation::ForProcess());
  ~TSettings() override;

  // The bare file name when the file was found in the working directory, else its full path.
  const CString& SetupFile() const noexcept { return SetupFile_; }

  // Read accessors by type: a missing or empty element reads 0, false, the empty string or
  // CDateTime::MinValue.
  int32_t GetInteger(SettingIndex index) const;
  bool GetBoolean(SettingIndex index) const;
  CString GetString(SettingIndex index) const;
  CDateTime GetDateTime(SettingIndex index) const;
  // Write accessors by type: edit, set the field, post; the file is written at once.
  // ESettingsError naming the setting for a string longer than its width, and naming the
  // file when it cannot be written (the value stays posted in memory).
  void SetInteger(SettingIndex index, int32_t value);
  void SetBoolean(SettingIndex index, bool value);
  void SetString(SettingIndex index, const CString& value);
  void SetDateTime(SettingIndex index, const CDateTime& value);

  int32_t ApplicationType() const { return GetInteger(SettingIndex::ApplicationType); }
  int32_t ProxyType() const { return GetInteger(SettingIndex::ProxyType); }
  bool SkipInstallCheck() const { return GetBoolean(SettingIndex::SkipInstallCheck); }
  bool InstallCompleted() const { return GetBoolean(SettingIndex::InstallCompleted); }
  bool ConfigurationComplete() const { return GetBoolean(SettingIndex::ConfigurationComplete); }
  CString ScalesSetup() const { return GetString(SettingIndex::ScalesSetup); }
  CString WindowPosition() const { return GetString(SettingIndex::WindowPosition); }
  CString InstallDir() const { return GetString(SettingIndex::InstallDir); }
  CString Username() const { return GetString(SettingIndex::Username); }
  CString Password() const { return GetString(SettingIndex::Password); }
  CString ProxyHost() const { return GetString(SettingIndex::ProxyHost); }
  CString ProxyPort() const { return GetString(SettingIndex::ProxyPort); }
  CString ProxyLogin() const { return GetString(SettingIndex::ProxyLogin); }
  CString ProxyPassword() const { return GetString(SettingIndex::ProxyPassword); }
  CDateTime LastUpdateCheck() const { return GetDateTime(SettingIndex::LastUpdateCheck); }
  CString CrashReportUrl() const { return GetString(SettingIndex::CrashReportUrl); }

  // By ProxyType: 0 the system's setting (DetectProxyConfiguration), 1 no proxy (four empty
  // strings), 2 settings 12 to 15; any other type gives an empty record.
  ProxyConfiguration Proxy();
  // Stores the four strings into settings 12 to 15 in one write; ProxyType stays.
  void SetProxy(const ProxyConfiguration& value);
  // Fills proxy from the system's setting (SystemProxyList) and writes the splash line
  // "Autodetecting proxy: " with "no proxy in use" or "proxy set to: host:port" behind it.
  static void DetectProxyConfiguration(ProxyConfiguration& proxy);

  struct FoundFile {
    std::filesystem::path Path;
    CString SetupFile;
    // The key of the protected values: "<product>.key" in the configuration folder.
    std::filesystem::path KeyFile;
  };
  // Where the settings file of location is (or would be written); the crash reporter keeps
  // its file beside it from the start, before any store exists.
  static FoundFile FindFile(const SettingsLocation& location);

  TVirtualDataset* XmlSetupDataset() const noexcept { return XmlSetupDataset_; }
  TDataSource* dsSetupData() const noexcept { return dsSetupData_; }

 private:
  TSettings(platform::TComponent* owner, FoundFile file);
  void Load();
  void SetAside();
  TField* Field(SettingIndex index) const;
  void Write(SettingIndex index, const CObject& value);
  void CheckWidth(SettingIndex index, const CString& value) const;
  void BeginEdit();
  void ReadField(TField* field, CObject& value);
  void PostRecord();
  void SaveFile();

  std::filesystem::path FilePath_;
  CString SetupFile_;
  SecretProtection Secrets_;
  platform::XmlDocument Document_;
  TVirtualDataset* XmlSetupDataset_;  // owned as a component
  TDataSource* dsSetupData_;          // owned as a component
};

}  // namespace zelqo
