/*
 * Carries dataset events to the links attached to a source. A state event makes the source work
 * out its own state, which the links then compare with their flags; other events pass only while
 * the source is enabled. Links turn events into virtual calls, and the master link turns those
 * into its change and disable handlers, depending on whether its field names resolve in an active
 * master.
 */
#include "data/dataset/TDataSource.h"

#include <algorithm>

namespace zelqo {

TDataSource::TDataSource(platform::TComponent* owner) : platform::TComponent(owner) {}

TDataSource::~TDataSource() {
  // The dataset goes first, so links still attached hear the source turn inactive.
  // SetDataSource(nullptr) takes a link out of the list, which is what ends the loop.
  SetDataSet(nullptr);
  while (!DataLinks_.empty()) DataLinks_.back()->SetDataSource(nullptr);
}

void TDataSource::SetDataSet(TDataSet* dataSet) {
  if (dataSet == DataSet_) return;
  // The new dataset may not follow this source through its own master chain.
  if (dataSet != nullptr && dataSet->IsLinkedTo(this)) DatabaseError(CString(u"Circular datalinks are not allowed"), this);
  // The circular check has passed before anything changes, so a refused dataset leaves the source
  // on its old one.
  if (DataSet_ != nullptr) DataSet_->RemoveDataSource(this);
  DataSet_ = dataSet;
  if (DataSet_ != nullptr) DataSet_->AddDataSource(this);
  DataEvent(deUpdateState, 0);
}

void TDataSource::SetEnabled(bool value) {
  if (Enabled_ == value) return;
  Enabled_ = value;
  DataEvent(deUpdateState, 0);
}

void TDataSource::NotifyLinks(TDataEvent event, intptr_t info) {
  // Handlers may detach or free links, so the loop walks a copy and skips those no longer listed;
  // the pointer is only compared, so a freed link is not touched.
  std::vector<TDataLink*> links = DataLinks_;
  for (TDataLink* l : links)
    if (std::find(DataLinks_.begin(), DataLinks_.end(), l) != DataLinks_.end()) l->DataEvent(event, info);
}

void TDataSource::DataEvent(TDataEvent event, intptr_t info) {
  if (event == deUpdateState) {
    TDataSetState state = Enabled_ && DataSet_ != nullptr ? DataSet_->State() : dsInactive;
    // Stored before the links run, since their UpdateState reads it from the source.
    State_ = state;
    std::vector<TDataLink*> links = DataLinks_;
    for (TDataLink* l : links) l->UpdateState();
    if (OnStateChange) OnStateChange(this);
    return;
  }
  if (!Enabled_) return;
  NotifyLinks(event, info);
  switch (event) {
    case deFieldChange:
    case deRecordChange:
      if (OnDataChange) OnDataChange(this, reinterpret_cast<TField*>(info));
      break;
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange:
      if (OnDataChange) OnDataChange(this, nullptr);
      break;
    case deUpdateRecord:
      if (OnUpdateData) OnUpdateData(this);
      break;
    default: break;
  }
}

// ---------------------------------------------------------------- TDataLink

TDataLink::~TDataLink() {
  if (DataSource_ != nullptr) std::erase(DataSource_->DataLinks_, this);
}

void TDataLink::SetDataSource(TDataSource* source) {
  if (source == DataSource_) return;
  if (DataSource_ != nullptr) {
    std::erase(DataSource_->DataLinks_, this);
    if (DataSource_->DataSet() != nullptr) DataSource_->DataSet()->UpdateBufferCount();
  }
  DataSource_ = source;
  if (DataSource_ != nullptr) {
    DataSource_->DataLinks_.push_back(this);
    if (DataSource_->DataSet() != nullptr) DataSource_->DataSet()->UpdateBufferCount();
  }
  UpdateState();
}

void TDataLink::SetBufferCount(int32_t value) {
  if (value < 1) value = 1;
  if (value == BufferCount_) return;
  BufferCount_ = value;
  if (TDataSet* ds = DataSet()) ds->UpdateBufferCount();
}

void TDataLink::UpdateState() {
  // Calls go out only on a difference: dsBrowse to dsEdit gives EditingChanged alone. Going
  // straight from dsEdit to dsInactive runs ActiveChanged while Editing_ is still true.
  bool active = DataSource_ != nullptr && DataSource_->State() != dsInactive;
  if (active != Active_) {
    Active_ = active;
    ActiveChanged();
  }
  bool editing = DataSource_ != nullptr && (DataSource_->State() == dsEdit || DataSource_->State() == dsInsert);
  if (editing != Editing_) {
    Editing_ = editing;
    EditingChanged();
  }
}

void TDataLink::DataEvent(TDataEvent event, intptr_t info) {
  if (!Active_) return;
  switch (event) {
    case deFieldChange:
    case deRecordChange:
      // Fields written by UpdateData can come back as change events; the flag keeps the link from
      // reacting to its own writes.
      if (!Updating_) RecordChanged(reinterpret_cast<TField*>(info));
      break;
    case deDataSetChange: DataSetChanged(); break;
    case deDataSetScroll: DataSetScrolled(static_cast<int32_t>(info)); break;
    case deLayoutChange: LayoutChanged(); break;
    case deUpdateRecord:
      Updating_ = true;
      try {
        UpdateData();
      } catch (...) {
        // Left set after an exception, the flag would mute later record changes.
        Updating_ = false;
        throw;
      }
      Updating_ = false;
      break;
    case deCheckBrowseMode: CheckBrowseMode(); break;
    default: break;
  }
}

// ---------------------------------------------------------------- TMasterDataLink

void TMasterDataLink::SetFieldNames(const CString& value) {
  FieldNames_ = value;
  ActiveChanged();
}

void TMasterDataLink::ActiveChanged() {
  Fields_.clear();
  TDataSet* master = DataSet();
  if (Active() && master != nullptr && !CString::IsNullOrEmpty(FieldNames_)) {
    try {
      Fields_ = master->GetFieldList(FieldNames_);
    } catch (const EDatabaseError&) {
      Fields_.clear();
      throw;
    }
  }
  // An open master behind a disabled source, or with no field names set, gives OnMasterDisable; a
  // closed master gives neither event.
  if (master != nullptr && master->Active()) {
    if (Active() && !Fields_.empty()) {
      if (OnMasterChange) OnMasterChange(this);
    } else if (OnMasterDisable) {
      OnMasterDisable(this);
    }
  }
}

void TMasterDataLink::RecordChanged(TField* field) {
  if (DataSource() == nullptr || DataSource()->State() == dsSetKey || !Active() || Fields_.empty()) return;
  // A null field stands for the whole record; otherwise only a change to a linking field matters
  // to the detail.
  if (field == nullptr || std::find(Fields_.begin(), Fields_.end(), field) != Fields_.end())
    if (OnMasterChange) OnMasterChange(this);
}

void TMasterDataLink::CheckBrowseMode() {
  if (Detail_ != nullptr && Detail_->Active()) Detail_->CheckBrowseMode();
}

}  // namespace zelqo
