/*
 * Builds fonts from a family, a size in some unit and a style, and keeps a ready QFont beside
 * those values. The public constructors sort out the name and the vertical flag, then meet in
 * Initialize, which checks the input and makes the native font; only the clone constructor
 * bypasses it. No method here changes a font after construction.
 */
#include "drawing/Font.h"

#include <cmath>

#include "framework/system/CException.h"
#include "framework/system/CObject.h"

namespace zelqo {

namespace {

constexpr uint8_t kDefaultCharSet = 1;
constexpr char16_t kVerticalMark = u'@';

// Points per unit at 96 dpi (72 points to the inch).
double PointsPer(GraphicsUnit unit) {
  switch (unit) {
    case GraphicsUnit::Point: return 1.0;
    case GraphicsUnit::Inch: return 72.0;
    case GraphicsUnit::Document: return 72.0 / 300.0;
    case GraphicsUnit::Millimeter: return 72.0 / 25.4;
    default: return 72.0 / 96.0;  // world, display and pixel: one pixel
  }
}

QFont MakeNative(const QString& family, float size, FontStyle style, GraphicsUnit unit) {
  QFont font(family);
  // Compares factors rather than units, so world and display sizes take the pixel path too.
  const bool pixelUnit = PointsPer(unit) == PointsPer(GraphicsUnit::Pixel);
  // QFont keeps whole pixel sizes only; a fractional one goes through points at 96 dpi.
  if (pixelUnit && size == std::floor(size) && size <= 0x7FFF)
    font.setPixelSize(static_cast<int>(size));
  else
    font.setPointSizeF(size * PointsPer(unit));
  // Style is a set of flags; each is masked out by itself, so bold italic sets both.
  font.setBold((style & FontStyle::Bold) != FontStyle::Regular);
  font.setItalic((style & FontStyle::Italic) != FontStyle::Regular);
  font.setUnderline((style & FontStyle::Underline) != FontStyle::Regular);
  font.setStrikeOut((style & FontStyle::Strikeout) != FontStyle::Regular);
  return font;
}

Ref<FontFamily> FamilyOfName(const CString& name) {
  // "@Tahoma" gives "Tahoma", while "@" alone keeps its one character, since stripping it would
  // leave an empty name.
  const bool strip = name.GetLength() >= 2 && name[0] == kVerticalMark;
  return MakeRef<CFontFamily>(strip ? name.Substring(1) : name);
}

bool IsVerticalName(const CString& name) { return !CString::IsNullOrEmpty(name) && name[0] == kVerticalMark; }

}  // namespace

CFont::CFont(const CString& familyName, float emSize, FontStyle style, GraphicsUnit unit)
    : CFont(familyName, emSize, style, unit, kDefaultCharSet, IsVerticalName(familyName)) {}

CFont::CFont(const CString& familyName, float emSize, FontStyle style, GraphicsUnit unit, uint8_t gdiCharSet,
             bool gdiVerticalFont)
    : OriginalFontName_(familyName) {
  // The "@" wins over the argument: passing false cannot make a font named "@Tahoma" non-vertical.
  Initialize(FamilyOfName(familyName), emSize, style, unit, gdiCharSet, gdiVerticalFont || IsVerticalName(familyName));
}

CFont::CFont(const Ref<FontFamily>& family, float emSize, FontStyle style, GraphicsUnit unit) {
  Initialize(family, emSize, style, unit, kDefaultCharSet, false);
}

// The prototype must not be null, as it is read before any check. Its character set and vertical
// flag are not carried over: they become 1 and false.
CFont::CFont(const Ref<Font>& prototype, FontStyle newStyle) : OriginalFontName_(prototype->OriginalFontName()) {
  Initialize(prototype->GetFontFamily(), prototype->Size(), newStyle, prototype->Unit(), kDefaultCharSet, false);
}

// Copies the finished fields without checking again, as the original passed Initialize, and unlike
// the prototype constructor keeps the character set and vertical flag.
CFont::CFont(CloneTag, const CFont& original)
    : Family_(original.Family_),
      Size_(original.Size_),
      Style_(original.Style_),
      Unit_(original.Unit_),
      GdiCharSet_(original.GdiCharSet_),
      GdiVerticalFont_(original.GdiVerticalFont_),
      Native_(original.Native_),
      OriginalFontName_(original.OriginalFontName_) {}

void CFont::Initialize(const Ref<FontFamily>& family, float emSize, FontStyle style, GraphicsUnit unit,
                       uint8_t gdiCharSet, bool gdiVerticalFont) {
  if (!family) throw ArgumentNullException(u"family");
  // The finite test is needed because NaN <= 0 is false and would otherwise pass.
  if (!std::isfinite(emSize) || emSize <= 0) throw ArgumentException(u"InvalidBoundArgument");
  // Raises for a family that did not resolve, so no native font is made from an empty family name.
  GdiplusStatusCheck(family->GetLastStatus());
  Family_ = family;
  Size_ = emSize;
  Style_ = style;
  Unit_ = unit;
  GdiCharSet_ = gdiCharSet;
  GdiVerticalFont_ = gdiVerticalFont;
  Native_ = MakeNative(family->GetNativeFamily(), emSize, style, unit);
}

CObject CFont::Clone() { return CObject(Ref<Font>(MakeRef<CFont>(CloneTag{}, *this))); }

bool CFont::Equals(const CObject& other) {
  // The kind is tested first, so a CObject holding a number compares unequal without being read as
  // an interface.
  Ref<Font> font = other.GetKind() == System_Interface ? Query<Font>(other.ToInterface()) : nullptr;
  return font && Family_->Equals(CObject(font->GetFontFamily())) && font->Size() == Size_ && font->Style() == Style_ &&
         font->Unit() == Unit_;
}

}  // namespace zelqo
