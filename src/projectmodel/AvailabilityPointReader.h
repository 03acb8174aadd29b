// AvailabilityPointReader: the points of a list by index for the model's hot loops. A point
// of an AvailabilityPointList (which holds its points) is borrowed without counting a
// reference; a point of any other list is asked of its interface and held.
//
//   AvailabilityPointReader points(profile->get_Points().get());
//   ReadPoint p = points[points.FindDateIndex(date)];   // valid while the list holds it
//   double units = p->get_Units();
//
// Only for loops that read the point before the list changes at its index again.
//
// Value types over a list someone else keeps alive. Thread rules: none.
#pragma once

#include <utility>

#include "projectmodel/AvailabilityPointList.h"

namespace zelqo {

class ReadPoint {
 public:
  static ReadPoint Borrowed(IAvailabilityPoint* point) noexcept { return ReadPoint(point, false); }
  static ReadPoint Held(Ref<IAvailabilityPoint> point) noexcept { return ReadPoint(point.Detach(), true); }

  ReadPoint(ReadPoint&& other) noexcept : Point_(std::move(other.Point_)), Owned_(other.Owned_) {}
  ReadPoint& operator=(ReadPoint&& other) noexcept {
    Drop();
    Point_ = std::move(other.Point_);
    Owned_ = other.Owned_;
    return *this;
  }
  ReadPoint(const ReadPoint&) = delete;
  ReadPoint& operator=(const ReadPoint&) = delete;
  ~ReadPoint() { Drop(); }

  IAvailabilityPoint* get() const noexcept { return Point_.get(); }
  IAvailabilityPoint* operator->() const noexcept { return Point_.get(); }
  // For calls that take a Ref; one that keeps it counts its own reference.
  const Ref<IAvailabilityPoint>& AsRef() const noexcept { return Point_; }

 private:
  ReadPoint(IAvailabilityPoint* point, bool owned) noexcept
      : Point_(Ref<IAvailabilityPoint>::Adopt(point)), Owned_(owned) {}
  // A borrowed point gives up its uncounted pointer instead of releasing it.
  void Drop() noexcept {
    if (!Owned_) (void)Point_.Detach();
    Point_ = nullptr;
  }

  Ref<IAvailabilityPoint> Point_;
  bool Owned_;
};

class AvailabilityPointReader {
 public:
  explicit AvailabilityPointReader(IAvailabilityPointList* list) noexcept
      : List_(list), Own_(AvailabilityPointList::Of(list)) {}

  int32_t Count() const { return List_->Count(); }
  ReadPoint operator[](int32_t index) const {
    return Own_ ? ReadPoint::Borrowed(Own_->PointAt(index)) : ReadPoint::Held(List_->get_Item_point(index));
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
};

}  // namespace zelqo
