/*
 * Runs a caller's event pump from inside long loops, at most once per interval. Each thread has
 * its own chain of scopes, linked through Outer_, and the free functions act on the innermost one.
 */
#include "framework/threading/EventPump.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace zelqo {

namespace {
thread_local EventPumpScope* Innermost = nullptr;
}  // namespace

EventPumpScope::EventPumpScope(std::function<void()> pump, Interval interval)
    : Pump_(std::move(pump)), Interval_(interval), Outer_(Innermost) {
  if (Interval_ > Interval::zero()) Due_ = std::chrono::steady_clock::now() + Interval_;
  Innermost = this;
}

// Scopes must close in the reverse order of opening, on the thread that opened them, or Innermost
// would point to the wrong scope.
EventPumpScope::~EventPumpScope() { Innermost = Outer_; }

void EventPumpScope::Pump() {
  if (Pumping_ || !Pump_) return;
  if (Interval_ > Interval::zero() && std::chrono::steady_clock::now() < Due_) return;
  Pumping_ = true;
  try {
    if (Progress_ && Count_ > 0) Progress_(Position_, Count_);
    Pump_();
  } catch (...) {
    // Without this reset, one exception would stop the scope from pumping again.
    Pumping_ = false;
    throw;
  }
  Pumping_ = false;
  // Counted from the end of the pump, so a slow pump still leaves the loop a full interval.
  if (Interval_ > Interval::zero()) Due_ = std::chrono::steady_clock::now() + Interval_;
}

void LetEventsThrough() {
  if (Innermost) Innermost->Pump();
}

void LetEventsThrough(int32_t position, int32_t count) {
  if (!Innermost) return;
  Innermost->Position_ = position;
  Innermost->Count_ = count;
  Innermost->Pump();
}

void EndLoopProgress() {
  if (Innermost) Innermost->Count_ = 0;
}

void LetEventsThroughWhileFreeing() {
  thread_local uint32_t freed = 0;
  if (++freed % 1024 == 0) {
    // Above the small blocks' sizes and the per-thread cache's: malloc merges the fast bins
    // before it serves it.
    void* volatile block = std::malloc(4096);
    std::free(block);
  }
  LetEventsThrough();
}

}  // namespace zelqo
