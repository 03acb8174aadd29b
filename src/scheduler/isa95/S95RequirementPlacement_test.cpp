// Placing all requirements of one task together: the leading requirement's pieces, the
// others fitted in by loading and offset, restarts for a resource that may not multitask.
// The searches run over a stand-in that knows each profile as a list of free stretches, so
// every piece found is plain from the test.
#include "scheduler/isa95/S95RequirementPlacement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "framework/system/CException.h"
#include "framework/system/Exception.h"
#include "projectmodel/AvailabilityProfile.h"
#include "scheduler/core/TTaskScheduleInformation.h"
#include "scheduler/isa95/S95ScheduledInterval.h"
#include "scheduler/testing/S95TestModel.h"

namespace zelqo {
namespace {

using testing::Hours;
using testing::S95TestModel;

// Monday 5 January 2026, 00:00; test times are hours from it.
const CDateTime Day0 = CDateTime::Create(2026, 1, 5);
CDateTime At(int64_t hour) { return Day0 + Hours(hour); }
TimeInterval Span(int64_t from, int64_t to) { return TimeInterval::Create(At(from), At(to)); }

// Each profile is known by its free stretches, earliest first.
class StretchSearch : public S95IntervalSearch {
 public:
  std::map<IAvailabilityProfile*, std::vector<TimeInterval>> Free;

  TimeInterval SearchForwards(const Ref<IResourceRequirement>&, const Ref<IAvailabilityProfile>& profile,
                              const TimeInterval& window, const CTimeSpan& span) override {
    for (const TimeInterval& s : Free[profile.get()]) {
      const CDateTime start = std::max(s.Start(), window.Start());
      const CDateTime stop = std::min({s.Stop(), start + span, window.Stop()});
      if (start < stop) return TimeInterval::Create(start, stop);
    }
    return TimeInterval::Empty();
  }
  TimeInterval SearchBackwards(const Ref<IResourceRequirement>&, const Ref<IAvailabilityProfile>& profile,
                               const TimeInterval& window, const CTimeSpan& span) override {
    const std::vector<TimeInterval>& stretches = Free[profile.get()];
    for (auto s = stretches.rbegin(); s != stretches.rend(); ++s) {
      const CDateTime stop = std::min(s->Stop(), window.Stop());
      const CDateTime start = std::max({s->Start(), stop.Subtract(span), window.Start()});
      if (start < stop) return TimeInterval::Create(start, stop);
    }
    return TimeInterval::Empty();
  }
};

class PlacementTest : public ::testing::Test {
 protected:
  // A requirement on resource with the given free stretches.
  Ref<IS95ResourceRequirementByClass> Require(int64_t id, const Ref<IS95Resource>& resource, int64_t hours,
                                              std::vector<TimeInterval> free) {
    auto r = S95TestModel::ByResource(id, resource, Hours(hours));
    Ref<IAvailabilityProfile> profile = MakeRef<AvailabilityProfile>(0.0);
    search.Free[profile.get()] = std::move(free);
    profiles->Add(CObject(profile));
    requirements->Add(CObject(r));
    return r;
  }

  S95PlacementResult Place(bool forwards, const TimeInterval& searchWindow = Span(-1000, 1000)) {
    S95RequirementPlacement placement(search, info, requirements, profiles, searchWindow);
    return forwards ? placement.Forwards() : placement.Backwards();
  }

  // The placed pieces of the requirement with that ID, in the order placed.
  std::vector<TimeInterval> PiecesOf(int64_t id) {
    std::vector<TimeInterval> pieces;
    Ref<IScheduledIntervalList> intervals = info->get_ScheduledIntervals();
    for (int32_t i = 0; i < intervals->Count(); ++i) {
      Ref<IS95ScheduledInterval> piece = Query<IS95ScheduledInterval>(intervals->get_Item_interval(i));
      if (piece->get_ResourceRequirement()->get_ID() == CObject(id)) pieces.push_back(piece->get_Interval());
    }
    return pieces;
  }

  void SetUp() override {
    info->set_Status(StatusCode(StatusCode::Scheduling));
    info->set_Window(Span(0, 16));
  }

