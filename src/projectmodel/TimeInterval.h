// TimeInterval: a start and a stop date, the unit of scheduled work, project windows and
// profile queries.
//
//   TimeInterval a = TimeInterval::Create(eight, twelve), b = TimeInterval::Create(ten, four);
//   TimeInterval::Intersect(a, b);   // ten to twelve
//
// Nothing enforces Start <= Stop: Duration is negative for a reversed interval. The empty
// interval has both ends at the empty date (CDateTime of 0 ticks). A value; thread rules:
// none needed.
#pragma once

#include "framework/system/CDateTime.h"
#include "framework/system/CTimeSpan.h"

namespace zelqo {

class TimeInterval {
 public:
  constexpr TimeInterval() noexcept = default;
  static constexpr TimeInterval Create(const CDateTime& start, const CDateTime& stop) noexcept {
    TimeInterval t;
    t.Start_ = start;
    t.Stop_ = stop;
    return t;
  }
  static constexpr TimeInterval Empty() noexcept { return TimeInterval(); }

  const CDateTime& Start() const noexcept { return Start_; }
  const CDateTime& Stop() const noexcept { return Stop_; }
  bool IsEmpty() const noexcept { return Start_.Ticks() == 0 && Stop_.Ticks() == 0; }
  CTimeSpan Duration() const noexcept { return Stop_ - Start_; }

  // The later start to the earlier stop; empty when that leaves nothing (intervals that only
  // touch do not intersect).
  static TimeInterval Intersect(const TimeInterval& a, const TimeInterval& b) noexcept;
  // An empty a gives b; a start at the empty date takes b's start; otherwise the earlier
  // start to the later stop. An empty b is not special: its start is the empty date.
  static TimeInterval Union(const TimeInterval& a, const TimeInterval& b) noexcept;

  friend bool operator==(const TimeInterval& a, const TimeInterval& b) noexcept {
    return a.Start_ == b.Start_ && a.Stop_ == b.Stop_;
  }

 private:
  CDateTime Start_;
  CDateTime Stop_;
};

}  // namespace zelqo
