/*
 * Implements the availability point and the two comparers that order points by date. Setting a
 * date also raises a counter shared by all points, which tells the lists that keep dates to read
 * them again. The comparisons reach their points through PointOf, so a wrong operand raises
 * instead of comparing.
 */
#include "projectmodel/AvailabilityPoint.h"

#include "framework/system/CException.h"

namespace zelqo {

AvailabilityPoint::AvailabilityPoint(const Ref<IAvailabilityPoint>& copy)
    : DateTime_(copy->get_DateTime()), Units_(copy->get_Units()), Flags_(copy->get_Flags()), Tag_(copy->get_Tag()) {}

AvailabilityPoint::AvailabilityPoint(TDateTime date, double units, AvailabilityPointFlags flags)
    : AvailabilityPoint(CDateTime::Create(date), units, flags) {}

AvailabilityPoint::AvailabilityPoint(const CDateTime& date, double units, AvailabilityPointFlags flags)
    : DateTime_(CDateTime::Create(date.Ticks())), Units_(units), Flags_(flags) {}

void AvailabilityPoint::set_DateTime(const CDateTime& value) {
  DateTime_ = CDateTime::Create(value.Ticks());
  // Raised even when the date stays the same. Without it a list would go on searching by the old
  // date.
  DatesSet_.fetch_add(1, std::memory_order_relaxed);
}

int32_t AvailabilityPoint::CompareTo(const CObject& other) {
  return CDateTime::Compare(DateTime_, PointOf(other)->get_DateTime());
}

int32_t AvailabilityPointComparer::Compare(const CObject& x, const CObject& y) {
  return CDateTime::Compare(PointOf(x)->get_DateTime(), PointOf(y)->get_DateTime());
}

// The operands are not interchangeable: x must hold the point and y the date.
int32_t AvailabilityPointComparerByDate::Compare(const CObject& x, const CObject& y) {
  return CDateTime::Compare(PointOf(x)->get_DateTime(), CDateTime::FromCObject(y));
}

Ref<IAvailabilityPoint> PointOf(const CObject& value) {
  Ref<IAvailabilityPoint> p = Query<IAvailabilityPoint>(value.ToInterface());
  if (!p) throw InvalidCastException(CString(u"The value is no availability point."));
  return p;
}

}  // namespace zelqo
