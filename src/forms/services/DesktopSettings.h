// The desktop's own settings that the controls follow: whether it asks for high contrast.
// The settings portal answers where one runs on the session bus (org.freedesktop.portal
// .Settings, "org.freedesktop.appearance" "contrast": 1 higher contrast, 0 none); without
// an answer the theme names decide (the GTK theme of GTK_THEME or the portal, the Qt style):
// a high-contrast variant ("HighContrast", "HighContrastInverse", "Adwaita-high-contrast")
// means high contrast; else none.
//
//   if (DesktopHighContrast()) ...                     // asks every time
//   SetDesktopSettingsSource(std::make_unique<Stub>());  // tests: a desktop of their own
//
// Thread rules: GUI thread only.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

namespace zelqo {

class IDesktopSettingsSource {
 public:
  virtual ~IDesktopSettingsSource() = default;
  // The portal's contrast value; nullopt when no portal answers.
  virtual std::optional<uint32_t> PortalContrast() = 0;
  // The theme names the desktop gives, in the order they are asked.
  virtual QStringList ThemeNames() = 0;
};

// The source asked from now on; null restores the desktop's (the session bus and the
// environment). Also forgets the kept answer.
void SetDesktopSettingsSource(std::unique_ptr<IDesktopSettingsSource> source);
IDesktopSettingsSource& DesktopSettingsSource();

// The portal's answer when there is one, else the theme names' rule, else false.
bool DesktopHighContrast();
// DesktopHighContrast asked once and kept until the source changes.
bool KeptDesktopHighContrast();
// "HighContrast", "high-contrast", "Adwaita-highcontrast", ... (case, '-', '_' and spaces
// aside, the name holds "highcontrast").
bool IsHighContrastThemeName(const QString& name);

}  // namespace zelqo
