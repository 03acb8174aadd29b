/*
 * Reads a PE file into memory and finds numbered strings in its resource tree. Open checks the
 * headers, notes where the resource directory lies and collects the section table; GetString then
 * walks type, block and language directories down to one block of strings. Both go through AtRva,
 * which turns a virtual address into a pointer only when the requested bytes lie in the file.
 * Damaged headers make Open return null, while a damaged or absent table gives an empty string.
 */
#include "platform/StringTableModule.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace zelqo::platform {

namespace {

// Little-endian reads that never pass the end of the buffer (0 when they would).
uint16_t U16(const std::vector<uint8_t>& b, size_t at) {
  return at + 2 <= b.size() ? static_cast<uint16_t>(b[at] | (b[at + 1] << 8)) : 0;
}
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return at + 4 <= b.size() ? static_cast<uint32_t>(U16(b, at) | (static_cast<uint32_t>(U16(b, at + 2)) << 16)) : 0;
}
// The pointer forms check nothing: the caller must have obtained the bytes from AtRva with a
// sufficient size.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) { return static_cast<uint32_t>(U16(p) | (static_cast<uint32_t>(U16(p + 2)) << 16)); }

constexpr uint32_t ResourceTypeString = 6;          // RT_STRING
constexpr uint32_t SubdirectoryFlag = 0x80000000u;  // entry points at another directory
constexpr size_t DirectoryHeaderSize = 16;
constexpr size_t DirectoryEntrySize = 8;

}  // namespace

std::unique_ptr<StringTableModule> StringTableModule::Open(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::unique_ptr<StringTableModule> m(new StringTableModule());
  m->File_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const auto& f = m->File_;
  // 0x40 bytes are the least that hold the four-byte PE offset at 0x3C.
  if (f.size() < 0x40 || f[0] != 'M' || f[1] != 'Z') return nullptr;
  const size_t pe = U32(f, 0x3C);
  // 24 bytes are the signature (4) and the file header (20), so the section count and optional
  // header size read below are inside the file.
  if (pe + 24 > f.size() || std::memcmp(&f[pe], "PE\0\0", 4) != 0) return nullptr;
  const uint16_t sectionCount = U16(f, pe + 6);
  const uint16_t optionalSize = U16(f, pe + 20);
  const size_t optional = pe + 24;
  const uint16_t magic = U16(f, optional);
  // The data directories follow 96 bytes of a PE32 optional header, 112 of a PE32+ one.
  size_t directories;
  if (magic == 0x10B) directories = optional + 96;
  else if (magic == 0x20B) directories = optional + 112;
  else return nullptr;
  // The count is the last field before the directories, hence the four bytes back in both formats.
  const uint32_t directoryCount = U32(f, directories - 4);
  if (directoryCount > 2) {  // entry 2 is the resource directory
    m->ResourceRva_ = U32(f, directories + 2 * 8);
    m->ResourceSize_ = U32(f, directories + 2 * 8 + 4);
  }
  // The section table follows the optional header at its stated size, not at a size implied by the
  // magic.
  const size_t sections = optional + optionalSize;
  for (size_t i = 0; i < sectionCount; ++i) {
    const size_t s = sections + i * 40;
    if (s + 40 > f.size()) return nullptr;
    // The order is that of Section, not of the file: address, virtual size, raw offset, raw size.
    m->Sections_.push_back({U32(f, s + 12), U32(f, s + 8), U32(f, s + 20), U32(f, s + 16)});
  }
  // Address 0 means no resources and is accepted; GetString answers it with an empty string.
  if (m->ResourceRva_ != 0 && !m->AtRva(m->ResourceRva_, DirectoryHeaderSize)) return nullptr;
  return m;
}

