// CSortedList: a dictionary of CObject keys and values kept in key order, in two parallel
// arrays searched by binary search, so entries can be reached by key and by position.
//
//   Ref<CSortedList> list = MakeRef<CSortedList>();
//   list->Add(3, CString(u"c"));
//   list->Add(1, CString(u"a"));
//   list->GetKey(0);                          // 1
//
// Keys are strictly ascending under the list's comparer (Comparer::Default unless given):
// two keys the comparer finds equal are duplicates. Capacity grows 0 -> 4 -> 8 ..., both
// arrays together. Every change increments a version and enumerators fail at their next
// step after one. Enumerators and the Keys/Values views keep the list alive; the list keeps
// a view only while someone else holds it.
//
// Thread rules: none; callers serialise access.
#pragma once

#include <cstdint>

#include "framework/Forward.h"
#include "framework/collections/CArray.h"
#include "framework/collections/EnumerableObject.h"
#include "framework/collections/ICollection.h"
#include "framework/collections/IDictionary.h"
#include "framework/collections/IList.h"
#include "framework/system/CObject.h"
#include "framework/system/IComparer.h"

namespace zelqo {

namespace internal {
class SortedListEnumerator;
class SortedListView;
}  // namespace internal

class CSortedList : public Implements<EnumerableObject, SortedList, IDictionary, ICollection> {
 public:
  // Empty, capacity 0, Comparer::Default.
  CSortedList();
  // Empty, capacity 0; a missing comparer means Comparer::Default.
  explicit CSortedList(const Ref<IComparer>& comparer);
  // Empty with that capacity (ArgumentOutOfRange_NeedNonNegNum when negative).
  explicit CSortedList(int32_t initialCapacity);

  // IDictionary
  int32_t Count() override { return Size_; }
  // Null when absent.
  CObject get_Item(const CObject& key) override;
  // Replaces the value of a present key (the first key object stays), else inserts.
  void set_Item(const CObject& key, const CObject& value) override;
  Ref<ICollection> Keys() override;
  Ref<ICollection> Values() override;
  // Raises Argument_AddingDuplicate__ when the comparer finds an equal key.
  void Add(const CObject& key, const CObject& value) override;
  // Increments the version also when empty; capacity stays.
  void Clear() override;
  bool ContainsKey(const CObject& key) override { return IndexOfKey(key) >= 0; }
  void Remove(const CObject& key) override;
  bool TryGetValue(const CObject& key, CObject& value) override;

  // SortedList
  bool ContainsValue(const CObject& value) override { return IndexOfValue(value) >= 0; }
  // Not supported: assertion failure "Not implemented".
  void CopyTo(ObjectArray& a, int32_t arrayIndex) override;
  CObject GetByIndex(int32_t index) override;
  CObject GetKey(int32_t index) override;
  Ref<IList> GetKeyList() override;
  Ref<IList> GetValueList() override;
  int32_t IndexOfKey(const CObject& key) override;
  int32_t IndexOfValue(const CObject& value) override;
  // Replaces the value at index; the key stays.
  void SetByIndex(int32_t index, const CObject& value) override;

  // ICollection
  bool IsSynchronized() override { return false; }
  // NotImplementedException.
  TObject* SyncRoot() override;

  // A key test, as ContainsKey.
  bool Contains(const CObject& key) { return IndexOfKey(key) >= 0; }
  void RemoveAt(int32_t index);
  int32_t Capacity() const noexcept { return Keys_->Length(); }
  // Below Count raises ArgumentOutOfRange_SmallCapacity.
  void SetCapacity(int32_t value);
  int32_t Version() const noexcept { return Version_; }

 protected:
  Ref<IEnumerator> InternalGetEnumerator() override;

 private:
  friend class internal::SortedListEnumerator;
  friend class internal::SortedListView;

  // The binary search of key over the entries (ArgumentNull_Key for a null key).
  int32_t Search(const CObject& key);
  void Insert(int32_t index, const CObject& key, const CObject& value);
  void EnsureCapacity(int32_t min);
  void CheckIndex(int32_t index) const;

  Ref<CArray> Keys_;
  Ref<CArray> Values_;
  // Not counted: each view clears its pointer when it goes, and holds the list meanwhile.
  internal::SortedListView* KeyList_ = nullptr;
  internal::SortedListView* ValueList_ = nullptr;
  Ref<IComparer> Comparer_;
  int32_t Size_ = 0;
  int32_t Version_ = 0;
};

}  // namespace zelqo
