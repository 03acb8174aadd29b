/*
 * Maintains a tree of components in which a parent deletes its children, plus mutual watch lists
 * that tell a component when one it watches dies. Insertion checks the name, leaves the old owner,
 * joins the new one and then notifies; removal notifies first and unlinks afterwards. Destruction
 * tells the watchers, deletes the owned components and finally leaves the owner.
 */
#include "platform/TComponent.h"

#include <algorithm>

#include "platform/internal/Utf.h"

namespace zelqo::platform {

namespace {

bool IsIdentifier(std::u16string_view s) {
  auto letter = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; };
  if (s.empty() || !letter(s[0])) return false;
  return std::all_of(s.begin() + 1, s.end(), [&](char16_t c) { return letter(c) || (c >= u'0' && c <= u'9'); });
}

void Erase(std::vector<TComponent*>& list, TComponent* c) { list.erase(std::remove(list.begin(), list.end(), c), list.end()); }

}  // namespace

TComponent::TComponent(TComponent* owner) {
  // Siblings hear of the insertion while the derived constructors have yet to run, so they get a
  // pointer to a component that is still only a TComponent.
  if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  // Each notified component may remove itself from the list while being told.
  while (!FreeNotifies_.empty()) {
    // Taking the entry off before the call makes the loop advance whatever the notified component
    // does.
    TComponent* c = FreeNotifies_.back();
    FreeNotifies_.pop_back();
    c->RemoveNotifier(this);
    c->Notification(this, TOperation::opRemove);
  }
  while (!Components_.empty()) delete Components_.back();  // each one leaves this list
  if (Owner_) Owner_->RemoveComponent(this);
}

void TComponent::SetName(std::u16string_view name) {
  if (name == Name_) return;
  if (!name.empty() && !IsIdentifier(name))
    throw EComponentError("'" + internal::ToUtf8(name) + "' is not a valid component name");
  if (!name.empty() && Owner_) {
    TComponent* other = Owner_->FindComponent(name);
    // Changing only the case, as from Grid1 to GRID1, finds the component itself and is no clash.
    if (other && other != this)
      throw EComponentError("A component named " + internal::ToUtf8(name) + " already exists");
  }
  Name_ = name;
}

TComponent* TComponent::FindComponent(std::u16string_view name) const {
  // Several components may be unnamed, so an empty name matches none of them.
  if (name.empty()) return nullptr;
  for (TComponent* c : Components_)
    if (internal::SameIdentifier(c->Name_, name)) return c;
  return nullptr;
}

void TComponent::InsertComponent(TComponent* component) {
  if (!component || component->Owner_ == this) return;
  // Checked before anything changes, so a clash leaves the component with its current owner.
  if (!component->Name_.empty() && FindComponent(component->Name_))
    throw EComponentError("A component named " + internal::ToUtf8(component->Name_) + " already exists");
  if (component->Owner_) component->Owner_->RemoveComponent(component);
  Components_.push_back(component);
  component->Owner_ = this;
  NotifyOwned(component, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  if (!component || component->Owner_ != this) return;
  // Sent while the component is still listed, so it hears of its own removal too.
  NotifyOwned(component, TOperation::opRemove);
  Erase(Components_, component);
  component->Owner_ = nullptr;
}

void TComponent::FreeNotification(TComponent* component) {
  if (!component || component == this) return;
  // Repeated calls keep a single entry on either side, so a death is not reported twice through
  // this list.
  if (std::find(FreeNotifies_.begin(), FreeNotifies_.end(), component) == FreeNotifies_.end())
    FreeNotifies_.push_back(component);
  if (std::find(component->FreeNotifies_.begin(), component->FreeNotifies_.end(), this) ==
      component->FreeNotifies_.end())
    component->FreeNotifies_.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  if (!component) return;
  RemoveNotifier(component);
  component->RemoveNotifier(this);
}

void TComponent::RemoveNotifier(TComponent* component) { Erase(FreeNotifies_, component); }

void TComponent::DefineProperties(TFiler&) {}

void TComponent::Notification(TComponent* component, TOperation operation) {
  if (operation == TOperation::opRemove && component) RemoveFreeNotification(component);
  // Walks a copy because an override may insert or remove components. The call recurses, so a
  // notification reaches the whole subtree.
  for (TComponent* c : std::vector<TComponent*>(Components_)) c->Notification(component, operation);
}

void TComponent::NotifyOwned(TComponent* component, TOperation operation) {
  for (TComponent* c : std::vector<TComponent*>(Components_)) c->Notification(component, operation);
}

}  // namespace zelqo::platform
