/*
 * Checks the placement of a child widget after its parent is resized and after it moves to another
 * parent. Qt sends both events within the call that causes them to these shown parents, so the
 * geometry is compared right away without running an event loop.
 */
#include "forms/services/ControlAlign.h"

#include <gtest/gtest.h>

namespace zelqo {
namespace {

TEST(ControlAlign, EachSideKeepsToItsEdgeThroughAResizeOfTheParent) {
  const struct {
    TAlign Align;
    QRect AfterResize;  // parent 300 x 200 resized to 400 x 250; the child is 50 x 40
  } cases[] = {
      {TAlign::alTop, QRect(0, 0, 400, 40)},     {TAlign::alBottom, QRect(0, 210, 400, 40)},
      {TAlign::alLeft, QRect(0, 0, 50, 250)},    {TAlign::alRight, QRect(350, 0, 50, 250)},
      {TAlign::alClient, QRect(0, 0, 400, 250)}, {TAlign::alNone, QRect(10, 20, 50, 40)},
  };
  for (const auto& c : cases) {
    QWidget parent;
    parent.resize(300, 200);
    parent.show();  // a hidden widget hears of its resize only when shown
    auto* child = new QWidget(&parent);
    child->setGeometry(10, 20, 50, 40);
    // Declared after the parent, so it goes first: it is also a QObject child of the widget, which
    // would otherwise delete it.
    ControlAlign align(child);
    align.Set(c.Align);
    parent.resize(400, 250);
    EXPECT_EQ(child->geometry(), c.AfterResize) << static_cast<int>(c.Align);
    EXPECT_EQ(align.Get(), c.Align);
  }
}

TEST(ControlAlign, AWidgetMovedToAnotherParentFillsThatOne) {
  QWidget first, second;
  first.resize(100, 100);
  second.resize(220, 120);
  first.show();
  second.show();
  auto* child = new QWidget(&first);
  ControlAlign align(child);
  align.Set(TAlign::alClient);
  // Set has placed the child already, before any resize.
  EXPECT_EQ(child->geometry(), QRect(0, 0, 100, 100));
  child->setParent(&second);
  EXPECT_EQ(child->geometry(), QRect(0, 0, 220, 120));
  first.resize(50, 50);
  EXPECT_EQ(child->geometry(), QRect(0, 0, 220, 120)) << "the old parent is no longer followed";
}

}  // namespace
}  // namespace zelqo
