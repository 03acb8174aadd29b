// ResourceHelper: numbered strings from the string table of the module file
// "Zelqo_Controls.bpl" (next to the executable), opened as data on first use. A failed load
// raises "Failed to load resource file Zelqo_Controls.bpl" and is tried again on the next
// request. Environment::GetResourceString(number) goes through the process-wide helper.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "framework/system/CString.h"

namespace zelqo {
namespace platform {
class StringTableModule;
}

class ResourceHelper {
 public:
  static constexpr const char* ModuleFileName = "Zelqo_Controls.bpl";

  // The module is looked for in directory (the executable's directory for the process-wide
  // helper).
  explicit ResourceHelper(std::string directory);
  ~ResourceHelper();

  // String number key; an absent string gives an empty string.
  CString GetResourceString(uint32_t key);
  bool IsLoaded() const;

  // The process-wide helper, created on first use.
  static ResourceHelper& Instance();

 private:
  std::string Directory_;
  mutable std::mutex Lock_;
  std::unique_ptr<platform::StringTableModule> Module_;
};

}  // namespace zelqo
