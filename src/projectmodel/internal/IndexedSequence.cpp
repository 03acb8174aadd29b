/*
 * Holds the items either in Flat_ or in a treap under Root_; Root_ being null is what picks the
 * flat shape. Split and Merge do the structural work of the tree: an insert cuts it at a position
 * and joins it again around the new node, and a removal cuts one node out. Both keep the subtree
 * sizes up to date that Find steers by.
 */
#include "projectmodel/internal/IndexedSequence.h"

#include <utility>
#include <vector>

#include "framework/threading/EventPump.h"

namespace zelqo::internal {

IndexedSequence::IndexedSequence(IndexedSequence&& other) noexcept
    : Flat_(std::move(other.Flat_)), Root_(std::exchange(other.Root_, nullptr)), Seed_(other.Seed_) {
  // A moved-from vector is only promised to be valid, so it is cleared for Count to answer 0
  // afterwards.
  other.Flat_.clear();
}

IndexedSequence::~IndexedSequence() { Clear(); }

uint32_t IndexedSequence::NextPriority() noexcept {
  Seed_ ^= Seed_ << 13;
  Seed_ ^= Seed_ >> 17;
  Seed_ ^= Seed_ << 5;
  return Seed_;
}

IndexedSequence::Node* IndexedSequence::Find(int32_t index) const {
  Node* node = Root_;
  while (node) {
    const int32_t left = Size(node->Left);
    if (index < left) {
      node = node->Left;
    } else if (index == left) {
      return node;
    } else {
      // The index becomes relative to the right subtree: with 3 items on the left, index 5 becomes
      // 5 - 4 = 1 there.
      index -= left + 1;
      node = node->Right;
    }
  }
  return nullptr;
}

const CObject& IndexedSequence::At(int32_t index) const { return Root_ ? Find(index)->Value : Flat_[index].Value; }

const void* IndexedSequence::TagAt(int32_t index) const { return Root_ ? Find(index)->Tag : Flat_[index].Tag; }

void IndexedSequence::Set(int32_t index, const CObject& value, const void* tag) {
  if (!Root_) {
    Flat_[index] = Item{value, tag};
    return;
  }
  Node* node = Find(index);
  node->Value = value;
  node->Tag = tag;
}

// Expected depth is O(log n), so the recursion stays shallow.
void IndexedSequence::Split(Node* n, int32_t count, Node*& left, Node*& right) {
  if (!n) {
    left = right = nullptr;
    return;
  }
  if (Size(n->Left) < count) {
    // With 3 items on the left and count 5, n and its left side make 4, so 1 more comes from the
    // right. n->Right is read first and then takes the part that stays with n.
    Split(n->Right, count - Size(n->Left) - 1, n->Right, right);
    left = n;
  } else {
    Split(n->Left, count, left, n->Left);
    right = n;
  }
  Update(n);
}

IndexedSequence::Node* IndexedSequence::Merge(Node* left, Node* right) {
  if (!left) return right;
  if (!right) return left;
  // Expects the items of left to stand before those of right. The higher priority goes on top,
  // which keeps the heap order.
  if (left->Priority > right->Priority) {
    left->Right = Merge(left->Right, right);
    Update(left);
    return left;
  }
  right->Left = Merge(left, right->Left);
  Update(right);
  return right;
}

void IndexedSequence::Insert(int32_t index, const CObject& value, const void* tag) {
  if (!Root_ && Flat_.size() < FlatLimit) {
    // Most lists hold one or two items: room for two at once saves the first growth.
    if (Flat_.empty()) Flat_.reserve(2);
    Flat_.insert(Flat_.begin() + index, Item{value, tag});
    return;
  }
  if (!Root_) Grow();
  InsertNode(index, value, tag);
}

void IndexedSequence::Grow() {
  std::vector<Item> items = std::move(Flat_);
  Flat_.clear();
  // Should an allocation fail half-way, the items stay in the order they had.
  try {
    for (size_t i = 0; i < items.size(); ++i) InsertNode(static_cast<int32_t>(i), items[i].Value, items[i].Tag);
  } catch (...) {
    // InsertNode copies the values, so items is still whole here. Clear also empties Flat_ and so
    // must run before the items go back.
    Clear();
    Flat_ = std::move(items);
    throw;
  }
}

void IndexedSequence::InsertNode(int32_t index, const CObject& value, const void* tag) {
  // Allocated before the split, so a failure leaves the tree as it was.
  Node* node = new Node{value, tag};
  node->Priority = NextPriority();
  Node* left = nullptr;
  Node* right = nullptr;
  Split(Root_, index, left, right);
  Root_ = Merge(Merge(left, node), right);
}

CObject IndexedSequence::RemoveAt(int32_t index) {
  if (!Root_) {
    CObject value = std::move(Flat_[index].Value);
    Flat_.erase(Flat_.begin() + index);
    return value;
  }
  Node* left = nullptr;
  Node* rest = nullptr;
  Node* middle = nullptr;
  Node* right = nullptr;
  Split(Root_, index, left, rest);
  Split(rest, 1, middle, right);
  // For the last item both sides are null, so Root_ becomes null and the sequence is flat again.
  Root_ = Merge(left, right);
  CObject value = std::move(middle->Value);
  delete middle;
  return value;
}

void IndexedSequence::Clear() { Clear(false); }

void IndexedSequence::ClearLettingEventsThrough() { Clear(true); }

void IndexedSequence::Clear(bool letEventsThrough) {
  // Iterative, so a degenerate tree cannot exhaust the stack.
  struct Pending {
    std::vector<Node*> Nodes;
    void FreeOne() {
      Node* n = Nodes.back();
      Nodes.pop_back();
      if (n->Left) Nodes.push_back(n->Left);
      if (n->Right) Nodes.push_back(n->Right);
      delete n;
    }
    // What an event's exception leaves is freed all the same.
    ~Pending() {
      while (!Nodes.empty()) FreeOne();
    }
  } pending;
  // Held in locals from here on, so items an event handler inserts meanwhile are not freed with
  // the old ones.
  std::vector<Item> flat = std::move(Flat_);
  Flat_.clear();
  if (Root_) pending.Nodes.push_back(std::exchange(Root_, nullptr));
  while (!pending.Nodes.empty()) {
    pending.FreeOne();
    if (letEventsThrough) LetEventsThroughWhileFreeing();
  }
  // A short list's items are freed one by one as well, from its end.
  while (!flat.empty()) {
    flat.pop_back();
    if (letEventsThrough) LetEventsThroughWhileFreeing();
  }
}

}  // namespace zelqo::internal
