// The published properties and events of the datasets over data models, views and lists,
// for streaming and property editors.
#include "data/TDataModelViewComponent.h"
#include "data/TDataModelViewDataset.h"
#include "data/TListDataset.h"
#include "data/TVirtualDatasetDataModel.h"
#include "data/dataset/TDataSource.h"
#include "data/internal/DatasetEvents.h"
#include "framework/reflection/ClassRegistration.h"
#include "platform/ComponentClasses.h"

namespace zelqo {

// Publishes each property as a getter and setter pair, so reading and loading a stored value both
// go through the class's own accessors. Events are given by name alone, so the compiler does not
// catch a misspelt one.
void RegisterVirtualDatasetDataModelClasses() {
  auto registration = RegisterClass<TVirtualDatasetDataModel, TObject>();
  registration
      .Property(u"Active", &TVirtualDatasetDataModel::Active, &TVirtualDatasetDataModel::SetActive)
      .Property(u"Filtered", &TVirtualDatasetDataModel::Filtered, &TVirtualDatasetDataModel::SetFiltered)
      .Property(u"LevelCount", &TVirtualDatasetDataModel::LevelCount, &TVirtualDatasetDataModel::SetLevelCount)
      .Event(u"OnFilterRecord");
  // The named handle lets the helper add its events to this class's registration between two
  // chained runs. This class goes without the refresh events, which the view and list datasets ask
  // for.
  internal::PublishStateEvents(registration, internal::WithRefreshEvents::No);
  registration.Event(u"GetFieldValue")
      .Event(u"GetRowList")
      .Event(u"ListChanged")
      .Event(u"SetFieldValue")
      .Event(u"OnDeleteError")
      .Event(u"OnEditError")
      .Event(u"OnNewRecord")
      .Event(u"OnPostData")
      .Event(u"OnPostError");
}

void UnregisterVirtualDatasetDataModelClasses() { UnregisterClass<TVirtualDatasetDataModel>(); }

// Has both helpers add to the handle: the state events with the refresh events, then the callbacks
// that TListDataset publishes too. OnCalcFields is named here directly.
void RegisterDataModelViewDatasetClasses() {
  auto registration = RegisterClass<TDataModelViewDataset, TObject>();
  registration.Property(u"DataModelView", &TDataModelViewDataset::DataModelView,
                        &TDataModelViewDataset::SetDataModelView);
  internal::PublishStateEvents(registration, internal::WithRefreshEvents::Yes);
  registration.Event(u"OnCalcFields");
  internal::PublishVirtualDatasetCallbacks(registration);
}

void UnregisterDataModelViewDatasetClasses() { UnregisterClass<TDataModelViewDataset>(); }

void RegisterDataModelViewComponentClasses() {
  RegisterClass<TDataModelViewComponent, TObject>()
      .Property(u"Model", &TDataModelViewComponent::Model, &TDataModelViewComponent::SetModel)
      .Event(u"FilterRecord");
  // A second registry beside the reflection one. Both entries must be undone, or the platform
  // would keep a class that reflection no longer knows.
  platform::RegisterComponentClass<TDataModelViewComponent>();
}

// Undoes the two registrations in reverse order, as StopDataModelUnit does for the whole unit.
void UnregisterDataModelViewComponentClasses() {
  platform::UnregisterComponentClass<TDataModelViewComponent>();
  UnregisterClass<TDataModelViewComponent>();
}

void RegisterListDatasetClasses() {
  auto registration = RegisterClass<TListDataset, TObject>();
  registration.Event(u"AddingNew")
      .Property(u"DataList", &TListDataset::DataList, &TListDataset::SetDataList)
      .Property(u"DataPropertyName", &TListDataset::DataPropertyName, &TListDataset::SetDataPropertyName)
      .Property(u"MasterSource", &TListDataset::MasterSource, &TListDataset::SetMasterSource);
  internal::PublishStateEvents(registration, internal::WithRefreshEvents::Yes);
  internal::PublishVirtualDatasetCallbacks(registration);
}

// Drops only the registration; StopDataModelUnit releases the shared empty list in a separate call
// right after this one.
void UnregisterListDatasetClasses() { UnregisterClass<TListDataset>(); }

}  // namespace zelqo
