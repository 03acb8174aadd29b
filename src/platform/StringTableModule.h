// A module file (Windows PE: .exe, .dll, .bpl) opened as data, only to read the numbered
// strings of its string table — what LoadLibraryExW(LOAD_LIBRARY_AS_DATAFILE) followed by
// LoadStringW does on Windows. No code of the module is ever run.
//
//   auto module = StringTableModule::Open("/opt/zelqo/Zelqo_Controls.bpl");  // null: not a module
//   std::u16string text = module->GetString(1234);                           // "" when absent
//
// The whole resource section is read once at Open; lookups only walk it in memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zelqo::platform {

class StringTableModule {
 public:
  // Null when the file cannot be read or is not a PE module with a readable resource
  // section (a module without string table opens and answers empty strings).
  static std::unique_ptr<StringTableModule> Open(const std::string& path);

  // String number id; the empty string when the table has none. Language-neutral entries
  // are preferred, else the first language present.
  std::u16string GetString(uint32_t id) const;

 private:
  StringTableModule() = default;
  // The bytes of the resource data at a virtual address, or null when outside the file.
  const uint8_t* AtRva(uint32_t rva, uint32_t size) const;

  std::vector<uint8_t> File_;
  uint32_t ResourceRva_ = 0;   // virtual address of the resource directory
  uint32_t ResourceSize_ = 0;
  struct Section {
    uint32_t VirtualAddress, VirtualSize, RawOffset, RawSize;
  };
  std::vector<Section> Sections_;
};

}  // namespace zelqo::platform
