// TObservableObject: the base of observable domain objects. It raises PropertyChanged for
// its own properties and, with nested arguments, for changes inside the observable
// collections it owns, so that a change deep in the model climbs to the lists above it:
//
//   void TCalendar::RulesChanged(TObject* sender, NotifyCollectionChangedEventArgs* e) {
//     OnPropertyChanged(u"Rules", sender, e);   // the calendar list forwards it as nested
//   }
//
// Lifetime: reference-counted; the delegate keeps no reference to its subscribers.
// Thread rules: none.
#pragma once

#include "framework/componentmodel/NestedEventArgs.h"
#include "framework/componentmodel/PropertyChangedEventArgs.h"
#include "framework/componentmodel/TSerializableObject.h"

namespace zelqo {

class TObservableObject : public Implements<TSerializableObject, INotifyPropertyChanged> {
 public:
  // Created on first read.
  Ref<PropertyChangedEventHandler> get_PropertyChanged() override;

  // Copies the state of source; descendants override it (the base copies nothing).
  virtual void Assign(const CObject& source);

 protected:
  // Raises PropertyChanged with name, when someone listens.
  virtual void OnPropertyChanged(const CString& name);
  // Raises PropertyChanged with NestedPropertyChangedEventArgs(name, sender, args): a change
  // inside sender, an object this one owns under the property name.
  virtual void OnPropertyChanged(const CString& name, TObject* sender, EventArgs* args);

  Ref<PropertyChangedEventHandler> PropertyChanged_;
};

}  // namespace zelqo
