// Environment: message-key lookup, the system's tick count and the user's folders.
// Messages in this program are keys; the lookup hands every key back unchanged, so an error
// box shows the key (and any parameter name). Numbered strings come from the string table
// of "Zelqo_Controls.bpl" (ResourceHelper.h).
//
//   CString docs = Environment::GetFolderPath(SpecialFolder::Personal);
#pragma once

#include <cstdint>
#include <span>

#include "framework/Forward.h"
#include "framework/system/CString.h"

namespace zelqo {

// A Windows shell folder id; the ones the program asks for have names here. Where each
// folder lies on this platform: platform/ShellFolders.h.
class SpecialFolder {
 public:
  enum Folder : int32_t {
    Personal = 0x05,  // the user's documents
    StartMenu = 0x0B,
    DesktopDirectory = 0x10,
    ApplicationData = 0x1A,
    InternetCache = 0x20
  };

  constexpr SpecialFolder() noexcept = default;
  constexpr SpecialFolder(Folder folder) noexcept : Value(folder) {}
  static constexpr SpecialFolder FromInteger(int32_t value) noexcept {
    SpecialFolder f;
    f.Value = value;
    return f;
  }
  constexpr int32_t ToInteger() const noexcept { return Value; }

  int32_t Value = 0;
};

class Environment {
 public:
  Environment() = delete;

  static CString GetResourceString(const CString& key) { return key; }
  // The arguments are not substituted.
  static CString GetResourceString(const CString& key, std::span<const CObject>) { return key; }

  // Milliseconds since the system started, wrapping after about 49.7 days (SystemClock).
  static uint32_t TickCount();
  // The folder's path for the current user, without a trailing separator; the folder need not
  // exist. Folders this platform has no place for give an empty string.
  static CString GetFolderPath(SpecialFolder folder);
  // String number key of the string-table module; raises when the module cannot be loaded.
  static CString GetResourceString(uint32_t key);
  static CString GetResourceStringLocal(uint32_t key) { return GetResourceString(key); }
};

}  // namespace zelqo
