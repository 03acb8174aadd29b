#include "framework/collections/CArrayList.h"

#include <algorithm>
#include <utility>

#include "framework/system/CException.h"
#include "framework/system/ThrowHelper.h"

namespace zelqo {

namespace {

// Fails at the next step after its list changed; Reset does not forgive a change. Holds the
// list, so the list lives at least as long as its enumerators.
class ListEnumerator final : public TBaseInterfacedObject, public virtual IEnumerator {
 public:
  explicit ListEnumerator(Ref<CArrayList> list) : List_(std::move(list)), Version_(List_->Version()) {}

  bool MoveNext() override {
    if (List_->Version() != Version_)
      ThrowHelper::ThrowInvalidOperationException(ExceptionResource::InvalidOperation_EnumFailedVersion);
    if (Index_ < List_->Count()) ++Index_;
    if (Index_ < List_->Count()) {
      CurrentElement_ = List_->get_Item(Index_);
      return true;
    }
    CurrentElement_ = CObject();
    return false;
  }
  // Null before the first MoveNext and after the end.
  CObject Current() override { return CurrentElement_; }
  void Reset() override {
    Index_ = -1;
    CurrentElement_ = CObject();
  }

 private:
  Ref<CArrayList> List_;
  int32_t Index_ = -1;
  CObject CurrentElement_;
  int32_t Version_;
};

[[noreturn]] void ThrowIndex(ExceptionArgument argument = ExceptionArgument::index) {
  ThrowHelper::ThrowArgumentOutOfRangeException(argument, ExceptionResource::ArgumentOutOfRange_Index);
}

}  // namespace

CArrayList::CArrayList() : Items_(CArray::Create(0)) {}

CArrayList::CArrayList(int32_t capacity) : CArrayList() { SetCapacity(capacity); }

CArrayList::CArrayList(const Ref<ICollection>& c) : CArrayList() {
  if (!c) throw ArgumentNullException(CString(u"c"), CString(u"ArgumentNull_Collection"));
  Items_->SetLength(std::max(c->Count(), 0));
  CArrayList::AddRange(c);
}

CObject CArrayList::get_Item(int32_t index) {
  if (index < 0 || index >= Size_) ThrowIndex();
  return Items_->Items()[static_cast<size_t>(index)];
}

void CArrayList::set_Item(int32_t index, const CObject& value) {
  if (index < 0 || index >= Size_) ThrowIndex();
  Items_->Items()[static_cast<size_t>(index)] = value;
  ++Version_;
}

void CArrayList::SetCapacity(int32_t value) {
  if (value == Capacity()) return;
  if (value < Size_)
    ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::value,
                                                  ExceptionResource::ArgumentOutOfRange_SmallCapacity);
  Items_->SetLength(value == 0 ? 4 : value);
}

void CArrayList::EnsureCapacity(int32_t min) {
  if (Capacity() >= min) return;
  int64_t capacity = Capacity() == 0 ? 4 : 2 * static_cast<int64_t>(Capacity());
  capacity = std::min<int64_t>(capacity, INT32_MAX);
  SetCapacity(std::max<int32_t>(static_cast<int32_t>(capacity), min));
}

void CArrayList::CheckRange(int32_t index, int32_t count) const {
  if (index < 0 || count < 0)
    throw ArgumentOutOfRangeException(CString(u"index/count"), CString(u"ArgumentOutOfRange_NeedNonNegNum"));
  if (Size_ - index < count) ThrowHelper::ThrowArgumentException(ExceptionResource::Argument_InvalidOffLen);
}

TObject* CArrayList::SyncRoot() { throw NotImplementedException(); }

CObject CArrayList::Clone() {
  Ref<CArrayList> copy = MakeRef<CArrayList>(Size_);
  for (Ref<IEnumerator> e = GetEnumerator(); e->MoveNext();) copy->Add(e->Current());
  return CObject(Ref<IList>(copy));
}

void CArrayList::CopyTo(ObjectArray& a, int32_t arrayIndex) {
  if (arrayIndex < 0 || arrayIndex > Size_) ThrowIndex(ExceptionArgument::arrayIndex);
  a.resize(static_cast<size_t>(Size_ - arrayIndex));
  for (int32_t i = arrayIndex; i < Size_; ++i) a[static_cast<size_t>(i - arrayIndex)] = get_Item(i);
}

int32_t CArrayList::Add(const CObject& value) {
  if (Size_ == Capacity()) EnsureCapacity(Size_ + 1);
  Items_->Items()[static_cast<size_t>(Size_)] = value;
  ++Version_;
  return Size_++;
}

