// TS95Resource: a resource of the ISA-95 model, member of any number of resource classes and
// carrying property values for their property classes. TDBRResource (the class of every
// resource the default factory makes) derives from it.
//
//   Ref<IS95Resource> r = Factory::Instance()->CreateS95Resource(id);
//   r->get_ResourceClasses()->Add(CObject(lathe));   // the application's class object itself
//
// The resource reports changes of its property values as nested "Resource" and additions and
// removals of classes as nested "ResourceClass"; a class replaced in place, or a property
// change of a member class (which the class list forwards as Replace), is not reported.
//
// Lifetime: reference-counted; owns its two lists, which point back at it without counting.
// Thread rules: none.
#pragma once

#include "framework/collections/ICloneable.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TResource.h"
#include "projectmodel/isa95/internal/Isa95Helpers.h"

namespace zelqo {

class TS95Resource : public Implements<TResource, ICloneable, IS95Resource> {
 public:
  explicit TS95Resource(const CObject& id);

  Ref<IS95PropertyValueList> get_Properties() override { return Properties_; }
  Ref<IS95ResourceClassList> get_ResourceClasses() override { return ResourceClasses_; }

  // The factory's resource of the same ID, description and multitasking, on the same
  // calendar, in the same class objects, with copies of the property values.
  CObject Clone() override;

 private:
  void PropertiesChanged(TObject* sender, NotifyCollectionChangedEventArgs* e);
  void ResourceClassesChanged(TObject* sender, NotifyCollectionChangedEventArgs* e);

  Ref<IS95PropertyValueList> Properties_;
  Ref<IS95ResourceClassList> ResourceClasses_;
  internal::CollectionSubscription PropertiesSubscription_;
  internal::CollectionSubscription ResourceClassesSubscription_;
};

}  // namespace zelqo
