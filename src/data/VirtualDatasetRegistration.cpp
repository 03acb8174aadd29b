// The virtual dataset's published properties and events, for streaming and property editors.
#include "data/TVirtualDataset.h"
#include "data/dataset/TDataSource.h"
#include "data/internal/DatasetEvents.h"
#include "framework/reflection/ClassRegistration.h"

namespace zelqo {

// The registration object gathers the four getter and setter pairs first and is then passed to two
// internal helpers for the state events and the callbacks.
void RegisterVirtualDatasetClasses() {
  auto registration = RegisterClass<TVirtualDataset, TObject>();
  registration.Property(u"Active", &TVirtualDataset::Active, &TVirtualDataset::SetActive)
      .Property(u"Filtered", &TVirtualDataset::Filtered, &TVirtualDataset::SetFiltered)
      .Property(u"ReadOnly", &TVirtualDataset::ReadOnly, &TVirtualDataset::SetReadOnly)
      .Property(u"MasterSource", &TVirtualDataset::MasterSource, &TVirtualDataset::SetMasterSource);
  internal::PublishStateEvents(registration, internal::WithRefreshEvents::Yes);
  // Given by name alone, unlike the properties, which carry their accessors.
  registration.Event(u"OnCalcFields");
  internal::PublishVirtualDatasetCallbacks(registration);
}

// Counterpart of RegisterVirtualDatasetClasses; the template argument must name the same class.
void UnregisterVirtualDatasetClasses() { UnregisterClass<TVirtualDataset>(); }

}  // namespace zelqo
