#include "framework/collections/CArray.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "framework/collections/ArraySort.h"
#include "framework/collections/Comparer.h"
#include "framework/collections/ComparerGuard.h"
#include "framework/system/CException.h"
#include "framework/system/Exception.h"
#include "framework/system/ThrowHelper.h"

namespace zelqo {

namespace {

// Walks an array without a version: it sees the elements as they are at each read. It keeps
// the array alive, so it may outlive every other reference to it.
class ArrayEnumerator final : public Implements<TBaseInterfacedObject, ICloneable>, public virtual IEnumerator {
 public:
  explicit ArrayEnumerator(Ref<CArray> array) : Array_(std::move(array)) {}

  bool MoveNext() override {
    if (Complete_) return false;
    ++Index_;
    Complete_ = Index_ >= Array_->Length();
    return !Complete_;
  }
  CObject Current() override {
    if (Index_ < 0) ThrowHelper::ThrowInvalidOperationException(ExceptionResource::InvalidOperation_EnumNotStarted);
    // The array may have shrunk since MoveNext.
    if (Complete_ || Index_ >= Array_->Length())
      ThrowHelper::ThrowInvalidOperationException(ExceptionResource::InvalidOperation_EnumEnded);
    return Array_->Items()[static_cast<size_t>(Index_)];
  }
  void Reset() override {
    Index_ = -1;
    Complete_ = false;
  }
  CObject Clone() override { throw NotImplementedException(); }

 private:
  Ref<CArray> Array_;
  int32_t Index_ = -1;
  bool Complete_ = false;
};

[[noreturn]] void ThrowNull(const char16_t* paramName) { throw ArgumentNullException(CString(paramName)); }

// "index" or "length" negative, or the range past the end of the array.
void CheckRange(int32_t index, int32_t length, int32_t arrayLength, const char16_t* paramName) {
  if (index < 0 || length < 0)
    throw ArgumentOutOfRangeException(CString(paramName), CString(u"ArgumentOutOfRange_NeedNonNegNum"));
  if (arrayLength - index < length) ThrowHelper::ThrowArgumentException(ExceptionResource::Argument_InvalidOffLen);
}

}  // namespace

CArray::CArray(int32_t initialCapacity) {
  if (initialCapacity < 0)
    ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::capacity,
                                                  ExceptionResource::ArgumentOutOfRange_NeedNonNegNum);
  Items_.resize(static_cast<size_t>(initialCapacity));
}

void CArray::CheckIndex(int32_t index) const {
  if (index < 0 || index >= Length())
    ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::index,
                                                  ExceptionResource::ArgumentOutOfRange_Index);
}

CObject CArray::get_Item(int32_t index) {
  CheckIndex(index);
  return Items_[static_cast<size_t>(index)];
}

void CArray::set_Item(int32_t index, const CObject& value) {
  CheckIndex(index);
  Items_[static_cast<size_t>(index)] = value;
}

void CArray::SetLength(int32_t value) {
  if (value < 0)
    ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::value,
                                                  ExceptionResource::ArgumentOutOfRange_NeedNonNegNum);
  const bool shorter = static_cast<size_t>(value) < Items_.size();
  Items_.resize(static_cast<size_t>(value));
  // A shorter array holds no more than it keeps: a list cut down from the size of a large
  // project would otherwise hold that project's storage for as long as it lives.
  if (shorter) Items_.shrink_to_fit();
}

void CArray::CopyTo(ObjectArray& a, int32_t arrayIndex) {
  if (arrayIndex < 0 || arrayIndex > Length())
    ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::arrayIndex,
                                                  ExceptionResource::ArgumentOutOfRange_Index);
  if (static_cast<int64_t>(a.size()) < Length() - arrayIndex)
    ThrowHelper::ThrowArgumentException(ExceptionResource::Arg_ArrayPlusOffTooSmall);
  std::copy(Items_.begin() + arrayIndex, Items_.end(), a.begin());
}

Ref<IEnumerator> CArray::GetEnumerator() { return MakeRef<ArrayEnumerator>(Ref<CArray>::Retain(this)); }

int32_t CArray::Add(const CObject&) {
  throw NotSupportedException(CString(u"NotSupported_FixedSizeCollection"));
}
void CArray::Insert(int32_t, const CObject&) {
  throw NotSupportedException(CString(u"NotSupported_FixedSizeCollection"));
}
void CArray::RemoveAt(int32_t) { throw NotSupportedException(CString(u"NotSupported_FixedSizeCollection")); }
void CArray::Remove(const CObject&) { throw NotSupportedException(CString(u"NotSupported_FixedSizeCollection")); }

