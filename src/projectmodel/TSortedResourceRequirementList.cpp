#include "projectmodel/TSortedResourceRequirementList.h"

#include <vector>

#include "framework/system/CException.h"
#include "projectmodel/TVirtualResourceRequirementList.h"

namespace zelqo {

namespace {

// The requirement behind a list item without taking a reference (see the comparers).
IResourceRequirement* PeekRequirement(const CObject& value) {
  if (value.GetKind() == System_Interface)
    if (auto* requirement = dynamic_cast<IResourceRequirement*>(value.GetReference().get())) return requirement;
  throw InvalidCastException(CString(u"Invalid class typecast"));
}

// The check of Add and Remove: a non-null interface value that is a requirement.
Ref<IResourceRequirement> CheckedRequirement(const CObject& value) {
  Ref<IResourceRequirement> requirement;
  if (value.GetKind() == System_Interface && !value.IsNull())
    requirement = Query<IResourceRequirement>(value.ToInterface());
  if (!requirement) throw ArgumentOutOfRangeException();
  return requirement;
}

}  // namespace

int32_t TResourceRequirementComparer::Compare(const CObject& x, const CObject& y) {
  IResourceRequirement* a = PeekRequirement(x);
  IResourceRequirement* b = PeekRequirement(y);
  const int32_t byTask = CObject::CompareTo(a->get_TaskID(), b->get_TaskID());
  if (byTask != 0) return byTask;
  return CObject::CompareTo(a->get_ID(), b->get_ID());
}

int32_t TResourceRequirementTaskIDComparer::Compare(const CObject& x, const CObject& y) {
  return CObject::CompareTo(PeekRequirement(x)->get_TaskID(), y);
}

TSortedResourceRequirementList::TSortedResourceRequirementList()
    : TaskIDComparer_(MakeRef<TResourceRequirementTaskIDComparer>()),
      ResourceRequirementComparer_(MakeRef<TResourceRequirementComparer>()) {}

namespace {

IResourceRequirement* RequirementOf(const CObject& item, const void* tag) {
  return tag ? static_cast<IResourceRequirement*>(const_cast<void*>(tag)) : PeekRequirement(item);
}

}  // namespace

int32_t TSortedResourceRequirementList::SearchRequirement(IResourceRequirement* requirement) {
  const CObject taskID = requirement->get_TaskID();
  const CObject id = requirement->get_ID();
  return Items_.BinarySearchFrontFirst([&](const CObject& item, const void* tag) {
    IResourceRequirement* r = RequirementOf(item, tag);
    const int32_t byTask = CObject::CompareTo(r->get_TaskID(), taskID);
    return byTask != 0 ? byTask : CObject::CompareTo(r->get_ID(), id);
  });
}

int32_t TSortedResourceRequirementList::SearchTask(const CObject& taskID) {
  return Items_.BinarySearch([&](const CObject& item, const void* tag) {
    return CObject::CompareTo(RequirementOf(item, tag)->get_TaskID(), taskID);
  });
}

IResourceRequirement* TSortedResourceRequirementList::RequirementAt(int32_t index) {
  return RequirementOf(Items_.At(index), Items_.TagAt(index));
}

int32_t TSortedResourceRequirementList::Add(const CObject& value) { return Add(CheckedRequirement(value)); }

int32_t TSortedResourceRequirementList::Add(const Ref<IResourceRequirement>& requirement) {
  const CObject value(requirement);
  const int32_t found = SearchRequirement(requirement.get());
  if (found >= 0) throw ArgumentException(CString(u"Argument_AddingDuplicate__"));
  const int32_t at = ~found;
  Insert(at, value);
  return at;
}

void TSortedResourceRequirementList::Remove(const CObject& value) { Remove(CheckedRequirement(value)); }

void TSortedResourceRequirementList::Remove(const Ref<IResourceRequirement>& requirement) {
  const int32_t found = SearchRequirement(requirement.get());
  if (found >= 0) RemoveAt(found);
}

void TSortedResourceRequirementList::AddRange(const Ref<ICollection>& c) {
  if (!c) throw ArgumentNullException(CString(u"c"), CString(u"ArgumentNull_Collection"));
  std::vector<CObject> items;
  for (Ref<IEnumerator> e = c->GetEnumerator(); e->MoveNext();) items.push_back(e->Current());
  for (const CObject& item : items) Add(item);
}

bool TSortedResourceRequirementList::HasResourceRequirements(const CObject& taskID) {
  return SearchTask(taskID) >= 0;
}

void TSortedResourceRequirementList::GetRange(const CObject& taskID, int32_t& startIndex, int32_t& itemCount) {
  const int32_t found = SearchTask(taskID);
  if (found < 0) {
    startIndex = 0;
    itemCount = 0;
    return;
  }
  startIndex = found;
  while (startIndex > 0 && CObject::CompareTo(RequirementAt(startIndex - 1)->get_TaskID(), taskID) == 0) --startIndex;
  int32_t stop = found + 1;
  while (stop < Count() && CObject::CompareTo(RequirementAt(stop)->get_TaskID(), taskID) == 0) ++stop;
  itemCount = stop - startIndex;
}

Ref<IResourceRequirementList> TSortedResourceRequirementList::TaskResourceRequirements(const CObject& taskID,
                                                                                      bool alwaysReturnList) {
  int32_t start = 0;
  int32_t count = 0;
  GetRange(taskID, start, count);
  if (count < 1 && !alwaysReturnList) return nullptr;
  if (count < 1) start = 0;
  return MakeRef<TVirtualResourceRequirementList>(Ref<TSortedResourceRequirementList>::Retain(this), taskID, start,
                                                  count, Version());
}

}  // namespace zelqo
