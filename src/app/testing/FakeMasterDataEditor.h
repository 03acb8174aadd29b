// A master data editor for the modules' tests: "the user" is a function run on the copy it
// is given; it records the copy's collection-changed events in order and replays them into
// the master list: an added element is added, a removed one removed by ID, and a Replace or a
// change inside an element becomes a Replace of the master's element of that ID with itself.
#pragma once

#include <functional>

#include "app/modules/MasterDataEditor.h"
#include "framework/collections/CArrayList.h"
#include "framework/componentmodel/NestedEventArgs.h"
#include "projectmodel/IInterfaceWithID.h"

namespace zelqo::testing {

class FakeMasterDataEditor : public Implements<TBaseInterfacedObject, IMasterDataEditor> {
 public:
  ~FakeMasterDataEditor() override { Unwatch(); }

  void set_List(const Ref<IList>& list) override {
    Unwatch();
    List = list;
    Query<INotifyCollectionChanged>(List)->get_CollectionChanged()->Add(
        NotifyCollectionChangedEventHandlerProc::Of<&FakeMasterDataEditor::Changed>(this));
  }
  void set_ResourceClassList(const Ref<IS95ResourceClassList>& classes) override { ResourceClasses = classes; }
  void set_Selected(const CObject& item) override { Selected = item; }
  bool ShowModal() override {
    if (Edit) Edit(List);
    return Confirm;
  }
  Ref<IList> get_Updates() override { return Updates; }
  void MergeUpdates(const Ref<IList>& master) override {
    ++Merges;
    if (OnMerge) OnMerge();
    for (int32_t i = 0; i < Updates->Count(); ++i) {
      auto* e = dynamic_cast<NotifyCollectionChangedEventArgs*>(Updates->get_Item(i).ToObject());
      Replay(*e, master);
    }
  }

  std::function<void(const Ref<IList>&)> Edit;
  // Runs as the replay starts.
  std::function<void()> OnMerge;
  bool Confirm = true;
  Ref<IList> List;
  Ref<IS95ResourceClassList> ResourceClasses;
  CObject Selected;
  Ref<CArrayList> Updates = MakeRef<CArrayList>();
  int Merges = 0;

 private:
  void Changed(TObject*, NotifyCollectionChangedEventArgs* e) { Updates->Add(e->Clone()); }
  void Unwatch() {
    if (List)
      Query<INotifyCollectionChanged>(List)->get_CollectionChanged()->Remove(
          NotifyCollectionChangedEventHandlerProc::Of<&FakeMasterDataEditor::Changed>(this));
  }
  static Ref<IInterfaceWithID> WithID(const CObject& item) { return Query<IInterfaceWithID>(item.ToInterface()); }
  static int32_t IndexOfID(const Ref<IList>& list, const CObject& id) {
    for (int32_t i = 0; i < list->Count(); ++i)
      if (WithID(list->get_Item(i))->get_ID() == id) return i;
    return -1;
  }
  // A Replace of the master's element with that ID by itself: the element changed.
  static void ReplaceByID(const Ref<IList>& master, const CObject& changed) {
    const int32_t index = IndexOfID(master, WithID(changed)->get_ID());
    master->set_Item(index, master->get_Item(index));
  }
  static void Replay(const NotifyCollectionChangedEventArgs& e, const Ref<IList>& master) {
    if (auto* nested = dynamic_cast<const NestedNotifyCollectionChangedEventArgs*>(&e)) {
      ReplaceByID(master, nested->ParentItem());
      return;
    }
    if (e.Action() == NotifyCollectionChangedAction::Replace) {
      for (int32_t i = 0; i < e.NewItems()->Count(); ++i) ReplaceByID(master, e.NewItems()->get_Item(i));
      return;
    }
    if (e.Action() == NotifyCollectionChangedAction::Add) {
      for (int32_t i = 0; i < e.NewItems()->Count(); ++i) master->Add(e.NewItems()->get_Item(i));
    } else if (e.Action() == NotifyCollectionChangedAction::Remove) {
      for (int32_t i = 0; i < e.OldItems()->Count(); ++i)
        master->RemoveAt(IndexOfID(master, WithID(e.OldItems()->get_Item(i))->get_ID()));
    }
  }
};

}  // namespace zelqo::testing
