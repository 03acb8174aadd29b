/*
 * Keeps registered names in one list under a mutex; a name's number is its index plus 0xC000.
 * Entries are not removed or reordered, so a number stays valid.
 */
#include "forms/AtomTable.h"

#include <mutex>
#include <vector>

namespace zelqo {

namespace {

// 0x10000 - 0xC000 = 0x4000 names, the last one numbered 0xFFFF.
constexpr size_t Capacity = 0x10000 - FirstRegisteredAtom;

char16_t FoldAscii(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool SameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}

struct Table {
  std::mutex Lock;
  std::vector<std::u16string> Names;
};

Table& TheTable() {
  static Table table;
  return table;
}

}  // namespace

uint32_t RegisterAtomName(std::u16string_view name) {
  Table& t = TheTable();
  std::lock_guard guard(t.Lock);
  for (size_t i = 0; i < t.Names.size(); ++i)
    if (SameName(t.Names[i], name)) return FirstRegisteredAtom + static_cast<uint32_t>(i);
  // Checked after the search, so known names still get their number when the table is full.
  if (t.Names.size() >= Capacity) return 0;
  t.Names.emplace_back(name);
  return FirstRegisteredAtom + static_cast<uint32_t>(t.Names.size() - 1);
}

std::u16string RegisteredAtomName(uint32_t number) {
  Table& t = TheTable();
  std::lock_guard guard(t.Lock);
  if (number < FirstRegisteredAtom || number - FirstRegisteredAtom >= t.Names.size()) return {};
  // Returns a copy, since another thread's registration may move the strings once the lock is
  // released.
  return t.Names[number - FirstRegisteredAtom];
}

}  // namespace zelqo