  S95TestModel model;
  Ref<IS95Resource> a = model.AddResource(100, u"A", model.Machine);
  Ref<IS95Resource> b = model.AddResource(101, u"B", model.Machine);
  Ref<ITaskScheduleInformation> info = MakeRef<TTaskScheduleInformation>(CObject(int64_t{1}));
  Ref<IResourceRequirementList> requirements = S95TestModel::List({});
  Ref<IAvailabilityProfileList> profiles = MakeRef<AvailabilityProfileList>();
  StretchSearch search;
};

using Pieces = std::vector<TimeInterval>;

TEST_F(PlacementTest, OneRequirementRepeatsItsSearchUntilItsWorkIsPlaced) {
  Require(1, a, 8, {Span(6, 12), Span(13, 17)});
  EXPECT_EQ(Place(true), S95PlacementResult::Placed);
  EXPECT_EQ(PiecesOf(1), (Pieces{Span(6, 12), Span(13, 15)}));
  info->get_ScheduledIntervals()->Clear();
  EXPECT_EQ(Place(false), S95PlacementResult::Placed);  // backwards from the window's end, 16:00
  EXPECT_EQ(PiecesOf(1), (Pieces{Span(13, 16), Span(7, 12)}));
}

TEST_F(PlacementTest, BackwardsAFrontRequirementLandsAtTheFrontOfTheTask) {
  Require(1, a, 8, {Span(0, 24)});
  Require(2, b, 2, {Span(0, 24)});
  EXPECT_EQ(Place(false), S95PlacementResult::Placed);
  EXPECT_EQ(PiecesOf(1), (Pieces{Span(8, 16)}));
  EXPECT_EQ(PiecesOf(2), (Pieces{Span(8, 10)}));
}

TEST_F(PlacementTest, BackwardsAFrontRequirementStaysInsideTheLeadingPiecesWhenTheLeaderIsSplit) {
  // The leader works 7 h up to 16:00 and its last hour at 06:00. The 2 h requirement gets the
  // first hour of the 7 h piece, and its second hour must lie in the leader's 06:00 hour, not
  // in the free 07:00 hour where the leader does not work.
  Require(1, a, 8, {Span(6, 7), Span(9, 16)});
  Require(2, b, 2, {Span(0, 24)});
  EXPECT_EQ(Place(false), S95PlacementResult::Placed);
  EXPECT_EQ(PiecesOf(1), (Pieces{Span(9, 16), Span(6, 7)}));
  EXPECT_EQ(PiecesOf(2), (Pieces{Span(9, 10), Span(6, 7)}));
}

TEST_F(PlacementTest, BackwardsABackRequirementWithAnOffsetClipsTheLeadingPiece) {
  Require(1, a, 8, {Span(0, 24)});
  auto second = Require(2, b, 2, {Span(0, 24)});
  second->set_Loading(Loading(Loading::Back));
  second->set_LoadingOffset(Hours(1));
  EXPECT_EQ(Place(false), S95PlacementResult::Placed);
  EXPECT_EQ(PiecesOf(1), (Pieces{Span(13, 16), Span(8, 13)}));
  EXPECT_EQ(PiecesOf(2), (Pieces{Span(13, 15)}));  // ends 1 h before the task
}

TEST_F(PlacementTest, ForwardsAFrontRequirementStartsOnceTheLeaderHasDoneItsOffset) {
  const struct {
    const char* name;
    std::vector<TimeInterval> leaderFree;
    int64_t offset;
    Pieces leader, second;
  } cases[] = {
      // All free: the requirement starts 3 h into the task, the leader piece is cut at its end.
      {"one piece", {Span(0, 24)}, 3, {Span(0, 5), Span(5, 8)}, {Span(3, 5)}},
      // The leader's first piece holds only 4 h: the requirement waits for the next one and
      // starts 1 h into it, when the leader has done 5 h.
      {"later piece", {Span(0, 4), Span(24, 40)}, 5, {Span(0, 4), Span(24, 27), Span(27, 28)}, {Span(25, 27)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    info = MakeRef<TTaskScheduleInformation>(CObject(int64_t{1}));
    SetUp();
    requirements->Clear();
    profiles->Clear();
    Require(1, a, 8, c.leaderFree);
    auto second = Require(2, b, 2, {Span(0, 48)});
    second->set_LoadingOffset(Hours(c.offset));
    EXPECT_EQ(Place(true), S95PlacementResult::Placed);
    EXPECT_EQ(PiecesOf(1), c.leader);
    EXPECT_EQ(PiecesOf(2), c.second);
  }
}

TEST_F(PlacementTest, ARequirementWithoutAPieceInAPassDoesNotHoldTheOthersUp) {
  // The Front requirement waits for 5 h of the leader's work while the Back one is placed
  // in the first pieces; cutting the leading piece to the Back piece leaves the waiting
  // requirement alone.
  Require(1, a, 8, {Span(0, 4), Span(10, 20)});
  Require(2, b, 2, {Span(0, 48)})->set_LoadingOffset(Hours(5));
  Require(3, model.AddResource(102, u"C", model.Machine), 2, {Span(0, 48)})->set_Loading(Loading(Loading::Back));
  EXPECT_EQ(Place(true), S95PlacementResult::Placed);
  EXPECT_EQ(PiecesOf(1), (Pieces{Span(0, 2), Span(2, 4), Span(10, 13), Span(13, 14)}));
  EXPECT_EQ(PiecesOf(2), (Pieces{Span(11, 13)}));
  EXPECT_EQ(PiecesOf(3), (Pieces{Span(0, 2)}));
}

TEST_F(PlacementTest, ASpeedFactorShortensTheWorkPlaced) {
  Require(1, a, 4, {Span(0, 24)});
  info->set_SpeedFactor(2.0);
  EXPECT_EQ(Place(true), S95PlacementResult::Placed);
  EXPECT_EQ(PiecesOf(1), (Pieces{Span(0, 2)}));
}

TEST_F(PlacementTest, AResourceThatMayNotMultitaskRestartsBeyondOtherWorkInAGap) {
  a->set_AllowMultiTasking(false);
  a->ResetAllocatedProfile();
  a->get_AllocatedProfile()->SumInterval(At(10), At(12), 1.0, true);  // another task, 10:00-12:00
  Require(1, a, 4, {Span(8, 10), Span(12, 20)});
  EXPECT_EQ(Place(true), S95PlacementResult::Placed);
  EXPECT_EQ(PiecesOf(1), (Pieces{Span(12, 16)}));  // not split around the other task
  a->set_AllowMultiTasking(true);
  info->get_ScheduledIntervals()->Clear();
  EXPECT_EQ(Place(true), S95PlacementResult::Placed);
  EXPECT_EQ(PiecesOf(1), (Pieces{Span(8, 10), Span(12, 14)}));
}

TEST_F(PlacementTest, NoRoomForTheLeaderAndNoMatchAtTheSearchWindowsEdgeAreToldApart) {
  Require(1, a, 8, {Span(0, 4)});
  EXPECT_EQ(Place(true, Span(0, 100)), S95PlacementResult::NoRoom);
  requirements->Clear();
  profiles->Clear();
  info->get_ScheduledIntervals()->Clear();
  Require(1, a, 8, {Span(0, 100)});
  Require(2, b, 2, {});  // never free
  EXPECT_EQ(Place(true, Span(0, 100)), S95PlacementResult::NoMatch);
  EXPECT_EQ(Place(false, Span(0, 100)), S95PlacementResult::NoMatch);
}

TEST_F(PlacementTest, SpreadLoadingIsNotImplemented) {
  Require(1, a, 8, {Span(0, 24)});
  Require(2, b, 2, {Span(0, 24)})->set_Loading(Loading(Loading::Spread));
  EXPECT_THROW(Place(false), NotImplementedException);
  EXPECT_THROW(Place(true), NotImplementedException);
}

TEST_F(PlacementTest, ARequirementWithoutResourceIsAnInternalError) {
  Require(1, a, 8, {Span(0, 24)})->set_Resource(nullptr);
  try {
    Place(false);
    FAIL();
  } catch (const EAssertionFailed& e) {
    EXPECT_NE(std::string(e.what()).find("Resource must be assigned in ScheduleTaskBackwards"), std::string::npos);
  }
  EXPECT_THROW(Place(true), EAssertionFailed);
}

}  // namespace
}  // namespace zelqo
