/*
 * Keeps the settings in an XML document and shows them as the single record of a virtual dataset.
 * A read goes from the typed getter through the dataset field to ReadField, which converts the
 * element's text. A write puts the dataset in edit state, sets the field and posts; the post runs
 * PostRecord, which copies all fields into the document, and then SaveFile, which replaces the
 * file. The Fields table ties it together: its order must match SettingIndex and the order in
 * which the constructor attaches the fields.
 */
#include "remote/settings/TSettings.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <string>

#include "framework/globalization/DateTimeFormatInfo.h"
#include "framework/globalization/DateTimeParse.h"
#include "remote/ProductName.h"
#include "remote/SplashLog.h"
#include "remote/settings/ProxyDetection.h"
#include "remote/settings/SettingsError.h"

namespace zelqo {

namespace {

// One row of the table below. Name serves both as the dataset field's name and as the XML
// element's name, so renaming a row loses the value stored in existing files.
struct SettingField {
  const char16_t* Name;
  TFieldType Type;
  int32_t Width;  // characters of the value; 0 for no limit
  bool Protected;
};

// In index order (SettingIndex).
constexpr SettingField Fields[TSettings::SettingCount] = {
    {u"Database", ftWideString, 250, false},
    {u"ScalesSetup", ftWideMemo, 0, false},
    {u"WindowPosition", ftWideString, 12, false},
    {u"SkipInstallCheck", ftBoolean, 0, false},
    {u"LastUpdateCheck", ftDateTime, 0, false},
    {u"InstallCompleted", ftBoolean, 0, false},
    {u"InstallDir", ftWideString, 1024, false},
    {u"ConfigurationComplete", ftBoolean, 0, false},
    {u"ApplicationType", ftInteger, 0, false},
    {u"Username", ftWideString, 250, false},
    {u"Password", ftWideString, 50, true},
    {u"ProxyType", ftInteger, 0, false},
    {u"ProxyHost", ftWideString, 256, false},
    {u"ProxyPort", ftWideString, 50, false},
    {u"ProxyLogin", ftWideString, 50, false},
    {u"ProxyPassword", ftWideString, 50, true},
    {u"CrashReportUrl", ftWideString, 1024, false},
};

constexpr std::u16string_view RootName = u"Settings";

const SettingField& InfoOf(SettingIndex index) { return Fields[static_cast<int32_t>(index)]; }

// Strips spaces and tabs only; line breaks stay. The result is a view into the caller's text and
// must not outlive it.
std::u16string_view Trimmed(std::u16string_view text) {
  while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.remove_suffix(1);
  return text;
}

// Decimal text, or nothing for text that is no 32-bit integer.
std::optional<int32_t> IntegerOf(std::u16string_view text) {
  const std::string ascii = CString(Trimmed(text)).ToUtf8();
  int32_t value = 0;
  const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  // The end check refuses trailing characters: "12" gives 12, "12a" stops after two characters and
  // gives nothing. "2147483648" fails as out of range, and "+5" fails because from_chars takes no
  // plus sign.
  if (error != std::errc() || end != ascii.data() + ascii.size() || ascii.empty()) return std::nullopt;
  return value;
}

// "True"/"False" in any case, or an integer (non-zero is true).
std::optional<bool> BooleanOf(std::u16string_view text) {
  text = Trimmed(text);
  if (CString::CompareIgnoreCase(CString(text), CString(u"true")) == 0) return true;
  if (CString::CompareIgnoreCase(CString(text), CString(u"false")) == 0) return false;
  // "0" gives false and "-1" gives true, while "yes" gives nothing and leaves the setting unset.
  if (std::optional<int32_t> number = IntegerOf(text)) return *number != 0;
  return std::nullopt;
}

// ISO 8601 as written now, else the current culture's text as earlier versions wrote it;
// text neither reads is MinValue, so the daily update check is due.
CDateTime DateOf(std::u16string_view text) {
  const CString trimmed(Trimmed(text));
  DateTimeResult result;
  // The format "s" is the form IsoTextOf writes. It is tried first under the invariant culture, so
  // a stored date does not depend on the user's regional settings.
  if (DateTimeParse::TryParseExact(trimmed, CString(u"s"), CDateTimeFormatInfo::InvariantInfo(),
                                   DateTimeStyles::None, result))
    return result.parsedDate;
  try {
    return CDateTime::Parse(trimmed);
  } catch (const std::exception&) {
    return CDateTime::MinValue();
  }
}

// Whole seconds only: a fraction of a second is lost when the value is written and read back. A
// four-digit year makes 19 characters, well inside the buffer.
std::u16string IsoTextOf(const CDateTime& value) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", value.Year(), value.Month(), value.Day(),
                value.Hour(), value.Minute(), value.Second());
  return CString(text).ToNativeString();
}

}  // namespace

