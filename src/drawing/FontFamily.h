// FontFamily / CFontFamily: a font family by name, as fonts and the styling engine hold it.
//
//   Ref<FontFamily> family = MakeRef<CFontFamily>(CString(u"Tahoma"));
//   family->get_Name();              // "Tahoma"; the native family is "DejaVu Sans"
//
// A name resolves against the installed families without regard to case, else against the
// alias table that the drawing layer's start-up registers (Windows names onto installed
// families). A name that resolves neither way keeps status FontFamilyNotFound; get_Name
// raises it, and so does making a font from the family.
//
// Lifetime: reference-counted. Thread rules: GUI thread only.
#pragma once

#include <QString>

#include "framework/resources/GdiplusStatus.h"
#include "framework/system/BaseInterface.h"
#include "framework/system/CString.h"

namespace zelqo {

class FontFamily : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{9A1D32A8-2F8C-4BF2-BBD1-9B377D5C4716}");

  // The installed family that the name resolved to (empty when it did not resolve).
  virtual QString GetNativeFamily() = 0;
  // The family name as it was asked for; raises the family's failed status.
  virtual CString get_Name() = 0;
  // Ok, or FontFamilyNotFound.
  virtual GdiplusStatus GetLastStatus() = 0;

 protected:
  ~FontFamily() = default;
};

class CFontFamily : public Implements<TBaseInterfacedObject, FontFamily> {
 public:
  // Wraps an installed family.
  explicit CFontFamily(const QString& nativeFamily);
  // The family of that name; the flag is not used and nothing is raised here.
  explicit CFontFamily(const CString& name, bool createDefault = false);

  QString GetNativeFamily() override { return Native_; }
  CString get_Name() override;
  GdiplusStatus GetLastStatus() override { return Status_; }
  // False unless other holds a FontFamily; then equal names.
  bool Equals(const CObject& other) override;

  // The fontconfig families for monospace, sans-serif and serif; a new family each call.
  static Ref<FontFamily> GenericMonospace();
  static Ref<FontFamily> GenericSansSerif();
  static Ref<FontFamily> GenericSerif();

  // The alias table (a name in any case → an installed family). The drawing layer's
  // start-up registers the Windows names; its shut-down clears the table.
  static void RegisterAlias(const QString& name, const QString& nativeFamily);
  static void ClearAliases();

 private:
  CString Name_;
  QString Native_;
  GdiplusStatus Status_ = GdiplusStatus::Ok;
};

}  // namespace zelqo
