// Font / CFont: a font as controls, the renderer and the styling engine hold it: a family, a
// size in its own unit, a style, over a QFont (the native font).
//
//   Ref<Font> font = MakeRef<CFont>(CString(u"Tahoma"), 11.0f, FontStyle::Regular, GraphicsUnit::Pixel);
//   painter.setFont(font->GetNativeFont());
//
// Sizes: a pixel size becomes the QFont's pixel size (a fractional one its point size at
// 96 dpi), a point size its point size; the other units convert at 96 dpi. A name that
// starts with "@" asks for a vertical font (kept as a flag; the "@" is stripped from a
// longer name).
//
// Lifetime: reference-counted. Thread rules: GUI thread only.
#pragma once

#include <QFont>

#include "drawing/FontFamily.h"
#include "framework/collections/ICloneable.h"
#include "framework/drawing/FontStyle.h"
#include "framework/drawing/GraphicsUnit.h"

namespace zelqo {

class Font : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{4B56BE82-B0F1-4370-8573-F3E1F8192A89}");

  virtual bool Bold() = 0;
  virtual QFont GetNativeFont() = 0;
  virtual CString OriginalFontName() = 0;
  // In the font's own unit.
  virtual float Size() = 0;
  virtual FontStyle Style() = 0;
  virtual GraphicsUnit Unit() = 0;
  virtual Ref<FontFamily> GetFontFamily() = 0;
  // A copy of the native font, the caller's to keep.
  virtual QFont ToHFont() = 0;

 protected:
  ~Font() = default;
};

class CFont : public Implements<TBaseInterfacedObject, Font, ICloneable> {
 public:
  // The family of that name ("@" first: vertical), character set 1 (default).
  CFont(const CString& familyName, float emSize, FontStyle style = FontStyle::Regular,
        GraphicsUnit unit = GraphicsUnit::Point);
  CFont(const CString& familyName, float emSize, FontStyle style, GraphicsUnit unit, uint8_t gdiCharSet,
        bool gdiVerticalFont);
  // ArgumentNullException "family" for a null family.
  CFont(const Ref<FontFamily>& family, float emSize, FontStyle style = FontStyle::Regular,
        GraphicsUnit unit = GraphicsUnit::Point);
  // The prototype's name, family, size and unit with another style.
  CFont(const Ref<Font>& prototype, FontStyle newStyle);
  // A copy of every field (how Clone makes its font).
  struct CloneTag {};
  CFont(CloneTag, const CFont& original);

  bool Bold() override { return (Style_ & FontStyle::Bold) != FontStyle::Regular; }
  QFont GetNativeFont() override { return Native_; }
  CString OriginalFontName() override { return OriginalFontName_; }
  float Size() override { return Size_; }
  FontStyle Style() override { return Style_; }
  GraphicsUnit Unit() override { return Unit_; }
  Ref<FontFamily> GetFontFamily() override { return Family_; }
  QFont ToHFont() override { return Native_; }
  uint8_t GdiCharSet() const noexcept { return GdiCharSet_; }
  bool GdiVerticalFont() const noexcept { return GdiVerticalFont_; }

  // A new font over a copy of the native font, as a CObject holding its Font.
  CObject Clone() override;
  // False unless other holds a Font; then equal families, sizes, styles and units (the
  // character set and the vertical flag are not compared).
  bool Equals(const CObject& other) override;

 private:
  void Initialize(const Ref<FontFamily>& family, float emSize, FontStyle style, GraphicsUnit unit,
                  uint8_t gdiCharSet, bool gdiVerticalFont);

  Ref<FontFamily> Family_;
  float Size_ = 0;
  FontStyle Style_ = FontStyle::Regular;
  GraphicsUnit Unit_ = GraphicsUnit::Point;
  uint8_t GdiCharSet_ = 1;
  bool GdiVerticalFont_ = false;
  QFont Native_;
  CString OriginalFontName_;
};

}  // namespace zelqo
