/*
 * Overrides the base factory's point and list creators so that a profile built with it gets
 * TCCRPoint and TCCRPointList objects.
 */
#include "scheduler/ccr/TCCRFactory.h"

#include "framework/system/CException.h"
#include "scheduler/ccr/TCCRPoint.h"
#include "scheduler/ccr/TCCRPointList.h"

namespace zelqo {

TCCRFactory* TCCRFactory::Shared() {
  // Stateless, so one instance serves every profile; a local static needs no start-up order.
  static TCCRFactory shared;
  return &shared;
}

Ref<IAvailabilityPoint> TCCRFactory::CreateAvailabilityPoint(const CDateTime& date, double units,
                                                             AvailabilityPointFlags flags) {
  return MakeRef<TCCRPoint>(date, units, flags);
}

Ref<IAvailabilityPoint> TCCRFactory::CreateAvailabilityPoint(const Ref<IAvailabilityPoint>& point) {
  // Checked here because the constructor passes the point straight on to the base class to be
  // copied.
  if (!point) throw ArgumentNullException(u"APoint");
  return MakeRef<TCCRPoint>(point);
}

Ref<IAvailabilityPointList> TCCRFactory::CreateAvailabilityPointList() { return MakeRef<TCCRPointList>(); }

}  // namespace zelqo
