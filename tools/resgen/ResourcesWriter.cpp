/*
 * Builds a .resources blob in two stages. The value methods encode their argument at once into a
 * byte record that starts with its type code, and Add stores the record under a unique name. Write
 * then lays out the header, the type table, the sorted hashes and the name and data sections from
 * the stored records without changing them, so it can be called repeatedly with different options.
 * The conversions between UTF-8 and UTF-16 throw std::invalid_argument on bad text instead of
 * replacing it.
 */
#include "resgen/ResourcesWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <numeric>
#include <stdexcept>

namespace zelqo::resgen {

namespace {

constexpr uint32_t kMagic = 0xBEEFCACE;
// What a version-1 manager header names: the reader and the resource set classes.
constexpr std::u16string_view kReaderTypeName =
    u"System.Resources.ResourceReader, mscorlib, Version=4.0.0.0, Culture=neutral, "
    u"PublicKeyToken=b77a5c561934e089";
constexpr std::u16string_view kSetTypeName = u"System.Resources.RuntimeResourceSet";
constexpr std::u16string_view kDrawingLibrary =
    u"System.Drawing, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b03f5f7f11d50a3a";

void AppendByte(std::vector<uint8_t>& out, uint8_t b) { out.push_back(b); }

// One System.Drawing.Bitmap object in the .NET Remoting binary format: the record heads the
// reader steps over by fixed counts, the class and member names, then the image bytes.
std::vector<uint8_t> SerialiseBitmap(const std::vector<uint8_t>& image) {
  // The length is stored below as a signed 32-bit number, so a larger image could not be
  // described.
  if (image.size() > static_cast<size_t>(INT32_MAX)) throw std::length_error("image too large");
  std::vector<uint8_t> out;
  // Serialization header: record type 0, root id 1, header id -1, version 1.0.
  AppendByte(out, 0x00);
  AppendInt32(out, 1);
  AppendInt32(out, -1);
  AppendInt32(out, 1);
  AppendInt32(out, 0);
  // Binary library record (type 12), library id 2, then its name.
  AppendByte(out, 0x0C);
  // The class record refers back to this id to say which library holds the type, so the two
  // numbers must agree.
  AppendInt32(out, 2);
  AppendString(out, kDrawingLibrary);
  // Class with members and types (type 5), object id 1.
  AppendByte(out, 0x05);
  AppendInt32(out, 1);
  AppendString(out, u"System.Drawing.Bitmap");
  AppendInt32(out, 1);  // one member
  AppendString(out, u"Data");
  AppendByte(out, 0x07);  // binary type: primitive array
  AppendByte(out, 0x02);  // of Byte
  AppendInt32(out, 2);    // library id
  // Member reference (type 9) to object 3, which follows as a primitive array (type 15).
  AppendByte(out, 0x09);
  // The class record holds a reference in place of the bytes; the array record that follows
  // carries the same id 3, and the link breaks if one changes alone.
  AppendInt32(out, 3);
  AppendByte(out, 0x0F);
  AppendInt32(out, 3);
  AppendInt32(out, static_cast<int32_t>(image.size()));
  AppendByte(out, 0x02);  // element type Byte
  out.insert(out.end(), image.begin(), image.end());
  AppendByte(out, 0x0B);  // message end
  return out;
}

// Starts a value record. The built-in codes are below 128, so each takes a single byte.
std::vector<uint8_t> Record(TypeCode code) {
  std::vector<uint8_t> r;
  Append7BitInt(r, static_cast<uint32_t>(code));
  return r;
}

}  // namespace

void AppendInt32(std::vector<uint8_t>& out, int32_t value) {
  // The shift works on the unsigned form, which keeps the bit pattern of negative values: -2
  // becomes FE FF FF FF.
  auto u = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

void AppendInt64(std::vector<uint8_t>& out, int64_t value) {
  auto u = static_cast<uint64_t>(value);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

// Writes seven bits a byte, lowest group first, with the top bit set while more follow. 300 gives
// AC, then 300 >> 7 = 2 gives 02. Zero still writes one byte.
void Append7BitInt(std::vector<uint8_t>& out, uint32_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<uint8_t>(value | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<uint8_t>(value));
}

void AppendString(std::vector<uint8_t>& out, std::u16string_view text) {
  std::string utf8 = ToUtf8(text);
  if (utf8.size() > static_cast<size_t>(INT32_MAX)) throw std::length_error("string too long");
  // The count is in UTF-8 bytes, not characters: a single euro sign is written as 03 E2 82 AC.
  Append7BitInt(out, static_cast<uint32_t>(utf8.size()));
  out.insert(out.end(), utf8.begin(), utf8.end());
}

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200
      // = 0x1F600. The low half is then stepped over so that it is not taken for an unpaired one.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      throw std::invalid_argument("unpaired surrogate in text");
    }
    // The size of the code point picks one to four bytes. 0x20AC falls in the three-byte range and
    // gives E2 from its top four bits, then 82 and AC from six bits each.
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// The lead byte sets how many continuation bytes follow and the smallest code point that length
// may encode; the checks after the loop rely on that minimum.
std::u16string FromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    auto b = static_cast<uint8_t>(text[i]);
    uint32_t c;
    size_t extra;
    uint32_t min;
    if (b < 0x80) {
      c = b, extra = 0, min = 0;
    } else if ((b & 0xE0) == 0xC0) {
      c = b & 0x1F, extra = 1, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      c = b & 0x0F, extra = 2, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      c = b & 0x07, extra = 3, min = 0x10000;
    } else {
      // Reached by a continuation byte where a character should begin, and by lead bytes from F8
      // up.
      throw std::invalid_argument("malformed UTF-8");
    }
    // Tested before the loop reads ahead: for E2 82 at the end of the text, i + 2 equals the size,
    // so the third byte would lie outside.
    if (i + extra >= text.size())
      throw std::invalid_argument("truncated UTF-8 sequence");
    for (size_t k = 1; k <= extra; ++k) {
      auto t = static_cast<uint8_t>(text[i + k]);
      if ((t & 0xC0) != 0x80) throw std::invalid_argument("malformed UTF-8");
      c = (c << 6) | (t & 0x3F);
    }
    // Rejects overlong forms, values past the Unicode range and encoded surrogates. C0 80 decodes
    // to 0, below the minimum 0x80 for two bytes; ED A0 80 decodes to 0xD800.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
      throw std::invalid_argument("malformed UTF-8");
    if (c >= 0x10000) {
      // The 20 bits left are split in two halves of ten: 0x1F600 becomes 0xF600, which gives D83D
      // and DE00.
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
    i += extra + 1;
  }
  return out;
}

int32_t ResourcesWriter::HashName(std::u16string_view name) {
  // Unsigned arithmetic makes the wrap well defined; the result is reinterpreted as signed because
  // Write sorts and stores signed hashes.
  uint32_t h = 5381;
  for (char16_t c : name) h = (h * 33u) ^ c;
  return static_cast<int32_t>(h);
}

// Names are compared exactly, so two that differ in case, or merely share a hash, are both kept.
// The scan covers all earlier entries, which makes the cost of filling a writer grow with the
// square of their number. A refused name leaves Entries_ unchanged.
void ResourcesWriter::Add(std::u16string name, std::vector<uint8_t> record) {
  for (const Entry& e : Entries_)
    if (e.Name == name) throw std::invalid_argument("duplicate resource name: " + ToUtf8(name));
  Entries_.push_back({std::move(name), std::move(record)});
}

void ResourcesWriter::AddNull(std::u16string name) { Add(std::move(name), Record(TypeCode::Null)); }

void ResourcesWriter::AddString(std::u16string name, std::u16string_view value) {
  auto r = Record(TypeCode::String);
  AppendString(r, value);
  Add(std::move(name), std::move(r));
}

void ResourcesWriter::AddBoolean(std::u16string name, bool value) {
  auto r = Record(TypeCode::Boolean);
  r.push_back(value ? 1 : 0);
  Add(std::move(name), std::move(r));
}

void ResourcesWriter::AddChar(std::u16string name, char16_t value) {
  auto r = Record(TypeCode::Char);
  // The raw UTF-16 unit, low byte first. No UTF-8 conversion takes place, so a lone surrogate is
  // stored as it is.
  r.push_back(static_cast<uint8_t>(value));
  r.push_back(static_cast<uint8_t>(value >> 8));
  Add(std::move(name), std::move(r));
}

void ResourcesWriter::AddInt32(std::u16string name, int32_t value) {
  auto r = Record(TypeCode::Int32);
  AppendInt32(r, value);
  Add(std::move(name), std::move(r));
}

void ResourcesWriter::AddInt64(std::u16string name, int64_t value) {
  auto r = Record(TypeCode::Int64);
  AppendInt64(r, value);
  Add(std::move(name), std::move(r));
}

void ResourcesWriter::AddDouble(std::u16string name, double value) {
  auto r = Record(TypeCode::Double);
  // Stores the exact bit pattern of the double: 0.25 is 0x3FD0000000000000, written as six zero
  // bytes, then D0 3F.
  AppendInt64(r, std::bit_cast<int64_t>(value));
  Add(std::move(name), std::move(r));
}

void ResourcesWriter::AddDateTime(std::u16string name, int64_t ticks) {
  auto r = Record(TypeCode::DateTime);
  AppendInt64(r, ticks);
  Add(std::move(name), std::move(r));
}

void ResourcesWriter::AddTimeSpan(std::u16string name, int64_t ticks) {
  auto r = Record(TypeCode::TimeSpan);
  AppendInt64(r, ticks);
  Add(std::move(name), std::move(r));
}

// A known name returns its existing index. Names are appended and never removed or reordered, so
// an index already encoded in a record stays valid.
int ResourcesWriter::AddUserType(std::u16string_view typeName) {
  for (size_t i = 0; i < UserTypes_.size(); ++i)
    if (UserTypes_[i] == typeName) return static_cast<int>(i);
  UserTypes_.emplace_back(typeName);
  return static_cast<int>(UserTypes_.size() - 1);
}

void ResourcesWriter::AddBitmap(std::u16string name, const std::vector<uint8_t>& imageFile) {
  int index = AddUserType(kBitmapTypeName);
  std::vector<uint8_t> r;
  // The first registered type has index 0 and so code 64; an index of 64 or more pushes the code
  // past 127 and takes a second byte.
  Append7BitInt(r, static_cast<uint32_t>(TypeCode::StartOfUserTypes) + static_cast<uint32_t>(index));
  std::vector<uint8_t> body = SerialiseBitmap(imageFile);
  r.insert(r.end(), body.begin(), body.end());
  Add(std::move(name), std::move(r));
}

void ResourcesWriter::AddRaw(std::u16string name, uint32_t typeCode, std::vector<uint8_t> body) {
  std::vector<uint8_t> r;
  // The code is written unchecked. For a user type the caller has to add 64 to the index from
  // AddUserType, or the record will not point at the intended name.
  Append7BitInt(r, typeCode);
  r.insert(r.end(), body.begin(), body.end());
  Add(std::move(name), std::move(r));
}

std::vector<uint8_t> ResourcesWriter::Write(const WriterOptions& options) const {
  std::vector<uint8_t> out;
  AppendInt32(out, static_cast<int32_t>(kMagic));
  AppendInt32(out, options.HeaderVersion);
  if (options.HeaderVersion <= 1) {
    std::vector<uint8_t> names;
    AppendString(names, kReaderTypeName);
    AppendString(names, kSetTypeName);
    // The names are built in their own buffer first because their byte length has to precede them.
    AppendInt32(out, static_cast<int32_t>(names.size()));
    out.insert(out.end(), names.begin(), names.end());
  } else {
    AppendInt32(out, static_cast<int32_t>(options.HeaderExtra.size()));
    out.insert(out.end(), options.HeaderExtra.begin(), options.HeaderExtra.end());
  }
  AppendInt32(out, options.ResourceSetVersion);
  AppendInt32(out, static_cast<int32_t>(Entries_.size()));
  AppendInt32(out, static_cast<int32_t>(UserTypes_.size()));
  for (const std::u16string& t : UserTypes_) AppendString(out, t);
  // Align the hash table to 8 bytes, with the filler the format has always used.
  static constexpr char kPad[] = "PAD";
  // With default options and no user types 169 bytes come before this point, so seven are added,
  // PADPADP, to reach 176. The remainder by 3 keeps the terminating zero of kPad out.
  for (size_t i = 0; out.size() % 8 != 0; ++i) out.push_back(static_cast<uint8_t>(kPad[i % 3]));

  // Hash order, ties in the order the entries were added.
  std::vector<size_t> order(Entries_.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // The comparison is signed, the order in which ResourceReader does its binary search over the
  // hashes. Sorting indexes leaves the entries themselves in place.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return HashName(Entries_[a].Name) < HashName(Entries_[b].Name);
  });

