/*
 * Checks what a selection tells its listeners and how it hands out its items. A recorder
 * subscribed to both events writes them into one list, so the tests can compare the order across
 * property and collection events.
 */
#include "gantt/TGanttbarSelection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/system/CException.h"
#include "gantt/TGanttbar.h"
#include "gantt/TGanttbarTemplate.h"

namespace zelqo {
namespace {

// Records both events of a selection in the order they arrive.
class SelectionRecorder {
 public:
  explicit SelectionRecorder(TGanttbarSelection& selection) {
    selection.get_PropertyChanged()->Add(PropertyChangedEventHandlerProc::Of<&SelectionRecorder::Property>(this));
    selection.get_CollectionChanged()->Add(
        NotifyCollectionChangedEventHandlerProc::Of<&SelectionRecorder::Collection>(this));
  }

  std::vector<std::string> Events;
  std::vector<Ref<IList>> OldItems;

 private:
  void Property(TObject*, PropertyChangedEventArgs* e) { Events.push_back(e->PropertyName.ToUtf8()); }
  void Collection(TObject*, NotifyCollectionChangedEventArgs* e) {
    // Indexed by the action's value, so the names must stand in the order of the enumeration, from
    // Add at 0 to Reset at 4.
    static const char* const names[] = {"Add", "Remove", "Replace", "Move", "Reset"};
    Events.push_back(names[e->Action().Value]);
    OldItems.push_back(e->OldItems());
  }
};

Ref<IGanttBar> AnyBar() {
  // Seven arguments pick the milestone constructor, so no stop date is needed.
  return MakeRef<TGanttbar>(MakeRef<TGanttbarTemplate>(), CDateTime::Create(2024, 1, 1), CString(), nullptr, nullptr,
                            nullptr, nullptr);
}

TEST(GanttbarSelection, ClearWithAListenerFirstRemovesEveryBar) {
  Ref<TGanttbarSelection> selection = MakeRef<TGanttbarSelection>();
  const Ref<IGanttBar> bars[] = {AnyBar(), AnyBar(), AnyBar()};
  for (const Ref<IGanttBar>& bar : bars) selection->Add(CObject(bar));
  // Attached after the adds, so the events recorded come from Clear alone.
  SelectionRecorder recorder(*selection);

  selection->Clear();

  EXPECT_EQ(recorder.Events, (std::vector<std::string>{"Remove", "Count", "Item[]", "Reset"}));
  // Old items are stored for collection events only, so index 0 belongs to the Remove although
  // "Count" and "Item[]" follow it in Events.
  ASSERT_TRUE(recorder.OldItems[0]);
  ASSERT_EQ(recorder.OldItems[0]->Count(), 3);
  // The bars share a null data row and have nameless, equal templates, so object identity is
  // compared to prove which bar stands where.
  for (int32_t i = 0; i < 3; ++i)
    EXPECT_EQ(recorder.OldItems[0]->get_Item(i).ToInterface()->GetObject(), bars[i]->GetObject());
  EXPECT_EQ(selection->Count(), 0);
}

TEST(GanttbarSelection, ChangesAreAnnouncedAndItemsAreTyped) {
  Ref<TGanttbarSelection> selection = MakeRef<TGanttbarSelection>();
  SelectionRecorder recorder(*selection);
  Ref<IGanttBar> first = AnyBar();
  Ref<IGanttBar> second = AnyBar();
  selection->Add(CObject(first));
  selection->set_Item_bar(0, second);
  selection->RemoveAt(0);
  // Replacing an item leaves the count as it was, so the middle step announces "Item[]" without
  // "Count".
  EXPECT_EQ(recorder.Events,
            (std::vector<std::string>{"Count", "Item[]", "Add", "Item[]", "Replace", "Count", "Item[]", "Remove"}));

  selection->Insert(0, CObject(first));
  EXPECT_EQ(selection->get_Item_bar(0).get(), first.get());
  // The untyped Insert takes a string; the typed getter is what rejects it, through GanttbarOf.
  selection->Insert(1, CObject(CString(u"no bar")));
  EXPECT_THROW(selection->get_Item_bar(1), InvalidCastException);
}

}  // namespace
}  // namespace zelqo
