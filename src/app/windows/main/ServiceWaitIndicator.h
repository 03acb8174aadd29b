// ServiceWaitIndicator: what the main window shows while an operation waits for the service's
// answer (the GUI thread handles paints and timers meanwhile, never a click or a key): after
// a moment the wait cursor, and in the status bar's first panel how long the program has
// waited, counted in seconds until the answer or the channel's time-out comes.
//
//   indicator.Begin();   // the request goes
//   ...                  // its answer is awaited aside
//   indicator.End();     // cursor and panel as before
//
// Begin and End nest (a call made while another's answer is awaited). GUI thread only.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

class QLabel;

namespace zelqo {

class ServiceWaitIndicator : public QObject {
 public:
  ServiceWaitIndicator(QLabel& panel, QObject* parent);

  void Begin();
  void End();
  // The panel's text while it shows the wait: "Waiting for the service: 12 s".
  static QString WaitText(qint64 seconds);

 private:
  void Tick();

  QLabel* Panel_;
  QTimer Timer_;
  QElapsedTimer Waited_;
  int Depth_ = 0;
  bool Shown_ = false;
  QString Before_;
};

}  // namespace zelqo
