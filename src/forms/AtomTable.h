// The process-wide table of registered names that the platform shares between window
// messages and clipboard formats: a name gets a number from 0xC000 on, the same name (ASCII
// case ignored, as the platform's atoms) always the same number.
//
//   uint32_t msg = RegisterWindowMessage(u"QX_OPEN_COLLECTIONEDITOR");   // 0xC000 the first time
//
// Thread rules: safe from any thread (its own lock).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zelqo {

inline constexpr uint32_t FirstRegisteredAtom = 0xC000;

// The number of name; the table holds 0x4000 names, beyond that 0 (as the platform fails).
uint32_t RegisterAtomName(std::u16string_view name);
// The name registered under number, empty when there is none.
std::u16string RegisteredAtomName(uint32_t number);

inline uint32_t RegisterWindowMessage(std::u16string_view name) { return RegisterAtomName(name); }
inline uint32_t RegisterClipboardFormat(std::u16string_view name) { return RegisterAtomName(name); }

}  // namespace zelqo
