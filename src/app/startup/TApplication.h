// TApplication: the program's QApplication. Whatever an event handler lets escape (a slot,
// a paint, a timer outside the control layer) is handed to the process-wide handler of
// unexpected exceptions (the crash reporter) instead of crossing Qt's event loop; the event
// counts as not handled and the program goes on.
//
//   TApplication application(argc, argv);
//
// GUI thread only.
#pragma once

#include <QApplication>

namespace zelqo {

class TApplication : public QApplication {
 public:
  TApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace zelqo
