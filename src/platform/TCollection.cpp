/*
 * Keeps the owned items and funnels their changes into Update. Every report passes through
 * TCollection::Changed, which drops it while UpdateCount_ is above 0; the last EndUpdate makes up
 * for that with a single report of all items.
 */
#include "platform/TCollection.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace zelqo::platform {

int TCollectionItem::Index() const {
  if (!Collection_) return -1;
  const auto& items = Collection_->Items_;
  auto it = std::find_if(items.begin(), items.end(), [this](const auto& item) { return item.get() == this; });
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

std::u16string TCollectionItem::DisplayName() const { return ClassNameOf(typeid(*this)); }

void TCollectionItem::Changed(bool allItems) {
  if (Collection_) Collection_->Changed(allItems ? nullptr : this);
}

TCollection::~TCollection() {
  // Items leave before the derived parts are gone; Update is not called any more.
  Items_.clear();
}

TCollectionItem* TCollection::AddItem() {
  std::unique_ptr<TCollectionItem> item = NewItem();
  // Set before Changed, so that Update already sees an attached item.
  item->Collection_ = this;
  Items_.push_back(std::move(item));
  Changed(nullptr);
  return Items_.back().get();
}

void TCollection::Delete(int index) {
  if (index < 0 || index >= Count()) throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  Items_.erase(Items_.begin() + index);
  Changed(nullptr);
}

void TCollection::Clear() {
  if (Items_.empty()) return;
  BeginUpdate();
  // Inside an outer update nothing is reported until that one ends.
  Items_.clear();
  EndUpdate();
}

void TCollection::EndUpdate() {
  if (UpdateCount_ <= 0) return;
  if (--UpdateCount_ == 0) Changed(nullptr);
}

void TCollection::Assign(TPersistent* source) {
  auto* other = dynamic_cast<TCollection*>(source);
  if (!other) {
    TPersistent::Assign(source);
    return;
  }
  // Clearing the items would otherwise destroy the source before it is copied.
  if (other == this) return;
  BeginUpdate();
  try {
    Items_.clear();
    for (const auto& item : other->Items_) AddItem()->Assign(item.get());
  } catch (...) {
    // Restores the count, or later changes would never be reported; items added before the
    // exception stay.
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TCollection::Update(TCollectionItem*) {}

void TCollection::Changed(TCollectionItem* item) {
  if (UpdateCount_ == 0) Update(item);
}

}  // namespace zelqo::platform