// With a section at address 0x1000, raw offset 0x400 and raw size 0x200, address 0x1010 maps to
// file offset 0x410. The pointer refers into File_ and lasts as long as the module.
const uint8_t* StringTableModule::AtRva(uint32_t rva, uint32_t size) const {
  for (const Section& s : Sections_) {
    // The larger size picks the section; the raw size then decides whether the bytes are really
    // stored. Sums are made in 64 bits so that they cannot wrap.
    const uint64_t extent = std::max(s.VirtualSize, s.RawSize);
    if (rva < s.VirtualAddress || static_cast<uint64_t>(rva) + size > s.VirtualAddress + extent) continue;
    const uint64_t offset = static_cast<uint64_t>(s.RawOffset) + (rva - s.VirtualAddress);
    if (offset + size > File_.size() || rva - s.VirtualAddress + static_cast<uint64_t>(size) > s.RawSize)
      return nullptr;
    return File_.data() + offset;
  }
  return nullptr;
}

std::u16string StringTableModule::GetString(uint32_t id) const {
  if (ResourceRva_ == 0) return {};
  // The entry of a directory (at an offset inside the resource section) with this id, or
  // with want == UINT32_MAX the language-neutral entry, else the first one.
  auto find = [&](uint32_t directoryOffset, uint32_t want, uint32_t& target) -> bool {
    const uint8_t* dir = AtRva(ResourceRva_ + directoryOffset, DirectoryHeaderSize);
    if (!dir) return false;
    // Entries with a name and entries with a number are counted separately but stored in one run.
    const uint32_t count = static_cast<uint32_t>(U16(dir + 12)) + U16(dir + 14);
    const uint8_t* entries = AtRva(ResourceRva_ + directoryOffset + DirectoryHeaderSize, count * DirectoryEntrySize);
    if (!entries) return false;
    bool found = false;
    for (uint32_t i = 0; i < count; ++i) {
      const uint32_t name = U32(entries + i * DirectoryEntrySize);
      const uint32_t data = U32(entries + i * DirectoryEntrySize + 4);
      // With languages 0x409 and 0 in that order, the first is taken and then replaced by the
      // neutral one, which ends the search.
      if (want == UINT32_MAX ? (name == 0 || !found) : name == want) {
        target = data;
        found = true;
        if (want != UINT32_MAX || name == 0) return true;
      }
    }
    return found;
  };
  uint32_t types, block, language;
  // A string table is stored in blocks of 16 strings; block n + 1 holds strings 16n .. 16n + 15.
  if (!find(0, ResourceTypeString, types) || !(types & SubdirectoryFlag)) return {};
  // String 33 is in block (33 >> 4) + 1 = 3, at position 33 & 15 = 1.
  if (!find(types & ~SubdirectoryFlag, (id >> 4) + 1, block) || !(block & SubdirectoryFlag)) return {};
  if (!find(block & ~SubdirectoryFlag, UINT32_MAX, language) || (language & SubdirectoryFlag)) return {};
  const uint8_t* dataEntry = AtRva(ResourceRva_ + language, 16);
  if (!dataEntry) return {};
  // The data entry holds a virtual address, unlike the directory entries, whose offsets count from
  // the start of the resource directory.
  const uint32_t dataRva = U32(dataEntry), dataSize = U32(dataEntry + 4);
  const uint8_t* p = AtRva(dataRva, dataSize);
  if (!p) return {};
  // Each string: a 16-bit length, then that many UTF-16 code units.
  uint32_t at = 0;
  // Blocks have no index, so each earlier string must be stepped over by its length; an empty one
  // still takes two bytes.
  for (uint32_t i = 0; i < 16; ++i) {
    if (at + 2 > dataSize) return {};
    const uint32_t length = U16(p + at);
    at += 2;
    if (at + 2 * length > dataSize) return {};
    if (i == (id & 15)) {
      std::u16string text(length, u'\0');
      for (uint32_t k = 0; k < length; ++k) text[k] = static_cast<char16_t>(U16(p + at + 2 * k));
      return text;
    }
    at += 2 * length;
  }
  return {};
}

}  // namespace zelqo::platform