TSettings::FoundFile TSettings::FindFile(const SettingsLocation& location) {
  const std::string name = ProductName().ToUtf8() + ".xml";
  // The key stays in the private folder, also for a file in the working directory, which
  // others may be able to write.
  const std::filesystem::path keyFile = location.ConfigurationFolder / (ProductName().ToUtf8() + ".key");
  std::error_code error;
  // Only a regular file counts; a folder of that name or a failed check leads to the configuration
  // folder, whether or not a file exists there.
  if (std::filesystem::is_regular_file(location.WorkingDirectory / name, error))
    return {location.WorkingDirectory / name, CString(name), keyFile};
  const std::filesystem::path path = location.ConfigurationFolder / name;
  return {path, CString(path.string()), keyFile};
}

TSettings::TSettings(platform::TComponent* owner, const SettingsLocation& location)
    : TSettings(owner, FindFile(location)) {}

TSettings::TSettings(platform::TComponent* owner, FoundFile file)
    : platform::TComponent(owner),
      FilePath_(std::move(file.Path)),
      SetupFile_(std::move(file.SetupFile)),
      Secrets_(std::move(file.KeyFile)),
      XmlSetupDataset_(new TVirtualDataset(this)),
      dsSetupData_(new TDataSource(this)) {
  // Must come before Open, since ReadField takes its values from Document_.
  Load();
  XmlSetupDataset_->SetName(u"XmlSetupDataset");
  dsSetupData_->SetName(u"dsSetupData");
  dsSetupData_->SetDataSet(XmlSetupDataset_);
  // ReadField finds a field's row through its Index(), so the fields are attached in table order.
  for (const SettingField& info : Fields) {
    auto* field = new TField(nullptr, info.Type);
    field->SetFieldName(CString(info.Name));
    field->SetSize(info.Width);
    field->SetDataSet(XmlSetupDataset_);
  }
  XmlSetupDataset_->OnGetRecordCount = [](TCustomVirtualDataset*, int32_t& count) { count = 1; };
  XmlSetupDataset_->OnGetFieldValue = [this](TCustomVirtualDataset*, TField* field, int32_t, CObject& value) {
    ReadField(field, value);
  };
  XmlSetupDataset_->OnPostData = [this](TCustomVirtualDataset*, int32_t) { PostRecord(); };
  // Saving is separate from copying: when the file cannot be replaced, Document_ already holds the
  // new values and the next successful write stores them.
  XmlSetupDataset_->AfterPost = [this](TDataSet*) { SaveFile(); };
  XmlSetupDataset_->Open();
}

TSettings::~TSettings() = default;

void TSettings::Load() {
  std::error_code error;
  if (!std::filesystem::exists(FilePath_, error)) {
    // The empty root is needed because PostRecord hangs the setting elements on it.
    Document_.LoadXml(u"<Settings></Settings>");
    return;
  }
  // A file that exists but cannot be opened raises here, so it is not mistaken for a malformed one
  // and renamed.
  if (!std::ifstream(FilePath_))
    throw ESettingsError(CString("The settings file " + FilePath_.string() + " cannot be read"));
  try {
    Document_.LoadFile(FilePath_.string());
  } catch (const platform::XmlParseError&) {
    SetAside();
    return;
  }
  platform::XmlNode root = Document_.DocumentElement();
  // The comparison is exact, so a root named "settings" is set aside as well.
  if (!root || root.Name() != RootName) SetAside();
}

