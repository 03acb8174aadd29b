// The interval interfaces: a time interval boxed as an object (ITimeInterval), an interval in
// which a task was scheduled (IScheduledInterval), their lists, and a project's scheduled
// intervals per task (IScheduledIntervalsDictionary).
//
// Typed item access of a list that is also an untyped IList is named get_Item_<item> and
// set_Item_<item>, beside the untyped get_Item and set_Item of CObject values.
#pragma once

#include <cstdint>

#include "framework/collections/IDictionary.h"
#include "framework/collections/IList.h"
#include "projectmodel/Forward.h"
#include "projectmodel/TimeInterval.h"

namespace zelqo {

class ITimeInterval : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{EA8FA8C9-83B9-4A3B-B3D0-064D3C4D3A0D}");

  virtual TimeInterval get_Interval() = 0;
  virtual void set_Interval(const TimeInterval& value) = 0;

 protected:
  ~ITimeInterval() = default;
};

class IScheduledInterval : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{6627C3DC-6DFF-4FB0-9DEB-F022C0FC8560}");

  virtual TimeInterval get_Interval() = 0;

 protected:
  ~IScheduledInterval() = default;
};

class ITimeIntervalList : public virtual IList {
 public:
  static constexpr GUID IID = Guid("{B77B5CE0-B750-448B-B161-D17E0CF40E9F}");

  // A copy of the interval at index.
  virtual TimeInterval get_Item_interval(int32_t index) = 0;
  virtual void set_Item_interval(int32_t index, const TimeInterval& value) = 0;
  using IList::Add;
  virtual int32_t Add(const TimeInterval& value) = 0;

 protected:
  ~ITimeIntervalList() = default;
};

class IScheduledIntervalList : public virtual IList {
 public:
  static constexpr GUID IID = Guid("{973EE9F2-7EF4-4C56-AF1F-A6CC6ACF4C51}");

  virtual Ref<IScheduledInterval> get_Item_interval(int32_t index) = 0;
  virtual void set_Item_interval(int32_t index, const Ref<IScheduledInterval>& value) = 0;
  using IList::Add;
  virtual int32_t Add(const TimeInterval& value) = 0;
  virtual int32_t Add(const Ref<IScheduledInterval>& value) = 0;

 protected:
  ~IScheduledIntervalList() = default;
};

class IScheduledIntervalsDictionary : public virtual IDictionary {
 public:
  static constexpr GUID IID = Guid("{93104379-67D2-41A5-8C88-41E69352472D}");

  // Null for a missing key.
  virtual Ref<IScheduledIntervalList> get_Item_list(const CObject& key) = 0;
  // Adds or replaces.
  virtual void set_Item_list(const CObject& key, const Ref<IScheduledIntervalList>& value) = 0;
  using IDictionary::TryGetValue;
  virtual bool TryGetValue(const CObject& key, Ref<IScheduledIntervalList>& value) = 0;

 protected:
  ~IScheduledIntervalsDictionary() = default;
};

}  // namespace zelqo
