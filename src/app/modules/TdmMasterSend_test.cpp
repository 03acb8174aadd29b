// The master data module's sends against the local service: ApplyClientUpdates tells
// whether an answer came back, and a failed send keeps the client's queue.
#include <gtest/gtest.h>

#include "app/modules/TdmMaster.h"
#include "app/testing/SpaceFixture.h"
#include "projectmodel/Factory.h"

namespace zelqo {
namespace {

namespace appseed = testing::appseed;

class MasterSend : public testing::SpaceFixture {
 protected:
  void SetUp() override {
    SpaceFixture::SetUp();
    StopEventPolls();
    Master->LoadData();
  }
};

TEST_F(MasterSend, NothingQueuedSendsNothingAndLeavesNothingWaiting) {
  EXPECT_TRUE(Master->ApplyClientUpdates());
  EXPECT_EQ(Requests("ApplyUpdates"), 0u);
}

TEST_F(MasterSend, AFailedSendTellsNoAnswerCameAndKeepsTheQueue) {
  Ref<ICalendar> calendar = Master->Application()->get_Calendars()->Lookup(CObject(appseed::ParentCalendarId));
  Remote->AddCalendarUpdate(calendar, ListChangedType::ItemChanged);
  // The request and the client's one repeat.
  Service->FailNext(2, service::FailMode::Unavailable);
  EXPECT_FALSE(Master->ApplyClientUpdates());
  EXPECT_TRUE(Remote->HasPendingUpdates());
  EXPECT_EQ(Master->UpdateCount(), 0);
}

}  // namespace
}  // namespace zelqo
