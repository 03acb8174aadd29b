#include "projectmodel/TVirtualResourceRequirementList.h"

#include "framework/system/CException.h"
#include "framework/system/ThrowHelper.h"
#include "projectmodel/TSortedResourceRequirementList.h"
#include "projectmodel/internal/WindowEnumerator.h"

namespace zelqo {

TVirtualResourceRequirementList::TVirtualResourceRequirementList(Ref<TSortedResourceRequirementList> owner,
                                                                 const CObject& taskID, int32_t top, int32_t count,
                                                                 int32_t version)
    : Owner_(std::move(owner)), TaskID_(taskID), Index_(top), Count_(count), Version_(version),
      Seen_(Owner_->Version()) {}

void TVirtualResourceRequirementList::Sync() {
  if (UpdateCount_ > 0 || Seen_ == Owner_->Version()) return;
  Owner_->GetRange(TaskID_, Index_, Count_);
  Seen_ = Owner_->Version();
}

int32_t TVirtualResourceRequirementList::Count() {
  Sync();
  return Count_;
}

TObject* TVirtualResourceRequirementList::SyncRoot() { throw NotImplementedException(); }

CObject TVirtualResourceRequirementList::get_Item(int32_t index) {
  Sync();
  return Owner_->get_Item(Index_ + index);
}

void TVirtualResourceRequirementList::set_Item(int32_t index, const CObject& value) {
  Sync();
  Owner_->set_Item_requirement(Index_ + index, Query<IResourceRequirement>(value.ToInterface()));
}

Ref<IResourceRequirement> TVirtualResourceRequirementList::get_Item_requirement(int32_t index) {
  return Query<IResourceRequirement>(get_Item(index).ToInterface());
}

void TVirtualResourceRequirementList::set_Item_requirement(int32_t index, const Ref<IResourceRequirement>& value) {
  Sync();
  Owner_->set_Item_requirement(Index_ + index, value);
}

int32_t TVirtualResourceRequirementList::Add(const CObject& value) { return Owner_->Add(value); }

void TVirtualResourceRequirementList::Insert(int32_t, const CObject& value) { Owner_->Add(value); }

void TVirtualResourceRequirementList::Remove(const CObject& value) { Owner_->Remove(value); }

void TVirtualResourceRequirementList::RemoveAt(int32_t index) {
  Sync();
  Owner_->RemoveAt(Index_ + index);
}

void TVirtualResourceRequirementList::RemoveRange(int32_t index, int32_t count) {
  Sync();
  ++UpdateCount_;
  try {
    for (int32_t i = 0; i < count; ++i) Owner_->RemoveAt(Index_ + index);
  } catch (...) {
    --UpdateCount_;
    throw;
  }
  --UpdateCount_;
  Owner_->GetRange(TaskID_, Index_, Count_);
  Seen_ = Owner_->Version();
}

int32_t TVirtualResourceRequirementList::IndexOf(const CObject& value, int32_t startIndex, int32_t searchCount) {
  Sync();
  if (Count_ == 0) return -1;
  if (startIndex > Count_)
    ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::startIndex,
                                                  ExceptionResource::ArgumentOutOfRange_Index);
  if (searchCount < 0 || startIndex > Count_ - searchCount)
    throw ArgumentOutOfRangeException(CString(u"searchCount"), CString(u"ArgumentOutOfRange_Count"));
  for (int32_t i = startIndex; i < startIndex + searchCount; ++i)
    if (Owner_->get_Item(Index_ + i) == value) return i;
  return -1;
}

Ref<IResourceRequirement> TVirtualResourceRequirementList::Lookup(const CObject& id) {
  Sync();
  for (int32_t i = 0; i < Count_; ++i) {
    Ref<IResourceRequirement> requirement = Owner_->get_Item_requirement(Index_ + i);
    if (requirement && requirement->get_ID() == id) return requirement;
  }
  return nullptr;
}

Ref<NotifyCollectionChangedEventHandler> TVirtualResourceRequirementList::get_CollectionChanged() {
  return Owner_->get_CollectionChanged();
}

Ref<IEnumerator> TVirtualResourceRequirementList::InternalGetEnumerator() {
  return MakeRef<internal::WindowEnumerator>(Ref<IList>::Retain(static_cast<IList*>(this)));
}

void TVirtualResourceRequirementList::AddRange(const Ref<ICollection>&) { throw NotImplementedException(); }
int32_t TVirtualResourceRequirementList::BinarySearch(const CObject&) { throw NotImplementedException(); }
int32_t TVirtualResourceRequirementList::BinarySearch(const CObject&, const Ref<IComparer>&) {
  throw NotImplementedException();
}
int32_t TVirtualResourceRequirementList::BinarySearch(int32_t, int32_t, const CObject&, const Ref<IComparer>&) {
  throw NotImplementedException();
}
void TVirtualResourceRequirementList::Reverse() { throw NotImplementedException(); }
void TVirtualResourceRequirementList::Reverse(int32_t, int32_t) { throw NotImplementedException(); }

}  // namespace zelqo
