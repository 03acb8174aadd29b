// AvailabilityPointReader: the points of a list by index for the model's hot loops. A point
// of an AvailabilityPointList is read as the list keeps it (by value, or its object borrowed
// without counting a reference); a point of any other list is asked of its interface and held.
//
//   AvailabilityPointReader points(profile->get_Points().get());
//   ReadPoint p = points[points.FindDateIndex(date)];   // valid while the list holds it
//   double units = p->get_Units();
//
// Only for loops that read the point before the list changes at its index again.
//
// Value types over a list someone else keeps alive. Thread rules: a reader remembers where it
// read last, so one thread at a time uses it.
#pragma once

#include <utility>

#include "projectmodel/AvailabilityPointList.h"

namespace zelqo {

class ReadPoint {
 public:
  static ReadPoint Kept(const AvailabilityPointList::Entry& entry) noexcept {
    if (IAvailabilityPoint* object = entry.Object()) return ReadPoint(object, false);
    return ReadPoint(entry.Date(), entry.Units(), entry.Flags());
  }
  static ReadPoint Held(Ref<IAvailabilityPoint> point) noexcept { return ReadPoint(point.Detach(), true); }

  ReadPoint(ReadPoint&& other) noexcept
      : Point_(std::move(other.Point_)), Owned_(other.Owned_), Ticks_(other.Ticks_), Units_(other.Units_),
        Flags_(other.Flags_) {}
  ReadPoint& operator=(ReadPoint&& other) noexcept {
    Drop();
    Point_ = std::move(other.Point_);
    Owned_ = other.Owned_;
    Ticks_ = other.Ticks_;
    Units_ = other.Units_;
    Flags_ = other.Flags_;
    return *this;
  }
  ReadPoint(const ReadPoint&) = delete;
  ReadPoint& operator=(const ReadPoint&) = delete;
  ~ReadPoint() { Drop(); }

  CDateTime get_DateTime() const { return Point_ ? Point_->get_DateTime() : CDateTime::Create(Ticks_); }
  double get_Units() const { return Point_ ? Point_->get_Units() : Units_; }
  AvailabilityPointFlags get_Flags() const { return Point_ ? Point_->get_Flags() : Flags_; }
  // Reads as a point does: p->get_Units().
  const ReadPoint* operator->() const noexcept { return this; }
  // For calls that take a point object: the list's own object, or for a point kept by value
  // a new AvailabilityPoint with its values (changing it changes nothing in the list).
  Ref<IAvailabilityPoint> AsRef() const {
    if (Point_) return Point_;
    return MakeRef<AvailabilityPoint>(CDateTime::Create(Ticks_), Units_, Flags_);
  }

 private:
  ReadPoint(IAvailabilityPoint* point, bool owned) noexcept
      : Point_(Ref<IAvailabilityPoint>::Adopt(point)), Owned_(owned) {}
  ReadPoint(int64_t ticks, double units, AvailabilityPointFlags flags) noexcept
      : Owned_(false), Ticks_(ticks), Units_(units), Flags_(flags) {}
  // A borrowed point gives up its uncounted pointer instead of releasing it.
  void Drop() noexcept {
    if (!Owned_) (void)Point_.Detach();
    Point_ = nullptr;
  }

  // Null for a point kept by value.
  Ref<IAvailabilityPoint> Point_;
  bool Owned_;
  int64_t Ticks_ = 0;
  double Units_ = 0;
  AvailabilityPointFlags Flags_;
};

class AvailabilityPointReader {
 public:
  explicit AvailabilityPointReader(IAvailabilityPointList* list) noexcept
      : List_(list), Own_(AvailabilityPointList::Of(list)) {}

  int32_t Count() const { return List_->Count(); }
  ReadPoint operator[](int32_t index) const {
    return Own_ ? ReadPoint::Kept(Own_->EntryAt(index, Hint_)) : ReadPoint::Held(List_->get_Item_point(index));
  }
  bool Find(const CDateTime& date, int32_t& index) const {
    return Own_ ? Own_->Find(date, index) : List_->Find(date, index);
  }
  int32_t FindDateIndex(const CDateTime& date) const {
    return Own_ ? Own_->FindDateIndex(date) : List_->FindDateIndex(date);
  }

 private:
  IAvailabilityPointList* List_;
  AvailabilityPointList* Own_;
  // Where the last read found its point: the loops read neighbouring points.
  mutable size_t Hint_ = 0;
};

}  // namespace zelqo
