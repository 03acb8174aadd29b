// The creator of every data model's column collection. The data model asks the current
// creator for its columns when it is created; the project model, a layer above, installs a
// source that answers its installed object factory, so that a replaced factory decides the
// columns of every data model while this library never depends on it.
//
//   SetColumnCollectionCreatorSource(&InstalledFactory);          // at start-up
//   if (ColumnCollectionCreator* c = CurrentColumnCollectionCreator())
//     columns = c->CreateDataModelColumnCollection(model);
//
// With no source installed the data model builds its own default collection. Thread rules:
// the source is set during start-up and shut-down only; it is read from any thread.
#pragma once

#include "framework/system/Ref.h"

namespace zelqo {

class IDataModel;
class IDataModelColumnCollection;

class ColumnCollectionCreator {
 public:
  virtual Ref<IDataModelColumnCollection> CreateDataModelColumnCollection(const Ref<IDataModel>& dataModel) = 0;

 protected:
  ~ColumnCollectionCreator() = default;
};

// Answers the creator to use at the moment of the call; the creator stays owned by whoever
// installed the source.
using ColumnCollectionCreatorSource = ColumnCollectionCreator* (*)();

// Nullptr removes the installed source.
void SetColumnCollectionCreatorSource(ColumnCollectionCreatorSource source) noexcept;
// The source's creator; nullptr when no source is installed.
ColumnCollectionCreator* CurrentColumnCollectionCreator();

}  // namespace zelqo
