// The framework's one sort and one binary search, over plain arrays of any element type.
//
//   SortRange(keys, items, index, length, [&](const CObject& a, const CObject& b) { ... });
//   int at = BinarySearchRange(keys, 0, n, value, compare);  // ~insertion point when absent
//
// The sort is a median-of-three quick sort that recurses into the smaller part and loops
// on the larger one, so the stack stays logarithmic. It is not stable. Every collection
// sorts through it (CArray, CArrayList, the generic lists), because the scheduler's
// comparers are not always consistent (some answer 1 for an element against itself) and
// this partition scheme only ever asks "strictly less", which such comparers still answer
// consistently.
//
// A comparer that is plainly inconsistent (random answers, always -1) would drive the
// scans past the range being sorted; they are bounded by the range, and crossing it raises
// ArgumentException "Arg_BogusIComparer". Elements are only ever swapped, so a sort that
// fails part-way keeps every element exactly once.
//
// Compare is any callable int(const K&, const K&): negative, zero or positive. Exceptions it
// raises pass through unchanged; callers that translate them wrap the callable.
#pragma once

#include <utility>

namespace zelqo {

namespace internal {
// Raises ArgumentException "Arg_BogusIComparer".
[[noreturn]] void ThrowBogusComparer();
}  // namespace internal

// lo + half the distance to hi, without overflow.
constexpr int GetMedian(int low, int hi) { return low + ((hi - low) >> 1); }

// Sorts keys[left..right] (inclusive); when items is not null it is kept parallel to keys.
template <class K, class V, class Compare>
class ArraySorter {
 public:
  ArraySorter(K* keys, V* items, Compare& compare) : keys_(keys), items_(items), compare_(compare) {}

  void QuickSort(int left, int right) {
    while (left < right) {
      int i = left;
      int j = right;
      const int middle = GetMedian(i, j);
      SwapIfGreater(i, middle);
      SwapIfGreater(i, j);
      SwapIfGreater(middle, j);
      const K x = keys_[middle];
      do {
        while (compare_(keys_[i], x) < 0) {
          if (i == right) internal::ThrowBogusComparer();
          ++i;
        }
        while (compare_(x, keys_[j]) < 0) {
          if (j == left) internal::ThrowBogusComparer();
          --j;
        }
        if (i > j) break;
        if (i < j) Swap(i, j);
        ++i;
        --j;
      } while (i <= j);
      // Here left < i and j < right (the scans are bounded), so both parts are smaller.
      if (j - left <= right - i) {
        if (left < j) QuickSort(left, j);
        left = i;
      } else {
        if (i < right) QuickSort(i, right);
        right = j;
      }
    }
  }

 private:
  void SwapIfGreater(int a, int b) {
    if (a != b && compare_(keys_[a], keys_[b]) > 0) Swap(a, b);
  }
  void Swap(int a, int b) {
    using std::swap;
    swap(keys_[a], keys_[b]);
    if (items_) swap(items_[a], items_[b]);
  }

  K* keys_;
  V* items_;
  Compare& compare_;
};

// Sorts length elements of keys from index, moving items[k] with keys[k] when items is not
// null. Ranges must already be checked; a length below 2 never calls compare.
template <class K, class V, class Compare>
void SortRange(K* keys, V* items, int index, int length, Compare compare) {
  if (length < 2) return;
  ArraySorter<K, V, Compare>(keys, items, compare).QuickSort(index, index + length - 1);
}

template <class K, class Compare>
void SortRange(K* keys, int index, int length, Compare compare) {
  SortRange<K, K, Compare>(keys, nullptr, index, length, std::move(compare));
}

// Searches count sorted elements from index for value, comparing (element, value). Returns
// the position of a match, or the bitwise complement of the insertion point.
template <class K, class T, class Compare>
int BinarySearchRange(const K* keys, int index, int count, const T& value, Compare compare) {
  int lo = index;
  int hi = index + count - 1;
  while (lo <= hi) {
    const int mid = GetMedian(lo, hi);
    const int c = compare(keys[mid], value);
    if (c == 0) return mid;
    if (c < 0)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return ~lo;
}

}  // namespace zelqo
