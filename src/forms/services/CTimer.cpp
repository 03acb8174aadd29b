#include "forms/services/CTimer.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>

#include "forms/UnhandledException.h"
#include "framework/system/EventArgs.h"

namespace zelqo {

namespace {

std::atomic<int> LastTimerId{0};

bool OnGuiThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return !app || QThread::currentThread() == app->thread();
}

// Runs work on the GUI thread: at once there, queued from any other thread.
template <class F>
void OnGuiThreadOf(QObject* context, F work) {
  if (OnGuiThread())
    work();
  else
    QMetaObject::invokeMethod(context, std::move(work), Qt::QueuedConnection);
}

}  // namespace

TTimerNativeWindow::TTimerNativeWindow() : TimerId_(LastTimerId.fetch_add(1) + 1) {
  Timer_.setTimerType(Qt::CoarseTimer);
  QObject::connect(&Timer_, &QTimer::timeout, this, [this] {
    TMessage message{WM_TIMER, static_cast<uint64_t>(TimerId_), 0, 0};
    WndProc(message);
  });
}

void TTimerNativeWindow::WndProc(TMessage& message) {
  if (message.Msg == WM_TIMER && message.WParam == static_cast<uint64_t>(TimerId_) && OnTimer_) {
    // A copy: the handler may free the timer, which clears the handler.
    TickHandler handler = OnTimer_;
    InTick_ = true;
    handler();
    InTick_ = false;
    message.Result = 0;
  }
}

void TTimerNativeWindow::StartTimer(int interval) { Timer_.start(interval); }

void TTimerNativeWindow::StopTimer() { Timer_.stop(); }

CTimer::~CTimer() {
  if (!TimerWindow_) return;
  if (OnGuiThread() && !TimerWindow_->InTick()) {
    delete TimerWindow_;
    return;
  }
  // Freed from another thread or from inside its own tick: the window goes once control
  // is back in the event loop, and ticks no more.
  TTimerNativeWindow* window = TimerWindow_;
  QMetaObject::invokeMethod(window, [window] {
    window->StopTimer();
    window->SetOnTimer(nullptr);
    window->deleteLater();
  }, OnGuiThread() ? Qt::DirectConnection : Qt::QueuedConnection);
}

bool CTimer::get_Enabled() {
  std::lock_guard guard(Lock_);
  return Enabled_;
}

void CTimer::set_Enabled(bool value) {
  std::lock_guard guard(Lock_);
  if (Enabled_ == value) return;
  Enabled_ = value;
  if (!value) {
    TTimerNativeWindow* window = TimerWindow_;
    if (window) OnGuiThreadOf(window, [window] { window->StopTimer(); });
    return;
  }
  if (!TimerWindow_) {
    TimerWindow_ = new TTimerNativeWindow();
    if (QCoreApplication* app = QCoreApplication::instance(); app && !OnGuiThread())
      TimerWindow_->moveToThread(app->thread());
    TimerWindow_->SetOnTimer([this] { GuardQtEntry([this] { Tick(); }); });
  }
  TTimerNativeWindow* window = TimerWindow_;
  const int interval = Interval_;
  OnGuiThreadOf(window, [window, interval] { window->StartTimer(interval); });
}

void CTimer::Tick() {
  // The handler may drop the last reference to this timer.
  Ref<Timer> keepAlive = Ref<Timer>::Retain(this);
  if (EventHandlerProc handler = OnTimer_) handler(this, EventArgs::Empty());
}

}  // namespace zelqo
