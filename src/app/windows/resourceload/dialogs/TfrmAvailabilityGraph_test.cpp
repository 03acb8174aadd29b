// The availability-graph form: its line from a calendar, the date picker and the moves to the
// line's previous and next points.
#include "app/windows/resourceload/dialogs/TfrmAvailabilityGraph.h"

#include <gtest/gtest.h>

#include <QDateEdit>
#include <QTest>
#include <QToolButton>

#include "app/widgets/TDateEdit.h"
#include "forms/services/ModalRunner.h"
#include "framework/testing/FixedClock.h"
#include "graph/TAvailabilityGraph.h"
#include "graph/TAvailabilityGraphLine.h"
#include "projectmodel/AvailabilityProfile.h"
#include "projectmodel/testing/WeekdayCalendar.h"
#include "timebar/TTimebar.h"

namespace zelqo {
namespace {

CDateTime Mar(int32_t day, int32_t hour = 0) {
  return CDateTime::Create(2010, 3, day).AddTicks(hour * CTimeSpan::TicksPerHour);
}

// Opens the form on a profile with a weekday calendar and keeps it on screen, so the tests can
// click its real buttons. The clock stands at 07:00 on Wednesday, 10 March 2010.
class AvailabilityGraphForm : public ::testing::Test {
 protected:
  AvailabilityGraphForm() : Clock(Mar(10, 7), CTimeSpan(int64_t{0})), Installed(Clock) {}

  void SetUp() override {
    Profile = MakeRef<AvailabilityProfile>(1.0);
    // Two shifts a day put the line's changes at 08:00, 12:00, 13:00 and 17:00 on weekdays, the
    // times the arrow test expects.
    Profile->set_Calendar(testing::WeekdayCalendar({{8, 12}, {13, 17}}));
    Form = std::make_unique<TfrmAvailabilityGraph>();
    ModalRunner previous = SetModalRunner([](QDialog&) { return int(QDialog::Accepted); });
    Form->Execute(Ref<IGraphLine>(Profile));
    SetModalRunner(previous);
    // The replaced runner did not show the form, and the mouse clicks need a visible window.
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  }

  FixedClock Clock;
  ScopedClock Installed;
  Ref<IAvailabilityProfile> Profile;
  std::unique_ptr<TfrmAvailabilityGraph> Form;
};

TEST_F(AvailabilityGraphForm, ShowsTheCalendarsLineUnderTheTimeScale) {
  EXPECT_EQ(Form->windowTitle(), QStringLiteral("Availability graph"));
  EXPECT_EQ(Form->AvailabilityGraph1->get_Lines()->Count(), 1);
  EXPECT_EQ(Form->Line()->get_Description(), CString(u"Resource availability"));
  EXPECT_TRUE(Form->Line()->get_Visible());
  // The form must hold the very object passed to Execute, not a copy, so the addresses are
  // compared.
  EXPECT_EQ(Form->Line()->get_Data().get(), static_cast<IGraphLine*>(Profile.get()));
  EXPECT_EQ(Form->AvailabilityGraph1->get_Timebar(), Form->Timebar1);
  EXPECT_EQ(Form->Timebar1->get_ScaleIndex(), 0);
  EXPECT_EQ(Form->btnScrollPrev->toolTip(), QStringLiteral("Move to previous point"));
  EXPECT_EQ(Form->btnScrollNext->toolTip(), QStringLiteral("Move to next point"));
}

TEST_F(AvailabilityGraphForm, ThePickedDateMovesTheTimeScale) {
  // Goes through the picker's dateChanged signal, so the connection made in the constructor is
  // tested too.
  Form->dtpDateTime->setDate(QDate(2010, 3, 20));
  EXPECT_TRUE(Form->Timebar1->get_Date() == Mar(20));
}

TEST_F(AvailabilityGraphForm, TheArrowsMoveTheTimeScaleFromPointToPoint) {
  const struct {
    CDateTime From;
    bool Next;
    CDateTime To;
  } cases[] = {
      {Mar(10), true, Mar(10, 8)},      {Mar(10, 8), true, Mar(10, 12)}, {Mar(10, 12), true, Mar(10, 13)},
      {Mar(10, 13), false, Mar(10, 12)}, {Mar(10, 10), false, Mar(10, 8)},
      // Friday evening to Monday morning over the weekend, and back.
      {Mar(12, 17), true, Mar(15, 8)},   {Mar(15, 8), false, Mar(12, 17)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.From.ToString().ToUtf8());
    Form->Timebar1->set_Date(c.From);
    // Makes sure that the time scale kept the hour. Had it been aligned to a cell, the click would
    // start from another date than the case says.
    ASSERT_TRUE(Form->Timebar1->get_Date() == c.From);
    QTest::mouseClick(c.Next ? Form->btnScrollNext : Form->btnScrollPrev, Qt::LeftButton);
    // Compared as text so that a failure prints both dates.
    EXPECT_EQ(Form->Timebar1->get_Date().ToString().ToUtf8(), c.To.ToString().ToUtf8());
  }
}

TEST_F(AvailabilityGraphForm, ALineWithoutChangesLeavesTheTimeScaleWhereItIs) {
  // Without a calendar the line has no change after the empty date: forward there is nothing to
  // find, and backward NeighbourPoint rejects the point at MinValue.
  Ref<IAvailabilityProfile> flat = MakeRef<AvailabilityProfile>(1.0);
  Form->Line()->set_Data(Ref<IGraphLine>(flat));
  Form->Timebar1->set_Date(Mar(10));
  Form->btnScrollNextClick();
  EXPECT_TRUE(Form->Timebar1->get_Date() == Mar(10));
  Form->btnScrollPrevClick();
  EXPECT_TRUE(Form->Timebar1->get_Date() == Mar(10)) << "the point at the empty date does not count";
}

}  // namespace
}  // namespace zelqo
