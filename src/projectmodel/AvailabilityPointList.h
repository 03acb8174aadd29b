// AvailabilityPointList: the points of a profile, strictly ascending by date. The first point
// of a profile's list lies at the empty date; a point's units hold until the next point's date.
//
//   Ref<IAvailabilityPointList> points = Factory::Instance()->CreateAvailabilityPointList();
//   points->Add(eight, 1.0, AvailabilityPointFlags{});   // merging insert
//   int32_t i = points->FindDateIndex(ten);               // the step in effect at ten
//
// Every change the merging Add and the profiles' interval operations make goes through
// Insert, RemoveAt and set_Item_point, so a subclass that keeps extra state per point
// overrides those three (a profile skips the virtual Insert and set_Item_point, through
// InsertPoint, InsertValue and SetValue, only on a list that is exactly an
// AvailabilityPointList). The reads are final: the model's own loops read the points as
// kept (EntryAt, AvailabilityPointReader) without counting references. Insert, set_Item and the
// IList Add of a CObject do not check the order: the caller keeps it.
//
// The points are kept in chunks, so inserting into a long list moves only one chunk: an
// engine allocating many slots of one profile never pays for the whole list. The dates of
// AvailabilityPoints are kept beside them, so a search reads no point object.
//
// A profile whose points are plain AvailabilityPoints keeps them by value (InsertValue,
// SetValue): date, units and flags with no object, so a profile of a century of shifts is not
// a heap object per point. Such a point becomes an AvailabilityPoint the first time someone
// asks for its object (get_Item_point, PointAt), and from then on the object is the point, as
// for a point inserted as an object.
//
// Lifetime: reference-counted; holds its points. Thread rules: none.
#pragma once

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "framework/collections/ICloneable.h"
#include "framework/collections/IList.h"
#include "projectmodel/AvailabilityInterfaces.h"
#include "projectmodel/AvailabilityPoint.h"
#include "projectmodel/IAddingNew.h"
#include "projectmodel/internal/ChunkedVector.h"

