// What the time scale's tests share: a clock standing at Wed 2010-03-03 10:00, a
// configuration owned by the test, scales built from (unit, height) pairs and a time scale
// 800 x 40 whose handlers the tests may call.
//
// Test code only.
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <initializer_list>
#include <memory>
#include <utility>

#include "framework/testing/FixedClock.h"
#include "timebar/TTimebar.h"
#include "timebar/TTimescale.h"
#include "timebar/TTimescaleBand.h"

namespace zelqo {

inline CDateTime At(int32_t year, int32_t month, int32_t day, int32_t hour = 0) {
  return CDateTime::Create(year, month, day).AddTicks(hour * CTimeSpan::TicksPerHour);
}

// Opens the handlers and the painting to the tests.
class TestTimebar : public TTimebar {
 public:
  using TTimebar::OnMouseDown;
  using TTimebar::OnMouseMove;
  using TTimebar::OnMouseUp;
  using TTimebar::GetCellSelector;
  using TTimebar::PaintBands;
};

// A scale of bands of the given units and heights, first band on top; every cell 30 px.
inline Ref<ITimescale> ScaleOfBands(std::initializer_list<std::pair<ScaleFlag, int32_t>> bands) {
  Ref<ITimescale> scale = MakeRef<TTimescale>();
  for (const auto& [unit, height] : bands) {
    Ref<ITimescaleBand> band = MakeRef<TTimescaleBand>();
    band->set_Scale(unit);
    band->set_Height(height);
    scale->get_Bands()->Add(CObject(band));
  }
  return scale;
}

class TimebarFixture : public ::testing::Test {
 protected:
  TimebarFixture() : Clock(At(2010, 3, 3, 10), CTimeSpan(int64_t{0})), Installed(Clock), Configuration(nullptr) {}

  // A shown time scale 800 x 40 (its client area is laid out) over the configuration at the
  // scale index.
  std::unique_ptr<TestTimebar> Make(int32_t index) {
    auto timebar = std::make_unique<TestTimebar>();
    timebar->resize(800, 40);
    timebar->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(timebar.get()));
    timebar->set_Configuration(&Configuration);
    timebar->set_ScaleIndex(index);
    return timebar;
  }
  void AddScale(const Ref<ITimescale>& scale) { Configuration.get_Scales()->Add(CObject(scale)); }

  FixedClock Clock;
  ScopedClock Installed;
  TTimebarConfiguration Configuration;
};

// Counts the raises of an event.
struct EventCounter {
  int Count = 0;
  void Raised(TObject*, EventArgs*) { ++Count; }
  EventHandlerProc Handler() { return EventHandlerProc::Of<&EventCounter::Raised>(this); }
};

}  // namespace zelqo
