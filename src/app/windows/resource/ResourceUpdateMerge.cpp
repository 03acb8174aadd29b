/*
 * Turns a recorded sequence of list changes into edits of another list. MergeResourceUpdates feeds
 * the events in order to one ResourceMerge, which reduces an event to its resources and an action,
 * skips resources already handled, and looks the rest up by object or ID. The edited list supplies
 * the final state and the destination receives it, so the edited list must still be filled when
 * the merge runs.
 */
#include "app/windows/resource/ResourceUpdateMerge.h"

#include <vector>

#include "app/modules/TdmMaster.h"
#include "framework/componentmodel/NestedEventArgs.h"
#include "projectmodel/Factory.h"
#include "projectmodel/S95Interfaces.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo {

namespace {

// The same resource: the same object, or the same ID once it has one.
bool Same(const Ref<IResource>& a, const Ref<IResource>& b) {
  if (a.get() == b.get()) return true;
  // Two different objects without an ID are never the same; otherwise one null ID would match
  // every other resource that has none.
  const CObject id = a->get_ID();
  return !id.IsNull() && id == b->get_ID();
}

Ref<IResource> Find(const Ref<IResourceList>& list, const Ref<IResource>& resource) {
  for (int32_t i = 0; i < list->Count(); ++i)
    if (Ref<IResource> item = list->get_Item_resource(i); Same(item, resource)) return item;
  return nullptr;
}

// The ID is not copied, so the target keeps its own. The two must be separate objects, because the
// target's class and value lists are cleared before the source's are read.
void CopyResource(const Ref<IResource>& from, const Ref<IResource>& to) {
  to->set_Description(from->get_Description());
  to->set_Calendar(from->get_Calendar());
  Ref<IExtendedResource> source = Query<IExtendedResource>(from);
  Ref<IExtendedResource> target = Query<IExtendedResource>(to);
  if (source && target) target->set_UserID(source->get_UserID());
  to->set_AllowMultiTasking(from->get_AllowMultiTasking());
  Ref<IS95Resource> s95Source = Query<IS95Resource>(from);
  Ref<IS95Resource> s95Target = Query<IS95Resource>(to);
  if (!s95Source || !s95Target) return;
  Ref<IS95ResourceClassList> classes = s95Target->get_ResourceClasses();
  classes->Clear();
  Ref<IS95ResourceClassList> sourceClasses = s95Source->get_ResourceClasses();
  for (int32_t i = 0; i < sourceClasses->Count(); ++i) classes->Add(sourceClasses->get_Item(i));
  Ref<IS95PropertyValueList> values = s95Target->get_Properties();
  values->Clear();
  Ref<IS95PropertyValueList> sourceValues = s95Source->get_Properties();
  for (int32_t i = 0; i < sourceValues->Count(); ++i) values->Add(sourceValues->get_Item(i));
}

class ResourceMerge {
 public:
  ResourceMerge(Ref<IResourceList> edited, Ref<IResourceList> destination)
      : Edited_(std::move(edited)), Destination_(std::move(destination)) {}

  void Event(const NotifyCollectionChangedEventArgs& e) {
    if (auto* nested = dynamic_cast<const NestedNotifyCollectionChangedEventArgs*>(&e)) {
      Merge(nested->ParentItem(), NotifyCollectionChangedAction::Replace);
      return;
    }
    const NotifyCollectionChangedAction action = e.Action();
    Ref<IList> items;
    if (action == NotifyCollectionChangedAction::Add || action == NotifyCollectionChangedAction::Replace)
      items = e.NewItems();
    else if (action == NotifyCollectionChangedAction::Remove)
      items = e.OldItems();
    // Other actions leave items null and merge nothing.
    for (int32_t i = 0; items && i < items->Count(); ++i) Merge(items->get_Item(i), action);
  }

 private:
  void Merge(const CObject& item, NotifyCollectionChangedAction action) {
    Ref<IResource> resource = item.GetKind() == System_Interface ? Query<IResource>(item.ToInterface()) : nullptr;
    if (!resource) return;
    // The first event decides. An Add followed by a Replace ends as one Add carrying the later
    // values; a Replace followed by a Remove finds no current resource below and becomes a
    // removal.
    for (const Ref<IResource>& done : Merged_)
      if (Same(done, resource)) return;
    Merged_.push_back(resource);
    Ref<IResource> current = Find(Edited_, resource);
    if (!current || action == NotifyCollectionChangedAction::Remove) {
      // Gone from the copy: whatever happened before, it only leaves the master list.
      if (Ref<IResource> stored = Find(Destination_, resource)) Destination_->Remove(CObject(stored));
      return;
    }
    if (action == NotifyCollectionChangedAction::Replace) {
      // The master may have lost it meanwhile (a push of another user): then nothing to change.
      if (Ref<IResource> target = Find(Destination_, current)) CopyResource(current, target);
      return;
    }
    // The destination gets an object of its own with an ID from NextObjectID. It is filled before
    // Add, so listeners on the destination see a complete resource.
    Ref<IResource> target = Factory::Instance()->CreateResource(CObject(TdmMaster::NextObjectID()));
    CopyResource(current, target);
    Destination_->Add(CObject(target));
  }

  Ref<IResourceList> Edited_;
  Ref<IResourceList> Destination_;
  std::vector<Ref<IResource>> Merged_;
};

}  // namespace

void MergeResourceUpdates(const Ref<IList>& updates, const Ref<IResourceList>& edited,
                          const Ref<IResourceList>& destination) {
  ResourceMerge merge(edited, destination);
  // An entry that isn't change event args is skipped.
  for (int32_t i = 0; i < updates->Count(); ++i)
    if (auto* e = dynamic_cast<NotifyCollectionChangedEventArgs*>(updates->get_Item(i).ToObject())) merge.Event(*e);
}

}  // namespace zelqo
