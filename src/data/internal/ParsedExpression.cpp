#include "data/internal/ParsedExpression.h"

namespace zelqo::internal {

void ParsedExpressionCache::Store(std::u16string_view text, Entry entry) {
  if (text.size() > MaxTextLength) return;
  const auto found = Entries_.find(text);
  if (found != Entries_.end()) {
    found->second = std::move(entry);
    return;
  }
  if (Entries_.size() >= Capacity) Entries_.clear();
  Entries_.emplace(std::u16string(text), std::move(entry));
}

bool ParsedExpressionCache::FirstSight(std::u16string_view text) {
  const size_t hash = TextHash()(text);
  size_t& slot = Seen_[hash % SeenSlots];
  if (slot == hash) return false;
  slot = hash;
  return true;
}

}  // namespace zelqo::internal
