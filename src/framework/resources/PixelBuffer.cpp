#include "framework/resources/PixelBuffer.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace zelqo {

namespace {

static_assert(std::endian::native == std::endian::little,
              "BGRA bytes read as 0xAARRGGBB words assume a little-endian machine");

bool IsPng(std::span<const uint8_t> f) { return f.size() >= 8 && png_sig_cmp(f.data(), 0, 8) == 0; }
bool IsJpeg(std::span<const uint8_t> f) { return f.size() >= 3 && f[0] == 0xFF && f[1] == 0xD8 && f[2] == 0xFF; }

bool SizeAccepted(uint64_t width, uint64_t height) {
  return width > 0 && height > 0 && width <= INT32_MAX / 4 && height <= INT32_MAX &&
         width * height <= kMaxImagePixels;
}

GdiplusStatus DecodePng(std::span<const uint8_t> file, PixelBuffer& out) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  // The simplified API keeps libpng's longjmp inside libpng and reports failure by result.
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return GdiplusStatus::InvalidParameter;
  if (!SizeAccepted(image.width, image.height)) {
    png_image_free(&image);
    return GdiplusStatus::OutOfMemory;
  }
  // After begin_read the format says whether the file has alpha or a tRNS chunk.
  const bool hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image.format = PNG_FORMAT_BGRA;  // bytes B, G, R, A: 0xAARRGGBB read as a little-endian word
  PixelBuffer buffer;
  buffer.Width = static_cast<int32_t>(image.width);
  buffer.Height = static_cast<int32_t>(image.height);
  buffer.Stride = buffer.Width * 4;
  buffer.HasAlpha = hasAlpha;
  try {
    buffer.Pixels.resize(static_cast<size_t>(image.width) * image.height);
  } catch (const std::bad_alloc&) {
    png_image_free(&image);
    return GdiplusStatus::OutOfMemory;
  }
  if (!png_image_finish_read(&image, nullptr, buffer.Pixels.data(), buffer.Stride, nullptr)) {
    png_image_free(&image);
    return GdiplusStatus::InvalidParameter;
  }
  out = std::move(buffer);
  return GdiplusStatus::Ok;
}

// libjpeg reports fatal errors through error_exit, which must not return: jump back to
// DecodeJpegInto. Nothing with a destructor lives between setjmp and longjmp there.
struct JpegError {
  jpeg_error_mgr Manager;
  std::jmp_buf Jump;
};

void JpegErrorExit(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->Jump, 1); }
void JpegSilence(j_common_ptr, int) {}
void JpegNoOutput(j_common_ptr) {}

// Reads the header, then asks `allocate` for room before decoding the rows into it.
// Answers Ok, InvalidParameter (damaged data) or OutOfMemory (too large, or allocation failed).
GdiplusStatus DecodeJpegInto(std::span<const uint8_t> file, uint8_t* (*allocate)(void*, uint32_t, uint32_t),
                             void* context) {
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.Manager);
  error.Manager.error_exit = JpegErrorExit;
  error.Manager.emit_message = JpegSilence;
  error.Manager.output_message = JpegNoOutput;
  volatile bool created = false;
  if (setjmp(error.Jump)) {
    if (created) jpeg_destroy_decompress(&info);
    return GdiplusStatus::InvalidParameter;
  }
  jpeg_create_decompress(&info);
  created = true;
  jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_EXT_BGRA;  // libjpeg-turbo writes the alpha byte as 0xFF
  jpeg_start_decompress(&info);
  uint8_t* rows = allocate(context, info.output_width, info.output_height);
  if (!rows) {
    jpeg_destroy_decompress(&info);
    return GdiplusStatus::OutOfMemory;
  }
  size_t stride = size_t{info.output_width} * 4;
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = rows + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return GdiplusStatus::Ok;
}

GdiplusStatus DecodeJpeg(std::span<const uint8_t> file, PixelBuffer& out) {
  PixelBuffer buffer;
  auto allocate = [](void* context, uint32_t width, uint32_t height) -> uint8_t* {
    auto* b = static_cast<PixelBuffer*>(context);
    if (!SizeAccepted(width, height)) return nullptr;
    try {
      b->Pixels.resize(static_cast<size_t>(width) * height);
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
    b->Width = static_cast<int32_t>(width);
    b->Height = static_cast<int32_t>(height);
    b->Stride = b->Width * 4;
    return reinterpret_cast<uint8_t*>(b->Pixels.data());
  };
  GdiplusStatus status = DecodeJpegInto(file, allocate, &buffer);
  if (status == GdiplusStatus::Ok) out = std::move(buffer);
  return status;
}

}  // namespace

GdiplusStatus DecodeImage(std::span<const uint8_t> file, PixelBuffer& out) {
  out = PixelBuffer();
  if (IsPng(file)) return DecodePng(file, out);
  if (IsJpeg(file)) return DecodeJpeg(file, out);
  return GdiplusStatus::UnknownImageFormat;
}

}  // namespace zelqo
