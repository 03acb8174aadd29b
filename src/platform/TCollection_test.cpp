#include "platform/TCollection.h"

#include <gtest/gtest.h>

#include <vector>

namespace zelqo::platform {
namespace {

class TWidthItem final : public TCollectionItem {
 public:
  int Width = 0;
  void SetWidth(int value) {
    Width = value;
    Changed(false);
  }
  void Assign(TPersistent* source) override {
    if (auto* other = dynamic_cast<TWidthItem*>(source)) {
      Width = other->Width;
      return;
    }
    TCollectionItem::Assign(source);
  }
};

// Records every change its items report, null for "all".
class TWidthItems final : public TTypedCollection<TWidthItem> {
 public:
  std::vector<TCollectionItem*> Updates;

 protected:
  void Update(TCollectionItem* item) override { Updates.push_back(item); }
};

TEST(TCollection, OwnsItsItemsAndKnowsTheirIndex) {
  TWidthItems items;
  TWidthItem* first = items.Add();
  TWidthItem* second = items.Add();
  EXPECT_EQ(items.Count(), 2);
  EXPECT_EQ(items.Items(1), second);
  EXPECT_EQ(first->Collection(), &items);
  EXPECT_EQ(second->Index(), 1);
  items.Delete(0);
  EXPECT_EQ(second->Index(), 0);
  EXPECT_THROW(items.Delete(3), std::out_of_range);
  EXPECT_EQ(TWidthItem().Index(), -1);
  EXPECT_EQ(second->DisplayName(), u"TWidthItem");
}

TEST(TCollection, AnItemReportsItsChange) {
  TWidthItems items;
  TWidthItem* item = items.Add();
  items.Updates.clear();
  item->SetWidth(3);
  EXPECT_EQ(items.Updates, std::vector<TCollectionItem*>{item});
}

TEST(TCollection, NestedUpdatesReportOnceAtTheEnd) {
  TWidthItems items;
  TWidthItem* item = items.Add();
  items.Updates.clear();
  items.BeginUpdate();
  items.BeginUpdate();
  item->SetWidth(3);
  items.EndUpdate();
  EXPECT_TRUE(items.Updates.empty());
  items.EndUpdate();
  EXPECT_EQ(items.Updates, std::vector<TCollectionItem*>{nullptr});
  items.EndUpdate();
  EXPECT_EQ(items.UpdateCount(), 0);
  EXPECT_EQ(items.Updates.size(), 1u);
}

TEST(TCollection, AssignCopiesTheItems) {
  TWidthItems source;
  source.Add()->Width = 4;
  source.Add()->Width = 5;
  TWidthItems copy;
  copy.Add();
  copy.Updates.clear();
  copy.Assign(&source);
  ASSERT_EQ(copy.Count(), 2);
  EXPECT_EQ(copy.Items(0)->Width, 4);
  EXPECT_EQ(copy.Items(1)->Width, 5);
  EXPECT_EQ(copy.Updates, std::vector<TCollectionItem*>{nullptr});
  TWidthItem stranger;
  EXPECT_THROW(copy.Assign(&stranger), EConvertError);
}

}  // namespace
}  // namespace zelqo::platform
