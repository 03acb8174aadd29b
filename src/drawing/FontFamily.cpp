/*
 * Turns a family name into an installed family once, at construction, and keeps both the asked
 * spelling and the result. A failed lookup is only recorded in the status there and raised later
 * by whoever needs the name. The alias table is shared by all families, so aliases must be
 * registered before the families that rely on them are made.
 */
#include "drawing/FontFamily.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>

#include "drawing/internal/QtText.h"
#include "framework/system/CObject.h"

namespace zelqo {

namespace {

// Lower-case alias → installed family. GUI thread only, as every font operation.
QHash<QString, QString>& Aliases() {
  static QHash<QString, QString> aliases;
  return aliases;
}

QString Resolve(const QString& name) {
  for (const QString& family : QFontDatabase::families())
    if (family.compare(name, Qt::CaseInsensitive) == 0) return family;
  // A name without an alias gives an empty string, which the constructor turns into
  // FontFamilyNotFound.
  return Aliases().value(name.toLower());
}

// The family fontconfig chooses for a generic name ("sans-serif", "serif", "monospace").
Ref<FontFamily> Generic(const char* genericName) {
  QFont font;
  font.setFamilies({QString::fromLatin1(genericName)});
  // QFontInfo names the family actually matched; the QFont itself would only repeat the generic
  // name.
  return MakeRef<CFontFamily>(QFontInfo(font).family());
}

}  // namespace

CFontFamily::CFontFamily(const QString& nativeFamily) : Name_(internal::FromQString(nativeFamily)), Native_(nativeFamily) {}

CFontFamily::CFontFamily(const CString& name, bool) : Name_(name), Native_(Resolve(internal::ToQString(name))) {
  if (Native_.isEmpty()) Status_ = GdiplusStatus::FontFamilyNotFound;
}

CString CFontFamily::get_Name() {
  GdiplusStatusCheck(Status_);
  return Name_;
}

bool CFontFamily::Equals(const CObject& other) {
  Ref<FontFamily> family = other.GetKind() == System_Interface ? Query<FontFamily>(other.ToInterface()) : nullptr;
  // Compares asked names, not native ones: Tahoma and Arial differ even when both resolve to
  // DejaVu Sans.
  return family && family->get_Name() == Name_;
}

Ref<FontFamily> CFontFamily::GenericMonospace() { return Generic("monospace"); }
Ref<FontFamily> CFontFamily::GenericSansSerif() { return Generic("sans-serif"); }
Ref<FontFamily> CFontFamily::GenericSerif() { return Generic("serif"); }

void CFontFamily::RegisterAlias(const QString& name, const QString& nativeFamily) { Aliases().insert(name.toLower(), nativeFamily); }

void CFontFamily::ClearAliases() { Aliases().clear(); }

}  // namespace zelqo