// A file the store cannot read stays for the user to look at; the store starts afresh.
void TSettings::SetAside() {
  std::error_code error;
  // "Zarn.xml" becomes "Zarn.xml.bad"; an earlier file of that name is replaced.
  std::filesystem::rename(FilePath_, FilePath_.string() + ".bad", error);
  Document_.LoadXml(u"<Settings></Settings>");
}

TField* TSettings::Field(SettingIndex index) const {
  return XmlSetupDataset_->FieldByName(CString(InfoOf(index).Name));
}

int32_t TSettings::GetInteger(SettingIndex index) const { return Field(index)->AsInteger(); }
bool TSettings::GetBoolean(SettingIndex index) const { return Field(index)->AsBoolean(); }
CString TSettings::GetString(SettingIndex index) const { return Field(index)->AsString(); }

CDateTime TSettings::GetDateTime(SettingIndex index) const {
  TField* field = Field(index);
  // A date that is missing or blank in the file is left unset by ReadField, so null is tested
  // before the conversion.
  return field->IsNull() ? CDateTime::MinValue() : field->AsDateTime();
}

void TSettings::SetInteger(SettingIndex index, int32_t value) { Write(index, CObject(value)); }
void TSettings::SetBoolean(SettingIndex index, bool value) { Write(index, CObject(value)); }
void TSettings::SetDateTime(SettingIndex index, const CDateTime& value) { Write(index, value.ToCObject()); }

void TSettings::SetString(SettingIndex index, const CString& value) {
  // Checked before the edit begins, so a refused string leaves the dataset and the file untouched.
  CheckWidth(index, value);
  Write(index, CObject(value));
}

void TSettings::CheckWidth(SettingIndex index, const CString& value) const {
  const SettingField& info = InfoOf(index);
  // Exactly Width characters still pass: a Username of 250 is stored, one of 251 raises. A null
  // string passes.
  if (info.Width > 0 && !value.IsNull() && value.GetLength() > info.Width)
    throw ESettingsError(CString("The setting " + CString(info.Name).ToUtf8() + " takes at most " +
                                 std::to_string(info.Width) + " characters"));
}

void TSettings::BeginEdit() {
  const TDataSetState state = XmlSetupDataset_->State();
  // An edit already begun through the public dataset is joined instead of restarted, so its
  // pending values are posted along with the new one.
  if (state != dsEdit && state != dsInsert) XmlSetupDataset_->Edit();
}

void TSettings::Write(SettingIndex index, const CObject& value) {
  BeginEdit();
  Field(index)->SetValue(value);
  // Runs PostRecord and SaveFile through the handlers set in the constructor, so an ESettingsError
  // from either can surface here.
  XmlSetupDataset_->Post();
}

void TSettings::ReadField(TField* field, CObject& value) {
  const SettingField& info = Fields[field->Index()];
  platform::XmlNode element = Document_.DocumentElement().Child(info.Name);
  // Returning without touching value leaves the field unset; the typed getters then give their
  // empty result. Text that is no number or boolean takes the same way below.
  if (!element) return;
  const std::u16string text = element.Text();
  switch (info.Type) {
    case ftInteger:
      if (std::optional<int32_t> number = IntegerOf(text)) value = CObject(*number);
      return;
    case ftBoolean:
      if (std::optional<bool> flag = BooleanOf(text)) value = CObject(*flag);
      return;
    case ftDateTime:
      if (!Trimmed(text).empty()) value = DateOf(text).ToCObject();
      return;
    default:
      if (info.Protected) {
        // Unprotect gives nothing for a value kept in the clear, and control then falls out to the
        // last line, which takes the text as it stands.
        if (std::optional<CString> clear = Secrets_.Unprotect(CString(text))) {
          value = CObject(*clear);
          return;
        }
      }
      value = CObject(CString(text));
  }
}

