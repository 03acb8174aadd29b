/*
 * Implements a GDI+ style bitmap on a buffer of 32-bit pixels. The constructors fill Pixels_ by
 * decoding an image file or by allocating a size, and set Format_, which says how the stored words
 * are to be read. Copies and locks take their pixels through ReadArea, which converts by way of
 * plain ARGB, and UnlockBits converts back the same way. Failures in member operations mostly pass
 * through Check, which stores the status before it raises.
 */
#include "framework/resources/CBitmap.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <new>

#include "framework/io/CStream.h"
#include "framework/io/TStream.h"
#include "framework/resources/CResourceSet.h"
#include "framework/resources/EmbeddedResources.h"
#include "framework/resources/internal/PixelFormats.h"
#include "framework/system/CObject.h"

namespace zelqo {

namespace {

using internal::FromArgb;
using internal::ToArgb;

// Pixels of that size, every word `fill`; false when the size is refused or memory runs out.
bool Allocate(PixelBuffer& out, int32_t width, int32_t height, uint32_t fill) {
  // The size is tested for values below 1 first, so the casts see positive numbers. The product is
  // formed in 64 bits because 65536 x 65536 is already too large for 32.
  if (width < 1 || height < 1 || static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > kMaxImagePixels)
    return false;
  try {
    out.Pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // Set after the pixels exist, so a refused allocation leaves the old dimensions alone.
  out.Width = width;
  out.Height = height;
  out.Stride = width * 4;
  return true;
}

// All bits zero, as a new GDI+ bitmap starts; the RGB format keeps its alpha byte at 0xFF.
uint32_t ZeroPixel(CPixelFormat format) { return FromArgb(0, format); }

bool Inside(const CRectangle& r, int32_t width, int32_t height) {
  // Right and Bottom are exclusive edges: in a bitmap 4 wide, X 2 with Width 2 ends at 4 and fits,
  // while X 3 with Width 2 does not. An empty area is refused as well.
  return r.X() >= 0 && r.Y() >= 0 && r.Width() > 0 && r.Height() > 0 && r.Right() <= width && r.Bottom() <= height;
}

}  // namespace

CBitmap::CBitmap(std::span<const uint8_t> imageFile) : CBitmap(std::vector<uint8_t>(imageFile.begin(), imageFile.end())) {}

// Decode stores its status and nothing checks it here, so a caller has to ask GetLastStatus.
CBitmap::CBitmap(std::vector<uint8_t>&& imageFile) : Bytes_(std::move(imageFile)) { Decode(); }

CBitmap::CBitmap(const CString& fileName, bool) {
  std::ifstream file(fileName.ToUtf8(), std::ios::binary);
  if (!file) Check(GdiplusStatus::FileNotFound);
  Bytes_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  // A read error part way through is reported like a file that cannot be opened.
  if (file.bad()) Check(GdiplusStatus::FileNotFound);
  Decode();
  // Decode does not raise by itself; this turns its stored status into the exception.
  Check(Status_);
}

CBitmap::CBitmap(int32_t width, int32_t height, CPixelFormat format) {
  // Checked before Allocate, whose single false could not tell a bad size from a lack of memory. A
  // size above kMaxImagePixels is reported as OutOfMemory.
  if (!internal::IsSupportedPixelFormat(format) || width < 1 || height < 1) Check(GdiplusStatus::InvalidParameter);
  Format_ = format;
  if (!Allocate(Pixels_, width, height, ZeroPixel(format))) Check(GdiplusStatus::OutOfMemory);
}

void CBitmap::Decode() {
  Status_ = DecodeImage(Bytes_, Pixels_);
  Format_ = Pixels_.HasAlpha ? CPixelFormat::Format32bppARGB : CPixelFormat::Format32bppRGB;
  // Keeps the rule that RGB pixels carry alpha 0xFF: 0x00123456 becomes 0xFF123456.
  if (Format_ == CPixelFormat::Format32bppRGB)
    for (uint32_t& p : Pixels_.Pixels) p |= 0xFF000000u;
}

void CBitmap::Check(GdiplusStatus status) {
  Status_ = status;
  GdiplusStatusCheck(status);
}

Ref<CBitmap> CBitmap::FromResource(const CString& module, const CString& bitmapName) {
  CObject value;
  if (FindEmbeddedResource(module.ToUtf8())) {
    auto set = MakeRef<CResourceSet>(Ref<Stream>(MakeRef<CStream>(std::make_unique<TResourceStream>(module))));
    value = set->GetObject(bitmapName, true);
  }
  Ref<CBitmap> bitmap;
  // The cast gives null for a resource that is some other object. Retain adds a reference, so the
  // bitmap outlives the local value.
  if (value.GetKind() == System_Interface) bitmap = Ref<CBitmap>::Retain(dynamic_cast<CBitmap*>(value.ToInterface().get()));
  if (!bitmap) GdiplusStatusCheck(GdiplusStatus::InvalidParameter);
  // A bitmap made from resource bytes may hold a failed status without having raised, so it is
  // raised here.
  GdiplusStatusCheck(bitmap->GetLastStatus());
  return bitmap;
}

// The copy gets pixels but no image file bytes. A bitmap of size 0 x 0 raises InvalidParameter,
// since its area is empty.
Ref<CBitmap> CBitmap::Clone() const { return Clone(CRectangle::Create(0, 0, Width(), Height()), Format_); }

Ref<CBitmap> CBitmap::Clone(const CRectangle& rect, CPixelFormat format) const {
  if (!Inside(rect, Width(), Height()) || !internal::IsSupportedPixelFormat(format))
    GdiplusStatusCheck(GdiplusStatus::InvalidParameter);
  Ref<CBitmap> copy = MakeRef<CBitmap>(rect.Width(), rect.Height(), format);
  // Replaces the zero pixels with a buffer of the same length, so the dimensions set by the
  // constructor still hold.
  copy->Pixels_.Pixels = ReadArea(rect, format);
  return copy;
}

// Does not check the area; callers must have passed it through Inside. The result is packed
// without gaps: in an area 3 wide, x 2 of row 1 is at index 5.
std::vector<uint32_t> CBitmap::ReadArea(const CRectangle& rect, CPixelFormat format) const {
  std::vector<uint32_t> area(static_cast<size_t>(rect.Width()) * static_cast<size_t>(rect.Height()));
  for (int32_t y = 0; y < rect.Height(); ++y)
    for (int32_t x = 0; x < rect.Width(); ++x)
      area[static_cast<size_t>(y) * rect.Width() + x] = FromArgb(ToArgb(Pixels_.Pixel(rect.X() + x, rect.Y() + y), Format_), format);
  return area;
}

CColor CBitmap::GetPixel(int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) Check(GdiplusStatus::InvalidParameter);
  Status_ = GdiplusStatus::Ok;
  return CColor::FromArgb(ToArgb(Pixels_.Pixel(x, y), Format_));
}

void CBitmap::LockBits(const CRectangle& rect, int32_t flags, CPixelFormat format, BitmapData& data) {
  if (!Locks_.empty()) Check(GdiplusStatus::WrongState);
  if (!Inside(rect, Width(), Height()) || !internal::IsSupportedPixelFormat(format))
    Check(GdiplusStatus::InvalidParameter);
  Lock lock{rect, flags, ReadArea(rect, format)};
  data = BitmapData{rect.Width(), rect.Height(), rect.Width() * 4, format, lock.Pixels.data()};
  // Moving the vector keeps its heap buffer, so the Scan0 handed out above stays valid while the
  // lock is held.
  Locks_.push_back(std::move(lock));
  Status_ = GdiplusStatus::Ok;
}

void CBitmap::UnlockBits(BitmapData& data) {
  // The empty test comes first because front() needs an element. Scan0 identifies the lock, so the
  // caller must hand it back unchanged.
  if (Locks_.empty() || data.Scan0 != Locks_.front().Pixels.data()) Check(GdiplusStatus::WrongState);
  const Lock& lock = Locks_.front();
  if (lock.Flags & ImageLockModeWrite) {
    for (int32_t y = 0; y < lock.Rect.Height(); ++y)
      for (int32_t x = 0; x < lock.Rect.Width(); ++x)
        Pixels_.Pixels[static_cast<size_t>(lock.Rect.Y() + y) * Width() + lock.Rect.X() + x] =
            FromArgb(ToArgb(lock.Pixels[static_cast<size_t>(y) * lock.Rect.Width() + x], data.PixelFormat), Format_);
  }
  // Frees the buffer that Scan0 points to, hence the null on the next line.
  Locks_.clear();
  data.Scan0 = nullptr;
  Status_ = GdiplusStatus::Ok;
}

void CBitmap::RotateFlip(RotateFlipType type) {
  const int32_t kind = static_cast<int32_t>(type);
  if (kind < 0 || kind > 7) Check(GdiplusStatus::InvalidParameter);
  // The low two bits count quarter turns and values from 4 add the flip: 5 is one turn, then a
  // flip.
  const int32_t quarterTurns = kind & 3;
  const bool flipX = kind >= 4;
  const int32_t w = Width(), h = Height();
  const bool swap = quarterTurns % 2 == 1;
  const int32_t nw = swap ? h : w, nh = swap ? w : h;
  // A separate buffer, because writing in place would overwrite pixels not yet read.
  std::vector<uint32_t> out(Pixels_.Pixels.size());
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      // Clockwise turns first, then the horizontal flip.
      int32_t nx = x, ny = y;
      switch (quarterTurns) {
        // For a bitmap 3 wide and 2 high, pixel (0, 0) moves to (1, 0), the top right corner of
        // the 2 x 3 result.
        case 1: nx = h - 1 - y, ny = x; break;
        case 2: nx = w - 1 - x, ny = h - 1 - y; break;
        case 3: nx = y, ny = w - 1 - x; break;
        default: break;
      }
      // Uses the new width, since the flip acts on the turned picture.
      if (flipX) nx = nw - 1 - nx;
      out[static_cast<size_t>(ny) * nw + nx] = Pixels_.Pixel(x, y);
    }
  Pixels_.Pixels = std::move(out);
  Pixels_.Width = nw;
  Pixels_.Height = nh;
  Pixels_.Stride = nw * 4;
  Status_ = GdiplusStatus::Ok;
}

void CBitmap::MakeTransparent() {
  // Without pixels GetPixel would raise, so an empty bitmap is left as it is.
  if (Width() < 1 || Height() < 1) return;
  const CColor corner = GetPixel(0, Height() - 1);
  if (corner.GetA() == 255) MakeTransparent(corner);
}

void CBitmap::MakeTransparent(const CColor& transparentColor) {
  // The colour key compares red, green and blue; a matching pixel keeps the cleared
  // background, Transparent.
  constexpr uint32_t kTransparent = 0x00FFFFFFu;
  const uint32_t key = static_cast<uint32_t>(transparentColor.ToArgb()) & 0xFFFFFFu;
  for (uint32_t& p : Pixels_.Pixels) {
    const uint32_t argb = ToArgb(p, Format_);
    p = (argb & 0xFFFFFFu) == key ? kTransparent : argb;
  }
  // Changed after the loop, which still needs the old format to read the stored words. The loop
  // rewrites the pixels that do not match as ARGB too, so the new format holds for the whole
  // buffer.
  Format_ = CPixelFormat::Format32bppARGB;
  Status_ = GdiplusStatus::Ok;
}

}  // namespace zelqo
