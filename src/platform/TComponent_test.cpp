/*
 * Checks ownership, naming, free notification and moves between owners, using a probe component
 * that logs its notifications and can count its destruction. Probes made with new are freed by
 * their owner unless a test deletes them itself, and owners on the stack free what is left when
 * the test ends.
 */
#include "platform/TComponent.h"

#include <gtest/gtest.h>

#include <vector>

namespace zelqo::platform {
namespace {

class TProbe final : public TComponent {
 public:
  TProbe(TComponent* owner, int* destroyed = nullptr) : TComponent(owner), Destroyed_(destroyed) {}
  ~TProbe() override {
    if (Destroyed_) ++*Destroyed_;
  }
  std::vector<std::pair<TComponent*, TOperation>> Seen;
  TComponent* Watched = nullptr;

 protected:
  // Calls the base first, which unlinks the watch lists, and then drops its own pointer, as a
  // component holding a reference to another one would.
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    Seen.emplace_back(component, operation);
    if (operation == TOperation::opRemove && component == Watched) Watched = nullptr;
  }

 private:
  int* Destroyed_;
};

TEST(TComponent, OwnerFreesWhatItOwns) {
  int destroyed = 0;
  auto* owner = new TProbe(nullptr, &destroyed);
  auto* a = new TProbe(owner, &destroyed);
  // A grandchild of owner, so the count of 3 shows that deletion goes down through a.
  new TProbe(a, &destroyed);
  EXPECT_EQ(owner->ComponentCount(), 1);
  EXPECT_EQ(a->Owner(), owner);
  delete owner;
  EXPECT_EQ(destroyed, 3);
}

TEST(TComponent, DeletingAnOwnedComponentTakesItOutOfItsOwner) {
  TProbe owner(nullptr);
  auto* a = new TProbe(&owner);
  auto* b = new TProbe(&owner);
  delete a;
  EXPECT_EQ(owner.ComponentCount(), 1);
  EXPECT_EQ(owner.Components(0), b);
  // The remaining sibling heard of both the insertion of nothing after it and the removal.
  ASSERT_FALSE(b->Seen.empty());
  EXPECT_EQ(b->Seen.back(), std::make_pair(static_cast<TComponent*>(a), TOperation::opRemove));
}

TEST(TComponent, NamesAreIdentifiersUniqueWithinTheOwner) {
  TProbe owner(nullptr);
  auto* a = new TProbe(&owner);
  auto* b = new TProbe(&owner);
  a->SetName(u"Grid1");
  EXPECT_EQ(owner.FindComponent(u"grid1"), a);
  // The comparison ignores ASCII case, so this clashes with Grid1.
  EXPECT_THROW(b->SetName(u"GRID1"), EComponentError);
  EXPECT_THROW(b->SetName(u"1Grid"), EComponentError);
  EXPECT_THROW(b->SetName(u"Grid 2"), EComponentError);
  b->SetName(u"Grid2");
  // An empty name skips the identifier and clash checks and makes the old name free again.
  a->SetName(u"");
  EXPECT_EQ(owner.FindComponent(u"Grid1"), nullptr);
}

TEST(TComponent, FreeNotificationClearsThePointerOnBothSides) {
  TProbe watcher(nullptr);
  auto* watched = new TProbe(nullptr);
  watcher.Watched = watched;
  // The argument is the one to be told: deleting watched calls Notification on watcher.
  watched->FreeNotification(&watcher);
  delete watched;
  EXPECT_EQ(watcher.Watched, nullptr);

  // The watcher going first leaves no pointer behind in the watched one, whose own
  // destruction then tells nobody (AddressSanitizer would catch a dangling call).
  auto* early = new TProbe(nullptr);
  {
    TProbe survivor(nullptr);
    survivor.FreeNotification(early);
    // The destructor of early takes it off the list of survivor, so that list is empty when the
    // block ends.
    delete early;
  }
}

TEST(TComponent, InsertComponentMovesBetweenOwners) {
  TProbe first(nullptr);
  TProbe second(nullptr);
  auto* c = new TProbe(&first);
  c->SetName(u"C");
  second.InsertComponent(c);
  EXPECT_EQ(first.ComponentCount(), 0);
  EXPECT_EQ(second.FindComponent(u"C"), c);
  auto* clash = new TProbe(&first);
  // Allowed, because the earlier C now belongs to second.
  clash->SetName(u"C");
  // The name check comes before the component leaves its owner, which is why clash still belongs
  // to first.
  EXPECT_THROW(second.InsertComponent(clash), EComponentError);
  EXPECT_EQ(clash->Owner(), &first);
}

}  // namespace
}  // namespace zelqo::platform
