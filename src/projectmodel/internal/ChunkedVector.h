// ChunkedVector: a sequence addressed by index whose inserts and removals in the middle stay
// cheap on long sequences. The items live in chunks of at most MaxChunk; an insert or removal
// moves items of one chunk and shifts the chunk offsets after it, so it costs O(MaxChunk +
// chunks) instead of O(size). Reading an index costs a binary search over the chunk offsets.
//
// The availability point lists of profiles use it: an engine allocating thousands of slots on
// one profile inserts near random places of a list of up to hundreds of thousands of points.
//
// A value type; thread rules: none.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <tuple>
#include <utility>
#include <vector>

namespace zelqo::internal {

template <class T, int32_t MaxChunk = 512>
class ChunkedVector {
 public:
  int32_t size() const noexcept { return Size_; }
  bool empty() const noexcept { return Size_ == 0; }

  const T& operator[](int32_t index) const noexcept {
    auto [c, o] = Locate(index);
    return Chunks_[c][o];
  }
  T& operator[](int32_t index) noexcept {
    auto [c, o] = Locate(index);
    return Chunks_[c][o];
  }

  // The item at index, looking first in the chunk hint names and the one after it, and only
  // then searching the chunk offsets; hint becomes the index's chunk. A walk over neighbouring
  // indexes so reads each item without a search. Any hint is safe: a stale one only costs
  // the search.
  const T& at(int32_t index, size_t& hint) const noexcept {
    assert(index >= 0 && index < Size_);
    size_t c = hint;
    if (!Holds(c, index)) c = Holds(c + 1, index) ? c + 1 : Locate(index).first;
    hint = c;
    return Chunks_[c][static_cast<size_t>(index - Starts_[c])];
  }

  // The first index whose item is not less (less(item) true for a prefix of the sequence),
  // found chunk by chunk: one search over the chunks' first items, one inside a chunk; with
  // the item there (null at the end).
  template <class Less>
  std::pair<int32_t, const T*> partition_point(Less less) const {
    size_t lo = 0, hi = Chunks_.size();
    // Sequences grown at their end (bookings in date order) are mostly searched there.
    if (hi > 1 && less(Chunks_.back().front())) lo = hi;
    while (lo < hi) {
      const size_t mid = lo + (hi - lo) / 2;
      if (less(Chunks_[mid].front()))
        lo = mid + 1;
      else
        hi = mid;
    }
    if (lo == 0) return {0, Chunks_.empty() ? nullptr : &Chunks_[0].front()};
    const std::vector<T>& chunk = Chunks_[lo - 1];
    const auto at = std::partition_point(chunk.begin(), chunk.end(), less);
    const int32_t index = Starts_[lo - 1] + static_cast<int32_t>(at - chunk.begin());
    if (at != chunk.end()) return {index, &*at};
    return {index, lo < Chunks_.size() ? &Chunks_[lo].front() : nullptr};
  }

  template <class F>
  void for_each(F f) {
    for (std::vector<T>& chunk : Chunks_)
      for (T& item : chunk) f(item);
  }

  void clear() noexcept {
    Chunks_.clear();
    Starts_.clear();
    Size_ = 0;
  }

  // 0 <= index <= size.
  void insert(int32_t index, T value) {
    assert(index >= 0 && index <= Size_);
    // The first chunk grows as needed: most sequences stay far shorter than a chunk.
    if (Chunks_.empty()) {
      Chunks_.emplace_back();
      Starts_.push_back(0);
    }
    size_t c;
    int32_t o;
    if (index == Size_) {
      c = Chunks_.size() - 1;
      // A sequence built by appending gets half-full chunks reserved for as much, as a splice
      // leaves them, instead of chunks that doubled past MaxChunk before they split.
      if (Chunks_[c].size() >= Fill) {
        std::vector<T> next;
        next.reserve(Fill);
        next.push_back(std::move(value));
        Starts_.reserve(Starts_.size() + 1);
        Chunks_.push_back(std::move(next));
        Starts_.push_back(Size_);
        ++Size_;
        return;
      }
      o = static_cast<int32_t>(Chunks_[c].size());
    } else {
      std::tie(c, o) = Locate(index);
    }
    std::vector<T>& chunk = Chunks_[c];
    chunk.insert(chunk.begin() + o, std::move(value));
    ++Size_;
    for (size_t i = c + 1; i < Starts_.size(); ++i) ++Starts_[i];
    if (static_cast<int32_t>(chunk.size()) > MaxChunk) Split(c);
  }

