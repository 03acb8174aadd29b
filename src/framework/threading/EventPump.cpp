#include "framework/threading/EventPump.h"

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

EventPumpScope::~EventPumpScope() { Innermost = Outer_; }

void EventPumpScope::Pump() {
  if (Pumping_ || !Pump_) return;
  if (Interval_ > Interval::zero() && std::chrono::steady_clock::now() < Due_) return;
  Pumping_ = true;
  try {
    Pump_();
  } catch (...) {
    Pumping_ = false;
    throw;
  }
  Pumping_ = false;
  if (Interval_ > Interval::zero()) Due_ = std::chrono::steady_clock::now() + Interval_;
}

void LetEventsThrough() {
  if (Innermost) Innermost->Pump();
}

}  // namespace zelqo
