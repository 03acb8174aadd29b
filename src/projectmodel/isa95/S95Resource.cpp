/*
 * Ties a resource to its property values and its resource classes, and turns changes in either
 * list into change notifications of the resource itself. The constructor creates each list through
 * the factory and subscribes to it at once, so later additions are reported. Cloning refills the
 * lists that the factory's new resource already has.
 */
#include "projectmodel/isa95/S95Resource.h"

#include "projectmodel/AvailabilityInterfaces.h"
#include "projectmodel/Factory.h"

namespace zelqo {

TS95Resource::TS95Resource(const CObject& id) : Implements(id) {
  Ref<IS95Resource> self = Ref<IS95Resource>::Retain(this);
  Properties_ = Factory::Instance()->CreateS95PropertyValueList(self);
  PropertiesSubscription_.MoveTo(Properties_.get(),
                                 NotifyCollectionChangedEventHandlerProc::Of<&TS95Resource::PropertiesChanged>(this));
  ResourceClasses_ = Factory::Instance()->CreateS95ResourceClassList(self);
  ResourceClassesSubscription_.MoveTo(
      ResourceClasses_.get(), NotifyCollectionChangedEventHandlerProc::Of<&TS95Resource::ResourceClassesChanged>(this));
}

void TS95Resource::PropertiesChanged(TObject* sender, NotifyCollectionChangedEventArgs* e) {
  OnPropertyChanged(CString(u"Resource"), sender, e);
}

void TS95Resource::ResourceClassesChanged(TObject* sender, NotifyCollectionChangedEventArgs* e) {
  if (e->Action() == NotifyCollectionChangedAction::Replace) return;
  OnPropertyChanged(CString(u"ResourceClass"), sender, e);
}

CObject TS95Resource::Clone() {
  Ref<IS95Resource> copy = Factory::Instance()->CreateS95Resource(ID_);
  copy->set_Description(get_Description());
  copy->set_AllowMultiTasking(get_AllowMultiTasking());
  Ref<IAvailabilityProfile> profile = get_Profile();
  Ref<IAvailabilityProfile> copiedProfile = copy->get_Profile();
  // The calendar object is shared, not copied. If either resource has no profile, the copy keeps
  // whatever the factory gave it.
  if (profile && copiedProfile) copiedProfile->set_Calendar(profile->get_Calendar());
  Ref<IS95ResourceClassList> classes = copy->get_ResourceClasses();
  for (int32_t i = 0, n = ResourceClasses_->Count(); i < n; ++i) classes->Add(ResourceClasses_->get_Item(i));
  Ref<IS95PropertyValueList> values = copy->get_Properties();
  for (int32_t i = 0, n = Properties_->Count(); i < n; ++i) {
    Ref<ICloneable> value = Query<ICloneable>(Properties_->get_Item(i).ToInterface());
    // A cloned TS95PropertyValue keeps its property class object, which suits the copy because it
    // joins the same resource classes. A value without ICloneable is shared by both resources.
    values->Add(value ? value->Clone() : Properties_->get_Item(i));
  }
  return CObject(copy);
}

}  // namespace zelqo
