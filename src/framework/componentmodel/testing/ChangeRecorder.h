// Test helper: subscribes to PropertyChanged and CollectionChanged and logs what arrives,
// one line per notification:
//
//   "Count", "Item[]"                      property names
//   "Add new=[40]@3"                       action, new items @ start, old items @ start
//   "Replace new=[a]@-1 old=[a]@-1 in=P"   nested changes name their ParentItem
//
// Call Stop before the observed objects go.
#pragma once

#include <string>
#include <vector>

#include "framework/componentmodel/NestedEventArgs.h"

namespace zelqo {

// Keeps every event it subscribed to, so that Stop can unsubscribe from each one. The handlers are
// bound to this recorder's address, so it has to stay in place while it listens.
class ChangeRecorder {
 public:
  ~ChangeRecorder() { Stop(); }

  // The source must offer both notification interfaces, as neither query result is tested; for a
  // source with just one, call the matching method below.
  void Listen(IBaseInterface* source) {
    ListenToProperties(source);
    ListenToCollection(source);
  }
  void ListenToProperties(IBaseInterface* source) {
    PropertyEvents_.push_back(Query<INotifyPropertyChanged>(source)->get_PropertyChanged());
    PropertyEvents_.back()->Add(PropertyChangedEventHandlerProc::Of<&ChangeRecorder::OnProperty>(this));
  }
  void ListenToCollection(IBaseInterface* source) {
    CollectionEvents_.push_back(Query<INotifyCollectionChanged>(source)->get_CollectionChanged());
    CollectionEvents_.back()->Add(NotifyCollectionChangedEventHandlerProc::Of<&ChangeRecorder::OnCollection>(this));
  }
  // Builds each handler anew and relies on Remove matching it to the added one by method and
  // object. Clearing the lists makes a second call do nothing, so the destructor may follow an
  // explicit Stop.
  void Stop() {
    for (auto& e : PropertyEvents_) e->Remove(PropertyChangedEventHandlerProc::Of<&ChangeRecorder::OnProperty>(this));
    for (auto& e : CollectionEvents_)
      e->Remove(NotifyCollectionChangedEventHandlerProc::Of<&ChangeRecorder::OnCollection>(this));
    PropertyEvents_.clear();
    CollectionEvents_.clear();
  }

  const std::vector<std::string>& Log() const { return Log_; }
  // Empties the text log only; LastChange and LastSender still answer for the notification before
  // the call.
  void Clear() { Log_.clear(); }
  // A copy of the last collection change.
  const NotifyCollectionChangedEventArgs* LastChange() const {
    // The pointer leads into Last_, so it should not be kept past the next collection change.
    return dynamic_cast<const NotifyCollectionChangedEventArgs*>(Last_.ToObject());
  }
  // The sender of the last notification.
  TObject* LastSender() const { return LastSender_; }

 private:
  static std::string Items(const Ref<IList>& items) {
    std::string text = "[";
    for (int32_t i = 0; i < items->Count(); ++i) {
      if (i) text += ",";
      const CObject item = items->get_Item(i);
      // Null items are spelled out, so a list of 1 and null gives "[1,null]".
      text += item == nullptr ? "null" : item.ToString().ToUtf8();
    }
    return text + "]";
  }

  void OnProperty(TObject* sender, PropertyChangedEventArgs* e) {
    LastSender_ = sender;
    std::string line = e->PropertyName.ToUtf8();
    // Nested events arrive through the same handler and are told apart by their dynamic type.
    if (auto* nested = dynamic_cast<NestedPropertyChangedEventArgs*>(e))
      line += " nested from " + (nested->Sender() ? nested->Sender()->ToString().ToUtf8() : std::string("nil"));
    Log_.push_back(line);
  }

  void OnCollection(TObject* sender, NotifyCollectionChangedEventArgs* e) {
    // Indexed by the numeric action value, so the order must match the enumeration: 0 gives "Add"
    // and 4 gives "Reset".
    static const char* const names[] = {"Add", "Remove", "Replace", "Move", "Reset"};
    LastSender_ = sender;
    std::string line = names[e->Action().Value];
    // A missing list drops its whole part, so an event without either list logs just the action
    // name.
    if (e->NewItems()) line += " new=" + Items(e->NewItems()) + "@" + std::to_string(e->NewStartingIndex());
    if (e->OldItems()) line += " old=" + Items(e->OldItems()) + "@" + std::to_string(e->OldStartingIndex());
    if (auto* nested = dynamic_cast<NestedNotifyCollectionChangedEventArgs*>(e))
      line += " in=" + nested->ParentItem().ToString().ToUtf8();
    Log_.push_back(line);
    // Cloned so that LastChange can still be inspected after the notification has returned.
    Last_ = e->Clone();
  }

  std::vector<Ref<PropertyChangedEventHandler>> PropertyEvents_;
  std::vector<Ref<NotifyCollectionChangedEventHandler>> CollectionEvents_;
  std::vector<std::string> Log_;
  CObject Last_;  // owns the copy
  // A plain pointer that does not keep the sender alive.
  TObject* LastSender_ = nullptr;
};

}  // namespace zelqo
