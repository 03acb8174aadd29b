// A window timer: ticks on the GUI thread every Interval milliseconds while enabled.
//
//   Ref<Timer> timer = MakeRef<CTimer>();
//   timer->set_Interval(500);
//   timer->set_OnTimer(EventHandlerProc::Of<&TChart::TimerTick>(chart));
//   timer->Start();
//
// The ticks come from a TTimerNativeWindow (a QObject with a QTimer) made on the first
// start; its message routine receives WM_TIMER with the timer's id, taken from a
// process-wide counter. Changing Interval only stores the value: a running timer keeps its
// period until it is stopped and started again.
//
// Thread rules: Enabled, Start and Stop may be called from any thread; they are serialised
// by the timer's lock and carried out on the GUI thread (queued from other threads). Ticks
// run on the GUI thread; an exception from the handler goes to the process-wide handler.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <mutex>

#include "forms/Messages.h"
#include "framework/system/BaseInterface.h"
#include "framework/system/EventHandler.h"

namespace zelqo {

class Timer : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{653BF029-1297-4530-B921-4E65EAA827DB}");

  virtual bool get_Enabled() = 0;
  virtual void set_Enabled(bool value) = 0;
  virtual int32_t get_Interval() = 0;
  virtual void set_Interval(int32_t value) = 0;
  virtual EventHandlerProc get_OnTimer() = 0;
  virtual void set_OnTimer(const EventHandlerProc& value) = 0;
  virtual void Start() = 0;
  virtual void Stop() = 0;

 protected:
  ~Timer() = default;
};

// The hidden receiver of one timer's WM_TIMER messages.
class TTimerNativeWindow : public QObject {
 public:
  using TickHandler = std::function<void()>;

  // Takes the next id of the process-wide counter (the first timer gets 1).
  TTimerNativeWindow();

  int TimerId() const noexcept { return TimerId_; }
  void SetOnTimer(TickHandler handler) { OnTimer_ = std::move(handler); }
  // WM_TIMER with this window's id while a handler is set: calls it (Result 0); anything
  // else is left to the default handling, which does nothing.
  void WndProc(TMessage& message);

  // The platform timer of this window (SetTimer, KillTimer).
  void StartTimer(int interval);
  void StopTimer();
  bool IsTimerRunning() const { return Timer_.isActive(); }
  // The period the running timer ticks with.
  int RunningInterval() const { return Timer_.interval(); }
  bool InTick() const noexcept { return InTick_; }

 private:
  QTimer Timer_{this};  // a child, so it moves to the GUI thread with the window
  int TimerId_;
  TickHandler OnTimer_;
  bool InTick_ = false;
};

class CTimer : public Implements<TBaseInterfacedObject, Timer> {
 public:
  CTimer() = default;
  ~CTimer() override;

  bool get_Enabled() override;
  void set_Enabled(bool value) override;
  int32_t get_Interval() override { return Interval_; }
  void set_Interval(int32_t value) override { Interval_ = value; }
  EventHandlerProc get_OnTimer() override { return OnTimer_; }
  void set_OnTimer(const EventHandlerProc& value) override { OnTimer_ = value; }
  void Start() override { set_Enabled(true); }
  void Stop() override { set_Enabled(false); }

  // The timer window; null before the first start.
  TTimerNativeWindow* get_TimerWindow() const noexcept { return TimerWindow_; }

 private:
  void Tick();

  bool Enabled_ = false;
  int32_t Interval_ = 100;
  std::mutex Lock_;
  EventHandlerProc OnTimer_;
  TTimerNativeWindow* TimerWindow_ = nullptr;  // owned
};

}  // namespace zelqo