void CArrayList::Clear() {
  ObjectArray& items = Items_->Items();
  std::fill(items.begin(), items.begin() + Size_, CObject());
  Size_ = 0;
  ++Version_;
}

bool CArrayList::Contains(const CObject& value) { return CArray::IndexOf(Items_.get(), value, 0, Count()) != -1; }

int32_t CArrayList::IndexOf(const CObject& value) { return CArray::IndexOf(Items_.get(), value, 0, Count()); }

int32_t CArrayList::IndexOf(const CObject& value, int32_t startIndex) {
  if (startIndex > Size_) ThrowIndex(ExceptionArgument::startIndex);
  return CArray::IndexOf(Items_.get(), value, startIndex, Size_ - startIndex);
}

int32_t CArrayList::IndexOf(const CObject& value, int32_t startIndex, int32_t searchCount) {
  if (startIndex > Size_) ThrowIndex(ExceptionArgument::startIndex);
  if (searchCount < 0 || startIndex > Size_ - searchCount)
    ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::count,
                                                  ExceptionResource::ArgumentOutOfRange_Count);
  return CArray::IndexOf(Items_.get(), value, startIndex, searchCount);
}

void CArrayList::Insert(int32_t index, const CObject& value) {
  if (index < 0 || index > Size_)
    throw ArgumentOutOfRangeException(CString(u"index"), CString(u"ArgumentOutOfRange_ArrayListInsert"));
  if (Size_ == Capacity()) EnsureCapacity(Size_ + 1);
  ObjectArray& items = Items_->Items();
  // Moved, not copied: no element gains or loses a reference.
  std::move_backward(items.begin() + index, items.begin() + Size_, items.begin() + Size_ + 1);
  items[static_cast<size_t>(index)] = value;
  ++Size_;
  ++Version_;
}

void CArrayList::InsertRange(int32_t index, const Ref<ICollection>& c) {
  if (!c) throw ArgumentNullException(CString(u"c"), CString(u"ArgumentNull_Collection"));
  if (index < 0 || index > Size_) ThrowIndex();
  if (c->Count() <= 0) return;
  // Taken first: c may be this list, and its Count may not match what it enumerates.
  ObjectArray incoming;
  incoming.reserve(static_cast<size_t>(c->Count()));
  for (Ref<IEnumerator> e = c->GetEnumerator(); e->MoveNext();) incoming.push_back(e->Current());
  const auto n = static_cast<int32_t>(incoming.size());
  if (n == 0) return;
  EnsureCapacity(Size_ + n);
  ObjectArray& items = Items_->Items();
  std::move_backward(items.begin() + index, items.begin() + Size_, items.begin() + Size_ + n);
  std::move(incoming.begin(), incoming.end(), items.begin() + index);
  Size_ += n;
  ++Version_;
}

void CArrayList::Remove(const CObject& value) {
  const int32_t i = IndexOf(value);
  if (i >= 0) RemoveAt(i);
}

void CArrayList::RemoveAt(int32_t index) {
  if (index < 0 || index >= Size_) ThrowIndex();
  ObjectArray& items = Items_->Items();
  items[static_cast<size_t>(index)] = CObject();
  --Size_;
  std::move(items.begin() + index + 1, items.begin() + Size_ + 1, items.begin() + index);
  // A moved-from value is not a valid null: reset the freed place explicitly.
  items[static_cast<size_t>(Size_)] = CObject();
  ++Version_;
}

void CArrayList::RemoveRange(int32_t index, int32_t count) {
  CheckRange(index, count);
  if (count == 0) return;
  ObjectArray& items = Items_->Items();
  std::fill(items.begin() + index, items.begin() + index + count, CObject());
  std::move(items.begin() + index + count, items.begin() + Size_, items.begin() + index);
  std::fill(items.begin() + Size_ - count, items.begin() + Size_, CObject());
  Size_ -= count;
  ++Version_;
}

void CArrayList::Reverse(int32_t index, int32_t count) {
  CheckRange(index, count);
  CArray::Reverse(Items_.get(), index, count);
  ++Version_;
}

void CArrayList::Sort(int32_t index, int32_t count, const Ref<IComparer>& comparer) {
  CheckRange(index, count);
  CArray::Sort(Items_.get(), index, count, comparer ? comparer : Comparer::Default());
  ++Version_;
}

int32_t CArrayList::BinarySearch(int32_t index, int32_t count, const CObject& value, const Ref<IComparer>& comparer) {
  CheckRange(index, count);
  return CArray::BinarySearch(Items_.get(), index, count, value, comparer);
}

Ref<IEnumerator> CArrayList::InternalGetEnumerator() { return MakeRef<ListEnumerator>(Ref<CArrayList>::Retain(this)); }

}  // namespace zelqo
