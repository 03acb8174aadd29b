/*
 * Exercises collections through a small item type that holds one integer, a collection that logs
 * its Update calls, and a component that stores such a collection ahead of a plain integer. The
 * first tests cover ownership, indexes, change reports and assignment; the streaming ones write a
 * component to a string with TWriter and read it back with TReader. Tests that look at the log
 * clear it after setup, so that it holds just the calls of the step under test.
 */
#include "platform/TCollection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TComponent.h"
#include "platform/TFiler.h"

namespace zelqo::platform {
namespace {

class TWidthItem final : public TCollectionItem {
 public:
  int Width = 0;
  // Goes through Changed, so the collection's Update receives this item. Writing Width directly,
  // as several tests do during setup, sends no report.
  void SetWidth(int value) {
    Width = value;
    Changed(false);
  }
  void Assign(TPersistent* source) override {
    // The cast gives null for a null source or another type, and the base class then decides what
    // happens.
    if (auto* other = dynamic_cast<TWidthItem*>(source)) {
      Width = other->Width;
      return;
    }
    TCollectionItem::Assign(source);
  }
  void DefineProperties(TFiler& filer) override {
    // A width of 0 is not stored, so such an item is written as an empty list and gets its 0 back
    // from the member's initial value.
    filer.DefineProperty(u"Width", [this](TReader& r) { Width = r.ReadInteger(); },
                         [this](TWriter& w) { w.WriteInteger(Width); }, Width != 0);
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
  // Two levels are open, so the first EndUpdate reports nothing and the second sends a single
  // null. The third has no matching BeginUpdate: the count stays at 0 and no further report comes.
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
  // The item already there shows that Assign replaces rather than appends, which would give three
  // items.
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

// A form's component with a collection property and a property after it.
class TWithItems final : public TComponent {
 public:
  TWithItems() : TComponent(nullptr) {}
  TWidthItems Items;
  // Stored behind the collection, so it comes back right only if the reader stops exactly at the
  // collection's end.
  int32_t After = 0;
  void DefineProperties(TFiler& filer) override {
    filer.DefineProperty(u"Items", [this](TReader& r) { r.ReadCollection(Items); },
                         [this](TWriter& w) { w.WriteCollection(Items); }, Items.Count() > 0);
    filer.DefineProperty(u"After", [this](TReader& r) { After = r.ReadInteger(); },
                         [this](TWriter& w) { w.WriteInteger(After); }, After != 0);
  }
};

TEST(TCollectionStreaming, ItemsRoundTripAndReplaceTheItemsThere) {
  TWithItems source;
  for (int width : {3, 0, 40}) source.Items.Add()->Width = width;
  source.After = 7;
  std::string form;
  TWriter(form).WriteProperties(source);

  TWithItems target;
  target.Items.Add()->Width = 99;
  target.Items.Updates.clear();
  TReader(form).ReadProperties(target);
  ASSERT_EQ(target.Items.Count(), 3);
  EXPECT_EQ(target.Items.Items(0)->Width, 3);
  EXPECT_EQ(target.Items.Items(1)->Width, 0) << "an item with nothing stored is still an item";
  EXPECT_EQ(target.Items.Items(2)->Width, 40);
  EXPECT_EQ(target.After, 7) << "the property after the collection";
  EXPECT_EQ(target.Items.Updates, std::vector<TCollectionItem*>{nullptr}) << "one change at the end";
}

TEST(TCollectionStreaming, BadItemDataRaises) {
  TWithItems source;
  source.Items.Add()->Width = 3;
  std::string form;
  TWriter(form).WriteProperties(source);
  // Cutting three bytes drops the end marks of the item, the collection and the component, so the
  // input runs out inside the item. The other two strings need explicit lengths, 9 and 18, because
  // they contain zero bytes.
  const struct {
    std::string Bytes;
    const char* Message;
  } cases[] = {
      {form.substr(0, form.size() - 3), "Stream read error"},
      {std::string("\x05" "Items" "\x01\x00\x00", 9), "Invalid property value"},  // a list, not a collection
      {std::string("\x05" "Items" "\x0E\x01\x04" "Cost" "\x02\x01\x00\x00\x00", 18), "Property Cost does not exist"},
  };
  for (const auto& c : cases) {
    TWithItems target;
    try {
      TReader(c.Bytes).ReadProperties(target);
      ADD_FAILURE() << c.Message;
    } catch (const EReadError& e) {
      EXPECT_STREQ(e.what(), c.Message);
    }
    // A failed read must not leave the collection inside an update, or its later changes would go
    // unreported.
    EXPECT_EQ(target.Items.UpdateCount(), 0) << c.Message;
  }
}

}  // namespace
}  // namespace zelqo::platform
