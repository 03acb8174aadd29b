/*
 * Keeps the steps of a profile in a sequence of entries and finds them by binary search on their
 * dates. An entry holds either a point object or just ticks, units and flags, for which PointAt
 * makes the object when somebody asks for it. Add keeps the order and merges steps that change
 * nothing; the methods that take an index store or remove exactly where told, so their callers
 * must keep the dates ascending. Before each search the list compares AvailabilityPoint's date
 * counter with the value it last saw and refreshes its kept dates if they differ.
 */
#include "projectmodel/AvailabilityPointList.h"

#include <utility>

#include "framework/system/CException.h"
#include "framework/system/ThrowHelper.h"
#include "projectmodel/Factory.h"

namespace zelqo {

namespace {

// Units are compared exactly, so steps that differ by a rounding error are not merged.
bool SameValue(const AvailabilityPointList::Entry& a, IAvailabilityPoint* b) {
  return a.Units() == b->get_Units() && a.Flags() == b->get_Flags();
}

class PointListEnumerator final : public Implements<TBaseInterfacedObject, IEnumerator> {
 public:
  // Holds a reference to the list, which therefore lives at least as long as the enumerator.
  explicit PointListEnumerator(Ref<IAvailabilityPointList> list) : List_(std::move(list)) {}

  CObject Current() override {
    if (Index_ < 0 || Index_ >= List_->Count())
      ThrowHelper::ThrowInvalidOperationException(ExceptionResource::InvalidOperation_EnumOpCantHappen);
    return List_->get_Item(Index_);
  }
  bool MoveNext() override {
    // Index_ stops at Count, so further calls after the end go on answering false and Current
    // raises.
    if (Index_ < List_->Count()) ++Index_;
    return Index_ < List_->Count();
  }
  void Reset() override { Index_ = -1; }

 private:
  Ref<IAvailabilityPointList> List_;
  int32_t Index_ = -1;
};

}  // namespace

AvailabilityPointList::AvailabilityPointList() = default;

// Only an AvailabilityPoint has its date kept, because its getter is final and its setter raises
// the counter. Any other implementation gets NoTicks, since its date could change unnoticed. The
// body must use Object_, as point has been moved from.
AvailabilityPointList::Entry::Entry(Ref<IAvailabilityPoint> point) : Object_(std::move(point)) {
  AvailabilityPoint* plain = internal::CastAnswer<AvailabilityPoint>(Object_.get());
  Ticks_ = plain ? plain->get_DateTime().Ticks() : NoTicks;
}

// Entries without an object are passed over: their ticks are the date itself, and there is no
// point through which it could change.
void AvailabilityPointList::ReadDatesAgain() {
  Points_.for_each([](Entry& e) {
    if (e.Object_ && e.Ticks_ != Entry::NoTicks) e.Ticks_ = e.Object_->get_DateTime().Ticks();
  });
  DatesRead_ = AvailabilityPoint::DatesSet();
}

// Inserting may use the index just past the end, which appends; reading or replacing may not.
void AvailabilityPointList::CheckIndex(int32_t index, bool insert) const {
  if (index < 0 || index > Points_.size() || (!insert && index == Points_.size()))
    ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::index);
}

IAvailabilityPoint* AvailabilityPointList::PointAt(int32_t index) {
  CheckIndex(index, false);
  Entry& e = Points_[index];
  // The new object is stored in the entry, so later calls answer the same one. The caller gets a
  // borrowed pointer.
  if (!e.Object_) e.Object_ = MakeRef<AvailabilityPoint>(CDateTime::Create(e.Ticks_), e.Units_, e.Flags_);
  return e.Object_.get();
}

Ref<IAvailabilityPoint> AvailabilityPointList::get_Item_point(int32_t index) {
  return Ref<IAvailabilityPoint>::Retain(PointAt(index));
}

void AvailabilityPointList::set_Item_point(int32_t index, const Ref<IAvailabilityPoint>& value) {
  CheckIndex(index, false);
  if (!value) throw ArgumentNullException(CString(u"Value"));
  Points_[index] = Entry(value);
}

