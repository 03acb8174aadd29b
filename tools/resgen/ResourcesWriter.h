// Writes ".resources" blobs (resource set version 2, magic 0xBEEFCACE), the format the
// framework's ResourceReader reads. The build runs this through the resgen tool to make the
// program's embedded blobs; tests use it directly to make blobs of every shape they need.
//
//   ResourcesWriter w;
//   w.AddString(u"SyntaxError", u"Syntax error.");
//   std::vector<uint8_t> blob = w.Write();
//
// Std only, so the tool builds before (and without) the libraries it feeds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelqo::resgen {

// Type codes of the value records.
enum class TypeCode : uint32_t {
  Null = 0,
  String = 1,
  Boolean = 2,
  Char = 3,
  Int32 = 8,
  Int64 = 10,
  Double = 13,
  DateTime = 15,
  TimeSpan = 16,
  ByteArray = 32,
  StartOfUserTypes = 64,
};

// The user type of serialised bitmaps, with its assembly qualification.
inline constexpr std::u16string_view kBitmapTypeName =
    u"System.Drawing.Bitmap, System.Drawing, Version=4.0.0.0, Culture=neutral, "
    u"PublicKeyToken=b03f5f7f11d50a3a";

struct WriterOptions {
  // 1 writes the skip count and the reader and set type names; above 1 writes a skip count
  // and HeaderExtra, which readers step over.
  int32_t HeaderVersion = 1;
  std::vector<uint8_t> HeaderExtra;
  int32_t ResourceSetVersion = 2;
};

class ResourcesWriter {
 public:
  void AddNull(std::u16string name);
  void AddString(std::u16string name, std::u16string_view value);
  void AddBoolean(std::u16string name, bool value);
  void AddChar(std::u16string name, char16_t value);
  void AddInt32(std::u16string name, int32_t value);
  void AddInt64(std::u16string name, int64_t value);
  void AddDouble(std::u16string name, double value);
  void AddDateTime(std::u16string name, int64_t ticks);
  void AddTimeSpan(std::u16string name, int64_t ticks);
  // An image file (PNG, JPEG) serialised as a System.Drawing.Bitmap object.
  void AddBitmap(std::u16string name, const std::vector<uint8_t>& imageFile);
  // Registers a user type and answers its index; its values use type code 64 + index.
  int AddUserType(std::u16string_view typeName);
  // Any record: the 7-bit type code, then body as given.
  void AddRaw(std::u16string name, uint32_t typeCode, std::vector<uint8_t> body);

  std::vector<uint8_t> Write(const WriterOptions& options = {}) const;

  // The name hash of the format: h = (h * 33) xor c from 5381, wrapping at 32 bits.
  static int32_t HashName(std::u16string_view name);

 private:
  struct Entry {
    std::u16string Name;
    std::vector<uint8_t> Record;  // type code and value
  };
  void Add(std::u16string name, std::vector<uint8_t> record);

  std::vector<Entry> Entries_;
  std::vector<std::u16string> UserTypes_;
};

// Little-endian and 7-bit writers shared with the tool.
void AppendInt32(std::vector<uint8_t>& out, int32_t value);
void AppendInt64(std::vector<uint8_t>& out, int64_t value);
void Append7BitInt(std::vector<uint8_t>& out, uint32_t value);
// A 7-bit byte count followed by the text in UTF-8.
void AppendString(std::vector<uint8_t>& out, std::u16string_view text);

// UTF-8 <-> UTF-16; the decoder throws std::invalid_argument on malformed input.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

}  // namespace zelqo::resgen