void CArray::Clear() {
  for (CObject& item : Items_) item = CObject();
}

CObject CArray::Clone() { internal::AssertionFailed(__FILE__, __LINE__, "Not implemented"); }

void CArray::Sort(const Ref<IComparer>& comparer) { Sort(this, 0, Length(), comparer); }

void CArray::Clear(CArray* array, int32_t index, int32_t length) {
  if (!array) ThrowNull(u"array");
  if (length <= 0) return;
  CheckRange(index, length, array->Length(), u"index/length");
  ObjectArray& items = array->Items_;
  for (int32_t i = index; i < index + length; ++i) items[static_cast<size_t>(i)] = CObject();
}

void CArray::Copy(CArray* sourceArray, int32_t sourceIndex, CArray* destinationArray, int32_t destinationIndex,
                  int32_t length) {
  if (!sourceArray) ThrowNull(u"sourceArray");
  if (!destinationArray) ThrowNull(u"destinationArray");
  CheckRange(sourceIndex, length, sourceArray->Length(), u"sourceIndex/length");
  CheckRange(destinationIndex, length, destinationArray->Length(), u"destinationIndex/length");
  auto from = sourceArray->Items_.begin() + sourceIndex;
  auto to = destinationArray->Items_.begin() + destinationIndex;
  // Within one array a forward copy onto a later position would repeat elements.
  if (sourceArray == destinationArray && destinationIndex > sourceIndex)
    std::copy_backward(from, from + length, to + length);
  else
    std::copy(from, from + length, to);
}

int32_t CArray::BinarySearch(CArray* array, int32_t index, int32_t count, const CObject& value,
                             const Ref<IComparer>& comparer) {
  if (!array) ThrowNull(u"array");
  CheckRange(index, count, array->Length(), u"index/length");
  IComparer* c = comparer ? comparer.get() : nullptr;
  return BinarySearchRange(array->Items_.data(), index, count, value, [c](const CObject& e, const CObject& v) {
    return GuardedCompare([&] { return c ? c->Compare(e, v) : Comparer::DefaultCompare(e, v); },
                   /*bogusOnIndexError=*/false);
  });
}

int32_t CArray::IndexOf(CArray* array, const CObject& value, int32_t startIndex, int32_t count) {
  if (!array) ThrowNull(u"array");
  if (startIndex < 0 || startIndex > array->Length())
    ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::startIndex,
                                                  ExceptionResource::ArgumentOutOfRange_Index);
  if (count < 0 || count > array->Length() - startIndex)
    ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::count,
                                                  ExceptionResource::ArgumentOutOfRange_Count);
  const ObjectArray& items = array->Items_;
  for (int32_t i = startIndex; i < startIndex + count; ++i)
    if (items[static_cast<size_t>(i)] == value) return i;
  return -1;
}

void CArray::Reverse(CArray* array, int32_t index, int32_t length) {
  if (!array) ThrowNull(u"array");
  CheckRange(index, length, array->Length(), u"index/length");
  std::reverse(array->Items_.begin() + index, array->Items_.begin() + index + length);
}

void CArray::Sort(CArray* array, int32_t index, int32_t length, const Ref<IComparer>& comparer) {
  Sort(array, nullptr, index, length, comparer);
}

void CArray::Sort(CArray* keys, CArray* items, int32_t index, int32_t length, const Ref<IComparer>& comparer) {
  if (!keys) ThrowNull(u"keys");
  CheckRange(index, length, keys->Length(), u"length/index");
  if (items && items->Length() - index < length)
    ThrowHelper::ThrowArgumentException(ExceptionResource::Argument_InvalidOffLen);
  if (length < 2) return;
  IComparer* c = comparer.get();
  auto compare = [c](const CObject& a, const CObject& b) {
    return GuardedCompare([&] { return c ? c->Compare(a, b) : Comparer::DefaultCompare(a, b); },
                   /*bogusOnIndexError=*/true);
  };
  // Sorting an array against itself would swap every pair twice.
  CObject* itemStorage = items && items != keys ? items->Items_.data() : nullptr;
  SortRange(keys->Items_.data(), itemStorage, index, length, compare);
}

}  // namespace zelqo
