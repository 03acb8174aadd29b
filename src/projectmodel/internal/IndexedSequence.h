// IndexedSequence: the storage behind the model's sorted lists. A sequence of CObject
// values addressed by position, like an array, but kept in a balanced tree (a treap ordered
// by position, each node knowing the size of its subtree), so that reading, inserting and
// removing at any position cost O(log n). Locally created objects get IDs counting down, so
// the model's sorted lists insert mostly at the front, where an array would move every
// element. A short sequence (a task's few links or requirements, most of the lists there
// are) stays a plain array until it outgrows FlatLimit: one allocation for the list instead
// of a node per item, and reads without pointer hops.
//
// Thread rules: none; the owning list serialises access.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/collections/ArraySort.h"
#include "framework/system/CObject.h"

namespace zelqo::internal {

class IndexedSequence {
 public:
  IndexedSequence() = default;
  // Takes other's items; other is left empty.
  IndexedSequence(IndexedSequence&& other) noexcept;
  IndexedSequence(const IndexedSequence&) = delete;
  IndexedSequence& operator=(const IndexedSequence&) = delete;
  ~IndexedSequence();

  // Past this many items the sequence moves into the tree (and stays there until cleared).
  static constexpr size_t FlatLimit = 16;

  int32_t Count() const noexcept { return Root_ ? Root_->Size : static_cast<int32_t>(Flat_.size()); }
  // Positions are not checked here: the lists check them before they call. A tag is a
  // pointer the owner derives from the value once (the value's interface, cast), so that
  // searches need not cast every item they visit.
  const CObject& At(int32_t index) const;
  const void* TagAt(int32_t index) const;
  void Set(int32_t index, const CObject& value, const void* tag = nullptr);
  void Insert(int32_t index, const CObject& value, const void* tag = nullptr);
  // Answers the removed value.
  CObject RemoveAt(int32_t index);
  void Clear();
  // Clear that lets the windows' events through between the items it frees (LetEventsThrough):
  // tens of thousands of model objects take a good part of a second to free. The sequence is
  // empty before the first event.
  void ClearLettingEventsThrough();

  // Binary search over the whole sequence, which must be sorted for compare. compare(item,
  // tag) answers item's order against the sought key (<0 before, 0 equal, >0 after).
  // Answers the position of some equal item, or the bitwise complement of the insertion
  // point.
  template <class Compare>
  int32_t BinarySearch(Compare&& compare) const {
    if (!Root_)
      return BinarySearchRange(Flat_.data(), 0, static_cast<int32_t>(Flat_.size()), nullptr,
                               [&](const Item& item, std::nullptr_t) { return compare(item.Value, item.Tag); });
    const Node* node = Root_;
    int32_t before = 0;  // items known to lie before the current subtree
    while (node) {
      const int32_t c = compare(node->Value, node->Tag);
      if (c == 0) return before + Size(node->Left);
      if (c < 0) {
        before += Size(node->Left) + 1;
        node = node->Right;
      } else {
        node = node->Left;
      }
    }
    return ~before;
  }
  // Calls visit(index, value, tag) for every item, in order, in one walk of the tree.
  template <class Visit>
  void ForEach(Visit&& visit) const {
    if (!Root_) {
      for (size_t i = 0; i < Flat_.size(); ++i) visit(static_cast<int32_t>(i), Flat_[i].Value, Flat_[i].Tag);
      return;
    }
    std::vector<const Node*> path;
    int32_t index = 0;
    for (const Node* node = Root_; node || !path.empty();) {
      if (node) {
        path.push_back(node);
        node = node->Left;
        continue;
      }
      node = path.back();
      path.pop_back();
      visit(index++, node->Value, node->Tag);
      node = node->Right;
    }
  }
  // BinarySearch's answer on a sorted sequence, with the first item tried first: the model's
  // new objects get IDs counting down, so a key being added mostly sorts before every item.
  template <class Compare>
  int32_t BinarySearchFrontFirst(Compare&& compare) const {
    if (!Root_) {
      if (!Flat_.empty() && compare(Flat_.front().Value, Flat_.front().Tag) > 0) return ~0;
    } else if (const Node* first = First(); compare(first->Value, first->Tag) > 0) {
      return ~0;
    }
    return BinarySearch(compare);
  }

 private:
  struct Item {
    CObject Value;
    const void* Tag = nullptr;
  };
  struct Node {
    CObject Value;
    const void* Tag = nullptr;
    Node* Left = nullptr;
    Node* Right = nullptr;
    uint32_t Priority = 0;
    int32_t Size = 1;
  };

  static int32_t Size(const Node* n) noexcept { return n ? n->Size : 0; }
  static void Update(Node* n) noexcept { n->Size = 1 + Size(n->Left) + Size(n->Right); }
  // Splits n into the first count items (left) and the rest (right).
  static void Split(Node* n, int32_t count, Node*& left, Node*& right);
  static Node* Merge(Node* left, Node* right);
  Node* Find(int32_t index) const;
  // Moves the flat items into the tree.
  void Grow();
  void InsertNode(int32_t index, const CObject& value, const void* tag);
  const Node* First() const noexcept {
    const Node* node = Root_;
    while (node && node->Left) node = node->Left;
    return node;
  }
  uint32_t NextPriority() noexcept;
  void Clear(bool letEventsThrough);

  // The items while the sequence is short (Root_ null); empty once the tree holds them.
  std::vector<Item> Flat_;
  Node* Root_ = nullptr;
  // xorshift state: balance needs priorities that do not follow the insertion order; a
  // fixed seed keeps runs repeatable.
  uint32_t Seed_ = 0x9E3779B9u;
};

}  // namespace zelqo::internal
