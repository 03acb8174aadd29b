// The published properties and events of the datasets over data models, views and lists,
// for streaming and property editors.
#include "data/TDataModelViewComponent.h"
#include "data/TDataModelViewDataset.h"
#include "data/TListDataset.h"
#include "data/TVirtualDatasetDataModel.h"
#include "data/dataset/TDataSource.h"
#include "framework/reflection/ClassRegistration.h"

namespace zelqo {

void RegisterVirtualDatasetDataModelClasses() {
  RegisterClass<TVirtualDatasetDataModel, TObject>()
      .Property(u"Active", &TVirtualDatasetDataModel::Active, &TVirtualDatasetDataModel::SetActive)
      .Property(u"Filtered", &TVirtualDatasetDataModel::Filtered, &TVirtualDatasetDataModel::SetFiltered)
      .Property(u"LevelCount", &TVirtualDatasetDataModel::LevelCount, &TVirtualDatasetDataModel::SetLevelCount)
      .Event(u"OnFilterRecord")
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
      .Event(u"BeforeScroll")
      .Event(u"AfterScroll")
      .Event(u"GetFieldValue")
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

void RegisterDataModelViewDatasetClasses() {
  RegisterClass<TDataModelViewDataset, TObject>()
      .Property(u"DataModelView", &TDataModelViewDataset::DataModelView, &TDataModelViewDataset::SetDataModelView)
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
      .Event(u"OnDeleteRecord")
      .Event(u"OnEditError")
      .Event(u"OnFilterRecord")
      .Event(u"OnGetFieldValue")
      .Event(u"OnGetRecordCount")
      .Event(u"OnNewRecord")
      .Event(u"OnLookupValue")
      .Event(u"OnLocate")
      .Event(u"OnPostData")
      .Event(u"OnPostError");
}

void UnregisterDataModelViewDatasetClasses() { UnregisterClass<TDataModelViewDataset>(); }

void RegisterDataModelViewComponentClasses() {
  RegisterClass<TDataModelViewComponent, TObject>()
      .Property(u"Model", &TDataModelViewComponent::Model, &TDataModelViewComponent::SetModel)
      .Event(u"FilterRecord");
}

void UnregisterDataModelViewComponentClasses() { UnregisterClass<TDataModelViewComponent>(); }

void RegisterListDatasetClasses() {
  RegisterClass<TListDataset, TObject>()
      .Event(u"AddingNew")
      .Property(u"DataList", &TListDataset::DataList, &TListDataset::SetDataList)
      .Property(u"DataPropertyName", &TListDataset::DataPropertyName, &TListDataset::SetDataPropertyName)
      .Property(u"MasterSource", &TListDataset::MasterSource, &TListDataset::SetMasterSource)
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
      .Event(u"OnDeleteError")
      .Event(u"OnDeleteRecord")
      .Event(u"OnEditError")
      .Event(u"OnFilterRecord")
      .Event(u"OnGetFieldValue")
      .Event(u"OnGetRecordCount")
      .Event(u"OnNewRecord")
      .Event(u"OnLookupValue")
      .Event(u"OnLocate")
      .Event(u"OnPostData")
      .Event(u"OnPostError");
}

void UnregisterListDatasetClasses() { UnregisterClass<TListDataset>(); }

}  // namespace zelqo
