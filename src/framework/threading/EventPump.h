// EventPump: lets a long step of the GUI thread hand the windows their events now and then
// (paints, timers), so that they repaint while it runs. The caller that knows events may be
// handled inside its step opens an EventPumpScope with the pump (the program's: Qt's event
// processing without user input); the step's long loops call LetEventsThrough, which runs
// the pump once the interval has passed since the scope opened or since the pump last ran.
//
//   EventPumpScope pumping(processEventsWithoutInput, std::chrono::milliseconds(30));
//   for (...) { ...; LetEventsThrough(); }
//
// Without a scope LetEventsThrough does nothing, so the same loops run at once elsewhere;
// scopes nest (the innermost pumps); an event the pump handles does not run the same pump
// again inside it.
// Thread rules: a scope belongs to the thread that opened it and pumps only there: the same
// code run aside on another thread never pumps.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace zelqo {

class EventPumpScope {
 public:
  using Interval = std::chrono::steady_clock::duration;
  // interval zero: every LetEventsThrough pumps.
  EventPumpScope(std::function<void()> pump, Interval interval);
  ~EventPumpScope();
  EventPumpScope(const EventPumpScope&) = delete;
  EventPumpScope& operator=(const EventPumpScope&) = delete;

  // Shows how far the step's loops are: called before the pump runs with the last position
  // and count a loop reported (LetEventsThrough(position, count)), so that the windows repaint
  // with the progress moved.
  using ProgressShower = std::function<void(int32_t position, int32_t count)>;
  void set_Progress(ProgressShower progress) { Progress_ = std::move(progress); }

 private:
  friend void LetEventsThrough();
  friend void LetEventsThrough(int32_t position, int32_t count);
  friend void EndLoopProgress();
  void Pump();

  std::function<void()> Pump_;
  ProgressShower Progress_;
  int32_t Position_ = 0, Count_ = 0;
  Interval Interval_;
  std::chrono::steady_clock::time_point Due_;
  bool Pumping_ = false;
  EventPumpScope* Outer_;
};

// Runs the innermost scope's pump of this thread when it is due.
void LetEventsThrough();

// LetEventsThrough for a loop that knows how far it is: position of count done. A scope that
// shows progress shows it when the pump runs.
void LetEventsThrough(int32_t position, int32_t count);

// A loop that told how far it was (LetEventsThrough(position, count)) has ended: the scope
// shows no progress of it at the pumps that follow, until a loop tells again.
void EndLoopProgress();

// LetEventsThrough for a loop that frees one object per round. Every 1,024 rounds the heap
// also merges the small blocks freed so far: glibc keeps them apart (its fast bins) until a
// large allocation or free merges all of them in one go, which after the frees of tens of
// thousands of objects held the thread for 50-100 ms in a single round.
void LetEventsThroughWhileFreeing();

}  // namespace zelqo
