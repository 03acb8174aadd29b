// Test helper: writes the smallest PE32 module whose resource section holds one block of a
// string table, for tests of numbered-string lookups.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace zelqo::platform::test_support {

// Block blockId holds strings 16 * (blockId - 1) .. + 15; strings maps the index inside the
// block to its text.
class PeWriter {
 public:
  explicit PeWriter(uint32_t blockId, const std::map<uint32_t, std::u16string>& strings, uint32_t language = 0x409) {
    bytes_.resize(0x200, 0);
    bytes_[0] = 'M';
    bytes_[1] = 'Z';
    Put32(0x3C, 0x40);
    bytes_[0x40] = 'P';
    bytes_[0x41] = 'E';
    Put16(0x44, 0x14C);      // i386
    Put16(0x46, 1);          // one section
    Put16(0x54, 224);        // optional header: 96 bytes + 16 directories of 8
    const size_t optional = 0x58;
    Put16(optional, 0x10B);  // PE32
    Put32(optional + 92, 16);
    const uint32_t rsrcVa = 0x1000, rsrcRaw = 0x200;
    // The string block: 16 length-prefixed strings.
    std::vector<uint8_t> block;
    for (uint32_t i = 0; i < 16; ++i) {
      auto it = strings.find(i);
      std::u16string s = it == strings.end() ? u"" : it->second;
      Append16(block, static_cast<uint16_t>(s.size()));
      for (char16_t c : s) Append16(block, c);
    }
    std::vector<uint8_t> r(0x58, 0);
    auto put32 = [&](size_t at, uint32_t v) {
      for (int k = 0; k < 4; ++k) r[at + k] = static_cast<uint8_t>(v >> (8 * k));
    };
    // Root -> type 6 -> block -> language -> data entry.
    r[14] = 1;
    put32(16, 6);
    put32(20, 0x80000000u | 0x18);
    r[0x18 + 14] = 1;
    put32(0x18 + 16, blockId);
    put32(0x18 + 20, 0x80000000u | 0x30);
    r[0x30 + 14] = 1;
    put32(0x30 + 16, language);
    put32(0x30 + 20, 0x48);
    put32(0x48, rsrcVa + 0x58);
    put32(0x4C, static_cast<uint32_t>(block.size()));
    r.insert(r.end(), block.begin(), block.end());
    Put32(optional + 96 + 16, rsrcVa);
    Put32(optional + 96 + 20, static_cast<uint32_t>(r.size()));
    const size_t section = optional + 224;
    std::memcpy(&bytes_[section], ".rsrc", 5);
    Put32(section + 8, static_cast<uint32_t>(r.size()));
    Put32(section + 12, rsrcVa);
    Put32(section + 16, static_cast<uint32_t>(r.size()));
    Put32(section + 20, rsrcRaw);
    bytes_.insert(bytes_.end(), r.begin(), r.end());
  }

  // Writes the module as directory/name and answers the path.
  std::string Write(const std::string& directory, const std::string& name) const {
    std::string path = directory + "/" + name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes_.data()),
                                                 static_cast<std::streamsize>(bytes_.size()));
    return path;
  }

  std::vector<uint8_t>& Bytes() { return bytes_; }

 private:
  void Put16(size_t at, uint16_t v) {
    bytes_[at] = static_cast<uint8_t>(v);
    bytes_[at + 1] = static_cast<uint8_t>(v >> 8);
  }
  void Put32(size_t at, uint32_t v) {
    Put16(at, static_cast<uint16_t>(v));
    Put16(at + 2, static_cast<uint16_t>(v >> 16));
  }
  static void Append16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
  }

  std::vector<uint8_t> bytes_;
};

}  // namespace zelqo::platform::test_support