// Example with 1 unit from 8:00 and 0 from 12:00, flags alike: adding 1 at 10:00 changes nothing
// and is dropped; adding 0 at 10:00 replaces the 12:00 point, so the step moves forward; adding 1
// at 12:00 removes that point, as it would only repeat the one before.
void AvailabilityPointList::Add(const Ref<IAvailabilityPoint>& point) {
  if (!point) throw ArgumentNullException(CString(u"Point"));
  const int32_t count = Count();
  if (count == 0) {
    Insert(0, CObject(point));
    return;
  }
  int32_t k;
  if (Find(point->get_DateTime(), k)) {
    // The following point goes first if it would repeat the new value. It lies behind k, so k
    // stays valid for the steps below.
    if (k + 1 < count && SameValue(EntryAt(k + 1), point.get())) RemoveAt(k + 1);
    if (k == 0)
      set_Item_point(0, point);
    else if (SameValue(EntryAt(k - 1), point.get()))
      RemoveAt(k);
    else
      set_Item_point(k, point);
    return;
  }
  // Here k is the insertion index, so entry k is the next later step and k - 1 the one in effect
  // at the date.
  if (k < count && SameValue(EntryAt(k), point.get()))
    set_Item_point(k, point);
  else if (k > 0 && SameValue(EntryAt(k - 1), point.get()))
    return;
  else
    Insert(k, CObject(point));
}

// The answered point may not be in the list: Add drops it when the step before it already has the
// same value.
Ref<IAvailabilityPoint> AvailabilityPointList::Add(const CDateTime& date, double units, AvailabilityPointFlags flags) {
  Ref<IAvailabilityPoint> point = Factory::Instance()->CreateAvailabilityPoint(date, units, flags);
  Add(point);
  return point;
}

bool AvailabilityPointList::Find(const Ref<IAvailabilityPoint>& point, int32_t& index) {
  if (!point) throw ArgumentNullException(CString(u"Point"));
  return Find(point->get_DateTime(), index);
}

bool AvailabilityPointList::Find(const CDateTime& date, int32_t& index) {
  const int64_t ticks = date.Ticks();
  // Must come before the search, which would otherwise run over outdated dates.
  if (DatesRead_ != AvailabilityPoint::DatesSet()) ReadDatesAgain();
  // Finds the first entry whose date is not before the wanted one. If there is none, entry is null
  // and index is the count, the place to append.
  const auto [at, entry] = Points_.partition_point([ticks](const Entry& e) { return e.Date() < ticks; });
  index = at;
  return entry && entry->Date() == ticks;
}

// With points at 8:00 and 12:00, 10:00 gives insertion index 1 and so answers 0, while 7:00 gives
// 0 and answers -1.
int32_t AvailabilityPointList::FindDateIndex(const CDateTime& date) {
  int32_t index;
  return Find(date, index) ? index : index - 1;
}

// Answers -1 even on success, as merging may leave the point without a place of its own.
int32_t AvailabilityPointList::Add(const CObject& value) {
  Add(PointOf(value));
  return -1;
}

void AvailabilityPointList::Clear() { Points_.clear(); }

bool AvailabilityPointList::Contains(const CObject& value) { return IndexOf(value) >= 0; }

// Matches by date alone: another point object with the same date counts as found, and so it does
// for Contains and Remove.
int32_t AvailabilityPointList::IndexOf(const CObject& value) {
  if (value.IsNull()) throw ArgumentNullException(CString(u"Value"));
  int32_t index;
  return Find(PointOf(value), index) ? index : -1;
}

void AvailabilityPointList::Insert(int32_t index, const CObject& value) {
  CheckIndex(index, true);
  Points_.insert(index, Entry(PointOf(value)));
}

void AvailabilityPointList::InsertPoint(int32_t index, Ref<IAvailabilityPoint> point) {
  // No point: what Insert raises.
  if (!point) return AvailabilityPointList::Insert(index, CObject(point));
  CheckIndex(index, true);
  Points_.insert(index, Entry(std::move(point)));
}

