// Text typed into the widget that has the focus as a planner's keyboard gives it: one key
// event per character (an emoji, two UTF-16 units, is one character), a long text (more than
// a line) in one event as a paste or an input method gives it; and the event queue run
// after each step, as between a person's keystrokes.
//
//   testing::TypeText(QStringLiteral("計画 😀"));
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QString>

namespace zelqo::testing {

inline void Settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

inline void TypeText(const QString& text) {
  // Nothing takes keys while no window of the program is active: the text goes nowhere.
  auto send = [](const QString& chunk) {
    if (QApplication::focusWidget() == nullptr) return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, chunk);
    QApplication::sendEvent(QApplication::focusWidget(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, chunk);
    QApplication::sendEvent(QApplication::focusWidget(), &release);
  };
  // Longer than any line a person types key by key.
  constexpr qsizetype LineLength = 100;
  if (text.size() > LineLength) {
    send(text);
    Settle();
    return;
  }
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    send(text.mid(i, length));
    // A key that opens an editor hands itself on through the queue: run once at the end, the
    // queue let the keys after it arrive first.
    Settle();
    i += length;
  }
}

}  // namespace zelqo::testing
