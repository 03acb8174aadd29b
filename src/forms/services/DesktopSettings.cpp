/*
 * Decides whether the desktop asks for high contrast, from a replaceable source of settings. The
 * built-in source reads the settings portal over the session bus, the GTK_THEME variable and the
 * Qt style. DesktopHighContrast asks the source anew at each call, while KeptDesktopHighContrast
 * stores the first answer. Source and kept answer are shared statics, and replacing the source
 * clears the answer.
 */
#include "forms/services/DesktopSettings.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QStyle>
#include <algorithm>

namespace zelqo {

namespace {

// A portal that does not answer within this must not hold up the window that asks.
constexpr int PortalTimeoutMs = 250;

// One value of the settings portal, its variants unwrapped; invalid when none answers.
QVariant ReadPortal(const QString& nameSpace, const QString& key) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return {};
  QDBusMessage call = QDBusMessage::createMethodCall(u"org.freedesktop.portal.Desktop"_qs,
                                                     u"/org/freedesktop/portal/desktop"_qs,
                                                     u"org.freedesktop.portal.Settings"_qs, u"Read"_qs);
  call << nameSpace << key;
  // Blocks the calling thread until the reply or the timeout; a timeout comes back as an error
  // message and fails the type check below. Without a contrast value the theme lookup makes a
  // second such call, so one question can take about 500 ms.
  const QDBusMessage reply = bus.call(call, QDBus::Block, PortalTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
  QVariant value = reply.arguments().first();
  while (value.canConvert<QDBusVariant>()) value = qvariant_cast<QDBusVariant>(value).variant();
  return value;
}

class SessionDesktop final : public IDesktopSettingsSource {
 public:
  std::optional<uint32_t> PortalContrast() override {
    const QVariant value = ReadPortal(u"org.freedesktop.appearance"_qs, u"contrast"_qs);
    bool ok = false;
    const uint32_t contrast = value.toUInt(&ok);
    // An answer of 0 must stay distinct from no answer: 0 settles the question, nullopt passes it
    // on to the theme names.
    if (!value.isValid() || !ok) return std::nullopt;
    return contrast;
  }

  QStringList ThemeNames() override {
    QStringList names;
    // GTK_THEME may name a variant after a colon ("Adwaita:dark").
    const QString gtkTheme = qEnvironmentVariable("GTK_THEME");
    if (!gtkTheme.isEmpty()) names << gtkTheme.section(u':', 0, 0);
    const QVariant portalTheme = ReadPortal(u"org.gnome.desktop.interface"_qs, u"gtk-theme"_qs);
    if (portalTheme.typeId() == QMetaType::QString) names << portalTheme.toString();
    if (QApplication::style()) names << QApplication::style()->name();
    return names;
  }
};

std::unique_ptr<IDesktopSettingsSource>& Source() {
  static std::unique_ptr<IDesktopSettingsSource> source = std::make_unique<SessionDesktop>();
  return source;
}

// Empty means not asked yet, which differs from a kept false.
std::optional<bool>& Kept() {
  static std::optional<bool> kept;
  return kept;
}

}  // namespace

// The previous source is destroyed here, so references taken from DesktopSettingsSource() earlier
// must not be used afterwards.
void SetDesktopSettingsSource(std::unique_ptr<IDesktopSettingsSource> source) {
  Source() = source ? std::move(source) : std::make_unique<SessionDesktop>();
  Kept().reset();
}

IDesktopSettingsSource& DesktopSettingsSource() { return *Source(); }

bool IsHighContrastThemeName(const QString& name) {
  QString plain = name.toLower();
  // "Adwaita-high-contrast" becomes "adwaitahighcontrast", which holds the word searched for.
  plain.remove(u'-').remove(u'_').remove(u' ');
  return plain.contains(u"highcontrast"_qs);
}

bool KeptDesktopHighContrast() {
  if (!Kept()) Kept() = DesktopHighContrast();
  return *Kept();
}

bool DesktopHighContrast() {
  IDesktopSettingsSource& source = DesktopSettingsSource();
  // A portal value other than 1, such as 0 or 2, gives false without a look at the theme names.
  if (const std::optional<uint32_t> contrast = source.PortalContrast()) return *contrast == 1;
  const QStringList names = source.ThemeNames();
  return std::any_of(names.begin(), names.end(), [](const QString& n) { return IsHighContrastThemeName(n); });
}

}  // namespace zelqo
