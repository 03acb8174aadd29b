// TCollection / TCollectionItem: the platform's list of owned persistent items. An item
// reports its changes to its collection, which passes them on through Update unless an
// update is in progress (BeginUpdate/EndUpdate, nested); the last EndUpdate passes one
// change of all items. TTypedCollection gives the typed Items and Add of one item class.
//
//   class TLines : public TTypedCollection<TLine> { ... void Update(TCollectionItem*) override; };
//   TLine* line = lines.Add();            // owned by lines
//   line->SetWidth(2);                    // the item calls Changed(false): lines.Update(line)
//
// Lifetime: the collection owns its items and frees them with itself; an item belongs to
// exactly one collection. Thread rules: the thread that owns the collection.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/TPersistent.h"

namespace zelqo::platform {

class TCollection;

class TCollectionItem : public TPersistent {
 public:
  TCollectionItem() = default;

  // Null until a collection holds the item.
  TCollection* Collection() const noexcept { return Collection_; }
  // The position in the collection, -1 outside one.
  int Index() const;
  // The class name, as the platform shows an item without a name of its own.
  virtual std::u16string DisplayName() const;

 protected:
  // Tells the collection that this item (or, with allItems, every item) changed.
  void Changed(bool allItems);

 private:
  friend class TCollection;
  TCollection* Collection_ = nullptr;
};

class TCollection : public TPersistent {
 public:
  TCollection() = default;
  ~TCollection() override;

  int Count() const noexcept { return static_cast<int>(Items_.size()); }
  TCollectionItem* Item(int index) const { return Items_.at(static_cast<size_t>(index)).get(); }
  // A new item of the collection's class at the end.
  TCollectionItem* AddItem();
  void Delete(int index);
  void Clear();

  void BeginUpdate() noexcept { ++UpdateCount_; }
  // At 0 already it stays there; the step down to 0 reports a change of all items.
  void EndUpdate();
  int UpdateCount() const noexcept { return UpdateCount_; }

  // From another collection: its items copied one by one into new items, inside one update.
  void Assign(TPersistent* source) override;

 protected:
  // A new, unattached item of the collection's class.
  virtual std::unique_ptr<TCollectionItem> NewItem() = 0;
  // An item changed (null: all items or the list itself). Nothing by default.
  virtual void Update(TCollectionItem* item);
  // Reports item's change unless an update is in progress.
  void Changed(TCollectionItem* item);

 private:
  friend class TCollectionItem;
  std::vector<std::unique_ptr<TCollectionItem>> Items_;
  int UpdateCount_ = 0;
};

// Typed access to a collection of T (constructible without arguments).
template <class T>
class TTypedCollection : public TCollection {
 public:
  T* Items(int index) const { return static_cast<T*>(Item(index)); }
  T* Add() { return static_cast<T*>(AddItem()); }

 protected:
  std::unique_ptr<TCollectionItem> NewItem() override { return std::make_unique<T>(); }
};

}  // namespace zelqo::platform
