// A list's Clear inside a step that lets the windows' events through: the events see the
// list empty and told so, and its former items are freed between them.
#include "projectmodel/internal/SequenceList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/componentmodel/testing/ChangeRecorder.h"
#include "framework/threading/EventPump.h"

namespace zelqo::internal {
namespace {

// An item that counts the items freed so far.
class CountedItem : public TBaseInterfacedObject {
 public:
  explicit CountedItem(int& freed) : Freed_(freed) {}
  ~CountedItem() override { ++Freed_; }

 private:
  int& Freed_;
};

Ref<SequenceList> ListOf(int count, int& freed) {
  Ref<SequenceList> list = MakeRef<SequenceList>();
  for (int i = 0; i < count; ++i) list->Add(CObject(Ref<IBaseInterface>(MakeRef<CountedItem>(freed))));
  return list;
}

TEST(SequenceListClear, EventsLetThroughSeeTheListEmptyAndToldSoWhileItsItemsAreFreed) {
  int freed = 0;
  Ref<SequenceList> list = ListOf(4, freed);
  ChangeRecorder changes;
  changes.ListenToCollection(list.get());
  struct Seen {
    int32_t Count;
    bool Told;
    int Freed;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
  {
    EventPumpScope pumping(
        [&] { seen.push_back({list->Count(), changes.Log() == std::vector<std::string>{"Reset"}, freed}); },
        EventPumpScope::Interval::zero());
    list->Clear();
  }
  EXPECT_EQ(seen, (std::vector<Seen>{{0, true, 1}, {0, true, 2}, {0, true, 3}, {0, true, 4}}));
  EXPECT_EQ(freed, 4);
}

TEST(SequenceListClear, WithoutAStepThatLetsEventsThroughEveryItemIsFreedAtOnce) {
  int freed = 0;
  Ref<SequenceList> list = ListOf(3, freed);
  list->Clear();
  EXPECT_EQ(freed, 3);
  EXPECT_EQ(list->Count(), 0);
  // The list takes items again as a new one does.
  list->Add(CObject(Ref<IBaseInterface>(MakeRef<CountedItem>(freed))));
  EXPECT_EQ(list->Count(), 1);
}

}  // namespace
}  // namespace zelqo::internal
