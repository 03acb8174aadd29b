// The availability interfaces: step functions of available units over time. A point holds
// the units from its date on; a profile is prepared lazily from source profiles and a
// calendar's rules, and read and allocated by the engines.
#pragma once

#include <cstdint>

#include "framework/collections/IList.h"
#include "framework/system/CDateTime.h"
#include "framework/system/CTimeSpan.h"
#include "projectmodel/Forward.h"
#include "projectmodel/ProjectEnums.h"
#include "projectmodel/TimeInterval.h"

namespace zelqo {

class IAvailabilityPoint : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{B2F81678-747C-4EB0-98D7-B2AB82F8BF1D}");

  virtual CDateTime get_DateTime() = 0;
  virtual void set_DateTime(const CDateTime& value) = 0;
  virtual AvailabilityPointFlags get_Flags() = 0;
  virtual void set_Flags(AvailabilityPointFlags value) = 0;
  // Free for the caller; not owned by the point.
  virtual TObject* get_Tag() = 0;
  virtual void set_Tag(TObject* value) = 0;
  virtual double get_Units() = 0;
  virtual void set_Units(double value) = 0;

 protected:
  ~IAvailabilityPoint() = default;
};

class IAvailabilityPointList : public virtual IList {
 public:
  static constexpr GUID IID = Guid("{4BFF52F6-BDC1-4F19-9BA3-CEA008D2D780}");

  virtual Ref<IAvailabilityPoint> get_Item_point(int32_t index) = 0;
  virtual void set_Item_point(int32_t index, const Ref<IAvailabilityPoint>& value) = 0;
  using IList::Add;
  // The merging insert.
  virtual void Add(const Ref<IAvailabilityPoint>& point) = 0;
  virtual Ref<IAvailabilityPoint> Add(const CDateTime& date, double units, AvailabilityPointFlags flags) = 0;
  // Binary search by date: true with the point's index, else false with the insertion index.
  virtual bool Find(const Ref<IAvailabilityPoint>& point, int32_t& index) = 0;
  virtual bool Find(const CDateTime& date, int32_t& index) = 0;
  // The point in effect at date; -1 before the first point.
  virtual int32_t FindDateIndex(const CDateTime& date) = 0;

 protected:
  ~IAvailabilityPointList() = default;
};

class IGraphLine : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{015D3F0F-C65A-42B5-93DA-A340D729A580}");

  virtual Ref<IAvailabilityPointList> get_Points() = 0;
  virtual TimeInterval get_PreparedRange() = 0;
  virtual bool get_RequiresPrepare() = 0;
  virtual CTimeSpan get_PrepareBlockSize() = 0;
  virtual void set_PrepareBlockSize(const CTimeSpan& value) = 0;
  virtual bool IsStepped() = 0;
  virtual bool PrepareDateRange(const TimeInterval& interval) = 0;
  virtual bool PrepareDateRange(const CDateTime& start, const CDateTime& stop) = 0;
  virtual bool PrepareDate(const CDateTime& value) = 0;

 protected:
  ~IGraphLine() = default;
};

class IAvailabilityProfile : public virtual IGraphLine {
 public:
  static constexpr GUID IID = Guid("{66DFA1C1-1824-4562-A013-992E486F194D}");

  virtual Ref<ICalendar> get_Calendar() = 0;
  virtual void set_Calendar(const Ref<ICalendar>& value) = 0;
  virtual double get_DefaultAllocation() = 0;
  virtual void set_DefaultAllocation(double value) = 0;
  virtual AvailabilityProfileOperatorFlag get_SourceOperator() = 0;
  virtual void set_SourceOperator(AvailabilityProfileOperatorFlag value) = 0;
  virtual Ref<IAvailabilityProfileList> get_Sources() = 0;
  virtual void AddSource(const Ref<IAvailabilityProfile>& source, bool subscribe) = 0;
  virtual void AndInterval(const CDateTime& start, const CDateTime& stop, double units) = 0;
  virtual bool AllocateInterval(const CDateTime& start, const CDateTime& stop, double units, bool allowNegative) = 0;
  virtual void Clear() = 0;
  virtual void CopyTo(const TimeInterval& interval, const Ref<ITimeIntervalList>& destination) = 0;
  virtual void OrInterval(const CDateTime& start, const CDateTime& stop, double units) = 0;
  virtual void SetInterval(const CDateTime& start, const CDateTime& stop, double units, AvailabilityPointFlags flags) = 0;
  virtual bool SumInterval(const CDateTime& start, const CDateTime& stop, double delta, bool allowNegative) = 0;
  virtual CTimeSpan CalcWorkingHours(const TimeInterval& interval) = 0;
  virtual CTimeSpan CalcWorkingHours(const CDateTime& start, const CDateTime& stop) = 0;
  virtual bool HasAvailability(const TimeInterval& interval) = 0;
  virtual bool HasAvailability(const CDateTime& start, const CDateTime& stop) = 0;

 protected:
  ~IAvailabilityProfile() = default;
};

// Has no identifier of its own (the null GUID): it cannot be asked for by GUID.
class IAvailabilityProfileList : public virtual IList {
 public:
  static constexpr GUID IID = GUID{};

  virtual Ref<IAvailabilityProfile> get_Item_profile(int32_t index) = 0;
  virtual void set_Item_profile(int32_t index, const Ref<IAvailabilityProfile>& value) = 0;

 protected:
  ~IAvailabilityProfileList() = default;
};

}  // namespace zelqo