  // Replaces the items [first, last) with count items that next() hands out in order,
  // 0 <= first <= last <= size. The chunks the range touches are rebuilt once, straight from
  // the new items: O(items + MaxChunk + chunks), where inserting the items one by one would
  // shift the chunk offsets after them for every item. The items kept around the range are
  // copied, so the sequence stays as it was when next() throws.
  template <class Next>
  void replace_with(int32_t first, int32_t last, size_t count, Next next) {
    assert(first >= 0 && first <= last && last <= Size_);
    if (!Chunks_.empty()) return Replace(first, last, count, next);
    // An empty sequence gets a chunk to replace in, and none again when next() throws: an
    // empty chunk would leave the searches reading past it.
    Chunks_.emplace_back();
    Starts_.push_back(0);
    try {
      Replace(first, last, count, next);
    } catch (...) {
      clear();
      throw;
    }
  }

  // The same with the items of a vector.
  void replace(int32_t first, int32_t last, std::vector<T> items) {
    auto it = items.begin();
    replace_with(first, last, items.size(), [&] { return std::move(*it++); });
  }

  // The same with every item of from (another sequence), which is left empty. Its chunks
  // move over whole and only the items kept around the range are copied, so a long range
  // costs no copy of its items. Everything that allocates comes before the first change, so
  // the sequence stays as it was when an allocation fails.
  void replace(int32_t first, int32_t last, ChunkedVector&& from) {
    assert(first >= 0 && first <= last && last <= Size_);
    if (Chunks_.empty()) {
      *this = std::move(from);
      from.clear();
      return;
    }
    const auto [cf, of] = Position(first);
    const auto [cl, ol] = Position(last);
    std::vector<T> before(Chunks_[cf].begin(), Chunks_[cf].begin() + of);
    std::vector<T> after(Chunks_[cl].begin() + ol, Chunks_[cl].end());
    std::vector<std::vector<T>> chunks;
    chunks.reserve(cf + 2 + from.Chunks_.size() + (Chunks_.size() - cl - 1));
    Starts_.reserve(chunks.capacity());
    for (size_t i = 0; i < cf; ++i) chunks.push_back(std::move(Chunks_[i]));
    if (!before.empty()) chunks.push_back(std::move(before));
    for (std::vector<T>& chunk : from.Chunks_)
      if (!chunk.empty()) chunks.push_back(std::move(chunk));
    if (!after.empty()) chunks.push_back(std::move(after));
    for (size_t i = cl + 1; i < Chunks_.size(); ++i) chunks.push_back(std::move(Chunks_[i]));
    Chunks_ = std::move(chunks);
    Size_ += from.Size_ - (last - first);
    from.clear();
    Starts_.resize(Chunks_.size());
    for (size_t i = cf; i < Chunks_.size(); ++i)
      Starts_[i] = i == 0 ? 0 : Starts_[i - 1] + static_cast<int32_t>(Chunks_[i - 1].size());
  }

  void erase(int32_t index) {
    assert(index >= 0 && index < Size_);
    auto [c, o] = Locate(index);
    std::vector<T>& chunk = Chunks_[c];
    chunk.erase(chunk.begin() + o);
    --Size_;
    for (size_t i = c + 1; i < Starts_.size(); ++i) --Starts_[i];
    if (chunk.empty()) {
      Chunks_.erase(Chunks_.begin() + static_cast<std::ptrdiff_t>(c));
      Starts_.erase(Starts_.begin() + static_cast<std::ptrdiff_t>(c));
    }
  }

 private:
  // Chunk and offset of an existing index.
  std::pair<size_t, int32_t> Locate(int32_t index) const noexcept {
    assert(index >= 0 && index < Size_);
    auto it = std::upper_bound(Starts_.begin(), Starts_.end(), index);
    size_t c = static_cast<size_t>(it - Starts_.begin()) - 1;
    return {c, index - Starts_[c]};
  }

  bool Holds(size_t c, int32_t index) const noexcept {
    return c < Chunks_.size() && index >= Starts_[c] && index - Starts_[c] < static_cast<int32_t>(Chunks_[c].size());
  }

  // Chunk and offset of an index or of the end (the last chunk's end); a chunk must exist.
  std::pair<size_t, int32_t> Position(int32_t index) const noexcept {
    if (index < Size_) return Locate(index);
    return {Chunks_.size() - 1, static_cast<int32_t>(Chunks_.back().size())};
  }

