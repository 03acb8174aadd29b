// The virtual dataset's published properties and events, for streaming and property editors.
#include "data/TVirtualDataset.h"
#include "data/dataset/TDataSource.h"
#include "framework/reflection/ClassRegistration.h"

namespace zelqo {

void RegisterVirtualDatasetClasses() {
  RegisterClass<TVirtualDataset, TObject>()
      .Property(u"Active", &TVirtualDataset::Active, &TVirtualDataset::SetActive)
      .Property(u"Filtered", &TVirtualDataset::Filtered, &TVirtualDataset::SetFiltered)
      .Property(u"ReadOnly", &TVirtualDataset::ReadOnly, &TVirtualDataset::SetReadOnly)
      .Property(u"MasterSource", &TVirtualDataset::MasterSource, &TVirtualDataset::SetMasterSource)
      .Event(u"BeforeOpen")
      .Event(u"AfterOpen")
      .Event(u"BeforeClose")
      .Event(u"AfterClose")
      .Event(u"BeforeInsert")
      .Event(u"AfterInsert")
      .Event(u"BeforeEdit")
      .Event(u"AfterEdit")
      .Event(u"BeforePost")
      .Event(u"AfterPost")
      .Event(u"BeforeCancel")
      .Event(u"AfterCancel")
      .Event(u"BeforeDelete")
      .Event(u"AfterDelete")
      .Event(u"BeforeRefresh")
      .Event(u"AfterRefresh")
      .Event(u"BeforeScroll")
      .Event(u"AfterScroll")
      .Event(u"OnCalcFields")
      .Event(u"OnDeleteError")
      .Event(u"OnEditError")
      .Event(u"OnPostError")
      .Event(u"OnFilterRecord")
      .Event(u"OnNewRecord")
      .Event(u"OnDeleteRecord")
      .Event(u"OnGetFieldValue")
      .Event(u"OnGetRecordCount")
      .Event(u"OnPostData")
      .Event(u"OnLocate")
      .Event(u"OnLookupValue");
}

void UnregisterVirtualDatasetClasses() { UnregisterClass<TVirtualDataset>(); }

}  // namespace zelqo
