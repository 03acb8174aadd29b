// A shown top-level window painted white, for tests that draw on the screen outside painting
// (reversible frames and lines). Test code only.
#pragma once

#include <QPalette>
#include <QTest>
#include <QWidget>
#include <memory>

namespace zelqo::testing {

// Shown and exposed; nil when the platform did not expose it.
inline std::unique_ptr<QWidget> ShownWhiteWindow(int width, int height) {
  auto window = std::make_unique<QWidget>();
  window->resize(width, height);
  window->setAutoFillBackground(true);
  window->setPalette(QPalette(Qt::white));
  window->show();
  if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
  return window;
}

}  // namespace zelqo::testing
