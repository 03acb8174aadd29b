// The chart's snap unit: its text in both directions and the snapping of a bar's dates.
#include <gtest/gtest.h>

#include "framework/reflection/PropertyInfo.h"
#include "framework/system/Exception.h"
#include "gantt/testing/GanttChartFixture.h"

namespace zelqo {
namespace {

class GanttSnapTest : public GanttChartFixture {
 protected:
  // The chart has to exist before the time bar can be attached; SnapDate then asks that time bar
  // for its controlling band.
  void SetUp() override {
    GanttChartFixture::SetUp();
    EnsureChart();
    Chart->set_Timebar(Timebar.get());
  }
};

// Covers both directions: short forms such as "15m" come back in the long form "15 minute(s)", and
// capital M means months where a lone small m means minutes.
TEST_F(GanttSnapTest, SnapSizeTextsGiveACountAndAUnit) {
  const struct {
    const char16_t* text;
    int32_t count;
    ScaleFlag scale;
    const char16_t* back;
  } cases[] = {
      {u"2 month(s)", 2, Scale_Month, u"2 month(s)"},
      {u"15m", 15, Scale_Minute, u"15 minute(s)"},
      {u"3M", 3, Scale_Month, u"3 month(s)"},
      {u"1 q", 1, Scale_Quarter, u"1 quarter(s)"},
      {u"2 W", 2, Scale_Week, u"2 week(s)"},
      {u"1d", 1, Scale_Day, u"1 day(s)"},
      {u"4 H", 4, Scale_Hour, u"4 hour(s)"},
      {u"1 year(s)", 1, Scale_Year, u"1 year(s)"},
      {u"10 minute(s)", 10, Scale_Minute, u"10 minute(s)"},
      {u"x", 0, Scale_Day, u""},
      {u"5", 0, Scale_Day, u""},
      {u"", 0, Scale_Day, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.text).ToUtf8());
    // A valid unit is set before each case, so the cases expecting a count of 0 prove that the
    // setter cleared the old 7 and did not just find it unset.
    Chart->set_SnapSize(CString(u"7d"));
    Chart->set_SnapSize(CString(c.text));
    EXPECT_EQ(Chart->get_SnapCount(), c.count);
    // A refused text leaves the scale of the earlier "7d" in place, so the scale is compared only
    // where a unit was stored.
    if (c.count != 0) {
      EXPECT_EQ(Chart->get_SnapScale(), Scale(c.scale));
    }
    EXPECT_EQ(Chart->get_SnapSize(), CString(c.back));
  }
}

// The setter clears the count before it parses, so the earlier "1d" is gone once "a5" has thrown.
// 13:00 would otherwise round to the next midnight; it comes back unchanged.
TEST_F(GanttSnapTest, LettersBeforeTheDigitsRaiseTheConversionErrorAndLeaveSnappingOff) {
  Chart->set_SnapSize(CString(u"1d"));
  EXPECT_THROW(Chart->set_SnapSize(CString(u"a5")), EConvertError);
  EXPECT_EQ(Chart->get_SnapCount(), 0);
  EXPECT_EQ(Chart->get_SnapSize(), CString(u""));
  EXPECT_EQ(Chart->SnapDate(At(2010, 1, 1, 13)), At(2010, 1, 1, 13));
}

// The result tells which end was snapped: 1 the start, 2 the stop, 0 neither. In the tie both ends
// are 6 hours from midnight; the stop moves to 3 January 0:00 and the start, 36 hours before it,
// to 1 January 12:00.
TEST_F(GanttSnapTest, SnapDatesSnapsTheNearerEndAndKeepsTheDuration) {
  Chart->set_SnapSize(CString(u"1d"));
  const auto at = [](int day, int hour) { return At(2010, 1, day, hour); };
  const struct {
    const char* name;
    CDateTime start, stop;
    CDateTime snappedStart, snappedStop;
    uint8_t result;
  } cases[] = {
      {"the stop is nearer", at(1, 12), at(3, 17), at(1, 19), at(4, 0), 2},
      {"the start is nearer", at(1, 2), at(2, 10), at(1, 0), at(2, 8), 1},
      {"a tie snaps the stop", at(1, 6), at(2, 18), at(1, 12), at(3, 0), 2},
      {"equal start and stop", at(2, 10), at(2, 10), at(2, 0), at(2, 0), 1},
      {"stop before start", at(3, 10), at(2, 10), at(3, 10), at(2, 10), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CDateTime start = c.start;
    CDateTime stop = c.stop;
    EXPECT_EQ(Chart->SnapDates(start, stop).value, c.result);
    EXPECT_EQ(start, c.snappedStart);
    EXPECT_EQ(stop, c.snappedStop);
  }
}

// No snap size is set here, so this relies on a new chart having a count below 1, at which both
// snap methods leave dates alone.
TEST_F(GanttSnapTest, WithoutASnapUnitNothingSnaps) {
  CDateTime start = At(2010, 1, 1, 12);
  CDateTime stop = At(2010, 1, 3, 17);
  EXPECT_EQ(Chart->SnapDates(start, stop).value, 0);
  EXPECT_EQ(start, At(2010, 1, 1, 12));
  EXPECT_EQ(Chart->SnapDate(stop), stop);
}

// Goes through the registered property by name, so it also fails if the registration of SnapSize
// is missing or tied to other accessors.
TEST_F(GanttSnapTest, FormsReadAndWriteTheSnapSizeAsText) {
  Ref<PropertyInfo_> property = Type::FromClass<TGanttControl>().GetProperty(CString(u"SnapSize"));
  ASSERT_TRUE(property);
  const CObject chart = CObject::FromObject(Chart.get());
  property->SetValue(chart, CObject(CString(u"3 week(s)")));
  EXPECT_EQ(Chart->get_SnapCount(), 3);
  EXPECT_EQ(Chart->get_SnapScale(), Scale(Scale_Week));
  EXPECT_EQ(property->GetValue(chart).ToCString(), CString(u"3 week(s)"));
}

}  // namespace
}  // namespace zelqo
