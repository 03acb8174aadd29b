/*
 * Checks a timer's start, stop and tick rules through its window. The tests read the window's id
 * and running interval, or hand WM_TIMER messages straight to its WndProc, so no real interval has
 * to pass. TickCounter is the target of the handlers and records what arrives. The cross-thread
 * test also pumps the Qt event queue, so it needs a QCoreApplication.
 */
#include "forms/services/CTimer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <stdexcept>
#include <thread>

#include "forms/UnhandledException.h"

namespace zelqo {
namespace {

struct TickCounter : TObject {
  int Ticks = 0;
  TObject* LastSender = nullptr;
  void Tick(TObject* sender, EventArgs*) {
    ++Ticks;
    LastSender = sender;
  }
  void Raise(TObject*, EventArgs*) { throw std::runtime_error("tick failed"); }
};

TEST(CTimer, ANewIntervalWaitsForTheNextStart) {
  Ref<CTimer> timer = MakeRef<CTimer>();
  timer->set_Interval(100);
  timer->Start();
  timer->set_Interval(50);
  EXPECT_EQ(timer->get_Interval(), 50);
  // The window took its interval at the start: the property already says 50 while the window still
  // runs at 100, until the next Stop and Start.
  EXPECT_EQ(timer->get_TimerWindow()->RunningInterval(), 100);
  timer->Stop();
  timer->Start();
  EXPECT_EQ(timer->get_TimerWindow()->RunningInterval(), 50);
}

TEST(CTimer, StartingAStartedOrStoppingAStoppedTimerChangesNothing) {
  Ref<CTimer> timer = MakeRef<CTimer>();
  timer->Stop();
  EXPECT_EQ(timer->get_TimerWindow(), nullptr);  // no window before the first start
  timer->Start();
  // Read again after both stops below, so stopping must leave the window alive.
  TTimerNativeWindow* window = timer->get_TimerWindow();
  const int id = window->TimerId();
  timer->Start();
  EXPECT_EQ(timer->get_TimerWindow(), window);
  EXPECT_EQ(window->TimerId(), id);
  EXPECT_TRUE(window->IsTimerRunning());
  timer->Stop();
  timer->Stop();
  EXPECT_FALSE(timer->get_Enabled());
  EXPECT_FALSE(window->IsTimerRunning());
}

TEST(CTimer, TimersTakeConsecutiveIdsAndTickOnlyForTheirOwn) {
  // Declared before the timers, so it outlives them: the handler is made from its address.
  TickCounter counter;
  Ref<CTimer> first = MakeRef<CTimer>();
  Ref<CTimer> second = MakeRef<CTimer>();
  first->set_OnTimer(EventHandlerProc::Of<&TickCounter::Tick>(&counter));
  first->Start();
  second->Start();
  TTimerNativeWindow* window = first->get_TimerWindow();
  EXPECT_EQ(second->get_TimerWindow()->TimerId(), window->TimerId() + 1);

  // Carries the second timer's id but goes to the first timer's window, which has to ignore it.
  TMessage other{WM_TIMER, static_cast<uint64_t>(window->TimerId() + 1), 0, 0};
  window->WndProc(other);
  EXPECT_EQ(counter.Ticks, 0);
  TMessage own{WM_TIMER, static_cast<uint64_t>(window->TimerId()), 0, 0};
  window->WndProc(own);
  EXPECT_EQ(counter.Ticks, 1);
  EXPECT_EQ(counter.LastSender, static_cast<TObject*>(first.get()));
}

TEST(CTimer, StartingFromAnotherThreadRunsTheTimerOnTheGuiThread) {
  Ref<CTimer> timer = MakeRef<CTimer>();
  // join blocks the GUI thread, so Start has to return without waiting for that thread, or the
  // test would hang here.
  std::thread([&] { timer->Start(); }).join();
  EXPECT_TRUE(timer->get_Enabled());
  ASSERT_NE(timer->get_TimerWindow(), nullptr);
  EXPECT_EQ(timer->get_TimerWindow()->thread(), QCoreApplication::instance()->thread());
  QCoreApplication::processEvents();  // the queued start
  EXPECT_TRUE(timer->get_TimerWindow()->IsTimerRunning());
  timer->Stop();
}

TEST(CTimer, AFailingTickReachesTheProcessWideHandler) {
  TickCounter counter;
  int reported = 0;
  UnhandledExceptionHandler previous = SetUnhandledExceptionHandler([&](std::exception_ptr) { ++reported; });
  Ref<CTimer> timer = MakeRef<CTimer>();
  timer->set_OnTimer(EventHandlerProc::Of<&TickCounter::Raise>(&counter));
  timer->Start();
  TMessage tick{WM_TIMER, static_cast<uint64_t>(timer->get_TimerWindow()->TimerId()), 0, 0};
  timer->get_TimerWindow()->WndProc(tick);
  // Put back before reported goes out of scope, because the installed lambda refers to it.
  SetUnhandledExceptionHandler(previous);
  EXPECT_EQ(reported, 1);
}

}  // namespace
}  // namespace zelqo
