/*
 * Begin starts a timer, whose first tick saves the panel's text and sets the wait cursor; the
 * outermost End undoes both, or only stops the timer if no tick came.
 */
#include "app/windows/main/ServiceWaitIndicator.h"

#include <QApplication>
#include <QLabel>

namespace zelqo {

namespace {

// An answer within this goes unmarked: most come at once.
constexpr int ShowAfterMs = 500;
constexpr int TickMs = 1000;

}  // namespace

ServiceWaitIndicator::ServiceWaitIndicator(QLabel& panel, QObject* parent) : QObject(parent), Panel_(&panel) {
  Timer_.setSingleShot(false);
  connect(&Timer_, &QTimer::timeout, this, [this] { Tick(); });
}

QString ServiceWaitIndicator::WaitText(qint64 seconds) {
  return QStringLiteral("Waiting for the service: %1 s").arg(seconds);
}

void ServiceWaitIndicator::Begin() {
  if (Depth_++ > 0) return;
  Waited_.start();
  Timer_.start(ShowAfterMs);
}

void ServiceWaitIndicator::End() {
  // An End without a Begin is ignored.
  if (Depth_ == 0 || --Depth_ > 0) return;
  Timer_.stop();
  if (!Shown_) return;
  Shown_ = false;
  QApplication::restoreOverrideCursor();
  Panel_->setText(Before_);
}

void ServiceWaitIndicator::Tick() {
  if (!Shown_) {
    Shown_ = true;
    Before_ = Panel_->text();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Ticks after the first come at 1500 ms, 2500 ms and so on, reading 1 s, 2 s; the first, at
    // 500 ms, reads 0 s.
    Timer_.setInterval(TickMs);
  }
  Panel_->setText(WaitText(Waited_.elapsed() / 1000));
}

}  // namespace zelqo