// Takes the entries out of from by moving them, so from must not be relied on for its old content.
void AvailabilityPointList::ReplaceRange(int32_t index, int32_t count, AvailabilityPointList& from) {
  CheckRange(index, count);
  // Dates kept by a list that has not seen the latest date change are read again.
  const bool stale = from.DatesRead_ != DatesRead_;
  Points_.replace(index, index + count, std::move(from.Points_));
  if (stale) ReadDatesAgain();
}

void AvailabilityPointList::CheckRange(int32_t index, int32_t count) const {
  // Checked by itself because index 3 with count -1 would end at 2 and pass the index checks.
  if (count < 0) ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::count);
  CheckIndex(index, true);
  CheckIndex(index + count, true);
}

// Appends entries first up to but not including last. If the two lists' DatesRead_ differ, the
// counter has been raised at least once, so the 0 set at the end is sure to differ from it and
// forces the reading.
void AvailabilityPointList::CopyRangeTo(int32_t first, int32_t last, AvailabilityPointList& to) const {
  if (last < first) ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::count);
  CheckIndex(first, true);
  CheckIndex(last, true);
  std::vector<Entry> copied;
  copied.reserve(static_cast<size_t>(last - first));
  for (int32_t i = first; i < last; ++i) copied.push_back(Points_[i]);
  to.Points_.replace(to.Points_.size(), to.Points_.size(), std::move(copied));
  // Dates this list has not read again since the latest date change are read at to's next search.
  if (to.DatesRead_ != DatesRead_) to.DatesRead_ = 0;
}

void AvailabilityPointList::InsertValue(int32_t index, const CDateTime& date, double units,
                                        AvailabilityPointFlags flags) {
  CheckIndex(index, true);
  // Stores plain values and makes no point object until one is asked for.
  Points_.insert(index, Entry(date.Ticks(), units, flags));
}

void AvailabilityPointList::SetValue(int32_t index, const CDateTime& date, double units, AvailabilityPointFlags flags) {
  CheckIndex(index, false);
  Points_[index] = Entry(date.Ticks(), units, flags);
}

void AvailabilityPointList::RemoveAt(int32_t index) {
  // The neighbours are not merged, even if they now have equal values.
  CheckIndex(index, false);
  Points_.erase(index);
}

void AvailabilityPointList::Remove(const CObject& value) {
  const int32_t index = IndexOf(value);
  if (index >= 0) RemoveAt(index);
}

TObject* AvailabilityPointList::SyncRoot() { throw NotImplementedException(); }

void AvailabilityPointList::CopyTo(ObjectArray& a, int32_t arrayIndex) {
  if (arrayIndex < 0 || arrayIndex > Count()) ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::arrayIndex);
  a.resize(static_cast<size_t>(Count() - arrayIndex));
  for (int32_t i = arrayIndex; i < Count(); ++i) a[static_cast<size_t>(i - arrayIndex)] = get_Item(i);
}

Ref<IEnumerator> AvailabilityPointList::GetEnumerator() {
  return MakeRef<PointListEnumerator>(Ref<IAvailabilityPointList>::Retain(this));
}

CObject AvailabilityPointList::AddingNew() {
  // The point is only created; the caller has to add it.
  return CObject(Factory::Instance()->CreateAvailabilityPoint(CDateTime(), 0.0, AvailabilityPointFlags{}));
}

CObject AvailabilityPointList::Clone() {
  Factory* factory = Factory::Instance();
  Ref<IAvailabilityPointList> copy = factory->CreateAvailabilityPointList();
  for (int32_t i = 0; i < Count(); ++i) {
    const Entry& e = Points_[i];
    // Every entry gets a new point, so changing the copy's points leaves this list's alone. Insert
    // rather than Add keeps neighbours with equal values from being merged.
    copy->Insert(i, CObject(e.Object() ? factory->CreateAvailabilityPoint(Ref<IAvailabilityPoint>::Retain(e.Object()))
                                       : factory->CreateAvailabilityPoint(CDateTime::Create(e.Ticks_), e.Units_,
                                                                          e.Flags_)));
  }
  return CObject(copy);
}

}  // namespace zelqo
