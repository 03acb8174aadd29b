#include "framework/resources/CBitmap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "framework/system/CException.h"
#include "framework/testing/ExceptionText.h"
#include "framework/testing/TestImages.h"

namespace zelqo {
namespace {

using testing_exceptions::MessageOf;
using testing_images::MakeJpeg;
using testing_images::MakePng;

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;

uint32_t Argb(const CColor& c) { return static_cast<uint32_t>(c.ToArgb()); }

// A width x height ARGB bitmap of `fill`, with the bottom-left pixel `corner`.
Ref<CBitmap> BitmapWithCorner(int w, int h, uint32_t fill, uint32_t corner) {
  std::vector<uint32_t> pixels(static_cast<size_t>(w * h), fill);
  pixels[static_cast<size_t>((h - 1) * w)] = corner;
  return MakeRef<CBitmap>(MakePng(w, h, pixels));
}

// A file in the test's temporary folder, removed with the object.
class TempFile {
 public:
  explicit TempFile(const std::string& content)
      : Path_(std::filesystem::temp_directory_path() / ("zelqo_bitmap_" + std::to_string(::getpid()) + ".txt")) {
    std::ofstream(Path_, std::ios::binary) << content;
  }
  ~TempFile() { std::filesystem::remove(Path_); }
  CString Name() const { return CString(Path_.string()); }

