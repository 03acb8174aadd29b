/*
 * Keeps requirements ordered by task key and then by ID, so that those of one task lie side by
 * side and can be described by a start and a count. Add and Remove search on both keys, the task
 * queries on the task key alone. GetRange and HasResourceRequirements first ask an index from key
 * object to run, built only after enough queries at one list version, and search when it has no
 * answer. TaskResourceRequirements passes the range on to a virtual list.
 */
#include "projectmodel/TSortedResourceRequirementList.h"

#include <algorithm>
#include <vector>

#include "framework/system/CException.h"
#include "projectmodel/TVirtualResourceRequirementList.h"

namespace zelqo {

namespace {

// The requirement behind a list item without taking a reference (see the comparers).
IResourceRequirement* PeekRequirement(const CObject& value) {
  // The returned pointer is good only while something else holds the item. A null interface fails
  // the cast and throws like a foreign value.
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
  // The ID decides only between requirements of the same task. SearchRequirement must compare in
  // this same order, or searches would miss items.
  const int32_t byTask = CObject::CompareTo(a->get_TaskID(), b->get_TaskID());
  if (byTask != 0) return byTask;
  return CObject::CompareTo(a->get_ID(), b->get_ID());
}

int32_t TResourceRequirementTaskIDComparer::Compare(const CObject& x, const CObject& y) {
  // The two sides differ: x is a list item, y a bare task key.
  return CObject::CompareTo(PeekRequirement(x)->get_TaskID(), y);
}

TSortedResourceRequirementList::TSortedResourceRequirementList()
    : TaskIDComparer_(MakeRef<TResourceRequirementTaskIDComparer>()),
      ResourceRequirementComparer_(MakeRef<TResourceRequirementComparer>()) {}

namespace {

IResourceRequirement* RequirementOf(const CObject& item, const void* tag) {
  // A void pointer is cast back without adjustment, so the tag must be the address of the
  // IResourceRequirement part itself, not of the whole object.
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
  // With several requirements for one task the search may stop at any of them; callers that need
  // the first must walk back.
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
  // A miss is the complement of the insertion place: -3 means insert at 2, which keeps the order.
  const int32_t at = ~found;
  Insert(at, value);
  return at;
}

void TSortedResourceRequirementList::Remove(const CObject& value) { Remove(CheckedRequirement(value)); }

void TSortedResourceRequirementList::Remove(const Ref<IResourceRequirement>& requirement) {
  // The match is by task key and ID, so another object with equal keys removes the stored one. A
  // requirement that is not found is ignored.
  const int32_t found = SearchRequirement(requirement.get());
  if (found >= 0) RemoveAt(found);
}

void TSortedResourceRequirementList::AddRange(const Ref<ICollection>& c) {
  if (!c) throw ArgumentNullException(CString(u"c"), CString(u"ArgumentNull_Collection"));
  std::vector<CObject> items;
  // Reading c to its end first means that its enumerator is finished before this list changes.
  for (Ref<IEnumerator> e = c->GetEnumerator(); e->MoveNext();) items.push_back(e->Current());
  // An item that is refused ends the loop, and the ones before it stay in the list.
  for (const CObject& item : items) Add(item);
}

// The index pays for itself once it saves about as many searches as its one pass over the
// list costs; until then a version is searched as before, so edits between reads cost no
// pass. Its runs are the search's when the keys are in order: each equal to itself and
// each pair of neighbours ordered alike both ways round. Keys out of order (a NaN ID),
// where the search's answers depend on the tree's shape, or whose comparison fails, leave
// the version to the search.
bool TSortedResourceRequirementList::IndexedRun(const CObject& taskID, Run& run) {
  // The index is keyed by object address, so numbers, strings and null keys go straight to the
  // search.
  if (taskID.GetKind() != System_Interface || taskID.IsNull()) return false;
  const std::lock_guard lock(KeyObjectsLock_);
  if (KeyObjectsVersion_ != Version()) {
    KeyObjects_.Clear();
    KeyObjectsIndexed_ = false;
    KeyObjectsVersion_ = Version();
    SearchesAtVersion_ = 0;
  }
  if (!KeyObjectsIndexed_) {
    // A list of 3200 items answers 99 queries by search and builds the index on the 100th; up to
    // 512 items, the 16th query builds it.
    if (++SearchesAtVersion_ < std::max(16, Count() / 32)) return false;
    IndexKeyObjects();
  }
  const Run* found = KeyObjects_.Find(taskID.GetReference().get());
  // This means "not known", not "absent": a different object may still compare equal to a stored
  // key, and only the search can tell.
  if (!found) return false;
  run = *found;
  return true;
}

void TSortedResourceRequirementList::IndexKeyObjects() {
  // Set before the pass, so that keys found out of order are not read again until the list version
  // changes.
  KeyObjectsIndexed_ = true;
  KeyObjects_.Clear();
  KeyObjects_.Reserve(static_cast<size_t>(Count()));
  std::vector<const void*> objects;  // of the run being read
  CObject previous;
  Run run{0, 0};
  bool ordered = true;
  auto close = [&] {
    // A key object shared by several requirements of the run is entered once. Task keys A, A, B
    // give A the run {0, 2} and B the run {2, 1}.
    for (const void* object : objects)
      if (!KeyObjects_.Find(object)) KeyObjects_.Insert(object, run);
    objects.clear();
  };
  try {
    Items_.ForEach([&](int32_t index, const CObject& item, const void* tag) {
      // The pass is not broken off from here, so after the first disorder the remaining items are
      // only skipped.
      if (!ordered) return;
      CObject key = RequirementOf(item, tag)->get_TaskID();
      if (CObject::CompareTo(key, key) != 0) {
        ordered = false;
        return;
      }
      bool startsRun = index == 0;
      if (index > 0) {
        const int32_t after = CObject::CompareTo(key, previous);
        const int32_t before = CObject::CompareTo(previous, key);
        // A step down, or two comparisons that contradict each other, ends the indexing; equal
        // neighbours continue the run.
        if (after < 0 || (after == 0) != (before == 0) || (after > 0) != (before < 0)) {
          ordered = false;
          return;
        }
        startsRun = after > 0;
      }
      if (startsRun) {
        // The finished run must be entered before run is overwritten with the new start.
        close();
        run = Run{index, 0};
      }
      ++run.Count;
      if (key.GetKind() == System_Interface && !key.IsNull()) objects.push_back(key.GetReference().get());
      previous = std::move(key);
    });
    // No later key closes the last run, so it is entered here.
    close();
  } catch (const CException&) {
    ordered = false;
  }
  // A partial index is dropped as a whole, which sends the queries of this version to the search.
  if (!ordered) KeyObjects_.Clear();
}

bool TSortedResourceRequirementList::HasResourceRequirements(const CObject& taskID) {
  if (Run run{}; IndexedRun(taskID, run)) return run.Count > 0;
  return SearchTask(taskID) >= 0;
}

void TSortedResourceRequirementList::GetRange(const CObject& taskID, int32_t& startIndex, int32_t& itemCount) {
  if (Run run{}; IndexedRun(taskID, run)) {
    startIndex = run.Start;
    itemCount = run.Count;
    return;
  }
  const int32_t found = SearchTask(taskID);
  if (found < 0) {
    startIndex = 0;
    itemCount = 0;
    return;
  }
  // The hit is widened both ways. For task keys 5, 7, 7, 7, 9 and a hit at index 2, the start
  // moves to 1 and stop to 4, which gives a count of 3.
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
  // The result holds a reference to this list and gets the version at which the range was found,
  // since a later edit can shift the positions.
  return MakeRef<TVirtualResourceRequirementList>(Ref<TSortedResourceRequirementList>::Retain(this), taskID, start,
                                                  count, Version());
}

}  // namespace zelqo