namespace zelqo {

class AvailabilityPointList
    : public Implements<TBaseInterfacedObject, IAvailabilityPointList, IList, ICollection, IEnumerable, IAddingNew,
                        ICloneable> {
 public:
  AvailabilityPointList();

  // The list behind an interface when it is one (or a subclass), else null.
  static AvailabilityPointList* Of(IAvailabilityPointList* list) {
    return list ? internal::CastAnswer<AvailabilityPointList>(list) : nullptr;
  }

  // IAvailabilityPointList.
  Ref<IAvailabilityPoint> get_Item_point(int32_t index) final;
  void set_Item_point(int32_t index, const Ref<IAvailabilityPoint>& value) override;
  void Add(const Ref<IAvailabilityPoint>& point) override;
  // Creates the point through Factory::Instance, then the merging insert; answers the created
  // point (also when the merge did not keep it).
  Ref<IAvailabilityPoint> Add(const CDateTime& date, double units, AvailabilityPointFlags flags) override;
  bool Find(const Ref<IAvailabilityPoint>& point, int32_t& index) final;
  bool Find(const CDateTime& date, int32_t& index) final;
  int32_t FindDateIndex(const CDateTime& date) final;

  // One point as the list keeps it: by value while Object is null, else the object.
  class Entry {
   public:
    // A point by value (the date's kind dropped, as an AvailabilityPoint drops it).
    Entry(int64_t ticks, double units, AvailabilityPointFlags flags) : Ticks_(ticks), Units_(units), Flags_(flags) {}
    // A point object (not null).
    explicit Entry(Ref<IAvailabilityPoint> point);

    int64_t Date() const { return Ticks_ != NoTicks ? Ticks_ : Object_->get_DateTime().Ticks(); }
    double Units() const { return Object_ ? Object_->get_Units() : Units_; }
    AvailabilityPointFlags Flags() const { return Object_ ? Object_->get_Flags() : Flags_; }
    // Null for a point by value.
    IAvailabilityPoint* Object() const { return Object_.get(); }
    Ref<IAvailabilityPoint> TakeObject() { return std::move(Object_); }

   private:
    friend class AvailabilityPointList;
    static constexpr int64_t NoTicks = std::numeric_limits<int64_t>::min();

    // The date of a point by value or of an AvailabilityPoint object, kept here so that a
    // search touches no point object; NoTicks for an object of another class, whose date is
    // asked every time.
    int64_t Ticks_;
    // Of a point by value only.
    double Units_ = 0;
    AvailabilityPointFlags Flags_;
    Ref<IAvailabilityPoint> Object_;
  };

  // The point at index as kept, read without making an object of it.
  const Entry& EntryAt(int32_t index) const {
    CheckIndex(index, false);
    return Points_[index];
  }
  // The same for a walk over neighbouring indexes: hint keeps where the last read found its
  // point (start it at 0; see ChunkedVector::at).
  const Entry& EntryAt(int32_t index, size_t& hint) const {
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(Points_.size())) CheckIndex(index, false);
    return Points_.at(index, hint);
  }
  // get_Item_point borrowed: valid while the list holds the point. A point by value becomes
  // an object here.
  IAvailabilityPoint* PointAt(int32_t index);
  // Insert of a point without the CObject round trip; it bypasses a subclass's Insert, so
  // only for a list whose type is exactly AvailabilityPointList.
  void InsertPoint(int32_t index, Ref<IAvailabilityPoint> point);
  // A point by value inserted at, or put in the place of the point at, index; the same
  // bypass as InsertPoint.
  void InsertValue(int32_t index, const CDateTime& date, double units, AvailabilityPointFlags flags);
  void SetValue(int32_t index, const CDateTime& date, double units, AvailabilityPointFlags flags);
  // The points [index, index + count) replaced by every point of from, which is left empty:
  // one splice instead of an insert or removal per point. It bypasses a subclass's Insert and
  // RemoveAt, so only for lists whose type is exactly AvailabilityPointList; the caller
  // keeps the order.
  void ReplaceRange(int32_t index, int32_t count, AvailabilityPointList& from);
  // The same with total points that next() hands out in order (each an Entry): no list of
  // them is made first.
  template <class Next>
  void ReplaceRangeWith(int32_t index, int32_t count, int32_t total, Next next) {
    CheckRange(index, count);
    // The new entries hold their points' dates as they are now; older ones are read again at
    // the next search when some date changed since.
    Points_.replace_with(index, index + count, static_cast<size_t>(total), next);
  }
  // The points [first, last) added at the end of to, as they are kept (an object is shared).
  void CopyRangeTo(int32_t first, int32_t last, AvailabilityPointList& to) const;

  // IList.
  bool IsReadOnly() override { return false; }
  CObject get_Item(int32_t index) override { return CObject(get_Item_point(index)); }
  void set_Item(int32_t index, const CObject& value) override { set_Item_point(index, PointOf(value)); }
  // The merging insert of the value's point; answers -1.
  int32_t Add(const CObject& value) override;
  void Clear() override;
  bool Contains(const CObject& value) override;
  // ArgumentNullException ("Value") for null; the index of a point with the value's date, or -1.
  int32_t IndexOf(const CObject& value) override;
  void Insert(int32_t index, const CObject& value) override;
  void RemoveAt(int32_t index) override;
  void Remove(const CObject& value) override;

  // ICollection, IEnumerable.
  int32_t Count() override { return Points_.size(); }
  bool IsSynchronized() override { return false; }
  TObject* SyncRoot() override;
  void CopyTo(ObjectArray& a, int32_t arrayIndex) override;
  Ref<IEnumerator> GetEnumerator() override;

  // A new blank point from the factory, not added.
  CObject AddingNew() override;
  // A new list from the factory with a copy (date, units, flags) of every point.
  CObject Clone() override;

 protected:
  void CheckIndex(int32_t index, bool insert) const;
  // ArgumentOutOfRangeException unless [index, index + count) lies in the list.
  void CheckRange(int32_t index, int32_t count) const;

 private:
  // After a date was set on some point: the kept dates from the points again.
  void ReadDatesAgain();

  // Chunks of 256 entries: an insert or removal moves at most 4 KB.
  internal::ChunkedVector<Entry, 256> Points_;
  // AvailabilityPoint::DatesSet when the kept dates were last read.
  uint64_t DatesRead_ = AvailabilityPoint::DatesSet();
};

}  // namespace zelqo