 private:
  std::filesystem::path Path_;
};

TEST(CBitmapMakeTransparent, TheOpaqueBottomLeftColourBecomesTransparent) {
  Ref<CBitmap> bmp = BitmapWithCorner(3, 2, kBlue, kRed);
  bmp->MutablePixels().Pixels[1] = kRed;  // a second red pixel, top row
  bmp->MakeTransparent();
  EXPECT_EQ(Argb(bmp->GetPixel(0, 1)), 0x00FFFFFFu);
  EXPECT_EQ(Argb(bmp->GetPixel(1, 0)), 0x00FFFFFFu);
  EXPECT_EQ(Argb(bmp->GetPixel(0, 0)), kBlue);
  EXPECT_EQ(Argb(bmp->GetPixel(2, 1)), kBlue);
  EXPECT_EQ(bmp->PixelFormat(), CPixelFormat::Format32bppARGB);
}

TEST(CBitmapMakeTransparent, ACornerBelowFullAlphaLeavesTheBitmap) {
  Ref<CBitmap> bmp = BitmapWithCorner(3, 2, kRed, 0x80FF0000u);
  const std::vector<uint32_t> before = bmp->Pixels().Pixels;
  bmp->MakeTransparent();
  EXPECT_EQ(bmp->Pixels().Pixels, before);
}

TEST(CBitmapConstruction, FileConstructorRaisesAndBytesConstructorKeepsTheStatus) {
  EXPECT_EQ(MessageOf([] { (void)MakeRef<CBitmap>(CString(u"/nonexistent/zelqo/missing.png")); }), "GdiplusFileNotFound");
  EXPECT_THROW((void)MakeRef<CBitmap>(CString(u"/nonexistent/zelqo/missing.png")), FileNotFoundException);
  TempFile text("just some text, no image");
  EXPECT_EQ(MessageOf([&] { (void)MakeRef<CBitmap>(text.Name()); }), "GdiplusUnknownImageFormat");
  EXPECT_THROW((void)MakeRef<CBitmap>(text.Name()), ArgumentException);

  const std::string bytes = "just some text, no image";
  Ref<CBitmap> fromBytes;
  EXPECT_NO_THROW(fromBytes = MakeRef<CBitmap>(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())));
  EXPECT_EQ(fromBytes->GetLastStatus(), GdiplusStatus::UnknownImageFormat);
  EXPECT_EQ(fromBytes->Width(), 0);
}

TEST(CBitmapConstruction, PixelFormatAndFlagsFollowTheFile) {
  Ref<CBitmap> png = MakeRef<CBitmap>(MakePng(2, 2, {kRed, kRed, kRed, 0x80FF0000u}));
  Ref<CBitmap> jpeg = MakeRef<CBitmap>(MakeJpeg(4, 4, 10, 20, 30));
  EXPECT_EQ(png->PixelFormat(), CPixelFormat::Format32bppARGB);
  EXPECT_EQ(png->Flags() & CImage::ImageFlagsHasAlpha, CImage::ImageFlagsHasAlpha);
  EXPECT_EQ(jpeg->PixelFormat(), CPixelFormat::Format32bppRGB);
  EXPECT_EQ(jpeg->Flags() & CImage::ImageFlagsHasAlpha, 0);
}

TEST(CBitmapConstruction, ANewBitmapStartsWithAllBitsZero) {
  const struct {
    CPixelFormat format;
    uint32_t pixel;  // as GetPixel reads it
  } cases[] = {
      {CPixelFormat::Format32bppARGB, 0x00000000u},
      {CPixelFormat::Format32bppPARGB, 0x00000000u},
      {CPixelFormat::Format32bppRGB, 0xFF000000u},  // zero bits read as RGB: opaque black
  };
  for (const auto& c : cases) {
    CBitmap bmp(4, 3, c.format);
    EXPECT_EQ(bmp.Size(), CSize::Create(4, 3));
    EXPECT_EQ(bmp.PixelFormat(), c.format);
    EXPECT_EQ(Argb(bmp.GetPixel(3, 2)), c.pixel) << static_cast<int>(c.format);
    // GetPixel uses the unsigned FromArgb.
    EXPECT_EQ(bmp.GetPixel(0, 0), CColor::FromArgb(c.pixel));
  }
  EXPECT_EQ(MessageOf([] { CBitmap(0, 5, CPixelFormat::Format32bppRGB); }), "GdiplusInvalidParameter");
  EXPECT_EQ(MessageOf([] { CBitmap(5, 5, CPixelFormat{0x21808}); }), "GdiplusInvalidParameter");
  EXPECT_EQ(MessageOf([] { CBitmap(2, 2).GetPixel(2, 0); }), "GdiplusInvalidParameter");
}

TEST(CBitmapCopies, ACloneIsIndependentOfItsOriginal) {
  Ref<CBitmap> original = MakeRef<CBitmap>(MakePng(2, 1, {kRed, kBlue}));
  Ref<CBitmap> clone = original->Clone();
  original->MutablePixels().Pixels[0] = kBlue;
  EXPECT_EQ(Argb(clone->GetPixel(0, 0)), kRed);
  EXPECT_EQ(clone->PixelFormat(), original->PixelFormat());

  Ref<CBitmap> part = original->Clone(CRectangle::Create(1, 0, 1, 1), CPixelFormat::Format32bppPARGB);
  EXPECT_EQ(part->Size(), CSize::Create(1, 1));
  EXPECT_EQ(Argb(part->GetPixel(0, 0)), kBlue);
  EXPECT_EQ(MessageOf([&] { original->Clone(CRectangle::Create(1, 0, 2, 1), CPixelFormat::Format32bppARGB); }),
            "GdiplusInvalidParameter");
}

TEST(CBitmapCopies, PremultipliedPixelsReadBackStraight) {
  CBitmap bmp(1, 1, CPixelFormat::Format32bppPARGB);
  BitmapData data;
  bmp.LockBits(CRectangle::Create(0, 0, 1, 1), ImageLockModeWrite, CPixelFormat::Format32bppARGB, data);
  *static_cast<uint32_t*>(data.Scan0) = 0x80FF0000u;  // half-transparent red
  bmp.UnlockBits(data);
  EXPECT_EQ(bmp.Pixels().Pixel(0, 0), 0x80800000u);  // stored premultiplied
  EXPECT_EQ(Argb(bmp.GetPixel(0, 0)), 0x80FF0000u);
}

TEST(CBitmapCopies, LockBitsWritesBackOnlyInWriteMode) {
  CBitmap bmp(2, 2, CPixelFormat::Format32bppARGB);
  BitmapData data;
  bmp.LockBits(CRectangle::Create(1, 1, 1, 1), ImageLockModeRead, CPixelFormat::Format32bppARGB, data);
  EXPECT_EQ(MessageOf([&] {
              BitmapData second;
              bmp.LockBits(CRectangle::Create(0, 0, 1, 1), ImageLockModeRead, CPixelFormat::Format32bppARGB, second);
            }),
            "GdiplusWrongState");
  *static_cast<uint32_t*>(data.Scan0) = kRed;
  bmp.UnlockBits(data);
  EXPECT_EQ(Argb(bmp.GetPixel(1, 1)), 0u);
  bmp.LockBits(CRectangle::Create(1, 1, 1, 1), ImageLockModeRead | ImageLockModeWrite, CPixelFormat::Format32bppRGB, data);
  *static_cast<uint32_t*>(data.Scan0) = kRed;
  bmp.UnlockBits(data);
  EXPECT_EQ(Argb(bmp.GetPixel(1, 1)), kRed);
}

TEST(CBitmapCopies, RotateFlipMovesTheCorners) {
  // 2 x 1: red at the left, blue at the right.
  const struct {
    RotateFlipType type;
    CSize size;
    int32_t redX, redY;
  } cases[] = {
      {RotateFlipType::RotateNoneFlipNone, CSize::Create(2, 1), 0, 0},
      {RotateFlipType::Rotate90FlipNone, CSize::Create(1, 2), 0, 0},
      {RotateFlipType::Rotate180FlipNone, CSize::Create(2, 1), 1, 0},
      {RotateFlipType::Rotate270FlipNone, CSize::Create(1, 2), 0, 1},
      {RotateFlipType::RotateNoneFlipX, CSize::Create(2, 1), 1, 0},
      {RotateFlipType::Rotate90FlipX, CSize::Create(1, 2), 0, 0},
      {RotateFlipType::RotateNoneFlipY, CSize::Create(2, 1), 0, 0},
  };
  for (const auto& c : cases) {
    Ref<CBitmap> bmp = MakeRef<CBitmap>(MakePng(2, 1, {kRed, kBlue}));
    bmp->RotateFlip(c.type);
    EXPECT_EQ(bmp->Size(), c.size) << static_cast<int>(c.type);
    EXPECT_EQ(Argb(bmp->GetPixel(c.redX, c.redY)), kRed) << static_cast<int>(c.type);
  }
}

TEST(CBitmapConstruction, FromResourceReadsABitmapOfAnEmbeddedPackage) {
  Ref<CBitmap> bmp = CBitmap::FromResource(u"Zelqo_Resources", u"InsertChild");
  EXPECT_EQ(bmp->GetLastStatus(), GdiplusStatus::Ok);
  EXPECT_GT(bmp->Width(), 0);
}

TEST(CBitmapConstruction, FromResourceNeedsTheModuleAndTheBitmap) {
  EXPECT_EQ(MessageOf([] { CBitmap::FromResource(u"No_Such_Package.bpl", u"LEFTSNAP"); }), "GdiplusInvalidParameter");
  EXPECT_EQ(MessageOf([] { CBitmap::FromResource(u"Zelqo_Controls.bpl", u"NOSUCHBITMAP"); }), "GdiplusInvalidParameter");
}

}  // namespace
}  // namespace zelqo