// Every setting goes into its element, in index order; a missing element is appended.
void TSettings::PostRecord() {
  // Done at the first write and not at creation, so a store that is only read leaves no folder
  // behind.
  EnsurePrivateFolder(FilePath_.parent_path());
  platform::XmlNode root = Document_.DocumentElement();
  // Elements of other names under the root are not touched and survive the rewrite.
  for (int32_t i = 0; i < SettingCount; ++i) {
    const SettingField& info = Fields[i];
    TField* field = XmlSetupDataset_->FieldByName(CString(info.Name));
    std::u16string text;
    switch (info.Type) {
      case ftInteger:
        text = CString(std::to_string(field->AsInteger())).ToNativeString();
        break;
      case ftBoolean:
        text = field->AsBoolean() ? u"True" : u"False";
        break;
      case ftDateTime:
        // MinValue has zero ticks and is written as an empty element, which reads back as
        // MinValue.
        if (!field->IsNull() && field->AsDateTime().Ticks() != 0) text = IsoTextOf(field->AsDateTime());
        break;
      default: {
        const CString value = field->AsString();
        // An empty secret stays an empty element, so Protect, which may have to create the key
        // file, runs only when there is something to protect. A stored secret gets a new text at
        // every post, even when another setting changed.
        if (info.Protected && !CString::IsNullOrEmpty(value))
          text = Secrets_.Protect(value).ToNativeString();
        else
          text = std::u16string(value.View());
      }
    }
    root.ChildOrCreate(info.Name).SetText(text);
  }
}

void TSettings::SaveFile() {
  platform::XmlSaveOptions options;
  options.Declaration = false;
  options.Indent = false;
  // Relies on PostRecord having made the folder earlier in the same post.
  WriteFileAtomically(FilePath_, Document_.Save(options));
}

ProxyConfiguration TSettings::Proxy() {
  ProxyConfiguration proxy{CString::Empty(), CString::Empty(), CString::Empty(), CString::Empty()};
  // A file without a ProxyType element reads 0, so detection is what a fresh store does.
  switch (ProxyType()) {
    case 0:
      DetectProxyConfiguration(proxy);
      break;
    case 2:
      proxy = {ProxyHost(), ProxyPort(), ProxyLogin(), ProxyPassword()};
      break;
    default:
      break;
  }
  return proxy;
}

void TSettings::SetProxy(const ProxyConfiguration& value) {
  const std::pair<SettingIndex, const CString*> values[] = {{SettingIndex::ProxyHost, &value.Host},
                                                            {SettingIndex::ProxyPort, &value.Port},
                                                            {SettingIndex::ProxyLogin, &value.Login},
                                                            {SettingIndex::ProxyPassword, &value.Password}};
  // All four widths are checked before any field changes; otherwise a password of 51 characters
  // would raise with the new host already set.
  for (const auto& [index, text] : values) CheckWidth(index, *text);
  BeginEdit();
  for (const auto& [index, text] : values) Field(index)->SetValue(CObject(*text));
  // One post for four fields writes the file once, where four SetString calls would write it four
  // times.
  XmlSetupDataset_->Post();
}

void TSettings::DetectProxyConfiguration(ProxyConfiguration& proxy) {
  // Clears whatever the caller passed in, so without a system list the result is empty. Login and
  // password stay empty even when a proxy is found.
  proxy = {CString::Empty(), CString::Empty(), CString::Empty(), CString::Empty()};
  AddSplashMessage(CString(u"Autodetecting proxy: "));
  if (std::optional<CString> list = SystemProxyList()) {
    const ProxyConfiguration found = ProxyFromList(*list);
    proxy.Host = found.Host;
    proxy.Port = found.Port;
  }
  // The host alone decides which text completes the splash line begun above. Host "proxy" with
  // port "8080" gives "proxy set to: proxy:8080".
  if (CString::IsNullOrEmpty(proxy.Host))
    AppendSplashMessage(CString(u"no proxy in use"));
  else
    AppendSplashMessage(CString(u"proxy set to: " + std::u16string(proxy.Host.View()) + u":" +
                                std::u16string(proxy.Port.View())));
}

}  // namespace zelqo