  // The name and data sections, entries in the order they were added.
  std::vector<uint8_t> nameSection;
  std::vector<uint8_t> dataSection;
  std::vector<int32_t> namePositions(Entries_.size());
  for (size_t i = 0; i < Entries_.size(); ++i) {
    const Entry& e = Entries_[i];
    // Positions count from the start of the name section, and the data offsets below from the
    // start of the data section, so neither depends on the header's size.
    namePositions[i] = static_cast<int32_t>(nameSection.size());
    // The length prefix counts bytes: the name "pic" has 3 units and is written with length 6.
    Append7BitInt(nameSection, static_cast<uint32_t>(e.Name.size() * 2));
    for (char16_t c : e.Name) {
      nameSection.push_back(static_cast<uint8_t>(c));
      nameSection.push_back(static_cast<uint8_t>(c >> 8));
    }
    // The offset is taken before the record is appended, so it marks the record's first byte.
    AppendInt32(nameSection, static_cast<int32_t>(dataSection.size()));
    dataSection.insert(dataSection.end(), e.Record.begin(), e.Record.end());
  }

  // Two parallel arrays: the hash and the position at the same index must belong to the same
  // entry, hence the shared order.
  for (size_t i : order) AppendInt32(out, HashName(Entries_[i].Name));
  for (size_t i : order) AppendInt32(out, namePositions[i]);
  // Counted from the start of the blob; the 4 is the offset field itself, not yet written. A
  // default blob without entries gets 176 + 4 = 180, which is also its full size.
  size_t dataSectionOffset = out.size() + 4 + nameSection.size();
  // The section sizes were cast to 32 bits above without a test. Each is smaller than this total,
  // so one check covers them before the blob is returned.
  if (dataSectionOffset + dataSection.size() > static_cast<size_t>(INT32_MAX))
    throw std::length_error("blob too large");
  AppendInt32(out, static_cast<int32_t>(dataSectionOffset));
  out.insert(out.end(), nameSection.begin(), nameSection.end());
  out.insert(out.end(), dataSection.begin(), dataSection.end());
  return out;
}

}  // namespace zelqo::resgen