  // replace_with on a sequence that has a chunk.
  template <class Next>
  void Replace(int32_t first, int32_t last, size_t count, Next& next) {
    const auto [cf, of] = Position(first);
    const auto [cl, ol] = Position(last);
    if (ReplaceInChunk(cf, of, cl, ol, count, next)) return;
    const size_t total = static_cast<size_t>(of) + count + (Chunks_[cl].size() - static_cast<size_t>(ol));
    std::vector<std::vector<T>> rebuilt;
    rebuilt.reserve((total + Fill - 1) / Fill);
    auto push = [&](T item) {
      if (rebuilt.empty() || rebuilt.back().size() == Fill) rebuilt.emplace_back().reserve(Fill);
      rebuilt.back().push_back(std::move(item));
    };
    for (auto it = Chunks_[cf].begin(); it != Chunks_[cf].begin() + of; ++it) push(*it);
    for (size_t i = 0; i < count; ++i) push(next());
    for (auto it = Chunks_[cl].begin() + ol; it != Chunks_[cl].end(); ++it) push(*it);
    const auto c = static_cast<std::ptrdiff_t>(cf);
    Chunks_.erase(Chunks_.begin() + c, Chunks_.begin() + static_cast<std::ptrdiff_t>(cl) + 1);
    Chunks_.insert(Chunks_.begin() + c, std::make_move_iterator(rebuilt.begin()), std::make_move_iterator(rebuilt.end()));
    Size_ += static_cast<int32_t>(count) - (last - first);
    Starts_.resize(Chunks_.size());
    for (size_t i = cf; i < Chunks_.size(); ++i)
      Starts_[i] = i == 0 ? 0 : Starts_[i - 1] + static_cast<int32_t>(Chunks_[i - 1].size());
  }

  // replace_with inside one chunk that stays between 1 and MaxChunk items: the chunk's items
  // after the range move once instead of the chunk being rebuilt, and the other chunks stay
  // where they are (a booking's splice into a long profile). The new items and the room for
  // them come first, so the sequence stays as it was when next() or an allocation throws.
  // False, with nothing changed, for any other range.
  template <class Next>
  bool ReplaceInChunk(size_t cf, int32_t of, size_t cl, int32_t ol, size_t count, Next& next) {
    // A range ending at a chunk's start ends at the end of the chunk before.
    if (cl == cf + 1 && ol == 0) {
      cl = cf;
      ol = static_cast<int32_t>(Chunks_[cf].size());
    }
    if (cl != cf) return false;
    std::vector<T>& chunk = Chunks_[cf];
    const size_t removed = static_cast<size_t>(ol - of);
    const size_t after = chunk.size() - removed + count;
    if (after == 0 || after > static_cast<size_t>(MaxChunk)) return false;
    std::vector<T> fresh;
    fresh.reserve(count);
    for (size_t i = 0; i < count; ++i) fresh.push_back(next());
    if (after > chunk.capacity()) chunk.reserve(static_cast<size_t>(MaxChunk));
    const auto at = chunk.begin() + of;
    const size_t assigned = std::min(count, removed);
    std::move(fresh.begin(), fresh.begin() + static_cast<std::ptrdiff_t>(assigned), at);
    if (count < removed)
      chunk.erase(at + static_cast<std::ptrdiff_t>(count), at + static_cast<std::ptrdiff_t>(removed));
    else
      chunk.insert(at + static_cast<std::ptrdiff_t>(removed), std::make_move_iterator(fresh.begin() + static_cast<std::ptrdiff_t>(assigned)),
                   std::make_move_iterator(fresh.end()));
    const int32_t delta = static_cast<int32_t>(count) - static_cast<int32_t>(removed);
    Size_ += delta;
    for (size_t i = cf + 1; i < Starts_.size(); ++i) Starts_[i] += delta;
    return true;
  }

  void Split(size_t c) {
    std::vector<T>& chunk = Chunks_[c];
    const size_t half = chunk.size() / 2;
    std::vector<T> tail;
    tail.reserve(MaxChunk);
    std::move(chunk.begin() + static_cast<std::ptrdiff_t>(half), chunk.end(), std::back_inserter(tail));
    chunk.erase(chunk.begin() + static_cast<std::ptrdiff_t>(half), chunk.end());
    Chunks_.insert(Chunks_.begin() + static_cast<std::ptrdiff_t>(c) + 1, std::move(tail));
    Starts_.insert(Starts_.begin() + static_cast<std::ptrdiff_t>(c) + 1, Starts_[c] + static_cast<int32_t>(half));
  }

  // Half-full chunks, as a split leaves them: later inserts find room.
  static constexpr size_t Fill = MaxChunk / 2;

  std::vector<std::vector<T>> Chunks_;
  // Index of each chunk's first item.
  std::vector<int32_t> Starts_;
  int32_t Size_ = 0;
};

}  // namespace zelqo::internal
