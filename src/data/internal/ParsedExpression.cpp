/*
 * Matches function names and manages the storage behind cached forms. Store and Clear move each
 * form that leaves the map into Dropped_, so a pointer an evaluation already holds stays good
 * until ReleaseDropped.
 */
#include "data/internal/ParsedExpression.h"

namespace zelqo::internal {

ParamFunction ParamFunctionOf(std::u16string_view name) {
  static constexpr std::pair<std::u16string_view, ParamFunction> kFunctions[] = {
      {u"IF", ParamFunction::If},   {u"EVALUATE", ParamFunction::Evaluate}, {u"AND", ParamFunction::And},
      {u"OR", ParamFunction::Or},   {u"ROUND", ParamFunction::Round},       {u"NOT", ParamFunction::Not},
      {u"SUM", ParamFunction::Sum}, {u"MAX", ParamFunction::Max},           {u"MIN", ParamFunction::Min},
      {u"AVG", ParamFunction::Avg}, {u"COUNT", ParamFunction::Count}};
  for (const auto& [text, function] : kFunctions) {
    if (name == text) return function;
  }
  return ParamFunction::Other;
}

const ParsedNode* ParsedExpressionCache::Store(std::u16string_view text, Entry entry) {
  // Taken before the moves below, which leave entry.Form null.
  const ParsedNode* form = entry.Form.get();
  if (text.size() > MaxTextLength) {
    Dropped_.push_back(std::move(entry.Form));
    return form;
  }
  const auto found = Entries_.find(text);
  if (found != Entries_.end()) {
    Dropped_.push_back(std::move(found->second.Form));
    // Assigning in place keeps the map node, so a Last_ that points at it stays valid and sees the
    // new form.
    found->second = std::move(entry);
    return form;
  }
  if (Entries_.size() >= Capacity) Clear();
  Entries_.emplace(std::u16string(text), std::move(entry));
  return form;
}

void ParsedExpressionCache::Clear() {
  for (auto& [text, entry] : Entries_) {
    if (entry.Form) Dropped_.push_back(std::move(entry.Form));
  }
  Entries_.clear();
  Last_ = nullptr;
  LastText_ = CString();
}

bool ParsedExpressionCache::FirstSight(std::u16string_view text) {
  const size_t hash = TextHash()(text);
  // Hashes 5 and 4101 share slot 5, and the later one overwrites the earlier, whose text then
  // counts as new again.
  size_t& slot = Seen_[hash % SeenSlots];
  if (slot == hash) return false;
  slot = hash;
  return true;
}

}  // namespace zelqo::internal
